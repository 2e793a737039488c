// The second short-channel MOSFET model: an effective gate drive joining weak and strong
// inversion through a cubic, vertical-field and velocity-saturation mobility, a drain-dependent
// beta with a hyperbolic-tangent term, an impact-ionisation factor, and gate, bulk and drain
// charges. The size-dependent values live in one record per drawn length and width of a model.
//
// The equations are evaluated in slopes (values with their first derivatives), from which the
// shared load frame takes the conductances and capacitances.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <list>
#include <string>
#include <tuple>
#include <utility>

#include "simulator/core/errors.h"
#include "simulator/devices/semiconductor/bsim_common.h"
#include "simulator/devices/semiconductor/mos_common.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

using bsim::at_least;
using bsim::Evaluation;
using mos::Slope;

namespace {

// Model parameters by id - 101.
enum B2Param : int {
    // The order is binding: id 101 + i sets entry i, so lvfb has id 102, and size_fill reads a
    // corrected value as three neighbours: the base, its length term and its width term. dl, dw,
    // mu0 and the entries from tox on stand alone and must not be read that way.
    q_vfb,
    q_lvfb,
    q_wvfb,
    q_phi,
    q_lphi,
    q_wphi,
    q_k1,
    q_lk1,
    q_wk1,
    q_k2,
    q_lk2,
    q_wk2,
    q_eta0,
    q_leta0,
    q_weta0,
    q_etab,
    q_letab,
    q_wetab,
    q_dl,
    q_dw,
    q_mu0,
    q_mu0b,
    q_lmu0b,
    q_wmu0b,
    q_mus0,
    q_lmus0,
    q_wmus0,
    q_musb,
    q_lmusb,
    q_wmusb,
    q_mu20,
    q_lmu20,
    q_wmu20,
    q_mu2b,
    q_lmu2b,
    q_wmu2b,
    q_mu2g,
    q_lmu2g,
    q_wmu2g,
    q_mu30,
    q_lmu30,
    q_wmu30,
    q_mu3b,
    q_lmu3b,
    q_wmu3b,
    q_mu3g,
    q_lmu3g,
    q_wmu3g,
    q_mu40,
    q_lmu40,
    q_wmu40,
    q_mu4b,
    q_lmu4b,
    q_wmu4b,
    q_mu4g,
    q_lmu4g,
    q_wmu4g,
    q_ua0,
    q_lua0,
    q_wua0,
    q_uab,
    q_luab,
    q_wuab,
    q_ub0,
    q_lub0,
    q_wub0,
    q_ubb,
    q_lubb,
    q_wubb,
    q_u10,
    q_lu10,
    q_wu10,
    q_u1b,
    q_lu1b,
    q_wu1b,
    q_u1d,
    q_lu1d,
    q_wu1d,
    q_n0,
    q_ln0,
    q_wn0,
    q_nb,
    q_lnb,
    q_wnb,
    q_nd,
    q_lnd,
    q_wnd,
    q_vof0,
    q_lvof0,
    q_wvof0,
    q_vofb,
    q_lvofb,
    q_wvofb,
    q_vofd,
    q_lvofd,
    q_wvofd,
    q_ai0,
    q_lai0,
    q_wai0,
    q_aib,
    q_laib,
    q_waib,
    q_bi0,
    q_lbi0,
    q_wbi0,
    q_bib,
    q_lbib,
    q_wbib,
    q_vghigh,
    q_lvghigh,
    q_wvghigh,
    q_vglow,
    q_lvglow,
    q_wvglow,
    q_tox,
    q_temp,
    q_vdd,
    q_vgg,
    q_vbb,
    q_cgso,
    q_cgdo,
    q_cgbo,
    q_xpart,
    q_rsh,
    q_js,
    q_pb,
    q_mj,
    q_pbsw,
    q_mjsw,
    q_cj,
    q_cjsw,
    q_wdf,
    q_dell,
    real_params
};
// These follow straight after the last real parameter, whose id is 233, so a new parameter at the
// end of the enum would collide with them.
constexpr int id_nmos = 234, id_pmos = 235;

// Same order as B2Param; fill_model_rows pairs the two by index alone.
const char* const model_keywords[real_params] = {
    "vfb",     "lvfb",  "wvfb",   "phi",    "lphi",  "wphi",  "k1",    "lk1",   "wk1",    "k2",
    "lk2",     "wk2",   "eta0",   "leta0",  "weta0", "etab",  "letab", "wetab", "dl",     "dw",
    "mu0",     "mu0b",  "lmu0b",  "wmu0b",  "mus0",  "lmus0", "wmus0", "musb",  "lmusb",  "wmusb",
    "mu20",    "lmu20", "wmu20",  "mu2b",   "lmu2b", "wmu2b", "mu2g",  "lmu2g", "wmu2g",  "mu30",
    "lmu30",   "wmu30", "mu3b",   "lmu3b",  "wmu3b", "mu3g",  "lmu3g", "wmu3g", "mu40",   "lmu40",
    "wmu40",   "mu4b",  "lmu4b",  "wmu4b",  "mu4g",  "lmu4g", "wmu4g", "ua0",   "lua0",   "wua0",
    "uab",     "luab",  "wuab",   "ub0",    "lub0",  "wub0",  "ubb",   "lubb",  "wubb",   "u10",
    "lu10",    "wu10",  "u1b",    "lu1b",   "wu1b",  "u1d",   "lu1d",  "wu1d",  "n0",     "ln0",
    "wn0",     "nb",    "lnb",    "wnb",    "nd",    "lnd",   "wnd",   "vof0",  "lvof0",  "wvof0",
    "vofb",    "lvofb", "wvofb",  "vofd",   "lvofd", "wvofd", "ai0",   "lai0",  "wai0",   "aib",
    "laib",    "waib",  "bi0",    "lbi0",   "wbi0",  "bib",   "lbib",  "wbib",  "vghigh", "lvghigh",
    "wvghigh", "vglow", "lvglow", "wvglow", "tox",   "temp",  "vdd",   "vgg",   "vbb",    "cgso",
    "cgdo",    "cgbo",  "xpart",  "rsh",    "js",    "pb",    "mj",    "pbsw",  "mjsw",   "cj",
    "cjsw",    "wdf",   "dell"};

// The size-dependent values for one drawn length and width.
struct SizeParams {
    // The drawn size in metres is the key by which temperature finds a record again.
    double width = 0.0, length = 0.0;
    double vfb, phi, k1, k2, eta0, etab;
    // size_fill multiplies these by cox * Weff / Leff, except the beta2 group, which scales a
    // voltage ratio inside the hyperbolic tangent.
    double beta0, beta0b, betas0, betasb, beta20, beta2b, beta2g, beta30, beta3b, beta3g;
    double beta40, beta4b, beta4g;
    double ua0, uab, ub0, ubb, u10, u1b, u1d;
    double n0, nb, nd, vof0, vofb, vofd, ai0, aib, bi0, bib, vghigh, vglow;
    double gd_overlap_cap, gs_overlap_cap, gb_overlap_cap;
    double sqrt_phi, phis3, cox_wl, cox_wl_third, cox_wl_two_thirds, beta1s, vt0;
};

struct B2Model : bsim::BsimModel {
    double v[real_params] = {};
    // The three bias values hold twice the fitted bias and are the limits at which evaluate clamps
    // its voltages.
    double cox = 0.0, vdd2 = 0.0, vgg2 = 0.0, vbb2 = 0.0, vtm = 0.0;
    // Kept here and not in v, so set_model and ask_model both treat its id apart.
    int xpart = 0;
    std::bitset<real_params + 1> given; // the last bit for the type keywords
    // A list, because instances hold pointers to its records and those must stay valid while
    // further sizes are added.
    std::list<SizeParams> sizes;

