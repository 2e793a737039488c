/*
 * Builds the start-up settings from environment variables, the program's location and built-in
 * defaults, and keeps them in one file-wide object. env_init fills a new object and then moves it
 * into place, and env_settings hands out a reference to that object. A later env_init therefore
 * changes what earlier references show, and character pointers taken from the old strings must not
 * be kept across it.
 */
#include "simulator/util/environment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "simulator/util/utilities.h"

namespace {

EnvironmentSettings settings;

std::string from_environment_or_path(const char* variable, const std::string& directory,
                                     const char* name) {
    if (const char* value = std::getenv(variable)) return value;
    char* path = env_path(directory.c_str(), name);
    // Copied into a string before the release, because env_path returns storage the caller must
    // free.
    std::string result = path;
    mem_free(path);
    return result;
}

// The folder of the running program, empty when it can't be told.
std::filesystem::path program_directory() {
    // The error code form reports a failed read without throwing, so a system lacking this link
    // simply falls through to the other choices.
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::filesystem::path() : program.parent_path();
}

// The folder `name` in `directory`, empty when there is none.
std::string existing_directory(const std::filesystem::path& directory, const char* name) {
    if (directory.empty()) return {};
    std::error_code failure;
    const std::filesystem::path path = directory / name;
    return std::filesystem::is_directory(path, failure) ? path.string() : std::string();
}

} // namespace

char* env_path(const char* directory, const char* name) {
    std::string path = directory;
    path += '/';
    path += name;
    return str_copy(path.c_str());
}

void env_init() {
    EnvironmentSettings fresh;
    // For a program at /opt/t/bin/tarnsim the folder tried is /opt/t/lib. This must be settled
    // first, since the news, help and scripts paths below are built from it.
    if (const char* library = std::getenv("TARNSIM_LIB_DIR"))
        fresh.library_directory = library;
    else if (std::string beside = existing_directory(program_directory().parent_path(), "lib");
             !beside.empty())
        fresh.library_directory = beside;
    else
        fresh.library_directory = default_library_directory;
    fresh.news_file = from_environment_or_path("TARNSIM_NEWS", fresh.library_directory, "news");
    // The help files beside the program come first: they go wherever its folder is copied.
    const std::string help_beside = existing_directory(program_directory(), "helpdir");
    // The variable wins even when a help folder stands beside the program; the library directory
    // is used only when both are absent.
    if (std::getenv("TARNSIM_HELP_DIR") || help_beside.empty())
        fresh.help_directory =
            from_environment_or_path("TARNSIM_HELP_DIR", fresh.library_directory, "helpdir");
    else
        fresh.help_directory = help_beside;
    fresh.scripts_directories =
        from_environment_or_path("TARNSIM_SCRIPTS", fresh.library_directory, "scripts");
    const char* editor = std::getenv("TARNSIM_EDITOR");
    fresh.editor = editor ? editor : "vi";
    if (const char* ascii = std::getenv("TARNSIM_ASCIIRAWFILE")) {
        char* end = nullptr;
        long value = std::strtol(ascii, &end, 10);
        // When no digits were read, end still equals ascii and the default stays: "0" turns text
        // form off, "1" and "abc" leave it on.
        if (end != ascii) fresh.ascii_raw_file = value != 0;
    }
    settings = std::move(fresh);
}

const EnvironmentSettings& env_settings() {
    return settings;
}
