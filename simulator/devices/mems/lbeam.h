// The laminated beam's records, which the piezoelectric patch on one of its layers and the
// pressure and acceleration sources read.
//
// Layer i of the model (density, Young's modulus, Poisson's ratio) is layer i of every instance
// (thickness, mid-height width, side-wall angle); layer 0 is the one whose outer face is the
// reference face of the section. Local axes: x from node 1 to node 2, z across the layers, y
// across the width.
#pragma once

#include <array>
#include <vector>

#include "simulator/devices/mems/beam_kernel.h"

enum LBeamModelGiven : unsigned {
    lbeam_given_level = 0x1,
};

enum LBeamGiven : unsigned {
    lbeam_given_l = 0x1,
    lbeam_given_t = 0x2,
    lbeam_given_w = 0x4,
    lbeam_given_sidewall = 0x8,
    lbeam_given_airgap = 0x10,
    lbeam_given_euler = 0x20,
    lbeam_given_torsion = 0x40,
    lbeam_given_rf = 0x80,
    lbeam_given_kf = 0x100,
};

// One value per layer, each with its formula text.
struct LayerVector {
    std::vector<double> value;
    std::vector<FormulaText> text;
};

struct LBeamModel : ModelHeader {
    int level = 1;
    FormulaText level_text;
    LayerVector density;
    LayerVector young;
    LayerVector poisson;
    int layer_count = 0; // set by the first material vector
    GasDampingParams gas;
    unsigned given = 0;
};

template <size_t N> struct FixedVector {
    std::array<double, N> value{};
    std::array<FormulaText, N> text;
};

struct LBeamInstance : InstanceHeader {
    std::array<MechTerminal, 2> terminals;
    int layer_count = 0; // set by the first shape vector
    LayerVector t;
    LayerVector w;
    LayerVector sidewall; // degrees
    double total_thickness = 0.0;
    double l = 0.0;
    FormulaText l_text;
    double torsion = 0.0;
    FormulaText torsion_text;
    double polar_inertia = 0.0; // mass moment of inertia per unit length about the axis
    double mass = 0.0;
    double iy = 0.0; // transformed to the first layer's modulus, about the neutral axis
    double iz = 0.0;
    double neutral_axis = 0.0; // above the reference face
    double area = 0.0;         // transformed
    double eqpoisson = 0.0;
    FixedVector<3> euler;            // degrees
    FixedVector<4> airgap;           // -Z, +Z, -Y, +Y; 0 means no surface
    std::array<double, 4> gap_now{}; // the same after the last contact detection
    FixedVector<6> rf;
    FixedVector<6> kf;
    double R[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<double*, beam_entries> disp_table{};
    std::array<double*, beam_entries> vel_table{};
    unsigned given = 0;

    // From the temperature pass: the element matrices in global axes.
    std::array<double, beam_entries> stiffness{};
    std::array<double, beam_entries> mass_matrix{};
    std::array<double, beam_entries> user_damping{};
    std::array<double, beam_entries> user_stiffness{};
    double mean_width = 0.0; // of the untransformed layers
    double r2 = 0.0;         // (iy + iz) / (mean_width total_thickness)
};
