// What the mechanical sources read of an elastic plate.
#pragma once

#include "simulator/devices/mems/mech_support.h"

struct ElasticPlateBody {
    const MechTerminal* terminals = nullptr; // its four terminals, node1 to node4
    double l = 0.0;                          // node2 to node3, along the local x axis
    double w = 0.0;                          // node1 to node2, along the local y axis
    double t = 0.0;
    const double* R = nullptr; // local axes as rows
    double young = 0.0;
    double poisson = 0.0;
    double density = 0.0;
};
// Fills `body` from an EPlate instance; false for an instance of any other kind.
bool eplate_body(const InstanceHeader* instance, ElasticPlateBody* body);
