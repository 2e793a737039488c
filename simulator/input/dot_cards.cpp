/*
 * Turns one input card that begins with a dot into simulator calls. dot_card reads the first word
 * and picks a route: a notice, node values, an analysis job or a deck-extension handler. For an
 * analysis card, job_start creates the job named by the matching row of analysis_rows, and the
 * row's reader then walks the rest of the text through an AnalysisCard. Its position moves forward
 * as values are read, so the readers must take parameters in card order. Mistakes become messages
 * on the card, while the return value just tells the card pass whether to stop.
 */
#include "simulator/input/dot_cards.h"

#include <cstring>
#include <string>

#include "simulator/core/sim_interface.h"
#include "simulator/input/card_tokens.h"
#include "simulator/input/card_values.h"
#include "simulator/util/utilities.h"

// Zero-initialised, so a handler that has not been filled in is null and dot_card reports its card
// as unimplemented.
DotExtensionHandlers dot_extension_handlers{};

namespace {

// One analysis card being read: the job it made and the card its messages go to.
struct AnalysisCard {
    CircuitRecord* circuit;
    NameTables* tables;
    CardRecord* card;
    // Becomes the negative output when a voltage names a single node. node_values passes null
    // because it reads no outputs.
    NodeRecord* ground;
    // Stays -1 until job_start finds the analysis. job_param_set_by_name refuses -1, so an early
    // set() gives a message, not a bad table index.
    int type = -1;
    JobHeader* job = nullptr;
    const char* position = nullptr;

    void error(const char* message) const { text_append_line(card->error_text(), message); }

    // A refused parameter leaves its message on the card and returns normally, so the caller goes
    // on with the next one.
    void set(const char* keyword, ParamValue* value) const {
        int code = job_param_set_by_name(type, circuit, job, keyword, value);
        if (code) text_append_line(card->error_text(), error_message(code));
    }
    void set_kind(const char* keyword, int kind) {
        ParamValue* value = card_value_read(kind, circuit, tables, &position);
        if (value)
            set(keyword, value);
        else
            text_append_line(card->error_text(), error_message(err_param_value));
    }
    // Also returns the value, which dc_card needs to test the step. A value that cannot be read
    // sets nothing and gives 0.0.
    double real(const char* keyword) {
        ParamValue* value = card_value_read(param_real, circuit, tables, &position);
        if (!value) return 0.0;
        set(keyword, value);
        return value->real;
    }
    void integer(const char* keyword) { set_kind(keyword, param_integer); }
    void node(const char* keyword) { set_kind(keyword, param_node); }
    void source(const char* keyword) { set_kind(keyword, param_instance); }
    // A word that is itself the keyword of a flag parameter.
    void flag_word() {
        // The word read here is itself the keyword: "dec" on an .ac card sets the parameter "dec".
        // An unknown word ends as a message from set().
        const std::string word = card_token(&position);
        set(word.c_str(), card_value_read(param_flag, circuit, tables, &position));
    }
    bool text_remains() const { return *position != '\0'; }

    // Codes 0 and 2 both count as success. For another code the copied name is freed here, the
    // message goes on the card and the result is null.
    NodeRecord* node_named(const std::string& text) const {
        char* name = str_copy(text.c_str());
        NodeRecord* made = nullptr;
        int code = terminal_find_or_create(&name, circuit, &made, tables);
        if (code != 0 && code != 2) {
            mem_free(name);
            text_append_line(card->error_text(), error_message(code));
            return nullptr;
        }
        return made;
    }
    void set_node(const char* keyword, NodeRecord* made) const {
        // A local value, so whatever receives it must copy what it needs before set() returns.
        ParamValue value{};
        value.type = param_node;
        value.node = made;
        set(keyword, &value);
    }
    // The text is interned: an analysis may keep the pointer for the life of its job.
    void set_text(const char* keyword, const std::string& text) const {
        char* name = str_copy(text.c_str());
        // name_intern gets the address of the pointer and may replace it, so `name` must be stored
        // in the value after this call.
        name_intern(&name, tables);
        ParamValue value{};
        value.type = param_string;
        value.string = name;
        set(keyword, &value);
    }

