/*
 * Connects the front end's variables with the settings, plots and circuit options behind them. On
 * a set or removal, cp_usrset updates the matching setting, sends plot names to the plot access,
 * offers the remaining names to if_option, and tells its caller through the result where the
 * variable belongs. In the other direction, frontend_var_lookup and frontend_var_list produce
 * variables from the current plot and the current circuit's option list. options_card_apply fills
 * that list from a card's words and passes the values to if_option itself, without going through
 * cp_usrset.
 */
#include "simulator/shell/variables.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "simulator/shell/lexer.h"
#include "simulator/shell/plot_access.h"
#include "simulator/shell/simulator_options.h"
#include "simulator/util/utilities.h"

FrontEndSettings frontend_settings;
DebugClasses debug_classes;

namespace {

// Switches a class on and has no way to switch one off; that is left to set_all_debug_classes.
// "cshpar" maps to debug_trace, which lies outside debug_classes. False means an unknown name,
// with nothing changed.
bool set_debug_class(const std::string& name) {
    struct Class {
        const char* name;
        bool* flag;
    };
    const Class classes[] = {
        {"cshpar", &debug_trace},
        {"parser", &debug_classes.parser},
        {"eval", &debug_classes.eval},
        {"vecdb", &debug_classes.vecdb},
        {"graf", &debug_classes.graf},
        {"control", &debug_classes.control},
        {"siminterface", &debug_classes.siminterface},
        {"ginterface", &debug_classes.ginterface},
        {"async", &debug_classes.async},
    };
    for (const Class& c : classes) {
        if (name == c.name) {
            *c.flag = true;
            return true;
        }
    }
    return false;
}

void set_all_debug_classes(bool on) {
    debug_trace = on;
    // The values are matched to the members by position. A member added without a value here would
    // take its own default instead of following `on`.
    debug_classes = {on, on, on, on, on, on, on, on};
}

// A boolean switches all classes together, while a string or a list adds to those already on: (
// eval graf ) switches on two flags and leaves the others. A list element of another type is
// reported and the remaining elements are still handled.
void debug_variable(bool is_set, const VariableRecord& variable) {
    auto one_class = [](const std::string& name) {
        if (!set_debug_class(name))
            std::fprintf(error_stream, "Warning: no such debug class %s\n", name.c_str());
    };
    if (variable.type == var_bool) {
        set_all_debug_classes(is_set);
    } else if (variable.type == var_string) {
        one_class(variable.string);
    } else if (variable.type == var_list) {
        for (const VariableRecord& element : variable.list) {
            if (element.type == var_string)
                one_class(element.string);
            else
                std::fprintf(error_stream, "Error: bad type for debug var\n");
        }
    } else {
        std::fprintf(error_stream, "Error: bad type for debug var\n");
    }
    std::fprintf(error_stream, "Warning: %s compiled without debug messages\n",
                 frontend_settings.program_name.c_str());
}

bool* listing_flag(const std::string& name) {
    if (name == "acct") return &listing_flags.acct;
    if (name == "list") return &listing_flags.list;
    if (name == "nopage") return &listing_flags.nopage;
    if (name == "nomod") return &listing_flags.nomod;
    if (name == "node") return &listing_flags.node;
    if (name == "opts") return &listing_flags.opts;
    return nullptr;
}

// "rawfileprec" and "numdgt": a removal gives the default back.
void digits_variable(bool is_set, const VariableRecord& variable, int* setting) {
    // A removal is tested first, so the type of the variable passed with it does not matter. A
    // real is cut toward zero (6.9 gives 6), and a type that does not fit leaves the setting as it
    // was.
    if (!is_set)
        *setting = -1;
    else if (variable.type == var_real)
        *setting = static_cast<int>(variable.real);
    else if (variable.type == var_int)
        *setting = variable.integer;
    else if (setting == &frontend_settings.raw_file_precision)
        std::fprintf(error_stream, "Bad 'rawfileprec' \"%s\"\n", variable.name.c_str());
    else
        std::fprintf(error_stream, "Excuse me??\n");
}

// Every path answers us_handled, failures included, so the caller does not go on to treat a plot
// name as a simulator option or an ordinary variable.
UserSetResult plot_variable(const VariableRecord& variable) {
    PlotAccess* plots = plot_access();
    PlotRecord* plot = plots ? plots->current_plot() : nullptr;
    const std::string& name = variable.name;
    // Called for the four plot names only.
    if (name == "curplot") {
        if (variable.type == var_string && plots)
            plots->set_current_plot(variable.string);
        else if (variable.type != var_string)
            std::fprintf(error_stream, "Error: plot name not a string\n");
        return us_handled;
    }
    // Pairs each name with the PlotAccess setter to call and the message for a failure. These
    // three need a current plot, whereas "curplot" above needs only the plot access, since it
    // selects the plot.
    struct Field {
        const char* name;
        void (PlotAccess::*set)(PlotRecord*, const std::string&);
        const char* error;
    };
    const Field fields[] = {
        {"curplotname", &PlotAccess::set_plot_name, "Error: can't set plot name\n"},
        {"curplottitle", &PlotAccess::set_plot_title, "Error: can't set plot title\n"},
        {"curplotdate", &PlotAccess::set_plot_date, "Error: can't set plot date\n"},
    };
    for (const Field& field : fields) {
        if (name != field.name) continue;
        if (plot && variable.type == var_string)
            (plots->*field.set)(plot, variable.string);
        else
            std::fputs(field.error, error_stream);
        return us_handled;
    }
    return us_handled;
}

// Needs a current plot; both callers test for one first. Each plot type is inserted at the front,
// so "plots" lists them in reverse: plots of types a, b, c give ( c b a ). The vector is built
// anew for each call, so callers may move elements out of it.
std::vector<VariableRecord> builtin_plot_variables(PlotAccess& plots, PlotRecord* plot) {
    std::vector<VariableRecord> variables;
    variables.push_back(VariableRecord::of_string("curplotdate", plots.plot_date(plot)));
    variables.push_back(VariableRecord::of_string("curplotname", plots.plot_name(plot)));
    variables.push_back(VariableRecord::of_string("curplottitle", plots.plot_title(plot)));
    variables.push_back(VariableRecord::of_string("curplot", plots.plot_type(plot)));
    std::vector<VariableRecord> types;
    for (PlotRecord* each : plots.plots())
        types.insert(types.begin(),
                     VariableRecord::of_string(std::string(), plots.plot_type(each)));
    variables.push_back(VariableRecord::of_list("plots", std::move(types)));
    return variables;
}

} // namespace

