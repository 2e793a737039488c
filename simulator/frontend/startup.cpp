/*
 * Takes the process from its command line to a finished batch run or to the interactive command
 * loop. tarnsim_main lets one entry through to start_up, which connects the services, reads the
 * options into the shared command_line, sets up the command language, runs the start-up scripts,
 * loads the decks and then branches. The order is fixed by dependencies: options can redirect
 * streams and switch completion off, so they come before the banner and frontend_init. Later
 * commands also use this code to test conditions and to try a word as a script or an assignment.
 */
#include "simulator/frontend/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <sstream>
#include <vector>

#include "simulator/core/progress.h"
#include "simulator/core/sim_interface.h"
#include "simulator/frontend/batch_output.h"
#include "simulator/frontend/command_table.h"
#include "simulator/frontend/control_blocks.h"
#include "simulator/frontend/device_listings.h"
#include "simulator/frontend/output_hookup.h"
#include "simulator/frontend/small_commands.h"
#include "simulator/input/deck_reader.h"
#include "simulator/input/include_files.h"
#include "simulator/input/probes.h"
#include "simulator/input/sweeps.h"
#include "simulator/output/expression_eval.h"
#include "simulator/output/expression_parser.h"
#include "simulator/output/output_interface.h"
#include "simulator/output/output_services.h"
#include "simulator/output/raw_reader.h"
#include "simulator/output/vectors.h"
#include "simulator/shell/aliases.h"
#include "simulator/shell/breakpoints.h"
#include "simulator/shell/bridge.h"
#include "simulator/shell/deck_services.h"
#include "simulator/shell/error_report.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/paged_output.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/shell/simulator_options.h"
#include "simulator/shell/variables.h"
#include "simulator/util/environment.h"
#include "simulator/util/utilities.h"

// Hooks may stay unset: let_command and display_init are tested before their calls, and lexed_run
// tests the handler it is given.
StartupHooks startup_hooks;

namespace {

constexpr int banner_width = 50;
constexpr const char* notice_line = "Velmora circuit and MEMS simulator";

// What the command line asked for.
struct CommandLine {
    // Server mode sets this too once the options have been read and the banner printed, so tests
    // after that point cover both modes.
    bool batch = false;
    bool server = false;
    bool read_rc = true;
    bool run_to_raw = false;
    bool single_raw = false;
    bool quiet = false;
    bool error_log = false;     // "-e": the error stream writes into a file
    bool version_shown = false; // "-v" wrote its line to the error stream
    std::optional<std::string> terminal;
    std::vector<std::string> input_files;
};

// Start-up state lives here rather than in tarnsim_main's frame, which a jump back to the top
// level re-enters.
CommandLine command_line;
std::string program_name;
// Set once read_deck has accepted the named input files. While it is false, a batch run takes its
// deck from stdin.
bool deck_read = false;
// Set on the first entry and never cleared, so a second pass through tarnsim_main is refused.
bool entered = false;

void system_error(const std::string& name) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), std::strerror(errno));
}

[[noreturn]] void usage_exit(const char* name) {
    std::fprintf(stderr,
                 "Usage: %s [-] [-b] [-i] [-s] [-n] [-o outfile] [-r rawfile]\n\t[-t term] "
                 "[file ...]\n",
                 name);
    std::exit(1);
}

// "-o" and "-e": the process stream now writes into `file`. The file is opened before the stream
// is touched, so a failure is still reported on the stream in force.
void stream_reopen(std::FILE* stream, const char* file) {
    const int descriptor = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (descriptor < 0) {
        system_error(file);
        std::exit(1);
    }
    // Text still buffered belongs to the old destination, so it is flushed before the descriptor
    // is replaced. The FILE object itself stays the same, which keeps output_stream and
    // error_stream valid when they point to it.
    std::fflush(stream);
    ::dup2(descriptor, ::fileno(stream));
    ::close(descriptor);
}

