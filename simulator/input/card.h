// One card (line) of a deck, the record the deck reader, the subcircuit expansion and the card
// pass share, and the joining of the messages the card pass leaves on it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "simulator/util/record_pool.h"

// Cards come from their pool: the cards of a large expanded deck then lie in the order they
// were made, and every walk over the deck streams instead of missing the cache card by card.
struct CardRecord : PooledRecord<CardRecord> {
    CardRecord() = default;
    CardRecord(int line, std::string card_text) : line_number(line), text(std::move(card_text)) {}
    // Frees the chain behind this card one record at a time, so a long deck never recurses.
    ~CardRecord();
    CardRecord(const CardRecord&) = delete;
    CardRecord& operator=(const CardRecord&) = delete;

    int line_number = 0;     // 1 for the first line of the deck file
    std::string text;        // the card; the extension cards may cut it with NULs (ext_token)
    std::string error_text;  // messages joined by newlines; empty = none (the deck is refused)
    std::string warning_text;  // likewise; printed, the deck still loads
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
