/*
 * Splits command lines into words, prints the prompt, reads terminal or file input and keeps the
 * stack of control levels. lex_line builds a fresh LineLexer for a line; its run draws characters
 * through next_char, gathers them in word_ and hands finished words to words_ through end_word.
 * Stream input passes through read_input_char, as in read_input_line, so both follow the same
 * interactive rules. push and cp_popcontrol must be paired, because refused opens are counted and
 * paid back by the closes that follow.
 */
#include "simulator/shell/lexer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "simulator/core/progress.h"
#include "simulator/shell/shell_variables.h"

std::FILE* input_stream = stdin;
std::FILE* output_stream = stdout;
std::FILE* error_stream = stderr;
std::FILE* current_input = stdin;
std::FILE* current_output = stdout;
std::FILE* current_error = stderr;
std::FILE* lexer_stream = nullptr;

bool interactive = true;
bool completion_off = false;
char comment_char = '#';
bool debug_trace = false;
bool ignore_eof = false;
std::optional<std::string> prompt_text;
std::optional<std::string> block_prompt;
int event_number = 1;
int eof_count = 0;
std::array<unsigned char, 128> char_class{};
void (*quit_command)() = nullptr;

std::array<ControlLevel, control_stack_size> control_stack;
int stack_depth = 0;
int levels_refused = 0;

namespace {

constexpr int escape = 27;
constexpr int control_d = 4;
constexpr int control_v = 22;
constexpr int usable = lexer_buffer_size - 1;

void run_quit() {
    std::fputs("quit\n", stdout);
    std::fflush(stdout);
    if (quit_command) quit_command();
}

// Redraws the line typed so far after an escape or an end of input in the middle of a line.
void redraw_line(const std::string& line) {
    std::fputs("\b\b  \b\b\r", output_stream);
    print_prompt();
    for (char c : line)
        std::fputc(c, output_stream);
    std::fflush(output_stream);
}

class LineLexer {
public:
    explicit LineLexer(const char* string) : string_(string) {}

    std::optional<WordList> run();

private:
    int next_char();
    void end_word();
    bool read_quoted(int close, bool backslash_quotes, int* c);