void options_read(int argc, char** argv) {
    // Only the first letter after the dash counts, in either case: "-B" and "-batch" act like
    // "-b", and "-bs" sets batch but not server. Arguments without a dash are collected as input
    // files in their given order.
    for (int i = 1; i < argc; i++) {
        const char* argument = argv[i];
        if (argument[0] != '-') {
            command_line.input_files.emplace_back(argument);
            continue;
        }
        // Tells only that another argument follows. An option that takes a value uses it even if
        // it starts with a dash, so "-r -b" names the raw file "-b" and does not set batch.
        const bool has_value = i + 1 < argc;
        switch (std::tolower(static_cast<unsigned char>(argument[1]))) {
        // A lone "-" and "-i" are accepted and change nothing.
        case '\0':
        case 'i':
            break;
        case 'b':
            command_line.batch = true;
            break;
        case 'e':
        case 'o': {
            if (!has_value) usage_exit(argv[0]);
            const bool errors = std::tolower(static_cast<unsigned char>(argument[1])) == 'e';
            stream_reopen(errors ? stderr : stdout, argv[++i]);
            if (errors) command_line.error_log = true;
            break;
        }
        case 'n':
            command_line.read_rc = false;
            break;
        case 'q':
            command_line.quiet = true;
            break;
        case 'r':
            // The file name is optional: as the last argument, "-r" still selects the raw run and
            // leaves the "rawfile" variable as it was.
            if (has_value) cp_vset(VariableRecord::of_string("rawfile", argv[++i]));
            command_line.run_to_raw = true;
            break;
        case 's':
            command_line.server = true;
            break;
        case 't':
            if (!has_value) usage_exit(program_name.c_str());
            command_line.terminal = argv[++i];
            break;
        case 'u':
            command_line.single_raw = true;
            break;
        case 'v':
            std::fprintf(stderr, "info: %s %s\n", program_name.c_str(), tarnsim_version);
            command_line.version_shown = true;
            break;
        default:
            std::fprintf(stderr, "Error: bad option %s\n", argument);
            usage_exit(program_name.c_str());
        }
    }
}

void words_add(int word_class, std::initializer_list<const char*> words) {
    for (const char* word : words)
        cp_addkword(word_class, word);
}

// Registers fixed words by class for completion. frontend_init skips this when completion is off,
// so nothing else may depend on these words being registered.
void fixed_words_add() {
    words_add(class_listing_words, {"deck", "logical", "physical", "expand"});
    words_add(class_stop_words, {"when", "after"});
    words_add(class_plot_names, {"new"});
    words_add(class_plot_keywords,
              {"xlimit", "ylimit",  "vs",        "xindices", "xcompress", "xdelta",
               "ydelta", "lingrid", "loglog",    "linear",   "xlog",      "ylog",
               "polar",  "smith",   "smithgrid", "nointerp", "title",     "xlabel",
               "ylabel", "linplot", "combplot",  "pointplot"});
    words_add(class_resource_words, {"time", "space", "faults", "elapsed", "totiter", "traniter",
                                     "tranpoints", "accept", "rejected", "time", "trantime",
                                     "lutime", "solvetime", "transolvetime", "loadtime", "all"});
    words_add(class_vectors, {"all"});
    words_add(class_variables, {"acct",          "appendwrite",  "bypass",
                                "chgtol",        "color<num>",   "cpdebug",
                                "cptime",        "curplot",      "curplotdate",
                                "curplotname",   "curplottitle", "debug",
                                "defad",         "defas",        "defl",
                                "defw",          "device",       "diff_abstol",
                                "diff_reltol",   "diff_vntol",   "display",
                                "dontplot",      "dpolydegree",  "editor",
                                "filetype",      "fourgridsize", "geometry",
                                "geometry<num>", "gmin",         "gridsize",
                                "hcopydev",      "hcopydevtype", "hcopyfont",
                                "hcopyfontsize", "hcopyscale",   "height",
                                "history",       "ignoreeof",    "itl1",
                                "itl2",          "itl3",         "itl4",
                                "itl5",          "list",         "lprplot5",
                                "lprps",         "maxwins",      "modelcard",
                                "modelline",     "nfreqs",       "noasciiplotvalue",
                                "noaskquit",     "nobjthack",    "nobreak",
                                "noclobber",     "node",         "noglob",
                                "nogrid",        "nomod",        "nomoremode",
                                "nonomatch",     "nopadding",    "nopage",
                                "noparse",       "noprintscale", "nosort",
                                "nosubckt",      "numdgt",       "opts",
                                "pivrel",        "pivtol",       "plots",
                                "pointchars",    "polydegree",   "polysteps",
                                "program",       "prompt",       "rawfile",
                                "rawfileprec",   "renumber",     "rhost",
                                "rprogram",      "slowplot",     "sourcepath",
                                "tarnpath",      "subend",       "subinvoke",
                                "substart",      "term",         "ticmarks",
                                "tnom",          "trtol",        "units",
                                "unixcom",       "width",        "x11lineararcs",
                                "xbrushheight",  "xbrushwidth",  "xfont"});
    // Type names come from type_table itself, so a type added there needs no second entry here.
    for (const VectorType& type : type_table)
        cp_addkword(class_vector_types, type.name);
}

