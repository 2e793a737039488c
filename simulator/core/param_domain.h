// Parameter domains: the usual ones by name, for the device tables, and the one check that every
// value reaching a set operation passes (instance and model cards, formulas when they are
// evaluated, sweep passes, alter). A refusal names the instance or model, the parameter and the
// value: "ep: POISSON = 1.5 must be below 0.5".
#pragma once

#include <limits>
#include <string>

#include "simulator/core/records.h"

namespace domain {

constexpr double unbounded = std::numeric_limits<double>::infinity();
// No quantity of a circuit or a structure comes near these magnitudes in SI units: beyond them
// the products and quotients of the device models leave the doubles.
constexpr double largest = 1e100;
constexpr double smallest = 1e-100;

constexpr ParamRange range(double lower, double upper, bool lower_open = false,
                           bool upper_open = false, double least = 0.0) {
    return ParamRange{lower, upper, lower_open, upper_open, least};
}
constexpr ParamDomain of(ParamRange range) {
    ParamDomain domain;
    domain.stated = true;
    domain.range = range;
    return domain;
}

inline constexpr ParamRange any_range = range(-largest, largest);
inline constexpr ParamRange positive_range = range(0.0, largest, true, false, smallest);
inline constexpr ParamRange non_negative_range = range(0.0, largest, false, false, smallest);

// Any finite number: signed sources and gains, negative R, C and L, positions, angles.
inline constexpr ParamDomain any = of(any_range);
inline constexpr ParamDomain positive = of(positive_range);
inline constexpr ParamDomain non_negative = of(non_negative_range);
// A coupling or correlation coefficient.
inline constexpr ParamDomain coefficient = of(range(-1.0, 1.0));
inline constexpr ParamDomain fraction = of(range(0.0, 1.0));
// An isotropic solid's Poisson ratio, below the incompressible 0.5.
inline constexpr ParamDomain poisson_ratio = of(range(0.0, 0.5, false, true));
// A relative permittivity: no material is below vacuum's, none far beyond 1e6.
inline constexpr ParamDomain relative_permittivity = of(range(1.0, 1e6));
// A temperature in degrees Celsius, above absolute zero.
inline constexpr ParamDomain celsius = of(range(-273.15, largest, true));
// The dimensions of a structure in metres: from a nanometre film to a metre, beyond which the
// stiffness and mass of the continuum models leave the doubles or vanish.
inline constexpr ParamDomain size = of(range(1e-9, 1.0));
// Young's modulus and the elastic constants in pascals, from a soft gel to beyond diamond.
inline constexpr ParamDomain elastic_modulus = of(range(1e3, 1e13));
inline constexpr ParamDomain elastic_constant = of(range(0.0, 1e13));
// A mass density in kg/m^3, up to well beyond the densest element.
inline constexpr ParamDomain mass_density = of(range(0.0, 1e5));
// An angle in degrees.
inline constexpr ParamDomain angle = any;
// What the deck reader or the device fills itself (the unknowns bound to an element's terminals,
// counts taken from the card); a deck never sets them.
inline constexpr ParamDomain terminal_unknowns = [] {
    ParamDomain domain = of(non_negative_range);
    domain.deck = false;
    return domain;
}();

} // namespace domain

// A parameter's keyword as `device`'s messages name it (in capitals for the MEMS kinds).
std::string param_keyword_text(const DeviceTable& device, const char* keyword);

// The row of `id` in a parameter table: the first one that is settable and no alias, else the
// first settable alias (a keyword whose own id no other row has); null when the table has none.
const ParamEntry* param_row(const ParamEntry* table, const int* count, int id);

// Why `value` lies outside the domain of `row` of `device`, owned by the instance or model
// `name`: the whole refusal ("r1: resistance = inf must be finite"), or "" when it is within.
// `selector` names the one element of a vector being set.
std::string param_value_refusal(const DeviceTable& device, const ParamEntry& row, Uid name,
                                const ParamValue& value, const ParamValue* selector);

// The same for a value of `row` owned by `owner` ("r1: resistance", "options: reltol").
std::string param_value_refusal(const ParamEntry& row, const std::string& owner,
                                const ParamValue& value, const ParamValue* selector);

// Checks a value on its way to the set operation of `analysis` (the options among them): 0, or
// 11 with the refusal in error_text.
int job_value_check(const AnalysisRecord& analysis, int id, ParamValue* value);

// The same for element `index` of the vector parameter `id` of a model, for the kinds whose model
// set operations take a formula's value element by element under ids of their own (a model's
// set operation has no selector).
int param_element_check(const DeviceTable& device, int id, int index, Uid name,
                        const ParamValue* value);

// Checks a value on its way to the set operation of the instance or model table `model`: 0, or
// 11 with the refusal in error_text. Elements that stand for formulas (param_formula_places)
// are handed on as 0 with the flag taken off.
int param_value_check(const DeviceTable& device, bool model, int id, Uid name, ParamValue* value,
                      const ParamValue* selector);
