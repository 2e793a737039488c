// What the two short-channel models share: the instance fields up to the operating point, the
// state slots, the instance parameters, the setup of nodes and elements, and the load frame with
// its junctions, charge companion models and stamps, the AC and pole-zero loads, truncation and
// convergence. Each model supplies its evaluation.
#pragma once

#include <bitset>
#include <cmath>

#include "simulator/core/records.h"
#include "simulator/devices/semiconductor/mos_common.h"

namespace bsim {

constexpr double vt0 = 0.02586418638455146; // V, at the reference temperature

// State slots from the instance's first state index.
enum BsimState : int {
    s_vbd, s_vbs, s_vgs, s_vds, s_cd, s_cbs, s_cbd, s_gm, s_gds, s_gmbs, s_gbd, s_gbs, s_qb,
    s_cqb, s_qg, s_cqg, s_qd, s_cqd, s_cggb, s_cgdb, s_cgsb, s_cbgb, s_cbdb, s_cbsb, s_capbd,
    s_capbs = 26, s_cdgb = 28, s_cddb, s_cdsb, s_qbs = 33, s_qbd, bsim_states
};

struct BsimModel : ModelHeader {
    int type = 0; // +1 n-channel, -1 p-channel
};

struct BsimInstance : InstanceHeader {
    int drain() const { return terminal[0]; }
    int gate() const { return terminal[1]; }
    int source() const { return terminal[2]; }
    int bulk() const { return terminal[3]; }

    int drain_prime = 0, source_prime = 0;
    double l = 0.0, w = 0.0, ad = 0.0, as = 0.0, nrd = 0.0, nrs = 0.0, pd = 0.0, ps = 0.0;
    double source_conductance = 0.0, drain_conductance = 0.0;
    double ic_vbs = 0.0, ic_vds = 0.0, ic_vgs = 0.0;
    double von = 0.0, vdsat = 0.0;
    int off = 0;
    int mode = 1;
    double vt0 = 0.0; // zero-bias threshold, the start of the junction initialisation
    double gd_overlap_cap = 0.0, gs_overlap_cap = 0.0, gb_overlap_cap = 0.0; // AC loads
    std::bitset<13> given; // by instance id - 1
    double* element[mos::mos_elements] = {};
};

// The model values the frame reads.
struct Frame {
    int type;
    double dl, cgso, cgdo, cgbo, js, pb, pbsw, mj, mjsw, cj, cjsw, rsh;
};

// A drain or gate bias of a model card as the equations see it in the n-channel frame, where vds
// and vgs are never negative: a p-channel card gives its supplies of either sign.
inline double frame_bias(int type, double bias) {
    return type < 0 ? std::fabs(bias) : bias;
}
// The bulk bias of a model card as the equations see it in that frame, where a reverse-biased
// bulk has vbs below zero: a p-channel card gives it of either sign too.
inline double frame_bulk_bias(int type, double bias) {
    return type < 0 ? -std::fabs(bias) : bias;
}

// The channel current and the three intrinsic charges at vds >= 0; the voltages are records in
// whatever variables the caller seeded: slopes for the load, Taylor records for the distortion.
template <class T> struct EvaluationOf {
    T cdrain, qg, qb, qd;
    double von = 0.0, vdsat = 0.0;
    // The current (A) a weak-inversion term adds in strong inversion as soon as vds leaves 0,
    // where the channel's own current is no larger than twice it: a step that Newton steps
    // jump across; 0 when the term does not sit on the device like that.
    double subthreshold_step = 0.0;
};
using Evaluation = EvaluationOf<mos::Slope>;

struct BsimKind {
    Frame (*frame)(const ModelHeader& model);
    Evaluation (*evaluate)(const ModelHeader& model, const BsimInstance& d, const mos::Slope& vgs,
                           const mos::Slope& vbs, const mos::Slope& vds, bool charges);
    int node_ask_base; // id of the first node ask; the state and conductance asks follow
    bool clamp_gm;     // gm and gmbs below 0 become 0
    double gds_floor;  // gds at or below it becomes it
};

extern ParamEntry instance_params[13];
// The domain of the model parameter of that keyword, at both levels.
ParamDomain model_domain(const char* keyword);
extern int instance_param_count;

int set_instance(int id, ParamValue* value, InstanceHeader* instance, ParamValue*);
int ask_instance(const BsimKind& kind, CircuitRecord* circuit, InstanceHeader* instance, int id,
                 ParamValue* value);
// Instance defaults, state slots, internal nodes and matrix elements of one instance.
int instance_setup(const Frame& f, SparseMatrix* matrix, CircuitRecord* circuit, BsimInstance& d,
                   int* state_count);
int initial_conditions(ModelHeader* models, CircuitRecord* circuit);
int load(const BsimKind& kind, ModelHeader* models, CircuitRecord* circuit);
int ac_load(ModelHeader* models, CircuitRecord* circuit);
int pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue* s);
int truncation(ModelHeader* models, CircuitRecord* circuit, double* step);
int convergence_test(ModelHeader* models, CircuitRecord* circuit);

template <class T> T at_least(const T& a, double floor) {
    return a.value() < floor ? T(floor) : a;
}
// A slope's value alone, computed as mos::Slope computes its value (a quotient as a product
// with the reciprocal, a difference as the sum with the negation): a quantity whose derivatives
// nobody reads costs a quarter as much and keeps its bits.
struct ValueOnly {
    double v = 0.0;
    ValueOnly() = default;
    ValueOnly(double value) : v(value) {} // NOLINT: constants mix freely, as with slopes
    double value() const { return v; }
};
inline ValueOnly operator+(ValueOnly a, ValueOnly b) {
    return a.v + b.v;
}
inline ValueOnly operator-(ValueOnly a) {
    return -1.0 * a.v;
}
inline ValueOnly operator-(ValueOnly a, ValueOnly b) {
    return a + (-b);
}
inline ValueOnly operator*(ValueOnly a, ValueOnly b) {
    return a.v * b.v;
}
inline ValueOnly operator/(ValueOnly a, ValueOnly b) {
    return a.v * (1.0 / b.v);
}
inline ValueOnly pow(ValueOnly a, double k) {
    return std::pow(a.v, k);
}

// The depletion charge of one junction with bottom and sidewall parts (a forward bias takes the
// quadratic continuation) and its capacitance.
template <class T>
T junction_charge(const T& v, double czb, double czbsw, double pb, double pbsw, double mj,
                  double mjsw, double& cap) {
    T q;
    if (v.value() >= 0.0) {
        q = v * (czb + czbsw) + v * v * (czb * mj * 0.5 / pb + czbsw * mjsw * 0.5 / pbsw);
        cap = czb + czbsw + v.value() * (czb * mj / pb + czbsw * mjsw / pbsw);
    } else {
        const T arg = 1.0 - v / pb, argsw = 1.0 - v / pbsw;
        const T sarg = pow(arg, -mj), sargsw = pow(argsw, -mjsw);
        q = pb * czb * (1.0 - arg * sarg) / (1.0 - mj) +
            pbsw * czbsw * (1.0 - argsw * sargsw) / (1.0 - mjsw);
        cap = czb * sarg.value() + czbsw * sargsw.value();
    }
    return q;
}

} // namespace bsim
