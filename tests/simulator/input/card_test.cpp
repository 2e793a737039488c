/*
 * Applies a series of changes to one card and checks after each that its error text, warning text
 * and joined lines hold exactly what they should.
 */
#include "simulator/input/card.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A card's error text, warning text and joined lines share one record of extras: each keeps its
// own content whatever is set or cleared beside it, and a card left with none reads as empty.
TEST(CardRecord, MessagesAndJoinedLinesStayApartWhileSetAndCleared) {
    struct Step {
        const char* what;
        void (*apply)(CardRecord&);
        const char* error;
        const char* warning;
        bool joined;
    };
    // The steps build on each other, so their order matters: each expectation includes what
    // earlier steps left behind. "errors cleared", for example, must keep both w1 and the joined
    // lines.
    const Step steps[] = {
        {"a warning", [](CardRecord& c) { text_append_line(c.warning_text(), "w1"); }, "", "w1",
         false},
        {"two errors",
         [](CardRecord& c) {
             // Appending to empty text adds no separator; the second append puts the newline
             // between, giving "e1\ne2".
             text_append_line(c.error_text(), "e1");
             text_append_line(c.error_text(), "e2");
         },
         "e1\ne2", "w1", false},
        {"joined lines",
         [](CardRecord& c) { c.physical_lines_set(std::make_unique<CardRecord>(4, "r1 a")); },
         "e1\ne2", "w1", true},
        {"errors cleared", [](CardRecord& c) { c.error_text().clear(); }, "", "w1", true},
        {"warning copied onto the error", [](CardRecord& c) { c.error_text() = c.warning_text(); },
         "w1", "w1", true},
        {"both cleared",
         [](CardRecord& c) {
             c.error_text() = "";
             c.warning_text().clear();
         },
         "", "", true},
        {"joined lines taken", [](CardRecord& c) { c.physical_lines_take(); }, "", "", false},
        {"an error again", [](CardRecord& c) { c.error_text() += "e3"; }, "e3", "", false},
    };
    CardRecord card(3, "r1 a 0 1k");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(card);
        // Reading through a const reference uses the const accessors; the error text is then read
        // again through the non-const one, and both must agree.
        const CardRecord& read = card;
        EXPECT_EQ(read.error_text(), step.error);
        EXPECT_EQ(read.warning_text(), step.warning);
        EXPECT_EQ(card.error_text(), step.error);
        EXPECT_EQ(read.physical_lines() != nullptr, step.joined);
    }
    EXPECT_EQ(card.text, "r1 a 0 1k");
    EXPECT_EQ(card.line_number, 3);
}

} // namespace
