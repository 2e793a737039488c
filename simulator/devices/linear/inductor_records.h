// The records of the inductor and the mutual inductor. The two kinds work as one: the mutual
// setup finds its inductors and their branches, and the inductor load stamps every coupling.
#pragma once

#include "simulator/core/records.h"
#include "simulator/devices/linear/linear_support.h"

// State entries: the flux at `state`, the voltage at `state` + 1.
struct InductorInstance : InstanceHeader, PooledRecord<InductorInstance> {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }

    int branch = 0;          // branch-current unknown; 0 until setup
    double inductance = 0.0; // H
    double init_cond = 0.0;  // A
    double* pos_branch = nullptr;
    double* neg_branch = nullptr;
    double* branch_neg = nullptr;
    double* branch_pos = nullptr;
    double* branch_branch = nullptr;
    unsigned given = 0; // 0x1 inductance, 0x2 ic
    int sens_param = 0;
};

struct MutualInstance : InstanceHeader {
    double coupling = 0.0; // k
    double factor = 0.0;   // k sqrt(L1 L2), H; made by setup
    Uid inductor1_name = nullptr;
    Uid inductor2_name = nullptr;
    // Both null while the coupling is inactive: an inductor it names does not exist.
    InductorInstance* inductor1 = nullptr;
    InductorInstance* inductor2 = nullptr;
    double* branch1_branch2 = nullptr;
    double* branch2_branch1 = nullptr;
    unsigned given = 0; // 0x1 k
    int sens_param = 0;

    bool active() const { return inductor1 && inductor2; }
};
