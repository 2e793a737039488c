// The waveform parameters of the mechanical sources without terminals (pressure, angular
// velocity, acceleration), whose ids for one coefficient and for the distortion inputs differ
// from those of the force and moment sources: the setter, asker and formula pass of the shared
// waveform under a source's own ids.
#pragma once

#include "simulator/devices/mems/mech_source.h"

struct WaveformIds {
    int coefficient; // one coefficient, by the selector's index
    int distof1;
    int distof2;
    int f1_magnitude;
    int f1_phase;
    int f2_magnitude;
    int f2_phase;
};

// The pressure source's ids, and those of the angular velocity and acceleration sources.
inline constexpr WaveformIds psource_waveform_ids = {14, 16, 17, 22, 23, 24, 25};
inline constexpr WaveformIds body_source_waveform_ids = {14, 16, 17, 18, 19, 20, 21};

// The waveform setter under the source's ids: 0, 7 for an id that is none of them, 11 as the
// shared setter.
int source_waveform_set(SourceWaveform& wave, const WaveformIds& ids, int id,
                        const ParamValue* value, const ParamValue* selector);
// dc, acmag, acphase and the coefficients; 7 otherwise.
int source_waveform_ask(const SourceWaveform& wave, int id, ParamValue* value,
                        const ParamValue* selector);
// The formulas in the order dc, acmag, acphase, coefficients (the first failing coefficient
// ends them), then the distortion phase and magnitude at f1 and at f2, each set through the
// source's own ids; then the AC phasor. False when a formula failed (the others still run).
bool source_waveform_formulas(SourceWaveform& wave, const WaveformIds& ids,
                              InstanceHeader* instance, CircuitRecord* circuit);

// Adds the local nodal loads (Fx, Fy, Fz, Mx, My, Mz per node, local axes of R) of an element
// with `count` terminals to a right-hand side: each turned into global axes and, on a node of a
// rigid plate, moved to the plate's reference node with the moment of its force about it.
// `scale` multiplies every load.
void element_loads_add(std::vector<double>& rhs, const double R[9], const MechTerminal* terminals,
                       int count, const double (*loads)[6], double scale);