    // The "v(node[,node])" output of .tf, .noise and .sens, the "v" already read: "outpos"-like
    // keywords get the nodes; `name_keyword` (may be null) the text "V(a)" or "V(a,b)".
    void voltage_output(const char* positive, const char* negative, const char* name_keyword) {
        // The false argument leaves the position on the character that ended the name, which the
        // test for ')' needs. "v(out)" stops at ')', so the negative node is ground and the text
        // is "V(out)". "v(a,b)" stops before b, and the second node is read below.
        const std::string first = card_token(&position, false);
        NodeRecord* first_node = node_named(first);
        set_node(positive, first_node);
        if (*position == ')') {
            set_node(negative, ground);
            if (name_keyword) set_text(name_keyword, "V(" + first + ")");
            return;
        }
        const std::string second = card_token(&position);
        set_node(negative, node_named(second));
        if (name_keyword) set_text(name_keyword, "V(" + first + "," + second + ")");
    }
};

// The index serves as the analysis type in job_create and job_param_set_by_name. The comparison is
// case-sensitive.
int analysis_index(const char* name) {
    for (int i = 0; i < sim_interface.analysis_count; i++)
        if (std::strcmp(sim_interface.analysis_array[i]->name, name) == 0) return i;
    return -1;
}

Uid interned(const char* text, NameTables* tables) {
    char* name = str_copy(text);
    name_intern(&name, tables);
    return name;
}

// Makes the job of an analysis card; false (with the message on the card) when it cannot be made.
bool job_start(AnalysisCard& reader, TaskRecord* task, const char* analysis, const char* job_name) {
    // The type must be stored before a row's reader runs, since set() looks keywords up in the
    // parameter table of that analysis.
    reader.type = analysis_index(analysis);
    if (reader.type < 0) {
        reader.error(error_message(err_no_analysis).c_str());
        return false;
    }
    int code = sim_interface.job_create(reader.circuit, reader.type,
                                        interned(job_name, reader.tables), &reader.job, task);
    if (code) {
        reader.error(error_message(code).c_str());
        return false;
    }
    return true;
}

void frequency_sweep(AnalysisCard& reader) {
    reader.flag_word();
    reader.integer("numsteps");
    reader.real("start");
    reader.real("stop");
}

// Builds the keywords from the level number: ".dc v1 0 5 1" sets name1, start1 = 0, stop1 = 5 and
// step1 = 1, then returns because no text is left. Further text is read as a second sweep with
// name2 to step2.
void dc_card(AnalysisCard& reader) {
    for (const char* level : {"1", "2"}) {
        const std::string index = level;
        reader.source(("name" + index).c_str());
        reader.real(("start" + index).c_str());
        reader.real(("stop" + index).c_str());
        // An unreadable step is reported here as well, since real() returns 0.0 for it.
        if (reader.real(("step" + index).c_str()) == 0.0)
            reader.error("error: Vinc must be nonzero\n");
        if (!reader.text_remains()) return;
    }
}

void tran_card(AnalysisCard& reader) {
    reader.real("tstep");
    reader.real("tstop");
    // Both values are optional. In ".tran 1 100 uic" the word uic fails as a number for tstart and
    // again for tmax, without a message, and is then read as a word below. This relies on
    // number_read leaving the position in place when it fails.
    for (const char* keyword : {"tstart", "tmax"}) {
        if (!reader.text_remains()) return;
        int error = 0;
        double value = number_read(&error, &reader.position, true);
        if (error) continue;
        ParamValue number{};
        number.type = param_real;
        number.real = value;
        reader.set(keyword, &number);
    }
    if (!reader.text_remains()) return;
    if (card_token(&reader.position) == "uic")
        reader.set("uic",
                   card_value_read(param_flag, reader.circuit, reader.tables, &reader.position));
    else
        reader.error(" Error: unknown parameter on .tran - ignored\n");
}

void pz_card(AnalysisCard& reader) {
    reader.node("nodei");
    reader.node("nodeg");
    reader.node("nodej");
    reader.node("nodek");
    reader.flag_word();
    reader.flag_word();
}

// The output of .tf and .sens: "v(...)" or "i src"; false after a syntax error.
bool tf_output(AnalysisCard& reader, bool parenthesis_required) {
    const std::string word = card_token(&reader.position, false);
    if (word == "v") {
        // .sens insists on the parenthesis and stops before a node is looked up; .tf passes false
        // and skips this test.
        if (parenthesis_required && *reader.position != '(') {
            reader.error("Syntax error: '(' expected after 'v'\n");
            return false;
        }
        reader.voltage_output("outpos", "outneg", "outname");
        return true;
    }
    if (word == "i") {
        reader.source("outsrc");
        return true;
    }
    reader.error("Syntax error: voltage or current expected.\n");
    return false;
}

void tf_card(AnalysisCard& reader) {
    // After a syntax error the position is not known to stand at the source, so nothing more is
    // read.
    if (!tf_output(reader, false)) return;
    reader.source("insrc");
}

void noise_card(AnalysisCard& reader) {
    const std::string word = card_token(&reader.position, false);
    // The job already exists at this point, so a syntax error leaves it in the task without
    // parameters.
    if (word != "v" && word != "V") {
        reader.error("bad syntax [.noise v(OUT) SRC {DEC OCT LIN} NP FSTART FSTOP <PTSPRSUM>]\n");
        return;
    }
    reader.voltage_output("output", "outputref", nullptr);
    reader.source("input");
    frequency_sweep(reader);
    // text_remains looks just for the end of the string, so trailing blanks would otherwise be
    // taken for a ptspersum value.
    while (*reader.position == ' ' || *reader.position == '\t')
        reader.position++;
    if (!reader.text_remains()) {
        ParamValue zero{};
        zero.type = param_integer;
        zero.integer = 0;
        reader.set("ptspersum", &zero);
        return;
    }
    reader.integer("ptspersum");
}

void sens_card(AnalysisCard& reader) {
    if (!tf_output(reader, true)) return;
    // The word after the output is optional: nothing or "dc" needs no parameters, while "ac" is
    // followed by a sweep, as in ".sens v(out) ac dec 10 1 1000".
    std::string word = card_token(&reader.position);
    if (word == "pct") {
        // The sensitivity analysis has no percent form to set: the word is taken and noted,
        // rather than refusing a card that is written as the card syntax allows.
        text_append_line(reader.card->warning_text(), " Warning: pct ignored - no percent form");
        word = card_token(&reader.position);
    }
    if (word == "ac") {
        frequency_sweep(reader);
        return;
    }
    if (word != "dc" && !word.empty()) reader.error("Syntax error: 'ac' or 'dc' expected.\n");
}

// ".ic" and ".nodeset": pairs v(node)=value.
void node_values(CircuitRecord* circuit, NameTables* tables, CardRecord* card, const char* position,
                 const char* parameter, const char* syntax_error) {
    int id = -1;
    for (int i = 0; i < sim_interface.node_param_count; i++)
        if (std::strcmp(sim_interface.node_params[i].keyword, parameter) == 0)
            id = sim_interface.node_params[i].id;
    // Serves for its position, its node lookup and its messages. It has no job and no ground, so
    // set() and voltage_output must not be used on it.
    AnalysisCard reader{circuit, tables, card, nullptr};
    reader.position = position;
    // Takes "v(1)=5 v(2)=0" one pair per pass and ends at the empty word. A syntax error stops the
    // card, but pairs already handled keep their values.
    for (;;) {
        const std::string word = card_token(&reader.position);
        if (word.empty()) return;
        if (word != "v" && word != "V") {
            reader.error(syntax_error);
            return;
        }
        NodeRecord* node = reader.node_named(card_token(&reader.position));
        int error = 0;
        ParamValue value{};
        value.type = param_real;
        value.real = number_read(&error, &reader.position, true);
        // Tested after the number is read, so that the value of a failed node is consumed and the
        // next pass starts at the next pair.
        if (!node) continue;
        int code = sim_interface.node_set_param(circuit, node, id, &value);
        if (code) text_append_line(card->error_text(), error_message(code));
    }
}

// `word` must equal the card's first word exactly, `analysis` must equal the name of a registered
// analysis, and `job_name` is interned as the name of the job.
struct AnalysisRow {
    const char* word;
    const char* analysis;
    const char* job_name;
    void (*read)(AnalysisCard& reader); // null: no parameters
};

const AnalysisRow analysis_rows[] = {
    {".op", "OP", "Operating Point", nullptr},
    {".disto", "DISTO", "Distortion Analysis",
     [](AnalysisCard& reader) {
         frequency_sweep(reader);
         if (reader.text_remains()) reader.real("f2overf1");
     }},
    {".noise", "NOISE", "Noise Analysis", noise_card},
    {".ac", "AC", "AC Analysis", frequency_sweep},
    {".pz", "PZ", "Pole-Zero Analysis", pz_card},
    {".dc", "DC", "DC transfer characteristic", dc_card},
    {".tf", "TF", "Transfer Function", tf_card},
    {".tran", "TRAN", "Transient Analysis", tran_card},
    {".sens", "SENS", "Sensitivity Analysis", sens_card},
};

// Null both for an unknown word and for a handler that is not filled in.
DotExtensionHandler extension_handler(const std::string& word) {
    const DotExtensionHandlers& h = dot_extension_handlers;
    if (word == ".options" || word == ".option" || word == ".opt") return h.options;
    if (word == ".let") return h.let;
    if (word == ".st" || word == ".step") return h.st;
    if (word == ".probe") return h.probe;
    if (word == ".modif") return h.modif;
    if (word == ".param") return h.param;
    if (word == ".meas" || word == ".measure") return h.measure;
    return nullptr;
}

// Must list the same words as extension_handler: dot_card asks here first, so a word missing here
// would not reach its handler.
bool is_extension_card(const std::string& word) {
    for (const char* name : {".options", ".option", ".opt", ".let", ".st", ".step", ".probe",
                             ".modif", ".param", ".meas", ".measure"})
        if (word == name) return true;
    return false;
}

} // namespace

