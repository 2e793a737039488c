// The derivative, with respect to the vertical offset z, of the capacitance per unit overlap
// length between one finger side wall and the facing finger of a comb whose two combs differ in
// thickness or sit at different heights. The two-dimensional cross-section (thinner finger of
// thickness a, thicker one of thickness b, across the gap g; z the height of the thinner
// finger's bottom above the thicker one's) is mapped conformally; the capacitance follows from
// two incomplete elliptic integrals, with a fitted correction while the thinner finger lies
// within the thicker one's height.
#pragma once

struct CombFingerParams {
    double a = 0.0; // thinner finger thickness (m)
    double b = 0.0; // thicker finger thickness (m)
    double w = 0.0; // finger width (m)
    double g = 0.0; // gap (m)
    int failed = 0; // cleared by the caller before a numerical derivative
};

// 0 with dC/dz (F/m per m of overlap, one gap) in result; 1 when it is infinite (result
// untouched, after a message).
int VCombCalcDCapac(const CombFingerParams& params, double* result, double z);
// dC/dz at z as a function for the numerical derivative; -1 after a message on failure.
double calcDerivCapac(double z, void* params);
// The fitted correction factor of the width-to-gap ratio r.
double comb_finger_fit(double r);
