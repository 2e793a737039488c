// Runs the built tarnsim as a child process in a working folder of its own, with an argument
// list (no shell), and collects its exit status and its two output streams.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under the test's temporary directory, removed with the object.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes `text` into the folder's file `name`.
    void write(const std::string& name, const std::string& text) const;
    // A copy of the fixture deck `name` (tests/simulator/e2e/decks) in the folder.
    void copy_deck(const std::string& name) const;

private:
    std::filesystem::path path_;
};

struct TarnsimResult {
    int status = -1; // the exit status; -1 when the process did not exit normally
    std::string out;
    std::string err;
};

std::string tarnsim_binary();

// How a run is started besides its arguments.
struct RunSetup {
    // The standard input is a pipe fed with the input, as from a shell's "|" (else a file).
    bool piped = false;
    // Limit of the process's address space in bytes; 0 for none.
    std::uintmax_t memory_limit = 0;
    // A copy of tarnsim to run instead of the built one; empty for the built one.
    std::string program = {};
    // Limit of the process's processor time in seconds (then a signal ends it); 0 for none.
    unsigned cpu_seconds = 0;
};

// Runs tarnsim with `arguments` in `folder`, `input` on its standard input; waits for its end.
TarnsimResult tarnsim_run(const WorkFolder& folder, const std::vector<std::string>& arguments,
                          const std::string& input = "", const RunSetup& setup = {});

// Starts tarnsim in `folder` as tarnsim_run does and returns its process id at once.
pid_t tarnsim_start(const WorkFolder& folder, const std::vector<std::string>& arguments,
                    const std::string& input = "");
// Waits for a process of tarnsim_start; its streams as tarnsim_run gives them. The status is -1
// when a signal ended it (`signal` then names it).
TarnsimResult tarnsim_wait(const WorkFolder& folder, pid_t pid, int* signal = nullptr);

// The size of a file, 0 while it does not exist.
std::uintmax_t file_size_now(const std::string& path);

// The whole file as text ("" when it can't be read).
std::string file_text(const std::string& path);

// How often `part` stands in `text`, overlapping places counted.
std::size_t count_of(const std::string& text, const std::string& part);
