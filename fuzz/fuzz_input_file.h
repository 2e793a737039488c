// The fuzz input as a file for readers that open their file by name. The file lies in the
// working folder (scripts/fuzz runs each target in a scratch folder of its own) and is named
// after the process, so targets that run side by side never share one.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string fuzz_input_file(const std::uint8_t* data, std::size_t size,
                                   const std::string& suffix) {
    const std::string path = "fuzz-input-" + std::to_string(::getpid()) + suffix;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

// A second name beside it, for what a target writes back.
inline std::string fuzz_output_file(const std::string& suffix) {
    return "fuzz-output-" + std::to_string(::getpid()) + suffix;
}
