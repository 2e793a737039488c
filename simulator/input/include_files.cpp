#include "simulator/input/include_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "simulator/util/utilities.h"

std::optional<std::vector<std::string>> (*source_path_elements)() = nullptr;
std::FILE* (*deck_error_stream)() = nullptr;

std::FILE* deck_errors() {
    std::FILE* stream = deck_error_stream ? deck_error_stream() : nullptr;
    return stream ? stream : stderr;
}

namespace {

using CardVector = std::vector<std::unique_ptr<CardRecord>>;

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identity_of(std::FILE* file) {
    int descriptor = fileno(file);
    struct stat info {};
    if (descriptor < 0 || fstat(descriptor, &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// The files being read, outermost first: an include of one of them would never end.
struct ReadContext {
    DeckReadStatus* status;
    std::vector<FileIdentity> open_files;
    std::size_t bytes_read = 0; // by all files of the deck so far
    std::string line_buffer;    // the line being read
};

const char* shown_name(const char* name) {
    return name ? name : "standard input";
}

void deck_too_large(const char* name, ReadContext& context) {
    std::fprintf(deck_errors(),
                 "Error: %s: the deck with its include files is larger than %zu bytes\n",
                 shown_name(name), max_deck_bytes);
    context.status->too_large = true;
}

// One line as read_line gives it (blank lines skipped, the newline kept, the text cut at a NUL
// byte), or nullopt at the end of the file or when the line or the deck grows too large (then
// reported).
std::optional<std::string> deck_line_read(std::FILE* file, const char* name, ReadContext& context) {
    // The line grows in a buffer kept from line to line; the card then holds a text of its own
    // length instead of the capacity that growing left behind.
    std::string& line = context.line_buffer;
    line.clear();
    int c;
    while ((c = std::getc(file)) == '\n')
        context.bytes_read++;
    for (; c != EOF; c = std::getc(file)) {
        line += static_cast<char>(c);
        if (c == '\n') break;
        if (line.size() > max_deck_line_bytes) {
            std::fprintf(deck_errors(), "Error: %s: a line is longer than %zu bytes\n",
                         shown_name(name), max_deck_line_bytes);
            context.status->too_large = true;
            return std::nullopt;
        }
    }
    context.bytes_read += line.size();
    if (context.bytes_read > max_deck_bytes) {
        deck_too_large(name, context);
        return std::nullopt;
    }
    if (line.empty()) return std::nullopt;
    return line.substr(0, line.find('\0'));
}

// Opens `path` for reading when it is a regular file; a pipe or device is never waited for.
std::FILE* regular_file_open(const std::string& path, bool* not_regular) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        *not_regular = true;
        return nullptr;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(descriptor, "r");
    if (!file) ::close(descriptor);
    return file;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Control characters and blanks lead a line without meaning; bytes >= 0x80 are UTF-8 text.
bool is_leading_filler(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7f;
}

CardVector read_file(std::FILE* file, const char* name, int depth, ReadContext& context);

// Splices the file named on an ".include" line into `lines`; the line is dropped when the file
// cannot be read.
void include_file(std::string line, CardVector& lines, int& counter, int depth,
                  ReadContext& context) {
    std::size_t position = 0;
    while (position < line.size() && !is_space(line[position]))
        position++;
    while (position < line.size() && (line[position] == ' ' || line[position] == '\t'))
        position++;
    std::size_t end = position;
    while (end < line.size() && !is_space(line[end]))
        end++;
    if (end == position) {
        std::fprintf(deck_errors(), "Error: .include filename missing\n");
        return;
    }
    const std::string name = line.substr(position, end - position);
    line.resize(end);

    errno = 0;
    bool not_regular = false;
    std::FILE* included = input_path_open_regular(name.c_str(), &not_regular);
    if (!included) {
        if (not_regular)
            std::fprintf(deck_errors(), "Error: .include %s: not a regular file\n", name.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", name.c_str(), std::strerror(errno ? errno : ENOENT));
        context.status->include_failed = true;
        return;
    }
    std::optional<FileIdentity> identity = identity_of(included);
    struct stat info {};
    const bool too_large =
        fstat(fileno(included), &info) == 0 &&
        static_cast<std::size_t>(info.st_size) > max_deck_bytes - context.bytes_read;
    const char* refusal = nullptr;
    if (too_large) {
        std::fclose(included);
        deck_too_large(name.c_str(), context);
        return;
    }
    if (depth >= max_include_depth)
        refusal = "files nested too deep";
    else if (identity && std::find(context.open_files.begin(), context.open_files.end(),
                                   *identity) != context.open_files.end())
        refusal = "the file includes itself";
    if (refusal) {
        std::fclose(included);
        std::fprintf(deck_errors(), "Error: .include %s: %s\n", name.c_str(), refusal);
        context.status->include_failed = true;
        return;
    }

    if (identity) context.open_files.push_back(*identity);
    CardVector cards = read_file(included, name.c_str(), depth + 1, context);
    if (identity) context.open_files.pop_back();
    std::fclose(included);

    line[0] = '*';
    lines.push_back(std::make_unique<CardRecord>(counter++, line));
    for (auto& card : cards) {
        const int shift = counter - card->line_number;
        card->line_number = counter++;
        for (CardRecord* physical = card->physical_lines(); physical;
             physical = physical->next.get())
            physical->line_number += shift;
        lines.push_back(std::move(card));
    }
    line.replace(1, 7, "end of:");
    lines.push_back(std::make_unique<CardRecord>(counter++, std::move(line)));
}

// Joins "+" lines to the card before them; the first line (the title) is never a card to join.
void join_continuations(CardVector& lines) {
    CardRecord* previous = nullptr;
    CardRecord* previous_tail = nullptr; // last physical line of `previous`, found on first use
    // The text of `previous` with its continuations so far; it becomes the card's text when the
    // card is complete, so a card of many lines is not copied once per line.
    std::string joined;
    bool continued = false;
    auto complete = [&] {
        if (previous && continued) previous->text = joined;
        continued = false;
    };
    for (std::size_t i = 1; i < lines.size(); i++) {
        CardRecord& line = *lines[i];
        std::size_t position = 0;
        while (position < line.text.size() && is_leading_filler(line.text[position]))
            position++;
        const char first = position < line.text.size() ? line.text[position] : '\0';
        if (first == '\0' || first == '#' || first == '$' || first == '*') continue;
        if (first != '+') {
            complete();
            previous = &line;
            previous_tail = nullptr;
            continue;
        }
        if (!previous) {
            line.error_text() = "Illegal continuation line: ignored.";
            continue;
        }
        if (!previous->physical_lines())
            previous->physical_lines_set(
                std::make_unique<CardRecord>(previous->line_number, previous->text));
        if (!previous_tail) {
            previous_tail = previous->physical_lines();
            while (previous_tail->next)
                previous_tail = previous_tail->next.get();
        }
        if (!continued) {
            joined = previous->text.str();
            continued = true;
        }
        joined += ' ';
        joined += line.text.view().substr(position + 1);

        std::unique_ptr<CardRecord> moved = std::move(lines[i]);
        std::unique_ptr<CardRecord> physical =
            moved->physical_lines() ? moved->physical_lines_take() : std::move(moved);
        previous_tail->next = std::move(physical);
        while (previous_tail->next)
            previous_tail = previous_tail->next.get();
    }
    complete();
    std::erase_if(lines, [](const std::unique_ptr<CardRecord>& card) { return !card; });
}

CardVector read_file(std::FILE* file, const char* name, int depth, ReadContext& context) {
    CardVector lines;
    int counter = 1;
    while (!context.status->too_large) {
        std::optional<std::string> read = deck_line_read(file, name, context);
        if (!read) break;
        std::string& line = *read;
        if (line.empty()) { // a line that began with a NUL byte
            lines.push_back(std::make_unique<CardRecord>(counter++, std::string()));
            continue;
        }
        if (line[0] == '@') break;
        if (line.back() == '\n') {
            line.pop_back();
            // Files written on Windows: the carriage return belongs to the line end.
            if (!line.empty() && line.back() == '\r') line.pop_back();
        } else {
            std::fprintf(deck_errors(), "Warning: premature EOF\n");
        }
        if (str_prefix_nocase(".include", line.c_str())) {
            include_file(std::move(line), lines, counter, depth, context);
            continue;
        }
        lines.push_back(std::make_unique<CardRecord>(counter++, std::move(line)));
    }
    join_continuations(lines);
    return lines;
}

} // namespace

namespace {

// The first candidate along the input path that `open` opens (see input_path_open).
template <class Open> std::FILE* path_search(const char* name, Open open) {
    if (std::strchr(name, '/') || std::strchr(name, '\\')) return open(name);
    std::optional<std::vector<std::string>> elements =
        source_path_elements ? source_path_elements() : std::nullopt;
    if (!elements) return open(name);
    errno = ENOENT;
    for (const std::string& element : *elements)
        if (std::FILE* file = open(element + "/" + name)) return file;
    return nullptr;
}

} // namespace

std::FILE* input_path_open(const char* name, const char* mode) {
    if (!name || !mode) return nullptr;
    return path_search(name,
                       [&](const std::string& path) { return std::fopen(path.c_str(), mode); });
}

std::FILE* input_path_open_regular(const char* name, bool* not_regular) {
    *not_regular = false;
    if (!name) return nullptr;
    return path_search(name, [&](const std::string& path) -> std::FILE* {
        if (*not_regular) return nullptr; // the search stops at the first that exists
        return regular_file_open(path, not_regular);
    });
}

std::unique_ptr<CardRecord> deck_read_lines(std::FILE* file, DeckReadStatus* status,
                                            const char* name) {
    DeckReadStatus ignored;
    ReadContext context{status ? status : &ignored, {}, 0, {}};
    if (!file) return nullptr;
    if (std::optional<FileIdentity> identity = identity_of(file))
        context.open_files.push_back(*identity);
    CardVector lines = read_file(file, name, 1, context);
    std::unique_ptr<CardRecord> head;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        (*it)->next = std::move(head);
        head = std::move(*it);
    }
    return head;
}

namespace {

// A character of a card outside double quotes as the cleaning leaves it.
char folded(char c) {
    // UTF-8 text (node and device names) is kept as written.
    if (static_cast<unsigned char>(c) >= 0x80) return c;
    if (!is_space(c) && (c < ' ' || c > '~')) return '_';
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

} // namespace

namespace {

void normalize(char* text, std::size_t size) {
    for (std::size_t i = 0; i < size; i++) {
        if (text[i] == '"') {
            text[i] = ' ';
            const void* close = std::memchr(text + i + 1, '"', size - i - 1);
            if (!close) return;
            i = static_cast<std::size_t>(static_cast<const char*>(close) - text);
            text[i] = ' ';
            continue;
        }
        text[i] = folded(text[i]);
    }
}

} // namespace

void normalize_card_line(std::string& text) {
    normalize(text.data(), text.size());
}

void normalize_card_line(CardText& text) {
    normalize(text.data(), text.size());
}

namespace {

template <class Number> void pack_number(std::string& out, Number n) {
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
}

template <class Number> Number unpack_number(const std::string& in, std::size_t& at) {
    Number n;
    std::memcpy(&n, in.data() + at, sizeof n);
    at += sizeof n;
    return n;
}

void pack_text(std::string& out, std::string_view text) {
    pack_number(out, text.size());
    out += text;
}

std::string unpack_text(const std::string& in, std::size_t& at) {
    const auto size = unpack_number<std::size_t>(in, at);
    std::string text = in.substr(at, size);
    at += size;
    return text;
}

// Each card: its line number, text, error text and physical lines; a list ends with a zero byte
// where a card would begin with a one.
void pack_list(std::string& out, const CardRecord* cards) {
    for (const CardRecord* card = cards; card; card = card->next.get()) {
        out += '\1';
        pack_number(out, card->line_number);
        pack_text(out, card->text);
        pack_text(out, card->error_text());
        pack_list(out, card->physical_lines());
    }
    out += '\0';
}

// The bytes pack_list writes for `cards`.
std::size_t packed_size(const CardRecord* cards) {
    std::size_t size = 1;
    for (const CardRecord* card = cards; card; card = card->next.get())
        size += 1 + sizeof card->line_number + 2 * sizeof(std::size_t) + card->text.size() +
                card->error_text().size() + packed_size(card->physical_lines());
    return size;
}

std::unique_ptr<CardRecord> unpack_list(const std::string& in, std::size_t& at) {
    std::unique_ptr<CardRecord> head;
    std::unique_ptr<CardRecord>* tail = &head;
    while (in[at++] == '\1') {
        const int line = unpack_number<int>(in, at);
        auto card = std::make_unique<CardRecord>(line, unpack_text(in, at));
        card->error_text() = unpack_text(in, at);
        card->physical_lines_set(unpack_list(in, at));
        *tail = std::move(card);
        tail = &(*tail)->next;
    }
    return head;
}

// Whether `cards` hold what the packed list at `at` holds (see card_list_lists_as);
// `folded_texts` compares the card texts as the reader cleans them, from the second card on.
bool lists_as(const std::string& in, std::size_t& at, const CardRecord* cards, bool folded_texts) {
    bool first = true;
    for (const CardRecord* card = cards; card; card = card->next.get()) {
        if (in[at++] != '\1' || unpack_number<int>(in, at) != card->line_number) return false;
        const auto size = unpack_number<std::size_t>(in, at);
        const std::string_view text(in.data() + at, size);
        at += size;
        if (folded_texts && !first) {
            if (text.size() != card->text.size() || text.find('"') != std::string_view::npos)
                return false;
            for (std::size_t i = 0; i < text.size(); i++)
                if (folded(text[i]) != card->text[i]) return false;
        } else if (text != card->text) {
            return false;
        }
        first = false;
        if (unpack_number<std::size_t>(in, at) != 0 || !card->error_text().empty()) return false;
        if (!lists_as(in, at, card->physical_lines(), false)) return false;
    }
    return in[at++] == '\0';
}

} // namespace

bool card_list_lists_as(const std::string& packed, const CardRecord* cards) {
    std::size_t at = 0;
    return lists_as(packed, at, cards, true) && at == packed.size();
}

std::string card_list_pack(const CardRecord* cards) {
    // Made at its size: grown as it is written, a large deck's copy would pass through twice its
    // size, while the deck itself is held.
    std::string packed;
    packed.reserve(packed_size(cards));
    pack_list(packed, cards);
    return packed;
}

std::unique_ptr<CardRecord> card_list_unpack(const std::string& packed) {
    std::size_t at = 0;
    return unpack_list(packed, at);
}

std::unique_ptr<CardRecord> card_list_copy(const CardRecord* cards) {
    std::unique_ptr<CardRecord> head;
    std::unique_ptr<CardRecord>* tail = &head;
    for (const CardRecord* card = cards; card; card = card->next.get()) {
        auto copy = std::make_unique<CardRecord>(card->line_number, card->text);
        copy->error_text() = card->error_text();
        copy->physical_lines_set(card_list_copy(card->physical_lines()));
        *tail = std::move(copy);
        tail = &(*tail)->next;
    }
    return head;
}
