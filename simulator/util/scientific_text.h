// Numbers in the raw files' "%.*e" form, written fast enough that a streaming raw file costs
// little beside the analysis: the text is exactly what printf writes for the same precision.
#pragma once

#include <string>

// Room that scientific_text needs for a precision.
constexpr int scientific_text_size(int precision) {
    return precision + 16;
}

// Writes `value` as printf("%.*e", precision, value) would (no terminating NUL) at `out`, which
// holds scientific_text_size(precision) characters; returns the end of the text.
char* scientific_text(char* out, double value, int precision);

// The same appended to a string.
void append_scientific(std::string& text, double value, int precision);
