// Terminal columns of UTF-8 text: wide characters take two, combining marks none, and cutting
// keeps whole characters.
#include <gtest/gtest.h>

#include "simulator/output/text_columns.h"

namespace {

TEST(TextColumns, width_cut_and_padding_count_columns_not_bytes) {
    struct Case {
        const char* text;
        std::size_t width;
        std::size_t cut_at;    // columns to cut to
        const char* cut;       // what is kept
        const char* padded_10; // padded to ten columns
    };
    const Case cases[] = {
        {"v(out)", 6, 4, "v(ou", "v(out)    "},
        {"l\u00e4nge", 5, 2, "l\u00e4", "l\u00e4nge     "},
        // Kana and kanji take two columns each; a cut never halves one.
        {"v(\u51fa\u529b)", 7, 5, "v(\u51fa", "v(\u51fa\u529b)   "},
        {"\uff21\uff22", 4, 3, "\uff21", "\uff21\uff22      "},
        // A combining accent stays with its letter and takes no column.
        {"e\u0301t\u00e9", 3, 1, "e\u0301", "e\u0301t\u00e9       "},
        {"\u304b\u3099", 2, 1, "", "\u304b\u3099        "},
        // Bytes that start no character count one column each.
        {"a\xff\xc3", 3, 2, "a\xff", "a\xff\xc3       "},
        {"longer than ten", 15, 15, "longer than ten", "longer than ten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(display_width(c.text), c.width);
        EXPECT_EQ(cut_to_width(c.text, c.cut_at), c.cut);
        EXPECT_EQ(pad_to_width(c.text, 10), c.padded_10);
    }
}

} // namespace
