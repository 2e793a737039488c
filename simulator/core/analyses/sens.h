// The sensitivity record that the devices' own sensitivity slots number their parameters in.
// The sensitivity analysis perturbs parameters through the ordinary slots and never makes one,
// so the circuit's `sens_info` stays none.
#pragma once

struct SensInfo {
    int param_count = 0; // parameter numbers handed out so far
};
