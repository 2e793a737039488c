/*
 * Keeps recent command lines as numbered events and rewrites a new line whose words refer to them.
 * history_substitute looks for a "!" in each word; the text behind it picks an event, modifiers
 * then narrow or edit a copy of that event's words, and leftover text joins the last of them. One
 * reference that fails, or that only prints with ":p", makes the whole line yield nothing. The
 * events lie oldest first in history_events, which the listing and the functions that add, drop or
 * swap the newest event share.
 */
#include "simulator/shell/history.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "simulator/shell/lexer.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/util/utilities.h"

std::deque<HistoryEvent> history_events;
// Describes the latest history_substitute call. It can be true although that call gave nothing,
// when an earlier word was replaced before a later one failed, so test the result first.
bool history_substituted = false;

namespace {

// These characters end an event's prefix and start a modifier, so a prefix such as "ru" in "!ru$"
// cannot contain one.
constexpr std::string_view selectors = ":^$*-%";

bool is_selector(char c) {
    return selectors.find(c) != std::string_view::npos;
}

bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The decimal number at the start of `text`, which moves past it.
int take_number(std::string_view& text) {
    long value = 0;
    while (!text.empty() && is_digit(text.front())) {
        // Digits beyond the ninth significant one are consumed but ignored, which keeps the value
        // at 999999999 or less and within an int: "12345678901" gives 123456789.
        if (value < 100000000) value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
    }
    return static_cast<int>(value);
}

// The lookups return pointers into history_events, valid only until that event is removed;
// reference_evaluate therefore copies the words before changing them.
const HistoryEvent* newest_event() {
    return history_events.empty() ? nullptr : &history_events.back();
}

const HistoryEvent* numbered_event(int number) {
    for (const HistoryEvent& event : history_events)
        if (event.number == number) return &event;
    std::fprintf(error_stream, "%d: event not found.\n", number);
    return nullptr;
}

const HistoryEvent* event_with_text(std::string_view pattern) {
    if (pattern.empty()) {
        std::fprintf(error_stream, "Bad pattern specification.\n");
        return nullptr;
    }
    // Searches from the newest event back. The pattern must lie within a single word, as words are
    // tested one at a time.
    for (auto event = history_events.rbegin(); event != history_events.rend(); ++event)
        for (const std::string& word : event->words)
            if (word.find(pattern) != std::string::npos) return &*event;
    std::fprintf(error_stream, "%.*s: event not found.\n", static_cast<int>(pattern.size()),
                 pattern.data());
    return nullptr;
}

const HistoryEvent* event_with_prefix(std::string_view prefix) {
    // Compares the first word only, newest event first, so "!tr" finds the latest line whose
    // command starts with "tr".
    for (auto event = history_events.rbegin(); event != history_events.rend(); ++event)
        if (!event->words.empty() && event->words.front().starts_with(prefix)) return &*event;
    std::fprintf(error_stream, "%.*s: event not found.\n", static_cast<int>(prefix.size()),
                 prefix.data());
    return nullptr;
}

// ":s/old/new/" on the words; false after "Bad substitute.".
bool substitute_text(WordList& words, std::string_view& text) {
    if (text.size() < 2) {
        std::fprintf(error_stream, "Bad substitute.\n");
        return false;
    }
    // The text still begins with the "s", so the separator is the character after it. Any
    // character serves, which lets the "^old^new" form reuse this function.
    const char separator = text[1];
    text.remove_prefix(2);
    const std::size_t middle = text.find(separator);
    if (middle == std::string_view::npos) {
        std::fprintf(error_stream, "Bad substitute.\n");
        return false;
    }
    const std::string old_text(text.substr(0, middle));
    text.remove_prefix(middle + 1);
    // The closing separator is optional: without it the rest of the text is the replacement and
    // nothing remains to append.
    const std::size_t end = text.find(separator);
    const std::string new_text(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Replaces one occurrence, in the first word that contains the old text. When no word does,
    // the words stay as they are and the reference still succeeds.
    for (std::string& word : words) {
        const std::size_t at = word.find(old_text);
        if (at == std::string::npos) continue;
        word.replace(at, old_text.size(), new_text);
        break;
    }
    return true;
}

// Applies the modifiers at the start of `text` to the words; false when the reference fails.
bool modifiers_apply(WordList& words, std::string_view& text) {
    // "$", "*" and "-" work with or without a colon, but digits, "p" and "s" need one, since they
    // do not pass this test themselves. In "!!s" the "s" is therefore plain text for the last
    // word.
    while (!text.empty() && is_selector(text.front())) {
        if (text.front() == ':') {
            text.remove_prefix(1);
            if (text.empty()) break;
        }
        // Counted anew in each round because every modifier works on the result of the one before:
        // on "plot a b c", ":1-3" leaves "a b c", and a following ":0" then gives "a".
        const int last = static_cast<int>(words.size()) - 1;
        const char c = text.front();
        if (c == '$') {
            text.remove_prefix(1);
            words = wordlist_range(words, last, last);
        } else if (c == '*') {
            text.remove_prefix(1);
            // An event without arguments makes "*" fail instead of giving an empty list.
            if (last < 1) return false;
            words = wordlist_range(words, 1, last);
        } else if (c == '-') {
            text.remove_prefix(1);
            if (!text.empty() && is_digit(text.front()))
                words = wordlist_range(words, 0, std::min(take_number(text), last));
        } else if (c == 'p') {
            // Prints the words as changed so far, then reports failure so that the line is shown
            // but not passed on for execution.
            wordlist_print(words, output_stream);
            std::fputc('\n', output_stream);
            return false;
        } else if (c == 's') {
            if (!substitute_text(words, text)) return false;
        } else if (is_digit(c)) {
            const int first = take_number(text);
            if (first > last) {
                std::fprintf(error_stream, "Error: bad event number %d\n", first);
                return false;
            }
            // A lone number selects one word. On "plot a b c", ":2" gives "b", while ":1*" and
            // ":1-" both run to the last word and give "a b c".
            int high = first;
            if (!text.empty() && text.front() == '*') {
                text.remove_prefix(1);
                high = last;
            } else if (!text.empty() && text.front() == '-') {
                text.remove_prefix(1);
                high = !text.empty() && is_digit(text.front()) ? take_number(text) : last;
            }
            words = wordlist_range(words, first, high);
        } else {
            std::fprintf(error_stream, "Error: %.*s: bad modifier.\n",
                         static_cast<int>(text.size()), text.data());
            return false;
        }
    }
    return true;
}

// The words of one reference (the text after its "!"); nothing after a failure. A lone "!"
// stands for itself and counts as no substitution.
std::optional<WordList> reference_evaluate(std::string_view text) {
    if (text.empty()) return WordList{"!"};
    const HistoryEvent* event = nullptr;
    if (text.front() == '!') {
        text.remove_prefix(1);
        event = newest_event();
        if (!event) std::fprintf(error_stream, "0: event not found.\n");
    } else if (text.front() == '-' && text.size() > 1 && is_digit(text[1])) {
        text.remove_prefix(1);
        // Counts back from event_number: when that is 10, "!-2" asks for event 8.
        event = numbered_event(event_number - take_number(text));
    } else if (is_digit(text.front())) {
        event = numbered_event(take_number(text));
    } else if (text.front() == '?') {
        text.remove_prefix(1);
        const std::size_t close = text.find('?');
        event = event_with_text(text.substr(0, close));
        // Without a closing "?" the pattern took all the text, so there are no modifiers or
        // leftover to handle.
        if (event && close == std::string_view::npos) {
            history_substituted = true;
            return event->words;
        }
        if (event) text.remove_prefix(close + 1);
    } else {
        std::size_t end = 0;
        while (end < text.size() && !is_selector(text[end]))
            ++end;
        // A selector directly after the "!" refers to the newest event, so "!$" is its last word
        // and "!*" its arguments.
        if (end == 0) {
            event = newest_event();
            if (!event) std::fprintf(error_stream, "0: event not found.\n");
        } else {
            event = event_with_prefix(text.substr(0, end));
        }
        text.remove_prefix(end);
    }
    if (!event) return std::nullopt;
    WordList words = event->words;
    if (words.empty() || !modifiers_apply(words, text)) return std::nullopt;
    // Text that is no modifier is joined to the last word: with "run" as the newest event, "!!x"
    // gives "runx".
    if (!words.empty()) words.back() += text;
    history_substituted = true;
    return words;
}

} // namespace

std::optional<WordList> history_substitute(const WordList& words) {
    history_substituted = false;
    WordList line = words;
    // Makes the short form an ordinary reference to the newest event: "^tran^ac" becomes
    // "!!:s^tran^ac" and turns "tran 1n 10n" into "ac 1n 10n". Only the first word of the line is
    // treated so.
    if (!line.empty() && !line.front().empty() && line.front().front() == '^')
        line.front() = "!!:s" + line.front();
    WordList result;
    for (const std::string& word : line) {
        const std::size_t bang = word.find('!');
        if (bang == std::string::npos) {
            result.push_back(word);
            continue;
        }
        std::optional<WordList> replaced =
            reference_evaluate(std::string_view(word).substr(bang + 1));
        if (!replaced) return std::nullopt;
        // Text before the "!" goes onto the first inserted word. With "run tran" as the newest
        // event, "x!!y" becomes "xrun" and "trany".
        replaced->front().insert(0, word, 0, bang);
        result.insert(result.end(), replaced->begin(), replaced->end());
    }
    return result;
}

void history_add(int number, const WordList& words) {
    history_events.push_back(HistoryEvent{number, words});
    // Keeps up to history_limit events besides the one just added, so a limit of 3 leaves at most
    // four. The size test protects the new event even when the limit is negative.
    while (history_events.size() > 1 &&
           static_cast<long>(history_events.size()) - 1 > static_cast<long>(history_limit))
        history_events.pop_front();
}

void history_drop_last() {
    if (!history_events.empty()) history_events.pop_back();
}

// Temporarily gives the newest event other words under its old number. The result must go to
// history_restore_newest before events are added or dropped, since the restore acts on whatever
// event is newest then.
SavedNewest history_set_newest(const WordList& words) {
    SavedNewest saved;
    if (history_events.empty()) {
        // With no event to borrow, a placeholder numbered 0 is added, and the made mark tells the
        // restore to remove it again.
        history_events.push_back(HistoryEvent{0, words});
        saved.made = true;
        return saved;
    }
    saved.words = std::move(history_events.back().words);
    history_events.back().words = words;
    return saved;
}

void history_restore_newest(SavedNewest saved) {
    if (history_events.empty()) return;
    if (saved.made)
        history_events.pop_back();
    else
        history_events.back().words = std::move(saved.words);
}

void history_clear() {
    history_events.clear();
}

void com_history(const WordList& words) {
    std::size_t next = 0;
    const bool reversed = next < words.size() && words[next] == "-r";
    if (reversed) ++next;
    int low = event_number - static_cast<int>(history_events.size());
    // With event_number 20 and a count of 5, low is 14 and high is 19. Without a count, low goes
    // back by the number of events kept.
    if (next < words.size()) low = event_number - 1 - scan_decimal(words[next].c_str());
    const int high = event_number - 1;
    auto print = [&](const HistoryEvent& event) {
        if (event.words.empty() || event.number < low || event.number > high) return;
        std::fprintf(output_stream, "%d\t", event.number);
        wordlist_print(event.words, output_stream);
        std::fputc('\n', output_stream);
    };
    if (reversed)
        for (auto event = history_events.rbegin(); event != history_events.rend(); ++event)
            print(*event);
    else
        for (const HistoryEvent& event : history_events)
            print(event);
}
