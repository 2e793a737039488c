#include "simulator/util/whole_file_save.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a path names once symbolic links are followed; the path itself when it names nothing
// yet (or a link to nothing).
std::string resolved(const std::string& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? std::string(real) : path;
}

// The permission bits fopen gives a new file.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

constexpr char temporary_suffix[] = ".tmp";
constexpr std::size_t temporary_marks = 6; // the XXXXXX that mkstemps fills

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new temporary file "<target>.XXXXXX.tmp", locked; its name, or empty with errno set. A save
// cleaning up after a killed one may remove the name between its making and its locking; a name
// that no longer names the locked file is made again.
std::string locked_temporary(const std::string& target, int& lock) {
    for (;;) {
        std::string name = target + "." + std::string(temporary_marks, 'X') + temporary_suffix;
        const int fd =
            mkostemps(name.data(), static_cast<int>(sizeof temporary_suffix - 1), O_CLOEXEC);
        if (fd < 0) return {};
        struct stat opened {
        }, named{};
        if (flock(fd, LOCK_EX) != 0 || fstat(fd, &opened) != 0) {
            const int failure = errno;
            close(fd);
            std::remove(name.c_str());
            errno = failure;
            return {};
        }
        if (stat(name.c_str(), &named) == 0 && same_file(opened, named)) {
            lock = fd;
            return name;
        }
        close(fd);
    }
}

// Removes the temporary files of saves of `target` that a killed program left: those whose
// lock nobody holds. What cannot be removed stays; the save goes on regardless.
void leftovers_remove(const std::string& target) {
    const std::filesystem::path path(target);
    const std::string prefix = path.filename().string() + ".";
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + temporary_marks + sizeof temporary_suffix - 1 ||
            !name.starts_with(prefix) || !name.ends_with(temporary_suffix))
            continue;
        const std::string candidate = entry.path().string();
        const int fd = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {
        }, named{};
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(candidate.c_str(), &named) == 0 &&
            same_file(opened, named))
            std::remove(candidate.c_str());
        close(fd);
    }
}

// Closes the stream and keeps the first failure's errno in `failure`.
void close_noting(std::FILE* stream, int& failure) {
    if (std::fclose(stream) != 0 && !failure) failure = errno ? errno : EIO;
}

} // namespace

WholeFileSave::~WholeFileSave() {
    abandon();
}

std::FILE* WholeFileSave::open(const std::string& path, bool append, bool binary) {
    abandon();
    const char* mode = append ? (binary ? "ab" : "a") : (binary ? "wb" : "w");
    const std::string target = resolved(path);
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // A directory fails here as fopen makes it fail.
        stream_ = std::fopen(target.c_str(), mode);
        if (!stream_) return nullptr;
        target_ = target;
        errno = 0;
        return stream_;
    }
    // Replacing a file one may not write would get round its permissions.
    if (exists && access(target.c_str(), W_OK) != 0) return nullptr;

    leftovers_remove(target);
    temporary_ = locked_temporary(target, lock_);
    if (temporary_.empty()) return nullptr;
    target_ = target;
    if (append && exists) {
        std::error_code copy_failure;
        std::filesystem::copy_file(target, temporary_,
                                   std::filesystem::copy_options::overwrite_existing, copy_failure);
        if (copy_failure) {
            abandon();
            errno = copy_failure.value();
            return nullptr;
        }
    }
    stream_ = std::fopen(temporary_.c_str(), mode);
    if (!stream_ || fchmod(fileno(stream_), exists ? old.st_mode & 07777 : new_file_mode()) != 0) {
        const int failure = errno;
        abandon();
        errno = failure;
        return nullptr;
    }
    // From here errno speaks of the writes only (see commit).
    errno = 0;
    return stream_;
}

bool WholeFileSave::commit() {
    if (!stream_) return true;
    int failure = 0;
    // A failed write whose bytes are still buffered fails again here and tells why; one whose
    // bytes an earlier flush dropped left its reason in errno, which open cleared.
    const int since_open = errno;
    if (std::fflush(stream_) != 0)
        failure = errno;
    else if (std::ferror(stream_))
        failure = since_open ? since_open : EIO;
    if (!failure && !temporary_.empty() && fsync(fileno(stream_)) != 0) failure = errno;
    close_noting(stream_, failure);
    stream_ = nullptr;
    if (!failure && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0)
        failure = errno;
    if (failure) {
        if (!temporary_.empty()) std::remove(temporary_.c_str());
        temporary_.clear();
        lock_release();
        errno = failure;
        return false;
    }
    temporary_.clear();
    lock_release();
    return true;
}

void WholeFileSave::lock_release() {
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
}

void WholeFileSave::abandon() {
    if (stream_) {
        int ignored = 0;
        close_noting(stream_, ignored);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
    lock_release();
}

std::string whole_file_failure(const std::string& path) {
    return "Error: " + path + " can't be written (" + std::strerror(errno) +
           "): the file is left as it was";
}
