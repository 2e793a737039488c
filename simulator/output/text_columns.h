// How much room UTF-8 text takes on a terminal: names and titles are cut and padded by columns,
// not bytes, so that tables stay aligned and no character is cut in two. A wide (East Asian)
// character takes two columns, a combining mark none, any other character one; a byte that
// starts no valid character counts as one character of one column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The columns `text` takes.
std::size_t display_width(std::string_view text);

// The longest start of `text` of whole characters that takes at most `columns` columns.
std::string_view cut_to_width(std::string_view text, std::size_t columns);

// `text` followed by the blanks that make it `columns` wide (nothing added to a wider text), as
// printf's "%-*s" does for ASCII.
std::string pad_to_width(std::string_view text, std::size_t columns);
