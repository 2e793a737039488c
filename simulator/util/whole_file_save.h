// Writing a file whole or not at all. The bytes go to a temporary file beside the target, which
// takes the target's place only when every byte has been written, flushed to the disk and
// closed; a write cut short (a full disk, a killed program) leaves the previous file as it was.
// Every command that writes a file the user names goes through this.
//
// The temporary file is "<target>.XXXXXX.tmp", locked while its save is in progress. A killed
// program leaves its file unlocked: the next save of the same target removes it, and never one
// that another save is still writing.
//
// Single-threaded, like the rest of the simulator.
#pragma once

#include <cstdio>
#include <string>

class WholeFileSave {
public:
    WholeFileSave() = default;
    // Abandons a save that was not committed.
    ~WholeFileSave();
    WholeFileSave(const WholeFileSave&) = delete;
    WholeFileSave& operator=(const WholeFileSave&) = delete;

    // Starts a save of `path` and returns the stream to write; with `append` the stream already
    // holds a copy of the file's bytes. A symbolic link is followed, so the file it names is the
    // one replaced; the new file gets the old one's permissions (a new file those of fopen). A
    // device or a pipe has nothing to keep and renaming over it would replace the device itself:
    // it is written directly. Null, with errno set and nothing changed, when the file could not be
    // opened in place either (a directory, a file without write permission, a folder that takes
    // no new file).
    std::FILE* open(const std::string& path, bool append, bool binary);

    // The stream of the save in progress, or null.
    std::FILE* stream() const { return stream_; }

    // Ends the save: flushes, closes and puts the written file in the target's place. False, with
    // errno set, the target untouched and the temporary file gone, when any write, the flush, the
    // close or the replacement failed. Nothing to commit counts as success.
    bool commit();

    // Ends the save without touching the target.
    void abandon();

private:
    void lock_release();

    std::FILE* stream_ = nullptr;
    std::string target_;
    std::string temporary_; // empty while writing the target directly
    int lock_ = -1;         // holds the temporary file's lock while the save is in progress
};

// "Error: <path> can't be written (<system text for errno>): the file is left as it was", without
// a newline: the words a failed commit is reported with.
std::string whole_file_failure(const std::string& path);
