// One card (line) of a deck, the record the deck reader, the subcircuit expansion and the card
// pass share, and the joining of the messages the card pass leaves on it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "simulator/util/record_pool.h"

// The text of a card: its bytes and a terminating NUL, cut from the shared text blocks
// (util/text_pool.h), so a line of a large deck costs its length and no allocation of its own.
// Reads like a const std::string; the few places that change a card assign a new text or edit
// the bytes in place (folding case, cutting with NULs).
class CardText {
public:
    CardText() = default;
    CardText(std::string_view text) { assign(text); } // NOLINT: a card is made from its text
    CardText(const char* text) : CardText(std::string_view(text)) {}        // NOLINT: likewise
    CardText(const std::string& text) : CardText(std::string_view(text)) {} // NOLINT: likewise
    CardText(const CardText& other) : CardText(other.view()) {}
    CardText(CardText&& other) noexcept : data_(other.data_), size_(other.size_) {
        other.data_ = nullptr;
        other.size_ = 0;
    }
    CardText& operator=(const CardText& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    CardText& operator=(CardText&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    CardText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    CardText& operator=(const std::string& text) { return *this = std::string_view(text); }
    CardText& operator=(const char* text) { return *this = std::string_view(text); }
    ~CardText();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* c_str() const { return data_ ? data_ : ""; }
    const char* data() const { return c_str(); }
    // The bytes to edit in place; the size stays.
    char* data() { return data_ ? data_ : empty_text(); }
    // As for a string, the place at size() holds the NUL, also of an empty text.
    char operator[](std::size_t i) const { return c_str()[i]; }
    char& operator[](std::size_t i) { return data()[i]; }
    const char* begin() const { return c_str(); }
    const char* end() const { return c_str() + size_; }
    std::string_view view() const { return {c_str(), size_}; }
    operator std::string_view() const { return view(); } // NOLINT: reads as the text
    std::string str() const { return std::string(view()); }

    std::string substr(std::size_t position, std::size_t count = std::string::npos) const {
        return std::string(view().substr(position, count));
    }
    std::size_t find(char c, std::size_t position = 0) const { return view().find(c, position); }
    std::size_t find(std::string_view text, std::size_t position = 0) const {
        return view().find(text, position);
    }
    std::size_t find_first_not_of(std::string_view set, std::size_t position = 0) const {
        return view().find_first_not_of(set, position);
    }
    int compare(std::size_t position, std::size_t count, std::string_view text) const {
        return view().substr(position, count).compare(text);
    }
    bool starts_with(std::string_view prefix) const { return view().starts_with(prefix); }
    bool starts_with(char c) const { return view().starts_with(c); }
    friend bool operator==(const CardText& a, const CardText& b) { return a.view() == b.view(); }
    friend bool operator==(const CardText& text, std::string_view other) {
        return text.view() == other;
    }
    friend bool operator==(const CardText& text, const char* other) { return text.view() == other; }
    friend std::string operator+(const CardText& text, std::string_view more) {
        return text.str().append(more);
    }
    friend std::ostream& operator<<(std::ostream& out, const CardText& text);

private:
    void assign(std::string_view text);
    static char* empty_text();

    char* data_ = nullptr; // null when empty
    std::uint32_t size_ = 0;
};

struct CardRecord;

// What few cards have: their messages and the file lines they were joined from. A card without
// any costs a pointer.
struct CardExtras {
    CardExtras() = default;
    CardExtras(const CardExtras&) = delete;
    CardExtras& operator=(const CardExtras&) = delete;
    ~CardExtras();
    bool empty() const { return error_text.empty() && warning_text.empty() && !physical_lines; }

    std::string error_text;
    std::string warning_text;
    std::unique_ptr<CardRecord> physical_lines;
};

// One message text of a card (its error or its warning text), as the card's accessor hands it
// out: reading never makes the card's extras, the first message does, and the last text cleared
// drops them again. Assigning one to another copies the text.
class CardNote {
public:
    CardNote(const CardNote&) = default;
    CardNote& operator=(const CardNote& other) {
        if (&str() != &other.str()) *this = std::string_view(other.str());
        return *this;
    }
    CardNote& operator=(std::string_view text);
    CardNote& operator+=(std::string_view text) {
        if (!text.empty()) edit().append(text);
        return *this;
    }
    void clear() { *this = std::string_view(); }
    bool empty() const { return str().empty(); }
    const std::string& str() const;
    operator const std::string&() const { return str(); } // NOLINT: reads as the text
    const char* c_str() const { return str().c_str(); }
    friend bool operator==(const CardNote& note, std::string_view text) {
        return std::string_view(note.str()) == text;
    }
    friend std::ostream& operator<<(std::ostream& out, const CardNote& note);
    std::string& edit();

private:
    friend struct CardRecord;
    CardNote(std::unique_ptr<CardExtras>& extras, std::string CardExtras::*member)
        : extras_(&extras), member_(member) {}

    std::unique_ptr<CardExtras>* extras_;
    std::string CardExtras::*member_;
};

// Cards come from their pool: the cards of a large expanded deck then lie in the order they
// were made, and every walk over the deck streams instead of missing the cache card by card.
struct CardRecord : PooledRecord<CardRecord> {
    CardRecord() = default;
    CardRecord(int line, CardText card_text) : text(std::move(card_text)), line_number(line) {}
    // Frees the chain behind this card one record at a time, so a long deck never recurses.
    ~CardRecord();
    CardRecord(const CardRecord&) = delete;
    CardRecord& operator=(const CardRecord&) = delete;

    // Empty = none: an error refuses the deck, a warning is printed and the deck still loads.
    CardNote error_text() { return {extras_, &CardExtras::error_text}; }
    const std::string& error_text() const { return extras_ ? extras_->error_text : no_text(); }
    CardNote warning_text() { return {extras_, &CardExtras::warning_text}; }
    const std::string& warning_text() const { return extras_ ? extras_->warning_text : no_text(); }
    // For a card into which continuation lines were joined: the lines as they stood in the file,
    // first line first, each with its own line number. Null otherwise.
    CardRecord* physical_lines() { return extras_ ? extras_->physical_lines.get() : nullptr; }
    const CardRecord* physical_lines() const {
        return extras_ ? extras_->physical_lines.get() : nullptr;
    }
    void physical_lines_set(std::unique_ptr<CardRecord> lines);
    std::unique_ptr<CardRecord> physical_lines_take();

    // The card; the extension cards may cut it with NULs (ext_token). The line number lies in
    // the text's padding.
    [[no_unique_address]] CardText text;
    int line_number = 0;              // 1 for the first line of the deck file
    std::unique_ptr<CardRecord> next; // null at the end of the list

private:
    static const std::string& no_text();
    std::unique_ptr<CardExtras> extras_;
};

inline CardExtras::~CardExtras() = default;

inline CardRecord::~CardRecord() {
    std::unique_ptr<CardRecord> rest = std::move(next);
    while (rest) {
        rest = std::move(rest->next);
    }
}

// Appends one message to a card's error or warning text: an empty text becomes `line`, an empty
// line leaves the text alone, otherwise text + "\n" + line. A message that ends with a newline
// of its own keeps it.
void text_append_line(std::string& text, std::string_view line);
void text_append_line(CardNote text, std::string_view line);
