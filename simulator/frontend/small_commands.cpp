/*
 * Implements small commands as free functions that take a line's words and print their answers.
 * They keep no state of their own between calls: what they report is read from the front end's
 * globals, such as current_circuit, current_plot and the circuit and plot lists, at the moment of
 * the call. A failed system call is reported through errno, so nothing that could change errno may
 * come between the failure and the report. Leaving the program is the longest path: the display
 * closes, unfinished work is listed and confirmed, then the runs are released and the process
 * exits.
 */
#include "simulator/frontend/small_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "simulator/frontend/batch_output.h"
#include "simulator/frontend/command_table.h"
#include "simulator/input/deck_reader.h"
#include "simulator/output/vectors.h"
#include "simulator/shell/bridge.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/shell/variables.h"

void (*display_device_close)() = nullptr;

namespace {

// Falls back to sim_interface while ft_sim is null, so callers can ask for the name and version
// without testing the pointer.
const SimInterface& simulator() {
    return ft_sim ? *ft_sim : sim_interface;
}

// The value read is discarded: the answer is whether cp_getvar reports success for the name as a
// boolean.
bool boolean_set(const char* name) {
    bool value = false;
    return cp_getvar(name, &value);
}

void system_error(const std::string& name) {
    std::fprintf(error_stream, "%s: %s\n", name.c_str(), std::strerror(errno));
}

// True when the user confirms quitting (or there is nothing to confirm).
bool quit_confirmed() {
    if (boolean_set("noaskquit")) return true;
    std::vector<const LoadedCircuit*> running;
    for (const LoadedCircuit* loaded = circuit_list.get(); loaded; loaded = loaded->next.get())
        if (loaded->in_progress) running.push_back(loaded);
    // A plot counts as unsaved only if it holds vectors, was not written and is not the constant
    // plot, so an empty plot never causes the question.
    std::vector<const PlotRecord*> unsaved;
    for (const PlotRecord* plot = plot_list.get(); plot; plot = plot->next.get())
        if (plot != constant_plot() && plot->vectors && !plot->written) unsaved.push_back(plot);
    if (running.empty() && unsaved.empty()) return true;

    std::fputs("Warning: ", output_stream);
    if (!running.empty()) {
        std::fprintf(output_stream, "the following simulation%s still in progress:\n",
                     running.size() > 1 ? "s are" : " is");
        for (const LoadedCircuit* loaded : running)
            std::fprintf(output_stream, "\t%s\n", loaded->name.c_str());
    }
    if (!unsaved.empty()) {
        if (!running.empty()) std::fputs("and ", output_stream);
        std::fprintf(output_stream, "the following plot%s been saved:\n",
                     unsaved.size() > 1 ? "s haven't" : " hasn't");
        for (const PlotRecord* plot : unsaved)
            std::fprintf(output_stream, "%s\t%s, %s\n", plot->type_name.c_str(),
                         plot->title.c_str(), plot->name.c_str());
    }
    std::fputs("\nAre you sure you want to quit (yes)? ", output_stream);
    std::fflush(output_stream);
    const std::optional<std::string> answer = read_input_line(stdin, 512);
    // End of input counts as a yes. The stream's end-of-file state is cleared so that stdin can be
    // read again afterwards.
    if (!answer) {
        std::clearerr(stdin);
        return true;
    }
    // An empty line arrives as its bare newline and takes the default, yes. Otherwise the first
    // character decides: "yes" and "Y" quit, while "no" or " y" with a leading space does not.
    const char first = answer->front();
    return first == '\n' || first == 'y' || first == 'Y';
}

} // namespace

// The option is recognised in first place alone: "-n a b" prints "a b" with no newline, while "a
// -n" prints both words. With no words at all, a bare newline comes out.
void com_echo(const WordList& words) {
    std::size_t first = 0;
    const bool newline = words.empty() || words.front() != "-n";
    if (!newline) first = 1;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first) std::fputc(' ', output_stream);
        std::fputs(copy_unquoted(words[i]).c_str(), output_stream);
    }
    if (newline) std::fputc('\n', output_stream);
}

