// What the MOSFET levels 1, 2, 3 and 6 share: the model and instance records, the parameter
// rows, the setup, temperature update, load frame, small-signal loads, convergence test,
// truncation step, noise and the distortion products. Each level supplies its drain-current
// evaluation and its differences through a MosLevel record.
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "simulator/core/analyses/disto.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/records.h"
#include "simulator/devices/semiconductor/semiconductor_disto.h"
#include "simulator/util/record_pool.h"

namespace mos {

// Model parameters by meaning; the levels map their own ids onto these.
enum ModelParam : int {
    mp_type, mp_tnom, mp_vto, mp_kp, mp_gamma, mp_phi, mp_lambda, mp_rd, mp_rs, mp_cbd, mp_cbs,
    mp_is, mp_pb, mp_cgso, mp_cgdo, mp_cgbo, mp_rsh, mp_cj, mp_mj, mp_cjsw, mp_mjsw, mp_js,
    mp_tox, mp_ld, mp_u0, mp_fc, mp_nsub, mp_tpg, mp_nss, mp_kf, mp_af, mp_nfs, mp_delta,
    mp_uexp, mp_vmax, mp_xj, mp_neff, mp_ucrit, mp_eta, mp_theta, mp_kappa, mp_xd, mp_alpha,
    mp_input_delta, mp_kv, mp_nv, mp_kc, mp_nc, mp_nvth, mp_ps, mp_gamma1, mp_sigma,
    mp_lambda0, mp_lambda1, mp_nmos, mp_pmos,
};

struct ModelRow {
    const char* keyword;
    int id;
    int type;
    ModelParam param;
};

// The domain of a model parameter, the same at every level.
ParamDomain model_domain(ModelParam param);

// What the temperature update derives from the model, the instance's temperature and its
// geometry. Instances of one model with the same values share one record (the model keeps
// them), which is most of a large circuit's instances.
struct MosTemperatureValues {
    double t_kp = 0.0, t_kv = 0.0, t_kc = 0.0, t_u0 = 0.0, t_phi = 0.0, t_vto = 0.0;
    double t_is = 0.0, t_js = 0.0, t_cbd = 0.0, t_cbs = 0.0, t_cj = 0.0, t_cjsw = 0.0;
    double t_pb = 0.0, t_dep_cap = 0.0, t_vbi = 0.0;
    double sourcevcrit = 0.0, drainvcrit = 0.0;
    double cbd0 = 0.0, cbdsw0 = 0.0, cbs0 = 0.0, cbssw0 = 0.0;
    double f2d = 0.0, f3d = 0.0, f4d = 0.0, f2s = 0.0, f3s = 0.0, f4s = 0.0;
    double sourceconductance = 0.0, drainconductance = 0.0;
    // What the loads take of the temperature and the junction areas, which the values above
    // already follow.
    double vt = 0.0, isd = 0.0, iss = 0.0;
};
inline constexpr MosTemperatureValues unset_temperature_values{};

// Where a parameter record lies (see MosModel).
enum ParamsPlace : std::int32_t { place_open, place_card, place_shared };

// What the deck gives an instance beside its nodes, initial conditions and whether it starts
// off: its geometry, temperature, and which of them were given (one bit per
// InstanceParam). Instances of one model with the same values share one record, which is most of
// a large circuit's instances; a change makes the instance point at another, and a record goes
// with the last instance pointing at it. Records of cards done come from a pool: a deck whose
// instances each have their own geometry makes one for each and frees them all at its setup,
// which would leave the heap in pieces that slow every allocation after.
struct MosInstanceParams : PooledRecord<MosInstanceParams> {
    std::uint64_t given = 0;
    double l = 0.0, w = 0.0, ad = 0.0, as = 0.0, nrd = 0.0, nrs = 0.0, pd = 0.0, ps = 0.0;
    double temp = 0.0;
    // The instances pointing at the record and where it lies; not values.
    mutable std::int32_t users = 0;
    mutable ParamsPlace place = place_open;
};
// The bytes of a record that are its values.
inline constexpr std::size_t params_value_bytes = offsetof(MosInstanceParams, users);
// Where an instance points before anything is set: no model holds it, nothing counts it.
inline const MosInstanceParams unset_instance_params{};

// The records of cards done that a model keeps to share with the cards after them: as many as
// the top bits of a hash of their values tell apart.
inline constexpr int card_record_bits = 4;
inline constexpr std::size_t card_record_slots = std::size_t{1} << card_record_bits;

// Hash and equality of parameter records by the bytes of their values.
struct ParamsBytes {
    std::size_t operator()(const MosInstanceParams& p) const noexcept {
        std::uint64_t words[params_value_bytes / sizeof(std::uint64_t)];
        std::memcpy(words, &p, sizeof words);
        std::uint64_t h = 0;
        for (std::uint64_t word : words)
            h = (h ^ word) * 0x9e3779b97f4a7c15u;
        return h ^ (h >> 29);
    }
    bool operator()(const MosInstanceParams& a, const MosInstanceParams& b) const noexcept {
        return std::memcmp(&a, &b, params_value_bytes) == 0;
    }
};

struct MosInstance;

struct MosModel : ModelHeader {
    int level = 1;
    int type = 0; // +1 n-channel, -1 p-channel
    int tpg = 0;
    std::uint64_t given = 0; // one bit per ModelParam
    double tnom = 0.0;       // K
    double ld = 0.0, js = 0.0, is = 0.0, rd = 0.0, rs = 0.0, rsh = 0.0, kp = 0.0;
    double cgso = 0.0, cgdo = 0.0, cgbo = 0.0, cox = 0.0, vto = 0.0, cbd = 0.0, cbs = 0.0;
    double cj = 0.0, cjsw = 0.0, pb = 0.0, mj = 0.0, mjsw = 0.0, fc = 0.0, phi = 0.0;
    double gamma = 0.0, lambda = 0.0, nsub = 0.0, nss = 0.0, tox = 0.0, u0 = 0.0, kf = 0.0;
    double af = 0.0;
    double nfs = 0.0, delta = 0.0, uexp = 0.0, ucrit = 0.0, vmax = 0.0, xd = 0.0, xj = 0.0;
    double neff = 0.0;
    double eta = 0.0, narrow_factor = 0.0, theta = 0.0, alpha = 0.0, kappa = 0.0;
    double kv = 0.0, nv = 0.0, kc = 0.0, nc = 0.0, nvth = 0.0, ps = 0.0, gamma1 = 0.0;
    double sigma = 0.0, lambda0 = 0.0, lambda1 = 0.0;
    // The temperature values its instances point at, keyed by their bytes; `retired` keeps
    // those of an update that stopped part way, which instances not yet reached still read.
    std::map<std::string, std::unique_ptr<MosTemperatureValues>> temperature_values;
    std::vector<std::unique_ptr<MosTemperatureValues>> retired_temperature_values;
    // The shared parameter records its instances point at from their setup on, one for each set
    // of bytes.
    std::unordered_set<MosInstanceParams, ParamsBytes, ParamsBytes> instance_params;
    // The record a deck changes one value at a time before the setup, and the instance pointing
    // at it. A value for another instance ends that one's card: it then points at a record of
    // the cards done, one of those in `card_records` with its values or a new one, which its
    // setup moves among the shared records. A deck holds one record for many instances of one
    // geometry, and a deck whose instances each have their own geometry costs as it reads no
    // lookup among the shared records, for each value or each instance: its setup makes them.
    std::unique_ptr<MosInstanceParams> open_record;
    MosInstance* open = nullptr;
    // Records of cards done, by the hash of their values; a newer record takes a slot over.
    std::array<const MosInstanceParams*, card_record_slots> card_records{};

