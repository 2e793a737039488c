#include "tarnsim_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

WorkFolder::WorkFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnsim-e2e-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::create_directory(path_ / "work");
    path_ /= "work";
}

WorkFolder::~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_.parent_path(), ignored);
}

void WorkFolder::write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
}

void WorkFolder::copy_deck(const std::string& name) const {
    std::filesystem::copy_file(std::filesystem::path(VELMORA_TEST_DATA) / "decks" / name,
                               path_ / name, std::filesystem::copy_options::overwrite_existing);
}

std::string tarnsim_binary() {
    return std::string(VELMORA_PROGRAM_DIR) + "/tarnsim";
}

namespace {

struct CapturePaths {
    std::string in;
    std::string out;
    std::string err;
};

// The captured streams live beside the working folder, so the run never sees them.
CapturePaths capture_paths(const WorkFolder& folder) {
    const std::filesystem::path outside = folder.path().parent_path();
    return {(outside / "stdin").string(), (outside / "stdout").string(),
            (outside / "stderr").string()};
}

// Starts the program in the working folder with the three streams (the input from `pipe_end`
// when it is open) and the limits of `setup`. A spawn, not a fork: a fork copies the mappings of
// a test of many threads, dear under a sanitizer. The limits are set on the child as it starts;
// it is waiting for its input then, or has used a trifle of either.
pid_t spawn_tarnsim(const WorkFolder& folder, const std::vector<std::string>& arguments,
                    int pipe_end, const RunSetup& setup) {
    const CapturePaths paths = capture_paths(folder);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    if (pipe_end >= 0)
        posix_spawn_file_actions_adddup2(&actions, pipe_end, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, paths.in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, paths.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, paths.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const std::string binary = setup.program.empty() ? tarnsim_binary() : setup.program;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + binary + ": " + std::strerror(error));
    auto limit = [pid](decltype(RLIMIT_AS) resource, rlim_t value) {
        const rlimit both{value, value};
        if (value == 0 || ::prlimit(pid, resource, &both, nullptr) == 0) return;
        const std::string reason = std::strerror(errno);
        ::kill(pid, SIGKILL); // an unlimited run is no run of the test's
        ::waitpid(pid, nullptr, 0);
        throw std::runtime_error("cannot limit the child: " + reason);
    };
    limit(RLIMIT_AS, setup.memory_limit);
    limit(RLIMIT_CPU, setup.cpu_seconds);
    return pid;
}

} // namespace

pid_t tarnsim_start(const WorkFolder& folder, const std::vector<std::string>& arguments,
                    const std::string& input) {
    std::ofstream(capture_paths(folder).in, std::ios::binary) << input;
    return spawn_tarnsim(folder, arguments, -1, RunSetup{});
}

TarnsimResult tarnsim_wait(const WorkFolder& folder, pid_t pid, int* signal) {
    TarnsimResult result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
        if (signal) *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    const CapturePaths paths = capture_paths(folder);
    result.out = file_text(paths.out);
    result.err = file_text(paths.err);
    return result;
}

TarnsimResult tarnsim_run(const WorkFolder& folder, const std::vector<std::string>& arguments,
                          const std::string& input, const RunSetup& setup) {
    std::ofstream(capture_paths(folder).in, std::ios::binary) << input;
    if (!setup.piped) return tarnsim_wait(folder, spawn_tarnsim(folder, arguments, -1, setup));
    // Both ends close on exec: a child started by another thread meanwhile holds neither.
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = -1;
    try {
        pid = spawn_tarnsim(folder, arguments, ends[0], setup);
    } catch (...) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw;
    }
    ::close(ends[0]);
    // The program may end before it reads everything; what it leaves unread is dropped.
    void (*const before)(int) = std::signal(SIGPIPE, SIG_IGN);
    for (std::size_t written = 0; written < input.size();) {
        const ssize_t count = ::write(ends[1], input.data() + written, input.size() - written);
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    ::close(ends[1]);
    std::signal(SIGPIPE, before);
    return tarnsim_wait(folder, pid);
}

std::uintmax_t file_size_now(const std::string& path) {
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(path, missing);
    return missing ? 0 : size;
}

std::string file_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
