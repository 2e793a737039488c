// The domains of the independent sources' time functions, element by element, for every source
// kind that offers them (the electrical and the mechanical sources). Times and levels take any
// finite value; rise, fall, width, period, frequencies, damping and time constants are not
// negative (0 stands for the default the transient supplies), so that no source grows without
// bound or runs backwards.
#pragma once

#include "simulator/core/param_domain.h"

namespace waveform_domain {

using domain::any_range;
using domain::non_negative_range;

// v1 v2 td tr tf pw per
inline constexpr ParamRange pulse_ranges[] = {any_range,          any_range,          any_range,
                                              non_negative_range, non_negative_range,
                                              non_negative_range, non_negative_range};
// v0 va freq td theta
inline constexpr ParamRange sine_ranges[] = {any_range, any_range, non_negative_range, any_range,
                                             non_negative_range};
// v1 v2 td1 tau1 td2 tau2
inline constexpr ParamRange exp_ranges[] = {any_range,          any_range, any_range,
                                            non_negative_range, any_range, non_negative_range};
// v0 va fc mdi fs
inline constexpr ParamRange sffm_ranges[] = {any_range, any_range, non_negative_range, any_range,
                                             non_negative_range};

inline constexpr ParamDomain pulse = domain::any.each(pulse_ranges, 7).elements(2, 7);
inline constexpr ParamDomain sine = domain::any.each(sine_ranges, 5).elements(2, 5);
inline constexpr ParamDomain exp = domain::any.each(exp_ranges, 6).elements(2, 6);
inline constexpr ParamDomain sffm = domain::any.each(sffm_ranges, 5).elements(2, 5);
// Pairs of a time and a value.
inline constexpr ParamDomain pwl = domain::any.elements(2, 0);
// A magnitude and a phase (degrees).
inline constexpr ParamDomain phasor = domain::any.elements(0, 2);

} // namespace waveform_domain