// Runs one line of words through a command handler of `command_loop`'s kind.
void lexed_run(void (*command)(const WordList&), const std::string& text) {
    // An unset handler and a line that the lexer refuses are both passed over without a message,
    // which lets frontend_init pass startup_hooks.define_command untested.
    if (!command) return;
    if (std::optional<WordList> words = lex_line(text.c_str())) {
        strip_list_quote_marks(*words);
        command(*words);
    }
}

// One pair of texts, used by the three tables below: a constant and its value, a function head and
// its body, or an alias and what replaces it.
struct Definition {
    const char* head;
    const char* body;
};

constexpr Definition constant_vectors[] = {
    {"yes", "1"},
    {"true", "1"},
    {"no", "0"},
    {"false", "0"},
    {"pi", "3.14159265358979323846"},
    {"e", "2.71828182844590452353"},
    {"c", "2.997925e8"},
    {"i", "0,1"},
    {"kelvin", "-273.15"},
    {"echarge", "1.60219e-19"},
    {"boltz", "1.38062e-23"},
    {"planck", "6.62620e-34"},
};

// max and min rely on a comparison giving 1 or 0: max(5,3) is 1 * 5 + 0 * 3 = 5. For equal values
// exactly one term stays, as in max(4,4) = 0 * 4 + 1 * 4 = 4. The two-argument voltage forms
// subtract first and then take the part, so vm(1,2) is the magnitude of the difference, not a
// difference of magnitudes.
constexpr Definition user_functions[] = {
    {"max(x,y)", "(x gt y) * x + (x le y) * y"},
    {"min(x,y)", "(x lt y) * x + (x ge y) * y"},
    {"vdb(x)", "db(v(x))"},
    {"vdb(x,y)", "db(v(x) - v(y))"},
    {"vi(x)", "im(v(x))"},
    {"vi(x,y)", "im(v(x) - v(y))"},
    {"vm(x)", "mag(v(x))"},
    {"vm(x,y)", "mag(v(x) - v(y))"},
    {"vp(x)", "ph(v(x))"},
    {"vp(x,y)", "ph(v(x) - v(y))"},
    {"vr(x)", "re(v(x))"},
    {"vr(x,y)", "re(v(x) - v(y))"},
};

// The separate closing words all become "end", so any of them closes whichever block is open.
// "begin" turns into a condition that always holds, which makes a plain block.
constexpr Definition aliases[] = {
    {"begin", "if 1"},    {"endif", "end"},      {"endwhile", "end"}, {"endforeach", "end"},
    {"endrepeat", "end"}, {"enddowhile", "end"}, {"?", "help"},
};

// Takes a list of directories separated by white space and stops at the first one whose file
// opens, so earlier directories win and at most one file is read. Finding none is not an error.
void init_file_read(const std::string& scripts) {
    std::istringstream directories(scripts);
    std::string directory;
    while (directories >> directory) {
        char* path = env_path(directory.c_str(), "tarninit");
        std::FILE* file = std::fopen(path, "r");
        if (file) {
            const bool was_interactive = interactive;
            // The file's lines must not be handled as typed input, so the flag is off during the
            // read and then gets back the value it had, not a fixed one.
            interactive = false;
            read_deck(true, file, path);
            interactive = was_interactive;
            mem_free(path);
            return;
        }
        mem_free(path);
    }
}

[[noreturn]] void quit_now() {
    runs_release();
    std::fflush(stdout);
    std::exit(0);
}

void circuit_run() {
    run_simulation("run", {});
}

