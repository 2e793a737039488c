// Case-insensitive comparison and case folding of ASCII texts, shared by the output side.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

inline bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

inline bool prefix_nocase(std::string_view prefix, std::string_view text) {
    return text.size() >= prefix.size() && equal_nocase(prefix, text.substr(0, prefix.size()));
}

inline std::string lower_case(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

inline std::string upper_case(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}
