// One card (line) of a deck, the record the deck reader, the subcircuit expansion and the card
// pass share, and the joining of the messages the card pass leaves on it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "simulator/util/record_pool.h"

// Cards come from their pool: the cards of a large expanded deck then lie in the order they
// were made, and every walk over the deck streams instead of missing the cache card by card.
// A card's messages, joined by newlines: nearly every card has none, so the text is made with
// the first one and a card without costs a pointer.
class CardNote {
public:
    CardNote() = default;
    CardNote(const CardNote& other) { *this = other; }
    CardNote& operator=(const CardNote& other) {
        if (this != &other) *this = other.str();
        return *this;
    }
    CardNote& operator=(std::string_view text) {
        if (text.empty())
            text_.reset();
        else
            text_ = std::make_unique<std::string>(text);
        return *this;
    }
    CardNote& operator+=(std::string_view text) {
        if (!text.empty()) edit().append(text);
        return *this;
    }
    void clear() { text_.reset(); }
    bool empty() const { return !text_ || text_->empty(); }
    const std::string& str() const {
        static const std::string none;
        return text_ ? *text_ : none;
    }
    operator const std::string&() const { return str(); } // NOLINT: reads as the text
    const char* c_str() const { return str().c_str(); }
    friend bool operator==(const CardNote& note, std::string_view text) {
        return std::string_view(note.str()) == text;
    }
    std::string& edit() {
        if (!text_) text_ = std::make_unique<std::string>();
        return *text_;
    }

private:
    std::unique_ptr<std::string> text_;
};

struct CardRecord : PooledRecord<CardRecord> {
    CardRecord() = default;
    CardRecord(int line, std::string card_text) : line_number(line), text(std::move(card_text)) {}
    // Frees the chain behind this card one record at a time, so a long deck never recurses.
    ~CardRecord();
    CardRecord(const CardRecord&) = delete;
    CardRecord& operator=(const CardRecord&) = delete;

    int line_number = 0;     // 1 for the first line of the deck file
    std::string text;        // the card; the extension cards may cut it with NULs (ext_token)
    CardNote error_text;     // empty = none (the deck is refused)
    CardNote warning_text;   // likewise; printed, the deck still loads
    std::unique_ptr<CardRecord> next;  // null at the end of the list
    // For a card into which continuation lines were joined: the lines as they stood in the file,
    // first line first, each with its own line number. Null otherwise.
    std::unique_ptr<CardRecord> physical_lines;
};

inline CardRecord::~CardRecord() {
    std::unique_ptr<CardRecord> rest = std::move(next);
    while (rest) {
        rest = std::move(rest->next);
    }
    rest = std::move(physical_lines);
    while (rest) {
        rest = std::move(rest->next);
    }
}

// Appends one message to a card's error or warning text: an empty text becomes `line`, an empty
// line leaves the text alone, otherwise text + "\n" + line. A message that ends with a newline
// of its own keeps it.
void text_append_line(std::string& text, std::string_view line);
void text_append_line(CardNote& text, std::string_view line);
