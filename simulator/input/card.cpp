/*
 * Keeps a card's text in blocks from the shared text pool, and its messages and file lines in an
 * extras record that exists only while it holds something. Reading never makes that record: a
 * missing one reads as a static empty string. Storing a message or lines makes it, and whatever
 * empties it also frees it, so no reference into it may be kept across a clear or a take.
 */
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
    // The new text is copied before the old block is released, so a card may be assigned a piece
    // of its own text.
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
    // Empty texts share this one byte and a caller may have written to it, so the NUL is put back
    // at each call.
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

void text_append_line(CardNote text, std::string_view line) {
    if (!line.empty()) text_append_line(text.edit(), line);
}

const std::string& CardNote::str() const {
    static const std::string none;
    return *extras_ ? (**extras_).*member_ : none;
}

std::string& CardNote::edit() {
    if (!*extras_) *extras_ = std::make_unique<CardExtras>();
    return (**extras_).*member_;
}

CardNote& CardNote::operator=(std::string_view text) {
    if (!text.empty()) {
        edit().assign(text);
    } else if (*extras_) {
        std::string& stored = (**extras_).*member_;
        stored.clear();
        stored.shrink_to_fit();
        // The record goes only when the other message and the file lines are empty too.
        if ((*extras_)->empty()) extras_->reset();
    }
    return *this;
}

std::ostream& operator<<(std::ostream& out, const CardNote& note) {
    return out << note.str();
}

const std::string& CardRecord::no_text() {
    static const std::string none;
    return none;
}

void CardRecord::physical_lines_set(std::unique_ptr<CardRecord> lines) {
    if (!extras_ && !lines) return;
    if (!extras_) extras_ = std::make_unique<CardExtras>();
    extras_->physical_lines = std::move(lines);
    if (extras_->empty()) extras_.reset();
}

std::unique_ptr<CardRecord> CardRecord::physical_lines_take() {
    if (!extras_) return nullptr;
    std::unique_ptr<CardRecord> lines = std::move(extras_->physical_lines);
    if (extras_->empty()) extras_.reset();
    return lines;
}
