/*
 * Pulls a proposed Newton voltage back when its step is too large: logarithmically for a junction,
 * by caps that depend on the region of the last voltage for a FET gate and for vds. No state is
 * kept, so the caller passes the last voltage in every time. The capacitance function is
 * independent of the limiters; it picks its formulas by the gate overdrive and writes all three
 * outputs in every branch.
 */
#include "simulator/devices/semiconductor/limiting.h"

#include <algorithm>
#include <cmath>

double limit_junction_voltage(double vnew, double vold, double vt, double vcrit, int* limited) {
    if (vnew > vcrit && std::fabs(vnew - vold) > vt + vt) {
        *limited = 1;
        if (vold > 0.0) {
            // With vt = 0.025, vold = 0.7 and vnew = 1.2, arg is 21 and the result 0.7 + 0.025 ln
            // 21, about 0.776 V. A fall of vt or more makes arg zero or negative, where the
            // logarithm is undefined, hence vcrit.
            const double arg = 1.0 + (vnew - vold) / vt;
            return arg > 0.0 ? vold + vt * std::log(arg) : vcrit;
        }
        return vt * std::log(vnew / vt);
    }
    *limited = 0;
    return vnew;
}

double limit_fet_gate(double vnew, double vold, double vto) {
    const double vtsthi = std::fabs(2.0 * (vold - vto)) + 2.0;
    const double vtstlo = vtsthi / 2.0 + 2.0;
    const double vtox = vto + 3.5;
    const double delv = vnew - vold;
    if (vold >= vto) {
        if (vold >= vtox) {
            if (delv <= 0.0) {
                // Going off.
                if (vnew >= vtox) return -delv > vtstlo ? vold - vtstlo : vnew;
                return std::max(vnew, vto + 2.0);
            }
            // Staying on.
            return delv >= vtsthi ? vold + vtsthi : vnew;
        }
        // Middle region.
        return delv <= 0.0 ? std::max(vnew, vto - 0.5) : std::min(vnew, vto + 4.0);
    }
    // Off.
    if (delv <= 0.0) return -delv > vtsthi ? vold - vtsthi : vnew;
    const double vtemp = vto + 0.5;
    if (vnew <= vtemp) return delv > vtstlo ? vold + vtstlo : vnew;
    return vtemp;
}

double limit_vds(double vnew, double vold) {
    if (vold >= 3.5) {
        if (vnew > vold) return std::min(vnew, 3.0 * vold + 2.0);
        return vnew < 3.5 ? std::max(vnew, 2.0) : vnew;
    }
    return vnew > vold ? std::min(vnew, 4.0) : std::max(vnew, -0.5);
}

void meyer_capacitances(double vgs, double vgd, double von, double vdsat, double phi, double cox,
                        double* capgs, double* capgd, double* capgb) {
    const double vgst = vgs - von;
    if (vgst <= -phi) {
        *capgb = cox / 2.0;
        *capgs = 0.0;
        *capgd = 0.0;
    } else if (vgst <= -phi / 2.0) {
        *capgb = -vgst * cox / (2.0 * phi);
        *capgs = 0.0;
        *capgd = 0.0;
    } else if (vgst <= 0.0) {
        *capgb = -vgst * cox / (2.0 * phi);
        *capgs = vgst * cox / (1.5 * phi) + cox / 3.0;
        *capgd = 0.0;
    } else {
        const double vds = vgs - vgd;
        if (vdsat <= vds) {
            *capgs = cox / 3.0;
            *capgd = 0.0;
            *capgb = 0.0;
        } else {
            // At vds = 0 both results are cox / 4; at vds = vdsat they reach cox / 3 and 0, which
            // joins the saturated branch without a step.
            const double vddif = 2.0 * vdsat - vds;
            const double vddif1 = vdsat - vds;
            const double vddif2 = vddif * vddif;
            *capgd = cox * (1.0 - vdsat * vdsat / vddif2) / 3.0;
            *capgs = cox * (1.0 - vddif1 * vddif1 / vddif2) / 3.0;
            *capgb = 0.0;
        }
    }
}