// Everything below the front end's own initialisation that start-up connects.
void services_install() {
    // The single assignments to deck_front_end and output_services follow the installers for those
    // records, so the values set here are the ones that remain. Moving an installer below them
    // could overwrite them.
    variables_init();
    deck_services_install();
    deck_front_end.command_line_run = cp_evloop;
    deck_front_end.paged_output_start = paged_output_start;
    deck_front_end.circuit_run = circuit_run;
    output_hookup_install();
    output_services.paged_output_start = paged_output_start;
    output_services.paged_puts = [](const char* text) { paged_puts(text); };
    output_services.no_page = [] { return listing_flags.nopage; };
    output_services.numparse = [](const char** cursor) { return numparse(cursor); };
    listing_commands.show_all = show_all;
    // Probes save what they name and sweeps resolve their names before every run, and each plot
    // of a run carries its point.
    run_preparation.probe_save_prepare = probe_save_prepare;
    run_preparation.st_resolve = st_resolve;
    output_services.sweep_point = st_sweep_point;
    resume_command = com_resume;
    // A quit_command set earlier is kept; the ordinary quit is only the default.
    if (!quit_command) quit_command = [] { com_quit({}); };
    command_hooks_install();
}

void news_print() {
    const std::string& news = env_settings().news_file;
    // News is optional: neither a missing setting nor a file that can't be opened produces a
    // message.
    if (news.empty()) return;
    std::FILE* file = std::fopen(news.c_str(), "r");
    if (!file) return;
    char block[512];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0)
        std::fwrite(block, 1, count, stdout);
    std::fclose(file);
}

// Joins several input files into one temporary deck, rewound; null with `*error` set when the
// temporary deck can't be made or an input file can't be opened (what was joined stays).
std::FILE* decks_join(char** temporary, bool* error) {
    *temporary = temp_file_name("sp");
    // Failing to name or create the temporary deck ends the process here with status 1. An input
    // file that can't be opened only sets the error flag and stops the joining, and the caller
    // decides what to do. The caller also owns the name in *temporary: it removes the file and
    // frees the string.
    if (!*temporary) {
        system_error("sp");
        std::exit(1);
    }
    std::FILE* deck = std::fopen(*temporary, "w+");
    if (!deck) {
        system_error(*temporary);
        std::remove(*temporary);
        std::exit(1);
    }
    for (const std::string& name : command_line.input_files) {
        std::FILE* input = std::fopen(name.c_str(), "r");
        if (!input) {
            system_error(name);
            *error = true;
            break;
        }
        char block[512];
        std::size_t count;
        while ((count = std::fread(block, 1, sizeof block, input)) > 0)
            std::fwrite(block, 1, count, deck);
        std::fclose(input);
    }
    // Writing left the position at the end. Going back to the start lets the reader see the deck
    // from its first line, and C requires a repositioning or a flush between writing and reading
    // on the same stream.
    std::rewind(deck);
    return deck;
}

// Reads the input files named on the command line (not in server mode).
void input_files_read() {
    const std::size_t count = command_line.input_files.size();
    if (count == 0) return;
    std::FILE* deck = nullptr;
    char* temporary = nullptr;
    bool error = false;
    if (count == 1) {
        deck = std::fopen(command_line.input_files.front().c_str(), "r");
        if (!deck) {
            system_error(command_line.input_files.front());
            error = true;
        }
    } else {
        deck = decks_join(&temporary, &error);
    }
    // std::exit does not unwind this function, so the removal must be called by hand before
    // exiting as well as on the normal path. For a single input file there is no temporary and the
    // call does nothing.
    auto temporary_remove = [&] {
        if (!temporary) return;
        std::remove(temporary);
        mem_free(temporary);
        temporary = nullptr;
    };
    // An interactive session still reads what was joined before a failure, while a batch run gives
    // up. With a.sp, a missing b.sp and c.sp, the session gets a.sp alone; the batch run closes
    // the deck unread, removes it and exits with status 1.
    if (deck && (!error || !command_line.batch)) {
        // A joined deck stands for several files, so no single name is passed with it.
        const char* name = count == 1 ? command_line.input_files.front().c_str() : nullptr;
        if (read_deck(false, deck, name) != 0) {
            std::fprintf(stderr, "simulation(s) aborted\n");
            temporary_remove();
            std::exit(1);
        }
        deck_read = true;
    } else if (deck) {
        std::fclose(deck);
    }
    temporary_remove();
    if (error && command_line.batch) std::exit(1);
}