void com_shell(const WordList& words) {
    if (!words.empty()) {
        // ECHILD means there was no child left to wait for, which says nothing about whether the
        // command ran, so it is not reported.
        if (shell_run(words) < 0 && errno != ECHILD) system_error("/bin/sh");
        return;
    }
    const char* shell = std::getenv("SHELL");
    // An empty SHELL is treated like an unset one; both fall back to /bin/csh.
    const std::string program = shell && *shell ? shell : "/bin/csh";
    if (program_run({program}) < 0 && errno != ECHILD) system_error(program);
}

void com_rehash(const WordList&) {
    if (!frontend_settings.unix_commands)
        std::fprintf(error_stream, "Error: unixcom not set.\n");
    else if (!std::getenv("PATH"))
        std::fprintf(error_stream, "Error: no PATH in environment.\n");
}

void com_cd(const WordList& words) {
    std::string directory;
    if (!words.empty()) {
        directory = copy_unquoted(words.front());
    } else if (const char* home = std::getenv("HOME")) {
        directory = home;
    }
    // With neither an argument nor HOME the directory stays empty and no change is tried. A failed
    // change is reported but does not return, so the directory still in force is printed in each
    // case.
    if (!directory.empty() && chdir(directory.c_str()) != 0) system_error(directory);
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        // ERANGE means the path did not fit, so the buffer doubles, 4096 to 8192 and so on, and
        // the call is repeated. Another error would not go away with more room and ends the
        // command.
        if (errno != ERANGE) {
            std::fprintf(error_stream, "Can't get current working directory.\n");
            return;
        }
        buffer.resize(buffer.size() * 2);
    }
    std::fprintf(output_stream, "current directory: %s\n", buffer.data());
}

void com_state(const WordList&) {
    if (!current_circuit) {
        std::fprintf(error_stream, "Error: no circuit loaded.\n");
        return;
    }
    std::fprintf(output_stream, "Current circuit: %s\n", current_circuit->name.c_str());
    if (!current_circuit->in_progress) {
        std::fputs("No run in progress.\n", output_stream);
        return;
    }
    std::fprintf(output_stream, "Type of run: %s\n",
                 current_plot ? current_plot->name.c_str() : "");
    // A run that has no plot or no scale vector yet counts as 0 points.
    const int points = current_plot && current_plot->scale ? current_plot->scale->length : 0;
    std::fprintf(output_stream, "Number of points so far: %d\n", points);
    std::fputs("(That's all this command does so far)\n", output_stream);
}

void com_dump(const WordList&) {
    if (current_circuit && current_circuit->circuit)
        std::fputs("diagnostic output dump unavailable.", output_stream);
    else
        std::fprintf(error_stream, "Error: no circuit loaded.\n");
}

void com_where(const WordList&) {
    if (!current_circuit || !current_circuit->circuit) {
        std::fprintf(error_stream, "Error: no circuit loaded.\n");
        return;
    }
    const std::string text = simulator().nonconvergence_text(current_circuit->circuit, nullptr);
    std::fputs(text.c_str(), output_stream);
}

void com_ajob(const WordList&) {
    std::fprintf(error_stream, "Asynchronous jobs are not available.\n");
}

void com_rjob(const WordList&) {
    std::fprintf(error_stream, "Remote jobs are not available.\n");
}

void com_bug(const WordList&) {
    std::fprintf(output_stream, "Please report problems with %s to the Velmora support team.\n",
                 frontend_settings.program_name.c_str());
}

void com_version(const WordList& words) {
    const SimInterface& sim = simulator();
    if (words.empty()) {
        std::fprintf(output_stream, "Program: %s, version: %s\n", sim.name, sim.version);
        return;
    }
    // The words are joined before the comparison, so a version that was split at its spaces can
    // still match. A match prints nothing.
    if (wordlist_join(words) != sim.version)
        std::fprintf(stderr, "Note: rawfile is version %s (current version is %s)\n",
                     words.front().c_str(), sim.version);
}

void com_quit(const WordList&) {
    if (display_device_close) display_device_close();
    if (!quit_confirmed()) return;
    const SimInterface& sim = simulator();
    std::fprintf(output_stream, "%s-%s done\n", sim.name, sim.version);
    // output_stream need not be stdout, so it gets its own flush before the runs go; stdout and
    // stderr follow once runs_release can no longer print to them.
    std::fflush(output_stream);
    runs_release();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(0);
}