    double operator[](B2Param p) const { return v[p]; }
};

struct B2Instance : bsim::BsimInstance {
    SizeParams* size = nullptr; // in the model's list
};

int terminal_count = 4;
const char* terminal_names[] = {"Drain", "Gate", "Source", "Bulk"};

ParamEntry model_params[real_params + 2];

// Runs during static initialisation as the initialiser of model_param_count, so the rows are
// filled as a side effect of computing the count.
int fill_model_rows() {
    for (int i = 0; i < real_params; i++) {
        const bool capacitance = i == q_cgso || i == q_cgdo || i == q_cgbo || i == q_mj ||
                                 i == q_pbsw || i == q_mjsw || i == q_cj || i == q_cjsw;
        model_params[i] = {model_keywords[i], 101 + i,
                           capacitance ? param_real | param_io | param_small_signal
                                       : param_real | param_io,
                           nullptr,
                           // n0 = 0 leaves the weak inversion out.
                           i == q_n0 ? domain::non_negative : bsim::model_domain(model_keywords[i])};
    }
    model_params[real_params] = {"nmos", id_nmos, param_flag | param_set, nullptr};
    model_params[real_params + 1] = {"pmos", id_pmos, param_flag | param_set, nullptr};
    return real_params + 2;
}
int model_param_count = fill_model_rows();

int set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<B2Model*>(header);
    if (id == id_nmos || id == id_pmos) {
        // A zero flag value is accepted but changes nothing: it neither picks the other polarity
        // nor marks the type as given.
        if (semiconductor::integer_value(value)) {
            m.type = id == id_nmos ? 1 : -1;
            m.given.set(real_params);
        }
        return err_none;
    }
    if (id < 101 || id >= 101 + real_params) return err_bad_param;
    if (id - 101 == q_xpart) {
        m.xpart = static_cast<int>(value->real) & 1;
    } else {
        m.v[id - 101] = value->real;
    }
    // The mark keeps setup from overwriting the value with zero or a default.
    m.given.set(static_cast<size_t>(id - 101));
    return err_none;
}

