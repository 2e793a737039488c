// What the devices' distortion slots share with the distortion analysis: the job with the
// responses solved so far at the present frequency, the derivative records in which they build
// the Taylor coefficients of their nonlinearities, and the kernels that turn coefficients and
// responses into distortion currents.
#pragma once

#include <vector>

#include "simulator/core/records.h"

// Modes of the devices' distortion slots and of the dispatch.
enum DistoMode : int {
    disto_setup = 1,
    disto_second_harmonic = 4, // 2 f1
    disto_third_harmonic = 5,  // 3 f1
    disto_sum = 6,             // f1 + f2
    disto_difference = 7,      // f1 - f2
    disto_im_third = 8,        // 2 f1 - f2
    disto_f1_inputs = 9,
    disto_f2_inputs = 10,
};

// A response vector: one complex value per unknown (index 0 is ground).
struct DistoResponse {
    std::vector<double> real, imag;
};

struct DistoJob : JobHeader {
    double start = 0.0; // Hz: the sweep of f1
    double stop = 0.0;
    double freq_delta = 0.0;
    int step_type = 0; // FrequencyStepType
    int num_steps = 0;
    int f2_wanted = 0; // "f2overf1" was given
    int f2_given = 0;  // a source has an F2 input
    double f2_over_f1 = 0.0;
    double omega1 = 0.0; // rad/s at the present point
    double omega2 = 0.0; // rad/s, fixed for the sweep
    DistoResponse h1;    // first order at f1
    DistoResponse h11;   // second order at f1, f1
    DistoResponse h111;  // third order at f1, f1, f1
    DistoResponse h2;    // first order at f2
    DistoResponse h12;   // second order at f1 + f2
    DistoResponse h1m2;  // second order at f1 - f2
    DistoResponse h11m2; // third order at 2 f1 - f2
};

// A function of up to three variables p, q, r with its partial derivatives to the third order.
struct DerivRecord {
    double value, dp, dq, dr, dpp, dqq, drr, dpq, dqr, dpr, dppp, dqqq, drrr, dppq, dppr, dpqq,
        dqqr, dprr, dqrr, dpqr;
};

// The arguments of the mixed third-order kernels: sixteen Taylor coefficients, then the
// first- and second-order values of the three controlling variables.
struct DistoPass {
    double c_xx, c_yy, c_zz, c_xy, c_yz, c_xz, c_xxx, c_yyy, c_zzz, c_xxy, c_xxz, c_xyy, c_yyz,
        c_xzz, c_yzz, c_xyz;
    double x1_real, x1_imag, y1_real, y1_imag, z1_real, z1_imag;
    double x2_real, x2_imag, y2_real, y2_imag, z2_real, z2_imag;
    double x11_real, x11_imag, y11_real, y11_imag, z11_real, z11_imag;
    double x12_real, x12_imag, y12_real, y12_imag, z12_real, z12_imag;
};

// The operands are copied before the result is written, so the result may be an operand.
void deriv_copy(const DerivRecord* source, DerivRecord* destination);
void deriv_add(DerivRecord* result, const DerivRecord* a, const DerivRecord* b);
void deriv_scale(DerivRecord* result, const DerivRecord* a, double k);
void deriv_mult(DerivRecord* result, const DerivRecord* a, const DerivRecord* b);
void deriv_div(DerivRecord* result, const DerivRecord* a, const DerivRecord* b);
void deriv_inverse(DerivRecord* result, const DerivRecord* a);
// A value of 0 gives 0 with every derivative 0.
void deriv_sqrt(DerivRecord* result, const DerivRecord* a);
void deriv_cube(DerivRecord* result, const DerivRecord* a);
// The value of a must not be 0.
void deriv_pow(DerivRecord* result, const DerivRecord* a, double k);
void deriv_exp(DerivRecord* result, const DerivRecord* a);
void deriv_cos(DerivRecord* result, const DerivRecord* a);
void deriv_tan(DerivRecord* result, const DerivRecord* a);
void deriv_atan(DerivRecord* result, const DerivRecord* a);

// The distortion kernels; a complex argument A is passed as its real and imaginary parts.
double disto_square_real(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz,
                         double c_xz, double xr, double xi, double yr, double yi, double zr,
                         double zi);
double disto_square_imag(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz,
                         double c_xz, double xr, double xi, double yr, double yi, double zr,
                         double zi);
double disto_pair_real(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz, double c_xz,
                       double x1r, double x1i, double y1r, double y1i, double z1r, double z1i,
                       double x2r, double x2i, double y2r, double y2i, double z2r, double z2i);
double disto_pair_imag(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz, double c_xz,
                       double x1r, double x1i, double y1r, double y1i, double z1r, double z1i,
                       double x2r, double x2i, double y2r, double y2i, double z2r, double z2i);
double disto_triple_real(double k, double xr, double xi, double yr, double yi, double zr, double zi,
                         double ur, double ui, double vr, double vi, double wr, double wi);
double disto_triple_imag(double k, double xr, double xi, double yr, double yi, double zr, double zi,
                         double ur, double ui, double vr, double vi, double wr, double wi);
// The sixteen coefficients in DistoPass order, then X1, Y1, Z1, X11, Y11, Z11.
double disto_third_real(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz,
                        double c_xz, double c_xxx, double c_yyy, double c_zzz, double c_xxy,
                        double c_xxz, double c_xyy, double c_yyz, double c_xzz, double c_yzz,
                        double c_xyz, double x1r, double x1i, double y1r, double y1i, double z1r,
                        double z1i, double x11r, double x11i, double y11r, double y11i, double z11r,
                        double z11i);
double disto_third_imag(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz,
                        double c_xz, double c_xxx, double c_yyy, double c_zzz, double c_xxy,
                        double c_xxz, double c_xyy, double c_yyz, double c_xzz, double c_yzz,
                        double c_xyz, double x1r, double x1i, double y1r, double y1i, double z1r,
                        double z1i, double x11r, double x11i, double y11r, double y11i, double z11r,
                        double z11i);
double disto_third1_real(double c_xx, double c_xxx, double x1r, double x1i, double x2r, double x2i,
                         double x11r, double x11i, double x12r, double x12i);
double disto_third1_imag(double c_xx, double c_xxx, double x1r, double x1i, double x2r, double x2i,
                         double x11r, double x11i, double x12r, double x12i);
double disto_third_mixed_real(const DistoPass* pass);
double disto_third_mixed_imag(const DistoPass* pass);

// Scales entries 1 to the matrix size of a response into sinusoid amplitudes: 0.
int disto_scale(CircuitRecord* circuit, double* real, double* imag, int kind);
