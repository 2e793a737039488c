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
    std::string result = path;
    mem_free(path);
    return result;
}

// The folder "lib" beside the running program's folder, empty when there is none.
std::string program_library_directory() {
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) return {};
    const std::filesystem::path library = program.parent_path().parent_path() / "lib";
    return std::filesystem::is_directory(library, failure) ? library.string() : std::string();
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
    if (const char* library = std::getenv("TARNSIM_LIB_DIR"))
        fresh.library_directory = library;
    else if (std::string beside = program_library_directory(); !beside.empty())
        fresh.library_directory = beside;
    else
        fresh.library_directory = default_library_directory;
    fresh.news_file = from_environment_or_path("TARNSIM_NEWS", fresh.library_directory, "news");
    fresh.help_directory =
        from_environment_or_path("TARNSIM_HELP_DIR", fresh.library_directory, "helpdir");
    fresh.scripts_directories =
        from_environment_or_path("TARNSIM_SCRIPTS", fresh.library_directory, "scripts");
    const char* editor = std::getenv("TARNSIM_EDITOR");
    fresh.editor = editor ? editor : "vi";
    if (const char* ascii = std::getenv("TARNSIM_ASCIIRAWFILE")) {
        char* end = nullptr;
        long value = std::strtol(ascii, &end, 10);
        if (end != ascii) fresh.ascii_raw_file = value != 0;
    }
    settings = std::move(fresh);
}

const EnvironmentSettings& env_settings() {
    return settings;
}
