/*
 * Carries one option name and value from the front end to the simulator. A name is looked up first
 * among the listing flags, then in the parameter table of the analysis called "options"; a name
 * found in neither is reported as unsupported or obsolete, or handed back as an ordinary variable.
 * A value for a table entry is converted to that entry's kind and passed to job_set_param on the
 * current circuit's options job. The return value steers where the caller keeps the variable,
 * while `refused` separately reports a rejected value.
 */
#include "simulator/shell/simulator_options.h"

#include <climits>
#include <cstring>
#include <string>

#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/input/deck_reader.h"
#include "simulator/shell/error_report.h"
#include "simulator/shell/lexer.h"

ListingFlags listing_flags;

namespace {

// The result points into the global listing_flags, so the caller switches the flag by writing
// through it. listing_flag in variables.cpp knows the same six names; a flag added here alone
// would not be switched off when its variable is removed.
bool* listing_option(const char* name) {
    struct Option {
        const char* name;
        bool* flag;
    };
    const Option options[] = {
        {"acct", &listing_flags.acct},     {"list", &listing_flags.list},
        {"node", &listing_flags.node},     {"opts", &listing_flags.opts},
        {"nopage", &listing_flags.nopage}, {"nomod", &listing_flags.nomod},
    };
    for (const Option& option : options)
        if (std::strcmp(name, option.name) == 0) return option.flag;
    return nullptr;
}

bool in_list(const char* name, std::initializer_list<const char*> names) {
    for (const char* each : names)
        if (std::strcmp(name, each) == 0) return true;
    return false;
}

const char* given_type_text(VariableType type) {
    switch (type) {
    case var_bool:
        return "boolean";
    case var_int:
        return "integer";
    case var_real:
        return "real";
    case var_string:
        return "string";
    case var_list:
        return "list";
    default:
        return "something strange";
    }
}

const char* expected_type_text(int kind) {
    switch (kind) {
    case param_flag:
        return "flag.\n";
    case param_integer:
        return "integer.\n";
    case param_real:
        return "real.\n";
    case param_string:
        return "string.\n";
    default:
        return "something strange.\n";
    }
}

// Converts the variable's value to the entry's kind; false for a pairing that does not fit.
bool option_value(int kind, VariableType type, const void* value, ParamValue* result,
                  std::string* text) {
    // A list comes with a null value and passes this test; each kind below then turns it down by
    // its type, before the pointer is read.
    if (!value && type != var_list) return false;
    switch (kind) {
    case param_flag:
    case param_integer:
        if (type == var_bool || type == var_int) {
            result->integer = *static_cast<const int*>(value);
            return true;
        }
        if (type == var_real) {
            // The cast cuts toward zero: 2.7 gives 2 and -2.7 gives -2. For an integer entry
            // if_option has already checked the range.
            result->integer = static_cast<int>(*static_cast<const double*>(value));
            return true;
        }
        return false;
    case param_real:
        if (type == var_real) {
            result->real = *static_cast<const double*>(value);
            return true;
        }
        if (type == var_int) {
            result->real = *static_cast<const int*>(value);
            return true;
        }
        return false;
    case param_string:
        if (type != var_string) return false;
        *text = static_cast<const char*>(value);
        // The result borrows the buffer of `text`, so the caller has to keep that string alive and
        // unchanged until the parameter has been used.
        result->string = text->data();
        return true;
    default:
        return false;
    }
}

} // namespace

int if_option(CircuitRecord* circuit, const char* name, VariableType type, const void* value,
              bool* refused) {
    if (bool* flag = listing_option(name)) {
        *flag = true;
        return 0;
    }
    AnalysisRecord* options = nullptr;
    for (int i = 0; i < sim_interface.analysis_count && !options; ++i)
        if (std::strcmp(sim_interface.analysis_array[i]->name, "options") == 0)
            options = sim_interface.analysis_array[i];
    if (!options) {
        std::fprintf(error_stream, "Warning:  .options line unsupported\n");
        return 0;
    }
    // An entry matches only if it carries the param_set bit; a keyword without it is passed over
    // like an unknown name.
    const ParamEntry* entry = nullptr;
    for (int i = 0; i < options->param_count && !entry; ++i)
        if (std::strcmp(options->params[i].keyword, name) == 0 &&
            (options->params[i].type & param_set))
            entry = &options->params[i];
    if (!entry) {
        if (in_list(name, {"itl3", "itl5", "lvltim", "maxord", "method"})) {
            std::fprintf(error_stream, "Warning: option %s is currently unsupported.\n", name);
            return 1;
        }
        if (in_list(name, {"limpts", "limtim", "lvlcod"})) {
            std::fprintf(error_stream, "Warning: option %s is obsolete.\n", name);
            return 1;
        }
        return 0;
    }

    const int kind = entry->type & param_kind_mask;
    ParamValue parameter{};
    parameter.type = kind;
    std::string text;
    if (kind == param_integer && type == var_real) {
        // Beyond the range of int the conversion has no value to give.
        const double number = *static_cast<const double*>(value);
        // The range test is negated so that NaN, which fails both comparisons, is refused as well.
        // With a 32-bit int, 3e9 is refused too.
        if (!(number >= INT_MIN && number <= INT_MAX)) {
            if (refused) *refused = true;
            std::fprintf(error_stream, "Error: options: %s = %g is outside the integer range\n",
                         name, number);
            return 1;
        }
    }
    if (!option_value(kind, type, value, &parameter, &text)) {
        if (refused) *refused = true;
        std::fprintf(error_stream, "Error: bad type given for option %s --\n", name);
        std::fprintf(error_stream, "\ttype given was %s, type expected was %s",
                     given_type_text(type), expected_type_text(kind));
        if (type == var_bool)
            std::fprintf(error_stream,
                         "\t(Note that you must use an = to separate option name and value.)\n");
        return 0;
    }

    JobHeader* job = current_circuit ? current_circuit->current_options : nullptr;
    if (!circuit || !job) {
        std::fprintf(error_stream, "Simulation parameter \"%s\" can't be set until\n", name);
        std::fprintf(error_stream, "a circuit has been loaded.\n");
        return 1;
    }
    int error = sim_interface.job_set_param(circuit, job, entry->id, &parameter);
    if (error == err_param_value && !error_text.empty()) {
        if (refused) *refused = true;
        // The refusal names the option by its row; the card may have used another of its names.
        std::string refusal = std::move(error_text);
        // A moved-from string has unspecified contents, and leftover text would be taken for the
        // reason of a later err_param_value.
        error_text.clear();
        if (const ParamEntry* row = param_row(options->params, &options->param_count, entry->id)) {
            // The trailing space makes the keyword match as a whole: a row "tol" fits "options:
            // tol ..." but not "options: tolx ...". A refusal with another beginning is printed as
            // it came.
            const std::string named = std::string("options: ") + row->keyword + " ";
            if (refusal.compare(0, named.size(), named) == 0)
                refusal.replace(0, named.size(), std::string("options: ") + name + " ");
        }
        std::fprintf(error_stream, "Error: %s\n", refusal.c_str());
    } else if (error) {
        sim_error_print(error, "setAnalysisParm(options)");
    }
    return 1;
}