// Answers the real parameters only; the ids of the type keywords are refused. After setup and
// temperature the values include defaults and the raised pb and pbsw.
int ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    const auto& m = *static_cast<const B2Model*>(header);
    if (id < 101 || id >= 101 + real_params) return err_bad_param;
    value->real = id - 101 == q_xpart ? m.xpart : m.v[id - 101];
    return err_none;
}

// The drain or gate bias the equations are fitted up to.
double frame_bias(const B2Model& m, B2Param bias) {
    return bsim::frame_bias(m.type, m[bias]);
}

// Filled by position, so the order must follow the fields of bsim::Frame. setup calls it after the
// defaults are in, since rsh decides whether an instance gets internal nodes.
bsim::Frame frame(const B2Model& m) {
    return {m.type,    m[q_dl], m[q_cgso], m[q_cgdo], m[q_cgbo], m[q_js], m[q_pb],
            m[q_pbsw], m[q_mj], m[q_mjsw], m[q_cj],   m[q_cjsw], m[q_rsh]};
}

int setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* state_count) {
    // A positive vbb would lift every bulk bias below 2 vbb to that value; the default keeps
    // the clamp at a reverse bias.
    const std::pair<B2Param, double> defaults[] = {
        {q_vfb, -1.0},  {q_phi, 0.75},  {q_k1, 0.8},     {q_mu0, 400.0},   {q_mus0, 500.0},
        {q_mu20, 1.5},  {q_mu30, 10.0}, {q_ua0, 0.2},    {q_u10, 0.1},     {q_n0, 1.4},
        {q_nb, 0.5},    {q_vof0, 1.8},  {q_vghigh, 0.2}, {q_vglow, -0.15}, {q_tox, 0.03},
        {q_temp, 27.0}, {q_vdd, 5.0},   {q_vgg, 5.0},    {q_vbb, -5.0},    {q_wdf, 10.0}};
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<B2Model*>(header);
        // Zero first, then the defaults on top, and only where no value was given, so a repeated
        // setup gives the same result. An ungiven pb or pbsw ends at 0 here and is raised by
        // temperature.
        for (int i = 0; i < real_params; i++)
            if (!m.given[static_cast<size_t>(i)]) m.v[i] = 0.0;
        for (const auto& [param, value] : defaults)
            if (!m.given[static_cast<size_t>(param)]) m.v[param] = value;
        if (!m.given[q_xpart]) m.xpart = 0;
        if (!m.given[real_params]) m.type = 1;
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next)
            if (int error = bsim::instance_setup(frame(m), matrix, circuit,
                                                 *static_cast<B2Instance*>(ih), state_count))
                return error;
    }
    return err_none;
}

