// The bipolar transistor's model and instance records, shared by its load and its noise and
// distortion slots.
#pragma once

#include "simulator/core/records.h"

namespace semiconductor::bjt {

struct BJTModel : ModelHeader {
    int type = 0; // +1 npn, -1 pnp
    double tnom = 0.0;
    double is = 0.0;
    double bf = 0.0;
    double nf = 0.0;
    double vaf = 0.0;
    double ikf = 0.0;
    double ise = 0.0;
    double ne = 0.0;
    double br = 0.0;
    double nr = 0.0;
    double var = 0.0;
    double ikr = 0.0;
    double isc = 0.0;
    double nc = 0.0;
    double rb = 0.0;
    double irb = 0.0;
    double rbm = 0.0;
    double re = 0.0;
    double rc = 0.0;
    double cje = 0.0;
    double vje = 0.0;
    double mje = 0.0;
    double tf = 0.0;
    double xtf = 0.0;
    double vtf = 0.0;
    double itf = 0.0;
    double ptf = 0.0;
    double cjc = 0.0;
    double vjc = 0.0;
    double mjc = 0.0;
    double xcjc = 0.0;
    double tr = 0.0;
    double cjs = 0.0;
    double vjs = 0.0;
    double mjs = 0.0;
    double xtb = 0.0;
    double eg = 0.0;
    double xti = 0.0;
    double fc = 0.0;
    double kf = 0.0;
    double af = 0.0;
    double invearlyvoltf = 0.0;
    double invrollofff = 0.0;
    double invearlyvoltr = 0.0;
    double invrolloffr = 0.0;
    double collectorconduct = 0.0;
    double emitterconduct = 0.0;
    double transtimevbcfact = 0.0;
    double excessphasefactor = 0.0;
    double cap_f2 = 0.0;
    double cap_f3 = 0.0;
    double cap_f6 = 0.0;
    double cap_f7 = 0.0;
    unsigned given = 0;
    unsigned given2 = 0;
};

enum BJTFlags : unsigned {
    flag_off = 0x1,
    flag_temp = 0x2,
    flag_area = 0x4,
    flag_icvbe = 0x8,
    flag_icvce = 0x10,
};

// State entries from `state`; each charge is followed by its current.
enum BJTState : int {
    state_vbe = 0,
    state_vbc,
    state_ic,
    state_ib,
    state_gpi,
    state_gmu,
    state_gm,
    state_go,
    state_qbe,
    state_cqbe,
    state_qbc,
    state_cqbc,
    state_qcs,
    state_cqcs,
    state_qbx,
    state_cqbx,
    state_gx,
    state_cexbc,
    state_geqcb,
    state_gccs,
    state_geqbx,
    bjt_states,
};

constexpr int noise_sources = 7; // rc, rb, re, collector shot, base shot, flicker, total

// Taylor coefficients of the distortion analysis (pure second order 1/2 f'', mixed f_uv, pure
// third 1/6 f''', x^2 y kinds 1/2 f_xxy, xyz f_xyz), second order times the model type.
struct Taylor3 {
    double x, y, z, x2, y2, z2, xy, yz, xz, x3, y3, z3, x2z, x2y, y2z, xy2, xz2, yz2, xyz;
};
struct Taylor2 {
    double x, y, x2, y2, xy, x3, y3, x2y, xy2;
};
// A one-variable charge: its capacitance, second- and third-order coefficients.
struct Taylor1 {
    double c1, c2, c3;
};

struct BJTInstance : InstanceHeader {
    int col_node() const { return terminal[0]; }
    int base_node() const { return terminal[1]; }
    int emit_node() const { return terminal[2]; }
    int subst_node() const { return terminal[3]; }

    int col_prime_node = 0;
    int base_prime_node = 0;
    int emit_prime_node = 0;
    double area = 0.0;
    double icvbe = 0.0;
    double icvce = 0.0;
    double temp = 0.0;
    double t_is = 0.0;
    double t_bf = 0.0;
    double t_br = 0.0;
    double t_ise = 0.0;
    double t_isc = 0.0;
    double t_cje = 0.0;
    double t_vje = 0.0;
    double t_cjc = 0.0;
    double t_vjc = 0.0;
    double t_fc_vje = 0.0;
    double t_cap_f1 = 0.0;
    double t_fc_vjc = 0.0;
    double t_cap_f5 = 0.0;
    double t_vcrit = 0.0;
    // C, B, E, S the terminals, the primes the nodes behind the series resistances.
    double* col_col_prime = nullptr;
    double* base_base_prime = nullptr;
    double* emit_emit_prime = nullptr;
    double* col_prime_col = nullptr;
    double* col_prime_base_prime = nullptr;
    double* col_prime_emit_prime = nullptr;
    double* base_prime_base = nullptr;
    double* base_prime_col_prime = nullptr;
    double* base_prime_emit_prime = nullptr;
    double* emit_prime_emit = nullptr;
    double* emit_prime_col_prime = nullptr;
    double* emit_prime_base_prime = nullptr;
    double* col_col = nullptr;
    double* base_base = nullptr;
    double* emit_emit = nullptr;
    double* col_prime_col_prime = nullptr;
    double* base_prime_base_prime = nullptr;
    double* emit_prime_emit_prime = nullptr;
    double* subst_subst = nullptr;
    double* col_prime_subst = nullptr;
    double* subst_col_prime = nullptr;
    double* base_col_prime = nullptr;
    double* col_prime_base = nullptr;
    unsigned flags = 0;
    double cpi = 0.0;
    double cmu = 0.0;
    double ccs = 0.0;
    double cbx = 0.0;
    double noise_ln_last[noise_sources] = {};
    double noise_out[noise_sources] = {};
    double noise_in[noise_sources] = {};
    int sens_area = 0;
    Taylor3 disto_ic{};  // collector current in vbe, vbc and the delayed vbe
    Taylor2 disto_ib{};  // base current in vbe, vbc
    Taylor3 disto_ibb{}; // current through the base resistance in vbe, vbc and its voltage
    Taylor2 disto_qbe{}; // base-emitter charge in vbe, vbc
    Taylor1 disto_qbc{};
    Taylor1 disto_qbx{};
    Taylor1 disto_qcs{};
};

int bjt_noise(int mode, int operation, ModelHeader* models, CircuitRecord* circuit,
              void* noise_data, double* summed);
int bjt_distortion(int mode, ModelHeader* models, CircuitRecord* circuit);

} // namespace semiconductor::bjt