    const char* string_;
    std::FILE* stream_ = nullptr;
    WordList words_;
    std::string word_;
    std::string line_;
    int paren_ = 0;
};

// The zero that ends the string is never stepped over, so further calls go on giving a newline. An
// escape in a string is read as "[", so the escape handling below is reached only from a stream.
int LineLexer::next_char() {
    if (string_) {
        int c = static_cast<unsigned char>(*string_);
        if (!c) return '\n';
        ++string_;
        return c == escape ? '[' : c;
    }
    return read_input_char(stream_);
}

// Empty words are not kept, so runs of blanks add nothing. The clear is needed because a
// moved-from string has unspecified content.
void LineLexer::end_word() {
    if (!word_.empty()) words_.push_back(std::move(word_));
    word_.clear();
}

// Reads up to the closing quote into the word. Returns false, with the character in *c, when a
// newline, the end of input or an escape ended the quote early.
bool LineLexer::read_quoted(int close, bool backslash_quotes, int* c) {
    for (;;) {
        int q = next_char();
        if (q == '\n' || q == EOF || q == escape) {
            *c = q;
            return false;
        }
        if (static_cast<int>(line_.size()) < usable) line_.push_back(static_cast<char>(q));
        if (q == close) return true;
        // The backslash is left out of the word and the character after it is taken with its quote
        // mark, so \" inside double quotes does not close them. line_ keeps both.
        if (backslash_quotes && q == '\\') {
            q = next_char();
            if (q == '\n' || q == EOF || q == escape) {
                *c = q;
                return false;
            }
            if (static_cast<int>(line_.size()) < usable) line_.push_back(static_cast<char>(q));
            append_quoted(word_, static_cast<char>(q));
            continue;
        }
        if (close == '\'')
            append_quoted(word_, static_cast<char>(q));
        else
            word_.push_back(static_cast<char>(q));
    }
}

std::optional<WordList> LineLexer::run() {
    if (!string_) {
        if (!lexer_stream) lexer_stream = input_stream;
        stream_ = lexer_stream;
    }
restart:
    words_.clear();
    word_.clear();
    line_.clear();
    paren_ = 0;
    if (!string_ && interactive) print_prompt();
    for (;;) {
        int c = next_char();
    have_char:
        if (c != EOF && c != escape) line_.push_back(static_cast<char>(c));
        if (c != EOF) eof_count = 0;
        // The 512th character takes line_ past 511 and is replaced by a newline, which returns the
        // words read so far. On a stream the next call goes on with the rest as a new line.
        if (static_cast<int>(line_.size()) > usable) {
            std::fprintf(error_stream, "Warning: line too long.\n");
            c = '\n';
        } else if (static_cast<int>(word_.size()) >= usable) {
            std::fprintf(error_stream, "Warning: word too long.\n");
            c = ' ';
        }

        // Control-V strips the next character of its meaning: it joins the word with the quote
        // mark, even a blank or a newline. An end of input falls through to the switch instead.
        if (c == control_v) {
            c = next_char();
            if (c != EOF) {
                line_.push_back(static_cast<char>(c));
                append_quoted(word_, static_cast<char>(c));
                continue;
            }
        }

        if (!interactive && c == static_cast<unsigned char>(comment_char) && line_.size() == 1) {
            if (string_) return std::nullopt;
            while (c != '\n' && c != EOF)
                c = next_char();
            goto restart;
        }

        // Depth is counted before the switch so that commas inside brackets stay in the word:
        // v(1,2) is one word, while a,b gives a and b. Brackets inside quotes are not counted,
        // since read_quoted has consumed them.
        if (c == '(' || c == '[') ++paren_;
        if (c == ')' || c == ']') --paren_;

        switch (c) {
        case ' ':
        case '\t':
            end_word();
            break;
        case '\n':
            end_word();
            return words_;
        case '\'':
            if (!read_quoted('\'', false, &c)) goto have_char;
            break;
        case '"':
        case '`':
            word_.push_back(static_cast<char>(c));
            if (!read_quoted(c, true, &c)) goto have_char;
            word_.push_back(static_cast<char>(c));
            break;
        case escape:
            if (interactive && !completion_off) {
                redraw_line(line_);
                goto restart;
            }
            [[fallthrough]];
        case ',':
            if (paren_ > 0 || word_.empty()) {
                word_.push_back(static_cast<char>(c));
                break;
            }
            end_word();
            break;
        case EOF:
        case control_d: {
            if (!interactive) return std::nullopt;
            bool typed = line_.size() > (c == control_d ? 1u : 0u);
            if (completion_off || string_) {
                run_quit();
                end_word();
                return words_;
            }
            if (!typed) {
                // With ignore_eof set, 23 ends of input in a row give the reminder and the 24th
                // quits; another character in between resets eof_count.
                if (ignore_eof && ++eof_count <= 23) {
                    std::fputs("Use \"quit\" to quit.\n", stdout);
                    return WordList{};
                }
                run_quit();
                return WordList{};
            }
            redraw_line(line_);
            goto restart;
        }
        default: {
            unsigned char cls = c < 128 ? char_class[c] : 0;
            // "$<" stays one word, as evaluate_variable reads a line of input for it. Elsewhere
            // a<b gives a, < and b.
            bool after_dollar = c == '<' && !word_.empty() && word_.back() == '$';
            if ((cls & break_left) && !word_.empty() && !after_dollar) end_word();
            word_.push_back(static_cast<char>(c));
            if ((cls & break_right) && !after_dollar) end_word();
            break;
        }
        }
    }
}

} // namespace

std::optional<WordList> lex_line(const char* string) {
    return LineLexer(string).run();
}