// Fills a new size record; false (with the message) when the effective size is not positive.
bool size_fill(const B2Model& m, const B2Instance& d, SizeParams& s) {
    // dl and dw are in micrometres, the drawn sizes in metres: l = 5e-6 with dl = 0.2 gives
    // 4.8e-6. The check below must come before the divisions by either size.
    const double leff = d.l - m[q_dl] * 1e-6;
    const double weff = d.w - m[q_dw] * 1e-6;
    if (leff <= 0.0 || weff <= 0.0) {
        // The report takes one name: the instance goes into the text, the model fills "%s".
        const std::string text = std::string("B2: mosfet ") + (d.name ? d.name : "") +
                                 ", model %s: Effective channel " +
                                 (leff <= 0.0 ? "length" : "width") + " <=0";
        semiconductor::refuse(err_bad_param, text, m.name);
        return false;
    }
    // The length and width terms are given per micrometre of effective size, hence the change of
    // unit.
    const double Leff = 1e6 * leff, Weff = 1e6 * weff;
    // With vfb = -1, lvfb = 0.2, wvfb = 0.1, Leff = 2 and Weff = 10 the result is -1 + 0.1 + 0.01
    // = -0.89. Valid only for the first entry of a triple.
    auto P = [&](B2Param p) { return m.v[p] + m.v[p + 1] / Leff + m.v[p + 2] / Weff; };
    s.vfb = P(q_vfb);
    s.phi = P(q_phi);
    s.k1 = P(q_k1);
    s.k2 = P(q_k2);
    s.eta0 = P(q_eta0);
    s.etab = P(q_etab);
    // Read directly: the entries after mu0 are mu0b and lmu0b, not size terms of mu0.
    s.beta0 = m[q_mu0];
    s.beta0b = P(q_mu0b);
    // Keeps the mobility at full drain bias at least one percent above the one at zero drain bias:
    // mu0 = 400 with a mus0 of 350 gives 404.
    s.betas0 = std::max(P(q_mus0), 1.01 * s.beta0);
    s.betasb = P(q_musb);
    const double vbb = bsim::frame_bulk_bias(m.type, m[q_vbb]);
    // Limits betasb so that at the bulk bias vbb the full-drain value does not fall below the
    // zero-drain one. With vbb = -5, beta0 = 400, betas0 = 500 and beta0b = 0 the room is 100; a
    // betasb of 30 would use 150 and is cut to 20, leaving 500 - 100 = 400. With vbb = 0 the left
    // side is 0 and the room is not negative, so the division is not reached.
    const double room = s.betas0 - s.beta0 - vbb * s.beta0b;
    if (-vbb * s.betasb > room) s.betasb = -room / vbb;
    s.beta20 = P(q_mu20);
    s.beta2b = P(q_mu2b);
    s.beta2g = P(q_mu2g);
    s.beta30 = P(q_mu30);
    s.beta3b = P(q_mu3b);
    s.beta3g = P(q_mu3g);
    s.beta40 = P(q_mu40);
    s.beta4b = P(q_mu4b);
    s.beta4g = P(q_mu4g);
    // Turns mobilities into current factors. Applied after the two limits above, which compare
    // plain mobilities; one common factor leaves those relations intact.
    const double cwl = m.cox * weff / leff;
    for (double* beta : {&s.beta0, &s.beta0b, &s.betas0, &s.betasb, &s.beta30, &s.beta3b, &s.beta3g,
                         &s.beta40, &s.beta4b, &s.beta4g})
        *beta *= cwl;
    s.ua0 = P(q_ua0);
    s.uab = P(q_uab);
    s.ub0 = P(q_ub0);
    s.ubb = P(q_ubb);
    s.u10 = P(q_u10);
    s.u1b = P(q_u1b);
    s.u1d = P(q_u1d);
    // Zero is the value on which evaluate leaves out weak inversion, so a size correction that
    // takes n0 below zero has the same effect as n0 = 0.
    s.n0 = std::max(P(q_n0), 0.0);
    s.nb = P(q_nb);
    s.nd = P(q_nd);
    s.vof0 = P(q_vof0);
    s.vofb = P(q_vofb);
    s.vofd = P(q_vofd);
    s.ai0 = P(q_ai0);
    s.aib = P(q_aib);
    s.bi0 = P(q_bi0);
    s.bib = P(q_bib);
    s.vghigh = P(q_vghigh);
    s.vglow = P(q_vglow);
    s.gd_overlap_cap = weff * m[q_cgdo];
    s.gs_overlap_cap = weff * m[q_cgso];
    s.gb_overlap_cap = leff * m[q_cgbo];
    // cox is per square centimetre and the sizes are in metres, hence 1e4. A 5 um by 5 um channel
    // at tox = 0.03 gives about 2.9e-14 F.
    s.cox_wl = weff * leff * m.cox * 1e4;
    s.cox_wl_third = s.cox_wl / 3.0;
    s.cox_wl_two_thirds = 2.0 * s.cox_wl / 3.0;
    // The size corrections may take a value the model needs of one sign past zero: the
    // surface potential's square root and the velocity saturation's sign.
    for (const auto& [p, keyword, rule] :
         {std::tuple{q_phi, "phi", "positive"}, std::tuple{q_u10, "u10", "zero or positive"}}) {
        const double sized = P(p);
        // phi must be strictly positive because evaluate divides by it and by its root. Written as
        // a test for the good case, so a NaN is refused too.
        if (p == q_phi ? sized > 0.0 : sized >= 0.0) continue;
        char text[320];
        // The doubled percent sign survives this formatting as "%s", which refuse then fills with
        // the instance name.
        std::snprintf(text, sizeof text,
                      "%%s: %s + l%s / Leff + w%s / Weff = %g (model %s: %s = %g, l%s = %g, w%s = "
                      "%g; Leff = %g um, Weff = %g um) must be %s",
                      keyword, keyword, keyword, sized, m.name ? m.name : "", keyword, m.v[p],
                      keyword, m.v[p + 1], keyword, m.v[p + 2], Leff, Weff, rule);
        semiconductor::refuse(err_param_value, text, d.name);
        return false;
    }
    // phis3 is phi to the power 1.5, the numerator of the forward-bias square root in evaluate.
    s.sqrt_phi = std::sqrt(s.phi);
    s.phis3 = s.sqrt_phi * s.phi;
    const double vdd = frame_bias(m, q_vdd);
    s.beta1s = s.betasb - s.beta0b - vdd * (s.beta3b - vdd * s.beta4b);
    return true;
}

