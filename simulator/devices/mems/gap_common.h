// What the beam-electrode gaps (levels 1, 2 and 4) share: finding the two beam electrodes,
// pairing their terminals along the common axis, the alignment checks, the gap frame, the
// effective facing width, the overlap-surface keyword, the gap and shift checks, the model's
// permittivity convention and the force outputs.
//
// Terminal order of a gap: 0 electrode 1 terminal 1, 1 electrode 1 terminal 2, 2 electrode 2
// terminal 1, 3 electrode 2 terminal 2 (after pairing, so that both terminal-1 ends lie at the
// same end of the common axis). The gap frame M has the rows ex (beam axis), ey (gap
// direction) and ez (facing width direction).
#pragma once

#include <array>
#include <initializer_list>
#include <vector>

#include "simulator/devices/mems/electrostatic_support.h"

// The geometry a gap reads of one beam electrode.
struct GapElectrode {
    InstanceHeader* beam = nullptr;
    const MechTerminal* terminals = nullptr; // the beam's two terminals
    double t = 0.0;
    double w = 0.0;
    double l = 0.0;
    std::array<double, 2> sidewall{}; // degrees
    std::array<double, 3> euler{};    // degrees
};

// The parts of a beam gap's instance that the shared steps read and write.
struct GapGeometry {
    Uid names[2] = {nullptr, nullptr};      // "electrode1", "electrode2"
    GapElectrode electrodes[2];
    std::array<const int*, 4> pos{};        // position unknowns of the four terminals
    std::array<const int*, 4> vel{};        // velocity unknowns
    // Where each terminal's forces go: its own rows, or the reference rows of the rigid plate
    // its node lies on, with the node's arm about that reference (null for a free node).
    std::array<const int*, 4> rows{};
    std::array<const double*, 4> arms{};
    int relation = 1;                       // axis relation of the stored pairing
    std::array<int, 2> selector{};          // surface selectors of electrodes 1 and 2
    double gap = 0.0;
    FormulaText gap_text;
    double shift = 0.0;
    FormulaText shift_text;
    unsigned given = 0;                     // gap_shift_given, gap_gap_given
    double L1 = 0.0;
    double L2 = 0.0;
    double width = 0.0;                     // effective facing width
    std::array<double, 3> angles{};         // frame angles, degrees
    double M[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<std::array<double, 6>, 4> loads{}; // last nodal loads, global frame
    double v = 0.0;
};

enum GapGiven : unsigned {
    gap_shift_given = 0x1,
    gap_gap_given = 0x2,
};

enum GapCommonParam : int {
    gap_electrode1 = 1,
    gap_electrode2 = 2,
    gap_gap = 3,
    gap_shift = 4,
    gap_ovsurface = 5,
    gap_cap = 200,
    gap_model_flag = 100,
    gap_relperm = 101,
};

// The shared instance rows (first the level's own) followed by the force outputs.
std::vector<ParamEntry> gap_instance_params(std::initializer_list<ParamEntry> own);

// Sets ids 1 to 5; 7 for any other id (the level then tries its own), 11 for a bad ovsurface.
int gap_common_set(GapGeometry& geometry, int id, const ParamValue* value);
// 0, 1 or 2 (refused) of an ovsurface text.
int gap_surface_from_text(const char* text);

// Reads a Beam instance's geometry; false when the instance is not a beam.
bool gap_electrode_read(CircuitRecord* circuit, InstanceHeader* beam, GapElectrode* electrode);
// Axis relation (1 parallel, 2 antiparallel, 0 neither) and side relation (1, 2, 0).
void gap_electrode_alignment(const GapElectrode& a, const GapElectrode& b, int* axis, int* side);
double gap_effective_width(const GapElectrode& e1, const GapElectrode& e2, int selector1,
                           int selector2);

// Setup: finds both electrodes (messages as given; 118) and pairs their terminals (axis
// relation 0 refused, 118).
int gap_electrodes_setup(GapGeometry& geometry, CircuitRecord* circuit, Uid name,
                         const char* first_missing, const char* second_missing);
// The "GAP"/"SHIFT" checks: 11 after the messages.
int gap_shift_check(const GapGeometry& geometry, Uid name);
// Temperature steps after the formulas: checks, alignment and selectors, the exchange of
// electrode 2's terminals when the relation changed (`exchanged` is told), frame (with the
// quarter turn for selector 1 when `turn`), lengths and width. 0, 11 or 118.
int gap_geometry_update(GapGeometry& geometry, CircuitRecord* circuit, Uid name, bool turn,
                        bool* exchanged);

// The model's permittivity rule: relperm r stores r eps0; text keeps a formula.
void gap_relperm_set(double& permittivity, FormulaText& text, unsigned& given, unsigned bit,
                     const ParamValue* value);

// Answers the force outputs (ids 300-337, 400-435) from the stored loads; -1 when the id is
// not one of them.
int gap_force_ask(const GapGeometry& geometry, int id, const ParamValue* selector,
                  ParamValue* value);

// The overlap of the electrodes from the axial positions of the four ends (s1a, s1b, s2a,
// s2b): its case (0 none, 1 to 5), the side flag and the ends bounding it, X = s[hi] - s[lo].
struct GapOverlapCase {
    int overlap_case = 0;
    int flag = 0;
    int hi = 0;
    int lo = 0;
};
GapOverlapCase gap_overlap_case(const double s[4], double L1, double L2);

// The equations that force component `component` (0-5) of terminal t goes into: the terminal's
// own row; on a rigid plate the plate's reference row and, for a translation, the two rotation
// rows that take the moment of the force about the reference. The arm is read at each use: the
// plate settles it in its temperature pass, after the gap's setup.
struct GapRow {
    int count = 0;
    std::array<int, 3> index{};
    const double* arm = nullptr;
    int p = 0; // the moment a x e_c has a[q] on axis p and -a[p] on axis q
    int q = 0;
    double weight(int i) const { return i == 0 ? 1.0 : i == 1 ? arm[q] : -arm[p]; }
};
GapRow gap_force_row(const GapGeometry& geometry, int terminal, int component);

// The matrix elements of one force row in one column.
struct GapRowElements {
    GapRow row;
    std::array<double*, 3> element{};
    // Adds to the real parts.
    void add(double value) const;
};
GapRowElements gap_row_elements(ElementReserver& reserve, const GapRow& row, int column);
void gap_rhs_add(double* rhs, const GapRow& row, double value);

// The previous solution at a terminal's translations.
void gap_translations(const CircuitRecord* circuit, const int* pos, double u[3]);