    bool has(ModelParam p) const { return given & (std::uint64_t{1} << p); }
    void mark(ModelParam p) { given |= std::uint64_t{1} << p; }
};

// Instance parameters by meaning.
enum InstanceParam : int {
    ip_w, ip_l, ip_as, ip_ad, ip_ps, ip_pd, ip_nrs, ip_nrd, ip_off, ip_ic, ip_icvbs, ip_icvds,
    ip_icvgs, ip_sens_w, ip_sens_l, ip_ib, ip_ig, ip_is, ip_p, ip_temp, ip_dnode, ip_gnode,
    ip_snode, ip_bnode, ip_dnodeprime, ip_snodeprime, ip_sourceconductance, ip_drainconductance,
    ip_von, ip_vdsat, ip_sourcevcrit, ip_drainvcrit, ip_cd, ip_ibs, ip_ibd, ip_gmbs, ip_gm,
    ip_gds, ip_gbd, ip_gbs, ip_cbd, ip_cbs, ip_cbd0, ip_cbdsw0, ip_cbs0, ip_cbssw0, ip_vbd,
    ip_vbs, ip_vgs, ip_vds, ip_cgs, ip_qgs, ip_cqgs, ip_cgd, ip_qgd, ip_cqgd, ip_cgb, ip_qgb,
    ip_cqgb, ip_qbd, ip_cqbd, ip_qbs, ip_cqbs, ip_rs, ip_rd, ip_sens_answer,
    instance_param_kinds
};

// State slots from an instance's first state index.
enum MosState : int {
    st_vbd, st_vbs, st_vgs, st_vds, st_capgs, st_qgs, st_cqgs, st_capgd, st_qgd, st_cqgd,
    st_capgb, st_qgb, st_cqgb, st_qbd, st_cqbd, st_qbs, st_cqbs, mos_states
};

// Matrix elements in the order the setup reserves them.
enum MosElement : int {
    e_dd, e_gg, e_ss, e_bb, e_dpdp, e_spsp, e_ddp, e_gb, e_gdp, e_gsp, e_ssp, e_bdp, e_bsp,
    e_dpsp, e_dpd, e_bg, e_dpg, e_spg, e_sps, e_dpb, e_spb, e_spdp, mos_elements
};

// Taylor coefficients of the nonlinear branches at the operating point (distortion).
struct DistoCoefficients {
    double qbs_2, qbs_3, qbd_2, qbd_3, ibs_2, ibs_3, ibd_2, ibd_3, qgb_2, qgb_3;
    double ids_x2, ids_y2, ids_z2, ids_xy, ids_yz, ids_xz, ids_x3, ids_y3, ids_z3, ids_x2z,
        ids_x2y, ids_y2z, ids_xy2, ids_xz2, ids_yz2, ids_xyz;
    double qgs_2, qgs_3, qgd_2, qgd_3;
};

constexpr int noise_sources = 5; // rd, rs, channel, flicker, total

// What only the noise and distortion analyses keep of an instance: most instances of a large
// circuit never see either, so it lives apart from the record the loads walk.
struct MosSmallSignal {
    DistoCoefficients disto{};
    double noise_ln_last[noise_sources] = {};
    double noise_out[noise_sources] = {};
    double noise_in[noise_sources] = {};
};

// What an instance holds from its setup on: its internal nodes and matrix elements, the values
// of the temperature update and the width and effective length it last saw (the loads read them
// here, as the temperature values go with the geometry only where they must), its initial
// conditions, the operating point of its last evaluation and what noise and distortion keep. A
// deck read without an analysis makes none, but for an instance whose card gives initial
// conditions. An instance without one answers from `unset_solve_values`, the zeros of a new
// record.
struct MosSolveRecord : PooledRecord<MosSolveRecord> {
    // The internal drain and source nodes, or the external ones where no series resistance
    // makes one.
    int drain_prime = 0;
    int source_prime = 0;
    const MosTemperatureValues* tv = &unset_temperature_values;
    double* element[mos_elements] = {};
    double w = 0.0, leff = 0.0;
    double icvbs = 0.0, icvds = 0.0, icvgs = 0.0;
    double von = 0.0, vdsat = 0.0, cd = 0.0;
    double ibs = 0.0, ibd = 0.0, gmbs = 0.0, gm = 0.0, gds = 0.0, gbd = 0.0, gbs = 0.0;
    double capbd = 0.0, capbs = 0.0;
    double cdreq = 0.0; // the drain current's companion source of the last evaluation
    std::unique_ptr<MosSmallSignal> small_signal; // made when a noise or distortion run needs it
};
inline const MosSolveRecord unset_solve_values{};

struct MosInstance : InstanceHeader, PooledRecord<MosInstance> {
    MosInstance() = default;
    MosInstance(const MosInstance&) = delete; // each instance counts on its parameter record
    MosInstance& operator=(const MosInstance&) = delete;
    ~MosInstance() override;