// Decides by the first word alone, whether or not a handler is filled in.
bool card_text_cut_by_pass(const CardText& text) {
    if (!text.starts_with('.')) return false;
    const char* position = text.c_str();
    return is_extension_card(card_token(&position));
}

int job_param_set_by_name(int type, CircuitRecord* circuit, JobHeader* job, const char* keyword,
                          ParamValue* value) {
    // The range test also catches the -1 of an analysis that was not found.
    if (type < 0 || type >= sim_interface.analysis_count || !keyword) return err_bad_param;
    const AnalysisRecord& analysis = *sim_interface.analysis_array[type];
    for (int i = 0; i < analysis.param_count; i++)
        if (std::strcmp(analysis.params[i].keyword, keyword) == 0)
            return sim_interface.job_set_param(circuit, job, analysis.params[i].id, value);
    return err_bad_param;
}

// Returns 0 to go on with the next card and 1 for ".end"; the result of an extension handler is
// passed through unchanged.
int dot_card(TaskRecord* task, NodeRecord* ground, CircuitRecord* circuit, NameTables* tables,
             CardRecord* card) {
    const char* position = card->text.c_str();
    const std::string word = card_token(&position);

    if (word == ".model") return 0;
    if (word == ".width" || word == ".print" || word == ".plot") {
        text_append_line(card->warning_text(), " Warning: obsolete control card - ignored \n");
        return 0;
    }
    if (word == ".temp") {
        text_append_line(card->warning_text(),
                         " Warning: .TEMP card obsolete - use .options TEMP and TNOM\n");
        return 0;
    }
    if (word == ".nodeset") {
        node_values(circuit, tables, card, position, "nodeset", " Error: .nodeset syntax error.\n");
        return 0;
    }
    if (word == ".ic") {
        node_values(circuit, tables, card, position, "ic", " Error: .ic syntax error.\n");
        return 0;
    }
    if (word == ".four" || word == ".fourier") {
        text_append_line(card->error_text(), "Use fourier command to obtain fourier analysis\n");
        return 0;
    }
    if (word == ".subckt" || word == ".ends") {
        text_append_line(card->warning_text(),
                         " Warning: Subcircuits not yet implemented - ignored \n");
        return 0;
    }
    if (word == ".end") return 1;
    for (const AnalysisRow& row : analysis_rows) {
        if (word != row.word) continue;
        AnalysisCard reader{circuit, tables, card, ground};
        reader.position = position;
        // The job must exist before its parameters can be set. A row with a null reader, such as
        // .op, is finished once the job is made.
        if (job_start(reader, task, row.analysis, row.job_name) && row.read) row.read(reader);
        return 0;
    }
    if (is_extension_card(word)) {
        if (DotExtensionHandler handler = extension_handler(word)) {
            // `position` points to const text, so its offset is applied to the writable buffer of
            // the same card. The text must not change between the two.
            char* rest = card->text.data() + (position - card->text.c_str());
            return handler(circuit, task, card, rest, tables);
        }
    }
    text_append_line(card->error_text(), " unimplemented control card - error \n");
    return 0;
}
