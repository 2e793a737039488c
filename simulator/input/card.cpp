#include "simulator/input/card.h"

#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "simulator/util/text_pool.h"

CardText::~CardText() {
    text_pool_release(data_);
}

void CardText::assign(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("card text");
    char* made = nullptr;
    if (!text.empty()) {
        made = text_pool_allocate(text.size());
        std::memcpy(made, text.data(), text.size());
        made[text.size()] = '\0';
    }
    text_pool_release(data_);
    data_ = made;
    size_ = static_cast<std::uint32_t>(text.size());
}

char* CardText::empty_text() {
    static char none[1] = {};
    none[0] = '\0';
    return none;
}

std::ostream& operator<<(std::ostream& out, const CardText& text) {
    return out << text.view();
}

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
