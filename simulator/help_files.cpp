// Build step: writes the help files of tarnsim's "help" into the folder named by the one
// argument, made from the command table that the program is built with.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "simulator/frontend/help_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s folder\n", argv[0]);
        return 1;
    }
    std::error_code failure;
    std::filesystem::create_directories(argv[1], failure);
    if (failure) {
        std::fprintf(stderr, "%s: %s\n", argv[1], failure.message().c_str());
        return 1;
    }
    std::string error;
    if (!help_files_write(argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