    int drain() const { return terminal[0]; }
    int gate() const { return terminal[1]; }
    int source() const { return terminal[2]; }
    int bulk() const { return terminal[3]; }

    std::int8_t mode = 1; // +1 normal, -1 drain and source exchanged
    // Whether the conductances, `cdreq` and the voltages in the state vector are an evaluation a
    // later iteration may stamp again: one of an iterate without charges, in a mode whose
    // equations the later iterations share.
    bool bypassable = false;
    bool off = false; // starts off
    const MosInstanceParams* p = &unset_instance_params;
    std::unique_ptr<MosSolveRecord> solve; // made by the setup

    const MosSolveRecord& solved() const { return solve ? *solve : unset_solve_values; }
    MosSolveRecord& solve_record() {
        if (!solve) solve = std::make_unique<MosSolveRecord>();
        return *solve;
    }
    MosSmallSignal& small_signal_record() {
        std::unique_ptr<MosSmallSignal>& extra = solve_record().small_signal;
        if (!extra) extra = std::make_unique<MosSmallSignal>();
        return *extra;
    }
    bool has(InstanceParam param) const { return p->given & (std::uint64_t{1} << param); }
};

// The record of the model that holds the very values of `values` (made when there is none),
// counted as one more instance's.
const MosInstanceParams* params_acquire(MosModel& m, const MosInstanceParams& values);
// One instance fewer on `p`, which goes with its last one.
void params_release(MosModel& m, const MosInstanceParams* p);
// Points the instance at the model's record of `values`.
void params_assign(MosInstance& d, const MosInstanceParams& values);
// Gives the instance `values` as a keyword sets them. Before its setup puts it among the
// model's shared records (by params_revise), an instance keeps what the deck sets in the
// model's open record, changed where it lies.
void params_set(MosInstance& d, const MosInstanceParams& values);

// Points the instance at the model's record of its values as `change` leaves them.
template <class Change> void params_revise(MosInstance& d, Change change) {
    MosInstanceParams values = *d.p;
    change(values);
    params_assign(d, values);
}

// Inputs of a drain-current evaluation: mode-adjusted voltages and per-instance constants.
struct Channel {
    double lvgs, lvbs, lvds; // lvds >= 0
    const MosTemperatureValues* tv; // the instance's
    double vt, w, leff, beta, oxide_cap;
    bool bad_mos3; // the circuit's older level 3 drain-field expression
};

// Its results, in the n-channel sense of the mode-adjusted voltages.
struct ChannelResult {
    double cdrain = 0.0, gm = 0.0, gds = 0.0, gmbs = 0.0, von = 0.0, vdsat = 0.0;
};

struct MosLevel {
    int level;
    const char* drain_suffix;
    const char* source_suffix;
    const char* ask_routine;
    bool cap_junction_exponent;  // exp(min(709, v / vt)) in the junction currents
    bool junctions_at_init_tran; // junction charges integrated at the first transient point
    bool double_caps_small_signal; // gate capacitances doubled at init_small_signal too
    void (*evaluate)(const MosModel& m, const Channel& c, ChannelResult& r);
};

// The slot bodies; each level's table points at its own thin wrappers.
int mos_setup(const MosLevel& level, SparseMatrix* matrix, ModelHeader* models,
              CircuitRecord* circuit, int* state_count);
int mos_temperature(const MosLevel& level, ModelHeader* models, CircuitRecord* circuit);
int mos_load(const MosLevel& level, ModelHeader* models, CircuitRecord* circuit);
int mos_ac_load(ModelHeader* models, CircuitRecord* circuit);
int mos_pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue* s);
int mos_convergence_test(ModelHeader* models, CircuitRecord* circuit);
int mos_truncation(ModelHeader* models, CircuitRecord* circuit, double* step);
int mos_initial_conditions(ModelHeader* models, CircuitRecord* circuit);
int mos_noise(int mode, int operation, ModelHeader* models, CircuitRecord* circuit,
              void* noise_data, double* summed);