// Returns the process status. Server mode comes first and returns after its run without a listing;
// otherwise a requested raw file takes precedence over the check for output lines in the deck.
int batch_run() {
    if (command_line.server) {
        if (!current_circuit) {
            std::fprintf(stderr, "Error: no circuit loaded!\n");
            return 1;
        }
        return run_to_file("") != 0 ? 1 : 0;
    }
    interactive = false;
    if (command_line.run_to_raw) {
        save_cards_apply();
        // Both steps finish before their results are combined, so a failed run still gets its
        // listing. Either one failing gives status 1.
        const int run = run_to_file(frontend_settings.raw_file_name.c_str());
        const int listing = batch_listing(1);
        return run != 0 || listing != 0 ? 1 : 0;
    }
    if (batch_output_wanted()) {
        const int run = run_to_file(nullptr);
        const int listing = batch_listing(0);
        return run != 0 || listing != 0 ? 1 : 0;
    }
    // A deck that asks for no output counts as a failed batch run, and nothing is simulated.
    std::fprintf(stderr,
                 "Note: No \".plot\", \".print\", or \".fourier\" lines; no simulations run\n");
    return 1;
}

} // namespace

void print_banner(std::FILE* stream, const std::string& name) {
    const std::string rule(banner_width, '=');
    auto padding = [](std::size_t used) {
        // The subtraction is unsigned: for a text of 60 characters, 50 - 60 would wrap to a huge
        // length. The test gives no padding instead.
        return std::string(used < banner_width ? banner_width - used : 0, ' ');
    };
    const std::size_t version_length = std::strlen(tarnsim_version);
    std::fprintf(stream, "%s\n", rule.c_str());
    std::fprintf(stream, "%s (%s)%s\n", name.c_str(), tarnsim_version,
                 padding(name.size() + version_length).c_str());
    std::fprintf(stream, "%s\n", std::string(banner_width, ' ').c_str());
    std::fprintf(stream, "%s%s\n", notice_line, padding(std::strlen(notice_line)).c_str());
    std::fprintf(stream, "%s\n", rule.c_str());
}

// completion_off must have its final value before this call, because it decides whether words are
// registered. The lexer is initialised first since the aliases, functions and source path below
// all pass through lex_line.
void frontend_init(const std::string& name) {
    lexer_init();
    if (!completion_off) {
        command_words_add();
        fixed_words_add();
    }
    cp_vset(VariableRecord::of_string("program", name));
    // Keeps the last path component up to its first dot: "/opt/bin/sim.exe" gives "sim", and the
    // prompt becomes "sim ! -> ". Without a slash, find_last_of returns npos, and npos + 1 wraps
    // to 0, so the whole name is used.
    std::string prompt = name.substr(name.find_last_of('/') + 1);
    prompt = prompt.substr(0, prompt.find('.'));
    cp_vset(VariableRecord::of_string("prompt", prompt + " ! -> "));
    cp_vset(VariableRecord::of_bool("noglob", true));
    for (const Definition& alias : aliases)
        lexed_run(com_alias, std::string(alias.head) + " " + alias.body);
    // The values go to the assignment whole: lexed, "0,1" (the imaginary unit) would lose its
    // comma.
    if (startup_hooks.let_command)
        for (const Definition& constant : constant_vectors)
            startup_hooks.let_command(WordList{constant.head, "=", constant.body});
    for (const Definition& function : user_functions)
        lexed_run(startup_hooks.define_command, std::string(function.head) + " " + function.body);
    // By now the function bodies above, which use "*" for multiplication, have been lexed.
    comment_char = '*';

    const std::string& scripts = env_settings().scripts_directories;
    if (scripts.empty()) return;
    // With the directories "/a /b" the line becomes "sourcepath = ( . /a /b )", which lists the
    // current directory first. When no scripts directories are set, the variable is left alone and
    // no init file is looked for.
    const std::string path = "sourcepath = ( . " + scripts + " )";
    if (std::optional<WordList> words = lex_line(path.c_str())) {
        strip_list_quote_marks(*words);
        com_set(*words);
    }
    init_file_read(scripts);
}

