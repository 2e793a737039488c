// Gas damping of MEMS elements moving in a gas: squeeze films under plates and strips
// (rarefaction corrected, with edge elongation), slide films, perforated plates and the
// free-space drag of a body, from one parameter block kept in each gas-damped model.
//
// Units: SI (m, Pa, Pa s, kg/m3, rad/s). Translational coefficients in N s/m, rotational ones in
// N m s; the strip formulas give coefficients per metre of strip length. Every formula gives 0
// instead of dividing by a degenerate length, gap, viscosity, pressure or multiplier.
#pragma once

#include <array>

#include "simulator/core/param_domain.h"
#include "simulator/devices/mems/mech_support.h"

enum GasPropertySlot : int {
    gas_viscos = 0,   // dynamic viscosity, Pa s
    gas_meanpath = 1, // mean free path at 101325 Pa, m
    gas_pressure = 2, // Pa
    gas_density = 3,  // at 101325 Pa, kg/m3
};

enum DampingFactorSlot : int {
    factor_slide_scale = 0, // multiplier of slide-film damping
    factor_slefactor = 1,   // slide-film effective-gap coefficient
    factor_sqfactor = 2,    // multiplier of squeeze-film damping
    factor_sqc1 = 3,        // edge elongation coefficient
    factor_sqc2 = 4,        // Knudsen coefficient of the edge elongation
    factor_drag_scale = 5,  // multiplier of the free-space drag
    factor_slide_level = 6, // single precision; 3 or more: rarefied slide film
};

struct GasDampingParams {
    std::array<double, 4> gas{};
    std::array<FormulaText, 4> gas_text;
    unsigned gas_given = 0; // bit 1 << slot
    std::array<double, 7> factor{};
    std::array<FormulaText, 7> factor_text;
    unsigned factor_given = 0; // bit 1 << slot, slots 0..5

    double viscos() const { return gas[gas_viscos]; }
    double meanpath() const { return gas[gas_meanpath]; }
    double pressure() const { return gas[gas_pressure]; }
    double gasdensity() const { return gas[gas_density]; }
};

// What the formulas are handed: one film (or body) and the evaluated gas block.
struct FilmGeometry {
    double len_a = 0.0;                 // first in-plane dimension
    double len_b = 0.0;                 // second in-plane dimension
    double thick = 0.0;                 // plate thickness, or 0
    double gap = 0.0;                   // film thickness h
    const double* etch_size = nullptr;  // two hole sizes, or null
    const double* etch_space = nullptr; // two hole spacings, or null
    const int* etch_count = nullptr;    // two hole counts, or null
    const GasDampingParams* params = nullptr;
};

// The domain of every gas property and damping factor row of a model table: not negative, a
// formula taken.
inline constexpr ParamDomain gas_domain = domain::non_negative.formulas();

// Setters of the two groups: a text becomes the slot's formula, a number its value; the slot is
// marked given (slot 6 has no mark and keeps single precision). 0.
int gas_props_set(GasDampingParams& group, int slot, const ParamValue* value);
int damping_factor_set(GasDampingParams& group, int slot, const ParamValue* value);
// Evaluates the groups' formula texts through the model's parameter ids (`ids[slot]`, -1 for a
// slot without a parameter). 1 when any failed (the rest are still set), else 0.
int gas_props_eval(GasDampingParams& group, ModelHeader* model, CircuitRecord* circuit,
                   const int ids[4]);
int damping_factors_eval(GasDampingParams& group, ModelHeader* model, CircuitRecord* circuit,
                         const int ids[6]);
// Setup defaults: the gas properties and, by device type, the damping factors not given.
void gas_props_defaults(GasDampingParams& group);
void gas_damping_defaults(GasDampingParams& group, int device_type);

// Slide film: in-plane translation c_t and rotation about the normal c_r.
void slide_film_damping(const FilmGeometry& film, double* c_t, double* c_r);
// Squeeze film; mode 2 the translation along the normal, 3 and 4 the tilts; others give 0.
double squeeze_film_damping(const FilmGeometry& film, int mode);
double perforated_squeeze_damping(const FilmGeometry& film, int mode);
void squeeze_film_damping_ac(const FilmGeometry& film, int mode, double omega, double* c,
                             double* k);
void perforated_squeeze_damping_ac(const FilmGeometry& film, int mode, double omega, double* c,
                                   double* k);
// A long strip of width len_b, per unit length.
double strip_squeeze_damping(const FilmGeometry& film);
void strip_squeeze_damping_ac(const FilmGeometry& film, double omega, double* c, double* k);
// The cell model of one etch hole, over `count` holes (sqfactor not applied).
double perforation_damping(const GasDampingParams& gas, double hole_size, double hole_space,
                           int count, double thick, double gap);
// Adds a film whose normal is axis 0..2 to c[6] (and, with k, the AC film stiffness to k[6]),
// indexed x, y, z, px, py, pz.
void surface_film_damping_add(int normal, const FilmGeometry& film, double c[6], double k[6],
                              double omega);
// Drag of a body len_a x len_b x thick: D[0] along the thickness, D[1] along len_b, D[2] along
// len_a; omega 0 for the steady drag.
void rotational_film_damping(const FilmGeometry& film, double omega, double D[3]);