// The order matters: built-in settings come first, then the read-only check against the plot's
// environment, and if_option last. The plot names and "plots" return early and do not reach
// if_option.
UserSetResult cp_usrset(bool is_set, const VariableRecord& variable) {
    const std::string& name = variable.name;
    bool* flag = listing_flag(name);
    if (name == "debug") {
        debug_variable(is_set, variable);
    } else if (name == "program") {
        if (variable.type == var_string) frontend_settings.program_name = variable.string;
    } else if (name == "rawfile") {
        if (variable.type == var_string) frontend_settings.raw_file_name = variable.string;
    } else if (flag) {
        *flag = is_set;
    } else if (name == "strictnumparse") {
        frontend_settings.strict_numparse = is_set;
    } else if (name == "unixcom") {
        frontend_settings.unix_commands = is_set;
        if (is_set && !std::getenv("PATH"))
            std::fprintf(error_stream, "Warning: no PATH in environment.\n");
    } else if (name == "rawfileprec") {
        digits_variable(is_set, variable, &frontend_settings.raw_file_precision);
    } else if (name == "numdgt") {
        digits_variable(is_set, variable, &frontend_settings.number_digits);
    } else if (name == "units") {
        // Just the first letter counts: "degrees" and "D" select degrees, while "radians" or an
        // empty string does not.
        if (variable.type == var_string)
            frontend_settings.units_degrees =
                is_set && !variable.string.empty() &&
                (variable.string.front() == 'd' || variable.string.front() == 'D');
    } else if (name == "curplot" || name == "curplotname" || name == "curplottitle" ||
               name == "curplotdate") {
        return plot_variable(variable);
    } else if (name == "plots") {
        return us_read_only;
    }

    // Names in the current plot's environment belong to that plot. Checking them before if_option
    // keeps such a name from changing a simulator option.
    if (PlotAccess* plots = plot_access()) {
        if (PlotRecord* plot = plots->current_plot()) {
            for (const VariableRecord& v : plots->plot_environment(plot))
                if (v.name == name) return us_read_only;
        }
    }

    // if_option reads a boolean through an int pointer, so the bool is widened into an int here;
    // passing the address of variable.boolean would make it read beyond that member.
    int boolean_value = 0;
    std::string text;
    const void* value = nullptr;
    switch (variable.type) {
    case var_bool:
        boolean_value = variable.boolean ? 1 : 0;
        value = &boolean_value;
        break;
    case var_int:
        value = &variable.integer;
        break;
    case var_real:
        value = &variable.real;
        break;
    case var_string:
        text = variable.string;
        value = text.c_str();
        break;
    // `value` stays null, which is how if_option expects a list.
    case var_list:
        break;
    default:
        std::fprintf(error_stream, "cp_usrset: Internal Error: Bad var type %d\n",
                     static_cast<int>(variable.type));
        return us_internal_error;
    }
    // A nonzero answer means if_option has dealt with the name as a simulator option. It becomes
    // us_simvar with a circuit loaded and us_no_circuit without one.
    UserSetResult result;
    if (current_circuit)
        result = if_option(current_circuit->circuit, name.c_str(), variable.type, value)
                     ? us_simvar
                     : us_ordinary;
    else
        result =
            if_option(nullptr, name.c_str(), variable.type, value) ? us_no_circuit : us_ordinary;
    // if_option switches a listing flag on whatever the caller does; a removal switches it off.
    if (flag) *flag = is_set;
    return result;
}