// Must follow setup and precede load: it derives the oxide capacitance, clamps and thermal voltage
// of each model, then gives each instance its size record and series conductances. The first
// refusal ends the whole pass.
int temperature(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<B2Model*>(header);
        // Raised rather than refused, so a model that gives no junction potential works with 0.1
        // V.
        m.v[q_pb] = std::max(m.v[q_pb], 0.1);
        m.v[q_pbsw] = std::max(m.v[q_pbsw], 0.1);
        // The records of an earlier pass go; every instance is pointed anew below.
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next)
            static_cast<B2Instance*>(ih)->size = nullptr;
        // The pointers are cleared first, so a refusal just below leaves no instance pointing into
        // the emptied list; evaluate recognises the null.
        m.sizes.clear();
        if (!(m[q_tox] > 0.0))
            return semiconductor::refuse_value(m.name, "tox", m[q_tox], "positive");
        // A bias at or below zero would hold every drain or gate of the model there.
        for (const auto& [bias, name] : {std::pair{q_vdd, "vdd"}, std::pair{q_vgg, "vgg"}})
            if (!(frame_bias(m, bias) > 0.0))
                return semiconductor::refuse_value(m.name, name, m[bias], "positive");
        // A bulk bias above zero would lift every reverse bias of the model to a forward one.
        if (!(bsim::frame_bulk_bias(m.type, m[q_vbb]) <= 0.0))
            return semiconductor::refuse_value(m.name, "vbb", m[q_vbb], "zero or negative");
        // tox is in micrometres and 1e-4 turns it into centimetres, so cox is per square
        // centimetre: 0.03 gives 3.453e-13 / 3e-6 = 1.151e-7.
        m.cox = 3.453e-13 / (m[q_tox] * 1e-4);
        // The equations may run to twice the fitted bias before they are held; evaluate halves
        // vdd2 again to get the fitted drain bias.
        m.vdd2 = 2.0 * frame_bias(m, q_vdd);
        m.vgg2 = 2.0 * frame_bias(m, q_vgg);
        m.vbb2 = 2.0 * bsim::frame_bulk_bias(m.type, m[q_vbb]);
        // Follows the model's own temp, not a circuit temperature: 27 gives 8.625e-5 * 300 =
        // 0.0259 V.
        m.vtm = 8.625e-5 * (m[q_temp] + 273.0);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& d = *static_cast<B2Instance*>(ih);
            // Exact comparison is enough: instances drawn with the same numbers share a record,
            // and a tiny difference merely costs another one.
            auto found = std::find_if(m.sizes.begin(), m.sizes.end(), [&](const SizeParams& s) {
                return s.length == d.l && s.width == d.w;
            });
            if (found == m.sizes.end()) {
                SizeParams& s = m.sizes.emplace_back();
                s.width = d.w;
                s.length = d.l;
                d.size = &s;
                if (!size_fill(m, d, s)) return err_bad_param;
            } else {
                d.size = &*found;
            }
            SizeParams& s = *d.size;
            // A zero resistance is stored as conductance 0 and not as a division by zero; load
            // then stamps nothing between the outer and inner node. rsh = 50 with nrd = 1 gives
            // 0.02 S.
            const double drain_r = d.nrd * m[q_rsh], source_r = d.nrs * m[q_rsh];
            d.drain_conductance = drain_r != 0.0 ? 1.0 / drain_r : 0.0;
            d.source_conductance = source_r != 0.0 ? 1.0 / source_r : 0.0;
            // The threshold of evaluate at vbs = vds = 0. The defaults give -1 + 0.75 + 0.8 *
            // 0.866 = 0.443 V when the size terms are zero.
            s.vt0 = s.vfb + s.phi + s.k1 * s.sqrt_phi - s.k2 * s.phi;
            d.vt0 = d.von = s.vt0;
            // Copied into the instance because the shared small-signal code knows nothing of
            // SizeParams.
            d.gd_overlap_cap = s.gd_overlap_cap;
            d.gs_overlap_cap = s.gs_overlap_cap;
            d.gb_overlap_cap = s.gb_overlap_cap;
        }
    }
    return err_none;
}

// Above the ceiling the result is a constant, so its derivatives vanish and the held voltage adds
// no conductance or capacitance.
Slope at_most(const Slope& a, double ceiling) {
    return a.value() > ceiling ? Slope(ceiling) : a;
}

