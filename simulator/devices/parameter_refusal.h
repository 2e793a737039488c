// How a device kind refuses a parameter outside its model's domain, in every family alike: a
// Fatal error through the front end naming the instance or model, the same text left as the
// cause of the failed analysis, and the status code.
#pragma once

#include <initializer_list>
#include <string>

#include "simulator/core/records.h"

// Refuses a parameter: a Fatal error whose "%s" is `name`, the same text left as the cause of the
// failed analysis, and `code`.
int refuse(int code, const std::string& message, Uid name);
// The same for a value out of range (11): "<name>: <keyword> = <value> must be <rule>".
int refuse_value(Uid name, const char* keyword, double value, const char* rule);

// A parameter's keyword beside its value, for the range checks below.
struct NamedValue {
    const char* keyword;
    double value;
};
// Refuses the first value that is not above zero (NaN included) with refuse_value's "positive",
// else 0.
int refuse_unless_positive(Uid name, std::initializer_list<NamedValue> values);
// Refuses the first value below zero (NaN included) with "zero or positive", else 0.
int refuse_if_negative(Uid name, std::initializer_list<NamedValue> values);
