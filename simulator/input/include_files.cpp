#include "simulator/input/include_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "simulator/frontend/utilities.h"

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
};

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Control characters, blanks and bytes with the high bit set lead a line without meaning.
bool is_leading_filler(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte >= 0x7f;
}

CardVector read_file(std::FILE* file, int depth, ReadContext& context);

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
    std::FILE* included = input_path_open(name.c_str(), "r");
    if (!included) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), std::strerror(errno ? errno : ENOENT));
        context.status->include_failed = true;
        return;
    }
    std::optional<FileIdentity> identity = identity_of(included);
    const char* refusal = nullptr;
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
    CardVector cards = read_file(included, depth + 1, context);
    if (identity) context.open_files.pop_back();
    std::fclose(included);

    line[0] = '*';
    lines.push_back(std::make_unique<CardRecord>(counter++, line));
    for (auto& card : cards) {
        const int shift = counter - card->line_number;
        card->line_number = counter++;
        for (CardRecord* physical = card->physical_lines.get(); physical;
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
    for (std::size_t i = 1; i < lines.size(); i++) {
        CardRecord& line = *lines[i];
        std::size_t position = 0;
        while (position < line.text.size() && is_leading_filler(line.text[position]))
            position++;
        const char first = position < line.text.size() ? line.text[position] : '\0';
        if (first == '\0' || first == '#' || first == '$' || first == '*') continue;
        if (first != '+') {
            previous = &line;
            previous_tail = nullptr;
            continue;
        }
        if (!previous) {
            line.error_text = "Illegal continuation line: ignored.";
            continue;
        }
        if (!previous->physical_lines)
            previous->physical_lines =
                std::make_unique<CardRecord>(previous->line_number, previous->text);
        if (!previous_tail) {
            previous_tail = previous->physical_lines.get();
            while (previous_tail->next)
                previous_tail = previous_tail->next.get();
        }
        previous->text += ' ';
        previous->text.append(line.text, position + 1);

        std::unique_ptr<CardRecord> moved = std::move(lines[i]);
        std::unique_ptr<CardRecord> physical =
            moved->physical_lines ? std::move(moved->physical_lines) : std::move(moved);
        previous_tail->next = std::move(physical);
        while (previous_tail->next)
            previous_tail = previous_tail->next.get();
    }
    std::erase_if(lines, [](const std::unique_ptr<CardRecord>& card) { return !card; });
}

CardVector read_file(std::FILE* file, int depth, ReadContext& context) {
    CardVector lines;
    int counter = 1;
    while (char* raw = read_line(file)) {
        std::string line(raw);
        mem_free(raw);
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

std::FILE* input_path_open(const char* name, const char* mode) {
    if (!name || !mode) return nullptr;
    if (std::strchr(name, '/') || std::strchr(name, '\\')) return std::fopen(name, mode);
    std::optional<std::vector<std::string>> elements =
        source_path_elements ? source_path_elements() : std::nullopt;
    if (!elements) return std::fopen(name, mode);
    errno = ENOENT;
    for (const std::string& element : *elements) {
        const std::string candidate = element + "/" + name;
        if (std::FILE* file = std::fopen(candidate.c_str(), mode)) return file;
    }
    return nullptr;
}

std::unique_ptr<CardRecord> deck_read_lines(std::FILE* file, DeckReadStatus* status) {
    DeckReadStatus ignored;
    ReadContext context{status ? status : &ignored, {}};
    if (!file) return nullptr;
    if (std::optional<FileIdentity> identity = identity_of(file))
        context.open_files.push_back(*identity);
    CardVector lines = read_file(file, 1, context);
    std::unique_ptr<CardRecord> head;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        (*it)->next = std::move(head);
        head = std::move(*it);
    }
    return head;
}

void normalize_card_line(std::string& text) {
    for (std::size_t i = 0; i < text.size(); i++) {
        char c = static_cast<char>(static_cast<unsigned char>(text[i]) & 0x7f);
        if (c == '"') {
            text[i] = ' ';
            std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) return;
            text[close] = ' ';
            i = close;
            continue;
        }
        if (!is_space(c) && (c < ' ' || c > '~'))
            c = '_';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        text[i] = c;
    }
}

std::unique_ptr<CardRecord> card_list_copy(const CardRecord* cards) {
    std::unique_ptr<CardRecord> head;
    std::unique_ptr<CardRecord>* tail = &head;
    for (const CardRecord* card = cards; card; card = card->next.get()) {
        auto copy = std::make_unique<CardRecord>(card->line_number, card->text);
        copy->error_text = card->error_text;
        copy->physical_lines = card_list_copy(card->physical_lines.get());
        *tail = std::move(copy);
        tail = &(*tail)->next;
    }
    return head;
}