// The saturation voltage of a gate drive vg with mobility factor uvert.
struct Saturation {
    // uvert is the vertical-field divisor, kk the velocity-saturation correction and vdsat the
    // drain voltage at which the channel saturates.
    Slope uvert, kk, vdsat;
};
// Without velocity saturation (u1s = 0) vc is 0, kk is 1 and vdsat is vg * ai. With vg = 2, ua =
// 0.2, ub = 0, u1s = 0.1 and ai = 0.8, uvert is 1.4, vc 0.114, kk 1.111 and vdsat 1.52. The floor
// of 0.2 keeps negative ua or ub from bringing the divisor to zero.
Saturation saturation_of(const Slope& vg, const Slope& ua, const Slope& ub, const Slope& u1s,
                         const Slope& ai) {
    Saturation s;
    s.uvert = at_least(1.0 + vg * (ua + vg * ub), 0.2);
    const Slope vc = u1s * ai / s.uvert * vg;
    s.kk = 0.5 * (1.0 + vc + sqrt(1.0 + 2.0 * vc));
    s.vdsat = vg * ai / sqrt(s.kk);
    return s;
}

// Expects voltages in the model's frame with vds not negative, which load ensures by exchanging
// drain and source. The steps depend on each other in order: clamped biases, threshold, effective
// gate drive, current, then charges, which reuse the saturation voltage of the current.
Evaluation evaluate(const B2Model& m, const B2Instance& d, Slope vgs, Slope vbs, Slope vds,
                    bool charges) {
    Evaluation e;
    if (!d.size) return e; // no size record after a refused temperature update
    const SizeParams& p = *d.size;
    const double vtm = m.vtm, vdd = 0.5 * m.vdd2;
    // The three clamps replace the slope by a constant, so beyond them the current no longer
    // depends on that voltage.
    if (vbs.value() < m.vbb2) vbs = m.vbb2;
    vgs = at_most(vgs, m.vgg2);
    vds = at_most(vds, m.vdd2);

    Slope phisb, t1s;
    // Forward bias uses other formulas so that phisb stays positive: with phi = 0.75 and vbs =
    // 0.75 it is 0.375 instead of 0. Both branches meet at vbs = 0 in value and in first
    // derivative, which Newton's method needs.
    if (vbs.value() <= 0.0) {
        phisb = p.phi - vbs;
        t1s = sqrt(phisb);
    } else {
        phisb = p.phi * (p.phi / (p.phi + vbs));
        t1s = p.phis3 / (p.phi + 0.5 * vbs);
    }
    const Slope eta = p.eta0 + p.etab * vbs;
    const Slope ua = p.ua0 + p.uab * vbs;
    const Slope ub = p.ub0 + p.ubb * vbs;
    const Slope u1s = p.u10 + p.u1b * vbs;
    // The eta term lowers the threshold as the drain voltage rises.
    const Slope vth = p.vfb + p.phi + p.k1 * t1s - p.k2 * phisb - eta * vds;
    e.von = vth.value();
    const Slope vgst = vgs - vth;
    const Slope gg = 1.0 - 1.0 / (1.744 + 0.8364 * phisb);
    // The body-effect factor by which the drain voltage counts against the gate drive. With phi =
    // 0.75, k1 = 0.8 and no bulk bias gg is 0.578 and aa 1.267.
    const Slope aa = 1.0 + 0.5 * p.k1 * gg / t1s;
    const Slope ai = 1.0 / aa;

    // Effective gate drive: weak inversion below vglow, a cubic up to vghigh.
    Slope vgeff = vgst, exp0, exp1, n;
    // In strong inversion vgeff stays equal to vgst. If vghigh does not exceed vglow the strong
    // and weak tests cover everything, so the cubic and its division by vh - vl terms are not
    // reached.
    const bool strong = vgst.value() >= p.vghigh || p.n0 == 0.0;
    const bool weak = !strong && vgst.value() <= p.vglow;
    if (!strong) {
        const Slope vof = p.vof0 + p.vofb * vbs + p.vofd * vds;
        n = p.n0 + p.nb / t1s + p.nd * vds;
        const Slope tmp = 0.5 / (n * vtm);
        exp1 = exp(at_least(-vds / vtm, -30.0));
        // At vds = 0 the difference is 0, where the square root below would have an infinite
        // derivative; the floor prevents that.
        const Slope tmp2 = 2.0 * aa * at_least(1.0 - exp1, 1e-18);
        if (weak) {
            exp0 = exp(0.5 * vof + at_least(vgst * tmp, -30.0));
            vgeff = sqrt(tmp2) * vtm * exp0;
        } else {
            // The cubic takes the weak-inversion value con3 and slope con4 at vglow, and the value
            // vghigh and slope 1 at vghigh, so vgeff is smooth at both ends. ca to cd are the
            // coefficients before division by the common determinant, which delta inverts.
            const double vh = p.vghigh, vl = p.vglow;
            exp0 = exp(0.5 * vof + at_least(vl * tmp, -30.0));
            const Slope con3 = sqrt(tmp2) * vtm * exp0;
            const Slope con4 = con3 * tmp;
            const double T0 = 2 * vh, T1 = 2 * vl, T2 = 3 * vh * vh, T3 = 3 * vl * vl;
            const double T4 = vh - vl, T5 = vh * vh - vl * vl, T6 = vh * vh * vh - vl * vl * vl;
            const Slope T7 = vh - con3;
            const double delta = 1.0 / ((T1 - T0) * T6 + (T2 - T3) * T5 + (T0 * T3 - T1 * T2) * T4);
            const Slope cb =
                (T1 - con4 * T0) * T6 + (con4 * T2 - T3) * T5 + (T0 * T3 - T1 * T2) * T7;
            const Slope cc = (con4 - 1.0) * T6 + (T2 - T3) * T7 + (T3 - con4 * T2) * T4;
            const Slope cd = (T1 - T0) * T7 + (1.0 - con4) * T5 + (con4 * T0 - T1) * T4;
            const Slope ca = vh * vh * (cc + cd * T0);
            vgeff = (ca + vgst * (cb + vgst * (cc + vgst * cd))) * delta;
        }
    }

    // Stays zero when the effective drive is not positive, which can happen with n0 = 0 below
    // threshold.
    Slope ids = 0.0;
    Saturation sat;
    if (vgeff.value() > 0.0) {
        sat = saturation_of(vgeff, ua, ub, u1s, ai);
        sat.vdsat = at_least(sat.vdsat, 1e-18);
        e.vdsat = sat.vdsat.value();
        const Slope beta0 = p.beta0 + p.beta0b * vbs;
        const Slope betas = p.betas0 + p.betasb * vbs;
        const Slope beta2 = p.beta20 + p.beta2b * vbs + p.beta2g * vgs;
        const Slope beta3 = p.beta30 + p.beta3b * vbs + p.beta3g * vgs;
        const Slope beta4 = p.beta40 + p.beta4b * vbs + p.beta4g * vgs;
        // Chosen so that beta reaches betas at vds = vdd once the hyperbolic tangent is 1: beta0 +
        // beta1 + vdd * (beta3 - vdd * beta4) = betas.
        const Slope beta1 = betas - (beta0 + vdd * (beta3 - vdd * beta4));
        // The ceiling keeps the squared exponential finite; at 30 the tangent is 1 to double
        // precision anyway.
        const Slope t0 = at_most(vds * beta2 / sat.vdsat, 30.0);
        const Slope exp_t0 = exp(t0);
        const Slope t2 = exp_t0 * exp_t0;
        // (t2 - 1) / (t2 + 1) is the hyperbolic tangent of t0, as t2 is exp(2 t0).
        const Slope beta = beta0 + beta1 * (t2 - 1.0) / (t2 + 1.0) + vds * (beta3 - beta4 * vds);
        Slope fr = 1.0;
        if (vds.value() > sat.vdsat.value() && p.ai0 != 0.0) {
            const Slope ai_ = p.ai0 + p.aib * vbs;
            const Slope bi = p.bi0 + p.bib * vbs;
            // Just above vdsat the quotient is held at 30, so for a positive bi the added term
            // starts near 1e-13 and the factor leaves 1 without a visible step.
            fr = 1.0 + ai_ * exp(-at_most(bi / (vds - sat.vdsat), 30.0));
        }
        if (weak) {
            // The same as 0.5 * beta * vgeff * vgeff * ai with the weak-inversion vgeff put in;
            // mobility reduction is left out here.
            ids = beta * vtm * vtm * exp0 * exp0 * (1.0 - exp1) * fr;
        } else if (vds.value() > sat.vdsat.value()) {
            // Equals the expression below at vds = vdsat as long as no floor acts, because kk
            // solves that very condition. The current is thus continuous where the two regions
            // meet.
            ids = beta / sat.uvert * 0.5 * vgeff * vgeff * ai / sat.kk * fr;
        } else {
            const Slope t3 = vds / sat.vdsat;
            const Slope t4 = t3 - 1.0;
            // The velocity-saturation term reaches its full u1s at vdsat and is u1s * (1 - u1d) at
            // vds = 0.
            const Slope u1 = u1s * (1.0 - p.u1d * t4 * t4);
            const Slope utot = at_least(sat.uvert + u1 * vds, 0.5);
            ids = beta / utot * (vgeff - 0.5 * aa * vds) * vds;
        }
    }
    e.cdrain = at_least(ids, 1e-50);
    if (!charges) return e;

    // For forward bias this is vbs * phi / (phi + vbs), which stays below phi, in keeping with
    // phisb above.
    const Slope vbseff = vbs.value() < 0.0 ? vbs : p.phi - phisb;
    const Slope arg1 = vgs - vbseff - p.vfb;
    const Slope qbulk = p.cox_wl_third * (arg1 - vgst);
    // Below flat band there is no channel: the bulk mirrors the gate charge and the drain holds
    // none.
    if (arg1.value() <= 0.0) {
        e.qg = p.cox_wl * arg1;
        e.qb = -e.qg;
        e.qd = 0.0;
    } else if (vgst.value() <= 0.0) {
        // Between flat band and threshold. The divisor is positive as arg1 > 0 and vgst <= 0. At
        // vgst = 0, t2 is 1 and qg is a third of cox_wl * arg1, which is the inversion value
        // qbulk.
        const Slope t2 = arg1 / (arg1 - vgst);
        e.qg = p.cox_wl * arg1 * (1.0 - t2 * (1.0 - t2 / 3.0));
        e.qb = -e.qg;
        e.qd = 0.0;
    } else {
        Slope vdsat = sat.vdsat;
        // The charges work with vgst, while the earlier vdsat came from the smoothed vgeff; below
        // vghigh the two differ, so vdsat is computed anew and also reported.
        if (vgst.value() < p.vghigh) {
            vdsat = saturation_of(vgst, ua, ub, u1s, ai).vdsat;
            e.vdsat = vdsat.value();
        }
        e.qb = -qbulk;
        // The channel charge is two thirds of cox_wl * vgst, of which the drain takes 40 percent;
        // the source share is what conservation leaves.
        if (vds.value() >= vdsat.value()) {
            e.qg = p.cox_wl_two_thirds * vgst + qbulk;
            e.qd = -0.4 * p.cox_wl_two_thirds * vgst;
        } else {
            // vgdt falls from vgst at vds = 0 to 0 at vdsat. At vds = 0 the drain holds half of
            // cox_wl * vgst; at vdsat it holds 0.8 / 3 of it, the 40 percent share of saturation,
            // so qd joins the branch above.
            const Slope vgdt = vgst * (1.0 - vds / vdsat);
            const Slope t0 = vgst / (vgst + vgdt);
            const Slope t1 = vgdt / (vgst + vgdt);
            const Slope t5 = t0 * t1;
            e.qg = p.cox_wl_two_thirds * (vgst + vgdt - vgdt * t0) + qbulk;
            e.qd =
                -p.cox_wl_third * (0.2 * vgdt + 0.8 * vgst + vgdt * t1 + 0.2 * t5 * (vgdt - vgst));
        }
    }
    return e;
}

