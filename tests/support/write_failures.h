// Ways to make a writer fail as it does on a user's machine: a file system that fills up, a
// per-process file size limit that refuses the bytes past it, and a writer killed half way.
// POSIX only; used by the tests of every program's file writers.
#pragma once

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <thread>

namespace write_failures {

// While alive, writes that would grow a file of this process beyond `bytes` fail (EFBIG), as
// they fail on a full disk; the signal the kernel sends with them is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t old_handler_ = SIG_DFL;
};

// A file system of `bytes` bytes (tmpfs) mounted at a fresh folder, where the machine lets this
// process mount one (as root); available() tells. Unmounted and removed with the object.
class SmallFilesystem {
public:
    explicit SmallFilesystem(std::size_t bytes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-small-fs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        path_ = pattern;
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ =
            mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallFilesystem() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool available() const { return mounted_; }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Fills the rest of the file system, so that the next write fails.
    void fill() const {
        const std::string filler = file(".filler");
        if (FILE* stream = std::fopen(filler.c_str(), "w")) {
            static const char block[4096] = {};
            while (std::fwrite(block, 1, sizeof block, stream) == sizeof block) {
            }
            std::fclose(stream);
        }
        // What the buffered stream could not write is gone; the last bytes of the disk go too.
        if (FILE* stream = std::fopen(file(".filler2").c_str(), "w")) {
            while (std::fputc(0, stream) != EOF && std::fflush(stream) == 0) {
            }
            std::fclose(stream);
        }
    }

private:
    std::string path_;
    bool mounted_ = false;
};

// A folder nothing can be written into, not even by root: a file system mounted read-only where
// this process may mount one, else a folder without write permission.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string fallback)
        : small_(64 * 1024), fallback_(std::move(fallback)) {
        if (small_.available()) {
            read_only_ = mount(nullptr, small_.path().c_str(), nullptr,
                               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
        }
        if (!read_only_) {
            std::filesystem::create_directories(fallback_);
            std::filesystem::permissions(fallback_, std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
        }
    }
    ~ReadOnlyFolder() {
        std::error_code ignored;
        if (!read_only_)
            std::filesystem::permissions(fallback_, std::filesystem::perms::owner_all, ignored);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    std::string folder() const { return read_only_ ? small_.path() : fallback_; }

private:
    SmallFilesystem small_;
    std::string fallback_;
    bool read_only_ = false;
};

// A disk that is full when fill() has been called: a small file system filled up where this
// process may mount one, else (on `fallback`, a folder of the test's) a file size limit of one
// byte, lifted with the object. Files written before fill() stay as they are.
class FullDisk {
public:
    explicit FullDisk(std::string fallback) : small_(64 * 1024), fallback_(std::move(fallback)) {}
    std::string folder() const { return small_.available() ? small_.path() : fallback_; }
    void fill() {
        if (small_.available())
            small_.fill();
        else
            limit_ = std::make_unique<FileSizeLimit>(1);
    }
    void release() { limit_.reset(); }

private:
    SmallFilesystem small_;
    std::string fallback_;
    std::unique_ptr<FileSizeLimit> limit_;
};

// Runs `write` over and over in a child process and kills the child (SIGKILL) after `delay`;
// `write` must write the same whole content each time. The child never returns.
inline void kill_writer_after(std::chrono::microseconds delay, const std::function<void()>& write) {
    const pid_t child = fork();
    if (child == 0) {
        for (;;)
            write();
    }
    if (child < 0) return;
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace write_failures