// A level's drain current differentiated in (lvgs, lvbs, lvds), with its von and vdsat.
using DrainDerivatives = DerivRecord (*)(const MosModel& m, const Channel& c, double& von,
                                         double& vdsat);
// The distortion slot: mode 1 sets up every instance's coefficients from the level's
// `derivatives`, modes 4 to 8 stamp the products.
int mos_distortion(int mode, ModelHeader* models, CircuitRecord* circuit,
                   DrainDerivatives derivatives);

int mos_set_model(const ModelRow* rows, int count, int id, ParamValue* value, ModelHeader* model);
int mos_ask_model(const ModelRow* rows, int count, int id, ParamValue* value,
                  const ModelHeader* model);
int mos_set_instance(InstanceParam param, ParamValue* value, InstanceHeader* instance);
int mos_ask_instance(const MosLevel& level, InstanceParam param, CircuitRecord* circuit,
                     InstanceHeader* instance, ParamValue* value);

// The instance parameter rows of a level (levels 1 and 6 share one set of ids, 2 and 3 the
// other) and the meaning of an id among them.
int instance_row_count(int level);
void instance_rows_fill(int level, ParamEntry* rows);
InstanceParam instance_param_of(int level, int id);

// Shared parts of the distortion coefficient setups.
struct OperatingPoint {
    double vbs, vgs, vds, vbd, vgd;
    double lvbs, lvgs, lvds;
    int mode;
};
OperatingPoint disto_operating_point(const MosModel& m, const MosInstance& d,
                                     const CircuitRecord* circuit);