bsim::Frame frame_of(const ModelHeader& model) {
    return frame(static_cast<const B2Model&>(model));
}

Evaluation evaluate_load(const ModelHeader& model, const bsim::BsimInstance& d, const Slope& vgs,
                         const Slope& vbs, const Slope& vds, bool charges) {
    return evaluate(static_cast<const B2Model&>(model), static_cast<const B2Instance&>(d), vgs, vbs,
                    vds, charges);
}

// Node and state queries start at id 241, past the model ids. The transconductances are not
// clamped, so they may turn negative, while the output conductance is held at 1e-20 or more.
const bsim::BsimKind kind = {frame_of, evaluate_load, 241, false, 1e-20};

int ask_instance(CircuitRecord* circuit, InstanceHeader* instance, int id, ParamValue* value,
                 ParamValue*) {
    return bsim::ask_instance(kind, circuit, instance, id, value);
}
int load(ModelHeader* models, CircuitRecord* circuit) {
    return bsim::load(kind, models, circuit);
}

int instance_size = record_size<B2Instance>;
int model_size = record_size<B2Model>;

} // namespace

// The pole-zero analysis shares the ordinary setup. Entries from the bsim namespace work on
// BsimInstance and stored states alone; load and ask_instance go through wrappers that supply the
// kind.
DeviceTable bsim2_table = {
    .name = "BSIM2",
    .description = "Short Channel IGFET Model",
    .model_words = {"nmos", "pmos"},
    .model_level = 5,
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &bsim::instance_param_count,
    .instance_params = bsim::instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = 1,
    .set_instance_param = bsim::set_instance,
    .set_model_param = set_model,
    .load = load,
    .setup = setup,
    .unsetup = semiconductor::unsetup_none,
    .pz_setup = setup,
    .update_temperature = temperature,
    .truncation_step = bsim::truncation,
    .ac_load = bsim::ac_load,
    .destroy = model_list_free,
    .set_initial_conditions = bsim::initial_conditions,
    .ask_instance = ask_instance,
    .ask_model = ask_model,
    .pz_load = bsim::pz_load,
    .convergence_test = bsim::convergence_test,
    .distortion = semiconductor::distortion_absent,
    .noise = semiconductor::noise_absent,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<B2Instance, InstanceHeader>,
    .model_new = record_new<B2Model, ModelHeader>,
};
