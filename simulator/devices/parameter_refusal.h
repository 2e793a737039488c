// How a device kind refuses a parameter outside its model's domain, in every family alike: a
// Fatal error through the front end naming the instance or model, the same text left as the
// cause of the failed analysis, and the status code.
#pragma once

#include <string>

#include "simulator/core/records.h"

// Refuses a parameter: a Fatal error whose "%s" is `name`, the same text left as the cause of the
// failed analysis, and `code`.
int refuse(int code, const std::string& message, Uid name);
// The same for a value out of range (11): "<name>: <keyword> = <value> must be <rule>".
int refuse_value(Uid name, const char* keyword, double value, const char* rule);
