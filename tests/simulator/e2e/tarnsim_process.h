// Runs the built tarnsim as a child process in a working folder of its own, with an argument
// list (no shell), and collects its exit status and its two output streams.
#pragma once

#include <sys/types.h>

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

// Runs tarnsim with `arguments` in `folder`, `input` on its standard input; waits for its end.
TarnsimResult tarnsim_run(const WorkFolder& folder, const std::vector<std::string>& arguments,
                          const std::string& input = "");

// Starts tarnsim in `folder` with its streams on /dev/null and returns its process id.
pid_t tarnsim_start(const WorkFolder& folder, const std::vector<std::string>& arguments);

// The whole file as text ("" when it can't be read).
std::string file_text(const std::string& path);