// The first match wins, in the order plot environment, built-in plot variables, circuit options,
// so an environment entry hides a circuit option of the same name. A leading "&" asks for a vector
// instead and does not fall back to the other sources.
std::optional<VariableRecord> frontend_var_lookup(std::string_view name_text) {
    std::string name(name_text);
    PlotAccess* plots = plot_access();
    if (!name.empty() && name.front() == '&') {
        if (!plots) return std::nullopt;
        std::string vector = name.substr(1);
        int matches = 0;
        std::optional<std::vector<double>> values = plots->vector_values(vector, &matches);
        if (!values) return std::nullopt;
        if (matches > 1)
            std::fprintf(error_stream,
                         "Warning: only one vector may be accessed with the $& notation.\n");
        // One value gives a plain real; any other count gives a list, so three values become three
        // unnamed reals and no values an empty list. The variable's name is the vector's, without
        // the "&".
        if (values->size() == 1) return VariableRecord::of_real(vector, values->front());
        std::vector<VariableRecord> elements;
        for (double value : *values)
            elements.push_back(VariableRecord::of_real(std::string(), value));
        return VariableRecord::of_list(vector, std::move(elements));
    }
    if (PlotRecord* plot = plots ? plots->current_plot() : nullptr) {
        for (VariableRecord& v : plots->plot_environment(plot))
            if (v.name == name) return std::move(v);
        for (VariableRecord& v : builtin_plot_variables(*plots, plot))
            if (v.name == name) return std::move(v);
    }
    if (current_circuit) {
        // The match is returned as a copy because the list stays with the circuit.
        for (const VariableRecord& v : circuit_option_vars(*current_circuit))
            if (v.name == name) return v;
    }
    return std::nullopt;
}

// Both outputs are cleared first, so without a current plot or circuit the caller gets an empty
// list rather than old contents. The circuit's options are copied, and changing the result does
// not affect the circuit.
void frontend_var_list(std::vector<VariableRecord>& plot_variables,
                       std::vector<VariableRecord>& circuit_variables) {
    plot_variables.clear();
    circuit_variables.clear();
    PlotAccess* plots = plot_access();
    if (PlotRecord* plot = plots ? plots->current_plot() : nullptr) {
        plot_variables = builtin_plot_variables(*plots, plot);
        for (VariableRecord& v : plots->plot_environment(plot))
            plot_variables.push_back(std::move(v));
    }
    if (current_circuit) circuit_variables = circuit_option_vars(*current_circuit);
}

int number_digits_setting() {
    return frontend_settings.number_digits;
}

// Registers the function rather than the present number, so that the value of "numdgt" can be
// fetched after later changes.
void variables_init() {
    print_number_set_digits_source(number_digits_setting);
}

// Creates the list on first use, so the reference is valid even for a circuit without options. The
// record is allocated with new and released by option_vars_free, after which references obtained
// here are dangling.
std::vector<VariableRecord>& circuit_option_vars(LoadedCircuit& loaded) {
    if (!loaded.option_vars)
        loaded.option_vars = new VariableRecord(VariableRecord::of_list("option_vars", {}));
    return loaded.option_vars->list;
}

void option_vars_free(VariableRecord* variables) {
    delete variables;
}

// False means that at least one value was refused. An empty card gives true, and so does a syntax
// error, which parse_set_form has already printed.
bool options_card_apply(LoadedCircuit* loaded, const char* words) {
    bool was_interactive = interactive;
    interactive = false;
    std::optional<WordList> list = lex_line(words);
    // Restored before the first return, so that no early exit leaves the shell non-interactive.
    interactive = was_interactive;
    if (!list || list->empty() || list->front().empty()) return true;
    std::optional<std::vector<VariableRecord>> variables = parse_set_form(*list);
    if (!variables) return true;
    std::vector<VariableRecord>& options = circuit_option_vars(*loaded);
    bool refused = false;
    for (VariableRecord& variable : *variables) {
        int boolean_value = 1;
        const void* value = nullptr;
        switch (variable.type) {
        case var_bool:
            value = &boolean_value;
            break;
        case var_int:
            value = &variable.integer;
            break;
        case var_real:
            value = &variable.real;
            break;
        case var_string:
            value = variable.string.c_str();
            break;
        // A list keeps a null `value`; it skips if_option and is just recorded with the circuit.
        default:
            break;
        }
        if (value)
            if_option(loaded->circuit, variable.name.c_str(), variable.type, value, &refused);
        // Comes after if_option because `value` may point into the variable being moved. Refused
        // values are recorded too.
        options.push_back(std::move(variable));
    }
    return !refused;
}
