// Simulator options set from the front end (".options" cards and "set" of an option name), and
// the option flags of the batch listing.
#pragma once

#include "simulator/core/records.h"
#include "simulator/shell/shell_variables.h"

// The option flags of the batch listing; on for the rest of the process once set by an option,
// and switched by the variables of the same names.
struct ListingFlags {
    bool acct = false;   // "acct": accounting
    bool list = false;   // "list": deck listing
    bool node = false;   // "node": node table (no further effect)
    bool opts = false;   // "opts": option table
    bool nopage = false; // "nopage": no page breaks
    bool nomod = false;  // "nomod": no model summary
};
extern ListingFlags listing_flags;

// Applies one option to the current circuit's options job. `value` points to an int for a
// boolean or integer, a double for a real, a NUL-terminated text for a string, and is null for a
// list. Result 1 when the name is a simulator option (set, or reported: unsupported, obsolete,
// wrong type reported, no circuit loaded, failed set), 0 when it is an ordinary variable (the
// listing flags too, which it switches on). `circuit` may be null. `refused`, when given, is set
// for a value of the wrong type or off the option's domain.
int if_option(CircuitRecord* circuit, const char* name, VariableType type, const void* value,
              bool* refused = nullptr);