// Junction currents and charges into the coefficient block.
void disto_junctions(const MosModel& m, const MosInstance& d, const OperatingPoint& op,
                     double vt, double isd, double iss, DistoCoefficients& k);
// Gate charges of the Meyer regions into the coefficient block.
void disto_gate_charges(const MosModel& m, const OperatingPoint& op, double von, double vdsat,
                        double phi, double oxide_cap, DistoCoefficients& k);
// The drain-current coefficients from the derivatives in (lvgs, lvbs, lvds).
void disto_drain_current(const DerivRecord& f, int mode, int type, DistoCoefficients& k);
// The 16 Taylor coefficients of a function of (x, y, z) in the order x2, y2, z2, xy, yz, xz,
// x3, y3, z3, x2z, x2y, y2z, xy2, xz2, yz2, xyz; the second-order ones carry the channel type.
void taylor_coefficients(const DerivRecord& f, int type, double* c);

// The first- and second-order responses of one instance's controlling voltages x = v(G) -
// v(S'), y = v(B) - v(S'), z = v(D') - v(S').
using semiconductor::Triple;
struct Responses {
    Triple v1, v2, w, d; // f1, f2 (not conjugated), 2 f1, f1 - f2
};
Responses disto_responses(const DistoJob& job, int gate, int bulk, int drain_prime,
                          int source_prime);
// The distortion value of the mode for a three-variable branch with coefficients c (order of
// taylor_coefficients), and for a one-variable branch whose voltage `pick` takes from a triple.
std::complex<double> three_variable_product(int mode, const double* c, const Responses& r);
std::complex<double> one_variable_product(int mode, double c2, double c3, const Responses& r,
                                          std::complex<double> (*pick)(const Triple&));

// Per-instance constants of the loads and setups.
struct InstanceConstants {
    double vt, w, leff, isd, iss, beta, oxide_cap;
};
InstanceConstants instance_constants(const MosModel& m, const MosInstance& d, double gain);

// A value with its partial derivatives in (p, q, r) to the third order, for the device
// evaluations of the distortion setups.
struct Taylor {
    DerivRecord d{};

    Taylor() = default;
    Taylor(double value) { d.value = value; } // NOLINT: constants mix freely
    static Taylor variable(int which, double value);
    double value() const { return d.value; }
};
Taylor operator+(const Taylor& a, const Taylor& b);
Taylor operator-(const Taylor& a, const Taylor& b);
Taylor operator*(const Taylor& a, const Taylor& b);
Taylor operator/(const Taylor& a, const Taylor& b);
Taylor operator-(const Taylor& a);
Taylor sqrt(const Taylor& a);
Taylor exp(const Taylor& a);
Taylor pow(const Taylor& a, double k);
Taylor atan(const Taylor& a);
Taylor cos(const Taylor& a);
// The absolute value; its derivatives follow the sign of the value.
Taylor abs(const Taylor& a);