// Returns 1 when the word was dealt with and 0 when it was neither a script nor an assignment. The
// file lookup comes first, so "x = 3" assigns to x only if no file named x is found.
int command_fallback(const std::string& word, const WordList& words) {
    std::FILE* file = input_path_open(word.c_str(), "r");
    if (!file) {
        if (words.empty() || words.front() != "=" || !startup_hooks.let_command) return 0;
        WordList assignment{word};
        assignment.insert(assignment.end(), words.begin(), words.end());
        startup_hooks.let_command(assignment);
        return 1;
    }
    // The opening only proved that the file exists; source_file is given the name, not this
    // stream.
    std::fclose(file);
    // For the arguments a and b this builds "argc = 2 argv = ( a b )", so one set command defines
    // both variables. They are removed again once the script has returned.
    std::string text = "argc = " + std::to_string(words.size()) + " argv = ( ";
    for (const std::string& argument : words)
        text += argument + " ";
    text += ")";
    if (std::optional<WordList> set_words = lex_line(text.c_str())) {
        strip_list_quote_marks(*set_words);
        com_set(*set_words);
    }
    source_file(word.c_str());
    cp_remvar("argc");
    cp_remvar("argv");
    return 1;
}

namespace {

// Walks the vectors linked through link2 and stops at the first non-zero value. A complex value
// counts when either part is non-zero. The loops are bounded by both the stated length and the
// stored data, so a vector with less data than its length is not read past its end, and a null
// list gives false.
bool any_non_zero(const VectorRecord* values) {
    for (const VectorRecord* v = values; v; v = v->link2) {
        const std::size_t n = static_cast<std::size_t>(v->length);
        if (v->is_real()) {
            for (std::size_t i = 0; i < n && i < v->real_data.size(); ++i)
                if (v->real_data[i] != 0.0) return true;
        } else {
            for (std::size_t i = 0; i < n && i < v->complex_data.size(); ++i)
                if (v->complex_data[i].real != 0.0 || v->complex_data[i].imag != 0.0)
                    return true;
        }
    }
    return false;
}

} // namespace

// Variables are replaced first, so a backquoted command can contain them. If that replacement
// fails or the expression does not parse, the condition is false.
int condition_is_true(const WordList& words) {
    std::optional<WordList> substituted = substitute_variables(words);
    if (!substituted) return 0;
    WordList expression = substitute_backquotes(*substituted);
    strip_list_quote_marks(expression);
    int result = 0;
    if (ParseTree trees = parse_expression_list(expression, false)) {
        // Only the first expression decides: the others in the list are dropped before evaluation.
        // The result is reduced to 0 or 1 here, while the vectors it came from still exist.
        trees->next.reset();
        result = any_non_zero(ft_evaluate(trees.get())) ? 1 : 0;
    }
    // The expression's temporary vectors go now: a loop may test its condition many times
    // between two commands.
    vec_gc();
    return result;
}

void command_hooks_install() {
    condition_test = condition_is_true;
}

// The streams are set before the services so that messages have somewhere to go. The services must
// be in place before frontend_sim_init, and ft_sim->name is read only after that call has
// succeeded. A result of 1 means start-up can't go on.
int tarnsim_prepare() {
    env_init();
    input_stream = stdin;
    output_stream = stdout;
    error_stream = stderr;
    timer_start();
    services_install();
    if (frontend_sim_init() != 0) return 1;
    program_name = ft_sim->name;
    // A fixed seed makes rand() give the same sequence in each run.
    std::srand(17);
    return 0;
}

namespace {

// In server mode the standard output carries the raw data alone: the raw writer keeps the
// original standard output, and everything else printed on stdout (the banner, the core's
// messages, the time-step notes) goes to the error stream with the other messages.
bool server_streams_split() {
    // Anything already buffered is sent to the original standard output before its descriptor
    // changes hands.
    std::fflush(stdout);
    const int raw_descriptor = ::dup(STDOUT_FILENO);
    if (raw_descriptor < 0) return false;
    std::FILE* raw = ::fdopen(raw_descriptor, "w");
    if (!raw) {
        ::close(raw_descriptor);
        return false;
    }
    if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        // Once fdopen has succeeded the stream owns the duplicate, so closing the stream closes
        // the descriptor too; before that, the descriptor has to be closed directly.
        std::fclose(raw);
        return false;
    }
    raw_standard_output = raw;
    return true;
}

