#include "simulator/input/card.h"

void text_append_line(std::string& text, std::string_view line) {
    if (line.empty()) {
        return;
    }
    if (!text.empty()) {
        text += '\n';
    }
    text += line;
}

void text_append_line(CardNote& text, std::string_view line) {
    if (!line.empty()) text_append_line(text.edit(), line);
}