// A value with its first partial derivatives in (p, q, r): what a load needs of an evaluation
// written for Taylor values. Every operation forms the value and the first derivatives with the
// very arithmetic of Taylor's (a quotient as the product with the reciprocal, constants as
// records with zero derivatives), so a load gets the same bits either way, without the second
// and third derivatives, which only the distortion setup reads and which cost most of the work.
struct SlopeRecord {
    double value = 0.0;
    double dp = 0.0, dq = 0.0, dr = 0.0;
};
struct Slope {
    SlopeRecord d{};

    Slope() = default;
    Slope(double value) { d.value = value; } // NOLINT: constants mix freely
    static Slope variable(int which, double value) {
        Slope s(value);
        (which == 0 ? s.d.dp : which == 1 ? s.d.dq : s.d.dr) = 1.0;
        return s;
    }
    double value() const { return d.value; }
};
// f(a) from f and its derivative at a's value.
inline Slope chain(const Slope& a, double f, double f1) {
    Slope r(f);
    r.d.dp = f1 * a.d.dp;
    r.d.dq = f1 * a.d.dq;
    r.d.dr = f1 * a.d.dr;
    return r;
}
inline Slope operator+(const Slope& a, const Slope& b) {
    Slope r(a.d.value + b.d.value);
    r.d.dp = a.d.dp + b.d.dp;
    r.d.dq = a.d.dq + b.d.dq;
    r.d.dr = a.d.dr + b.d.dr;
    return r;
}
inline Slope operator-(const Slope& a) {
    return chain(a, -1.0 * a.d.value, -1.0);
}
inline Slope operator-(const Slope& a, const Slope& b) {
    return a + (-b);
}
inline Slope operator*(const Slope& a, const Slope& b) {
    Slope r(a.d.value * b.d.value);
    r.d.dp = a.d.dp * b.d.value + a.d.value * b.d.dp;
    r.d.dq = a.d.dq * b.d.value + a.d.value * b.d.dq;
    r.d.dr = a.d.dr * b.d.value + a.d.value * b.d.dr;
    return r;
}
inline Slope operator/(const Slope& a, const Slope& b) {
    const double v = b.d.value;
    return a * chain(b, 1.0 / v, -1.0 / (v * v));
}
Slope sqrt(const Slope& a);
Slope exp(const Slope& a);
Slope pow(const Slope& a, double k);
Slope atan(const Slope& a);
Slope cos(const Slope& a);
inline Slope abs(const Slope& a) {
    return a.value() < 0.0 ? -a : a;
}

// A current that is g times lvds at lvds = 0: nothing but its derivative g in r, and for the
// distortion records the higher ones of g in r.
inline Slope through_origin_in_r(const Slope& g) {
    Slope current;
    current.d.dr = g.value();
    return current;
}
inline Taylor through_origin_in_r(const Taylor& g) {
    Taylor current;
    current.d.dr = g.value();
    current.d.drr = g.d.dr;
    current.d.drrr = g.d.drr;
    return current;
}

// A level whose drain current is written once for both kinds of value gets its load evaluation
// from the slopes and its distortion derivatives from the Taylor records.
template <class T>
using DrainSeries = T (*)(const MosModel& m, const Channel& c, double& von, double& vdsat);
template <DrainSeries<Slope> current>
void series_evaluate(const MosModel& m, const Channel& c, ChannelResult& r) {
    const Slope value = current(m, c, r.von, r.vdsat);
    r.cdrain = value.value();
    r.gm = value.d.dp;
    r.gmbs = value.d.dq;
    r.gds = value.d.dr;
}
template <DrainSeries<Taylor> current>
DerivRecord series_derivatives(const MosModel& m, const Channel& c, double& von, double& vdsat) {
    return current(m, c, von, vdsat).d;
}

} // namespace mos
