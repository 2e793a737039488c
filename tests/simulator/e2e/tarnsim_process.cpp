#include "tarnsim_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Child side: working folder, the three streams (the input from `pipe_end` when it is open),
// the memory limit, then the program (the built one unless `program` names a copy); never returns.
[[noreturn]] void child_exec(const std::filesystem::path& folder, const char* in, const char* out,
                             const char* err, const std::vector<std::string>& arguments,
                             int pipe_end = -1, std::uintmax_t memory_limit = 0,
                             const std::string& program = {}, unsigned cpu_seconds = 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    const char* paths[] = {in, out, err};
    const int flags[] = {O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, O_WRONLY | O_CREAT | O_TRUNC};
    for (int stream = 0; stream < 3; stream++) {
        const int descriptor =
            stream == 0 && pipe_end >= 0 ? pipe_end : ::open(paths[stream], flags[stream], 0644);
        if (descriptor < 0 || ::dup2(descriptor, stream) < 0) ::_exit(127);
        ::close(descriptor);
    }
    if (memory_limit > 0) {
        const rlimit limit{memory_limit, memory_limit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
    }
    if (cpu_seconds > 0) {
        const rlimit limit{cpu_seconds, cpu_seconds};
        if (::setrlimit(RLIMIT_CPU, &limit) != 0) ::_exit(127);
    }
    const std::string binary = program.empty() ? tarnsim_binary() : program;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
}

} // namespace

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

} // namespace

pid_t tarnsim_start(const WorkFolder& folder, const std::vector<std::string>& arguments,
                    const std::string& input) {
    const CapturePaths paths = capture_paths(folder);
    std::ofstream(paths.in, std::ios::binary) << input;
    const pid_t pid = ::fork();
    if (pid == 0)
        child_exec(folder.path(), paths.in.c_str(), paths.out.c_str(), paths.err.c_str(),
                   arguments);
    return pid;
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
    if (!setup.piped && setup.memory_limit == 0 && setup.program.empty() && setup.cpu_seconds == 0)
        return tarnsim_wait(folder, tarnsim_start(folder, arguments, input));
    const CapturePaths paths = capture_paths(folder);
    std::ofstream(paths.in, std::ios::binary) << input;
    int ends[2] = {-1, -1};
    if (setup.piped && ::pipe(ends) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (setup.piped) ::close(ends[1]);
        child_exec(folder.path(), paths.in.c_str(), paths.out.c_str(), paths.err.c_str(), arguments,
                   ends[0], setup.memory_limit, setup.program, setup.cpu_seconds);
    }
    if (setup.piped) {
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
    }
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
