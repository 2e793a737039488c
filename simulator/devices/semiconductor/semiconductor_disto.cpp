#include "simulator/devices/semiconductor/semiconductor_disto.h"

namespace semiconductor {

DerivRecord deriv_of(int variable, double value, double d1, double d2, double d3) {
    DerivRecord d{};
    d.value = value;
    switch (variable) {
    case 0:
        d.dp = d1;
        d.dpp = d2;
        d.dppp = d3;
        break;
    case 1:
        d.dq = d1;
        d.dqq = d2;
        d.dqqq = d3;
        break;
    default:
        d.dr = d1;
        d.drr = d2;
        d.drrr = d3;
        break;
    }
    return d;
}

} // namespace semiconductor