// Returns a status for failed preparation and for batch runs. An interactive session does not
// return from here but ends in quit_now.
int start_up(int argc, char** argv) {
    if (tarnsim_prepare() != 0) return 1;

    options_read(argc, argv);
    // The split follows the options because "-o" may have moved the standard output: with "-s -o
    // out" the descriptor kept for the raw data is the one for "out".
    if (command_line.server && !server_streams_split()) {
        std::fprintf(stderr, "Error: the standard output can't be kept for the raw data: %s\n",
                     std::strerror(errno));
        return 1;
    }
    // A batch run's error stream goes to a log or a pipe that nobody reads line by line. It may
    // take its buffer only while nothing has been written to it, which "-v" has done.
    if ((command_line.batch || command_line.server) && !command_line.version_shown &&
        !isatty(fileno(stderr)))
        progress_stream_hold();
    print_banner(stdout, program_name);
    // The server's raw data are one stream on the standard output, whether or not "-u" is given.
    cp_vset(
        VariableRecord::of_bool("rawfileIsSingle", command_line.single_raw || command_line.server));
    command_line.batch = command_line.batch || command_line.server;
    program_runs_logged = command_line.batch;
    if (command_line.server) {
        command_line.read_rc = false;
        // The standard output carries the raw data.
        progress_output_set(false);
    } else if (command_line.error_log) {
        // A long transient would fill the log with its points: they go to the standard output,
        // where the design program's progress bar reads them.
        progress_error_set(false);
    }
    completion_off = command_line.quiet;
    frontend_init(program_name);

    // The direct call returns 0 and runs the block. A later jump comes back with a non-zero value,
    // so an error in a start-up script gives the warning and start-up carries on. The second
    // argument saves the signal mask, which the jump restores.
    if (sigsetjmp(top_level_jump, 1) == 0) {
        // Marked as armed only after the buffer has been filled, because jumping through an
        // unfilled buffer is undefined.
        top_level_jump_armed = 1;
        signals_install(!command_line.batch);
        if (command_line.read_rc) {
            // Opened only to see whether it exists, so a missing file causes no message;
            // source_file then works from the name.
            if (std::FILE* rc = std::fopen("tarnsim.rc", "r")) {
                std::fclose(rc);
                source_file("tarnsim.rc");
            }
        }
        // Set after the script has run, so the terminal from the command line wins over one set
        // there.
        if (command_line.terminal)
            cp_vset(VariableRecord::of_string("term", *command_line.terminal));
        if (!command_line.batch) {
            if (startup_hooks.display_init) startup_hooks.display_init();
            std::fprintf(output_stream, "Program: %s, version: %s\n", ft_sim->name,
                         ft_sim->version);
            news_print();
        }
    } else {
        std::fprintf(error_stream, "Warning: error executing .tarnsiminit.\n");
    }

    // Moves the return point forward: a jump while decks are being read now lands here and skips
    // the rest of the block instead of repeating the start-up scripts.
    if (sigsetjmp(top_level_jump, 1) == 0) {
        interactive = false;
        if (!command_line.server) input_files_read();
        // Server mode ignores named files, so its deck comes from stdin, as it does for a batch
        // run that named none.
        if (!deck_read && command_line.batch && read_deck(false, stdin, nullptr) != 0) {
            std::fprintf(stderr, "simulation(s) aborted\n");
            return 1;
        }
    }

    if (command_line.batch) {
        const int status = batch_run();
        runs_release();
        return status;
    }
    // The result is ignored on purpose: the first pass and each later jump go the same way, making
    // the session interactive again and re-entering the command loop.
    sigsetjmp(top_level_jump, 1);
    interactive = true;
    cp_evloop(nullptr);
    quit_now();
}

} // namespace

int tarnsim_main(int argc, char** argv) {
    if (entered) {
        std::fprintf(stderr, "main: Internal Error: jump to zero\n");
        return 1;
    }
    entered = true;
    // Whatever goes wrong inside, the process ends with status 1.
    try {
        return start_up(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Internal Error: %s\n", failure.what());
        return 1;
    }
}
