// Settings the simulator takes from its environment once at start-up, and the paths derived
// from them.
#pragma once

#include <string>

// Library directory used when TARNSIM_LIB_DIR is absent and no folder "lib" stands beside the
// program's folder.
inline constexpr const char* default_library_directory = "/usr/local/share/tarnsim/lib";

struct EnvironmentSettings {
    std::string library_directory;   // TARNSIM_LIB_DIR, else <program folder>/../lib when it
                                     // exists (where the build puts the help files), else
                                     // default_library_directory
    std::string news_file;           // TARNSIM_NEWS, else <library directory>/news
    std::string help_directory;      // TARNSIM_HELP_DIR, else <library directory>/helpdir
    std::string scripts_directories; // TARNSIM_SCRIPTS, else <library directory>/scripts;
                                     // blank-separated list of directories
    std::string editor;              // TARNSIM_EDITOR, else "vi"
    // Raw files in text form. On unless TARNSIM_ASCIIRAWFILE holds a number equal to 0; a value
    // that is no number leaves it on.
    bool ascii_raw_file = true;
};

// "<directory>/<name>" in new storage (release with mem_free); no length limit. Allocation
// failure as mem_alloc.
char* env_path(const char* directory, const char* name);

// Reads the environment variables into the settings. A variable that is set, even to an empty
// text, is taken as it stands. May be called again (the settings are rebuilt).
void env_init();

// The settings of the last env_init (all empty and ascii_raw_file on before the first).
const EnvironmentSettings& env_settings();