void print_prompt() {
    if (!interactive) return;
    progress_flush();
    const std::string text = without_quote_marks(block_prompt  ? *block_prompt
                                                 : prompt_text ? *prompt_text
                                                               : "-> ");
    // With event_number 7 the prompt "sim ! " prints as "sim 7 "; a backslash lets the next
    // character through as it stands, and one at the very end is printed itself.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '!') {
            std::fprintf(output_stream, "%d", event_number);
        } else if (c == '\\' && i + 1 < text.size()) {
            std::fputc(text[++i], output_stream);
        } else {
            std::fputc(c, output_stream);
        }
    }
    std::fflush(output_stream);
}

int read_input_char(std::FILE* stream) {
    if (!interactive || completion_off) {
        return std::fgetc(stream);
    }
    // Interactive input takes single bytes past the stdio buffer, so mixing it with buffered reads
    // of the same stream would upset the order of the input.
    unsigned char byte = 0;
    ssize_t count;
    do {
        count = read(fileno(stream), &byte, 1);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        std::perror("read");
        return EOF;
    }
    if (count == 0 || byte == control_d) return EOF;
    return byte;
}

std::optional<std::string> read_input_line(std::FILE* stream, std::size_t limit) {
    std::string line;
    // A limit of 16 stops after 15 characters and leaves the rest of the line for the next read. A
    // returned line is never empty, which callers rely on when they look at its first or last
    // character.
    while (line.size() + 1 < limit) {
        const int c = read_input_char(stream);
        if (c == EOF) break;
        line.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    if (line.empty()) return std::nullopt;
    return line;
}

void lexer_init() {
    char_class.fill(0);
    for (char c : {'<', '>', ';', '&'})
        char_class[static_cast<unsigned char>(c)] = break_left | break_right;
    cp_vset(VariableRecord::of_int("history", 1000));
    current_input = stdin;
    current_output = stdout;
    current_error = stderr;
}

ControlNode::~ControlNode() {
    // Moving next out of each node before it is deleted leaves its destructor nothing to follow;
    // plain member destruction would recurse once per node of a long chain. Bodies and else parts
    // still recurse by nesting depth.
    std::unique_ptr<ControlNode> rest = std::move(next);
    while (rest)
        rest = std::move(rest->next);
}

void push() {
    int old_depth = stack_depth;
    // Level 0 is in use from the start, so 255 opens succeed and the 256th is refused. After one
    // refusal further opens are refused too, until closes or reset_control bring levels_refused
    // back to 0.
    if (levels_refused > 0 || stack_depth >= control_stack_size - 1) {
        // Falling back to a lower level would clear a level whose nodes are still running.
        if (levels_refused == 0)
            std::fprintf(error_stream, "Error: stack overflow -- max depth = %d\n",
                         control_stack_size);
        ++levels_refused;
    } else {
        ++stack_depth;
        control_stack[stack_depth] = ControlLevel{};
    }
    if (debug_trace) std::fprintf(error_stream, "push: stackp: %d -> %d\n", old_depth, stack_depth);
}

void cp_popcontrol() {
    if (levels_refused > 0) {
        --levels_refused;
        return;
    }
    if (stack_depth == 0) {
        std::fprintf(error_stream, "cp_popcontrol: Internal Error: stack empty\n");
        return;
    }
    if (debug_trace)
        std::fprintf(error_stream, "pop: stackp: %d -> %d\n", stack_depth, stack_depth - 1);
    control_stack[stack_depth] = ControlLevel{};
    --stack_depth;
}

void reset_control() {
    // Levels above stack_depth need no clearing, as cp_popcontrol empties each level it leaves.
    for (int level = 0; level <= stack_depth; ++level)
        control_stack[level] = ControlLevel{};
    stack_depth = 0;
    levels_refused = 0;
    class_switch(class_labels, {});
}

bool control_block_open() {
    const ControlNode* current = control_stack[stack_depth].current;
    return current && current->parent;
}
