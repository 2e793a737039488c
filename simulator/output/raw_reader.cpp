/*
 * Turns raw files back into plots in memory and adds them to the plot list for the load command.
 * RawReader takes lines from RawInput and acts on their keyword: a plot name opens a plot, the
 * variable list makes its vectors, and the values or binary keyword fills them point by point.
 * Header facts gather in a PlotState that starts afresh with a plot, so they count only when they
 * follow the plot name. file_order_ decides which vector the next value belongs to, so the vectors
 * must exist before the data is read. raw_load then turns the newest-first chain round and passes
 * the plots on one at a time.
 */
#include "simulator/output/raw_reader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "simulator/core/sim_interface.h"
#include "simulator/output/output_services.h"
#include "simulator/output/text_util.h"
#include "simulator/output/vector_commands.h"
#include "simulator/util/raw_text_lines.h"
#include "simulator/util/utilities.h"

namespace {

// A longer header line is cut, not refused: RawInput::line() still reads on to the line feed, so
// the next call starts on a fresh line.
constexpr size_t max_line_length = 511;

const char* const header_keywords[] = {
    "title:",      "date:",    "plotname:", "flags:",     "no. variables:", "no. points:",
    "dimensions:", "command:", "option:",   "variables:", "values:",        "binary:",
};

// The file being read, with its size so that counts can be checked against what is left.
class RawInput {
public:
    // Takes over the open file, which the destructor closes. When the end can't be reached size_
    // stays -1, and remaining() then answers 0.
    explicit RawInput(std::FILE* file) : file_(file) {
        if (std::fseek(file_, 0, SEEK_END) == 0) size_ = std::ftell(file_);
        std::fseek(file_, 0, SEEK_SET);
    }
    ~RawInput() { std::fclose(file_); }
    RawInput(const RawInput&) = delete;
    RawInput& operator=(const RawInput&) = delete;

    // The next line without its line end (a carriage return before it is dropped too), cut at
    // `longest` characters; false at the end of the file.
    bool line(std::string& text, size_t longest = max_line_length) {
        text.clear();
        int c = std::getc(file_);
        if (c == EOF) return false;
        line_number_++;
        while (c != EOF && c != '\n') {
            if (text.size() < longest) text += static_cast<char>(c);
            c = std::getc(file_);
        }
        // Noted here because the text alone can't show whether the line was finished; value_line()
        // uses it to refuse a number that may be cut.
        line_ended_ = c == '\n';
        if (!text.empty() && text.back() == '\r') text.pop_back();
        return true;
    }

    // The next line of values that is not blank; false at the end of the file. A last line
    // without its line end was cut inside (a copy or a run cut short) and ends the file too: its
    // number may have lost digits.
    bool value_line(std::string& text) {
        // One character more than the longest value line is kept, so a line that is too long still
        // shows as too long after the cut instead of passing for one that just fits.
        while (line(text, raw_value_line_longest + 1))
            if (!raw_line_is_blank(text)) return line_ended_;
        return false;
    }

    // The next value_line() without moving on: false when there is none. `number` is its line.
    bool peek_value_line(std::string& text, long& number) {
        // Position and line number are both put back, so the line is read and counted again by the
        // next real read, and a message about that line names the same number.
        const long here = std::ftell(file_);
        const long line_before = line_number_;
        const bool found = value_line(text);
        number = line_number_;
        line_number_ = line_before;
        std::fseek(file_, here, SEEK_SET);
        return found;
    }

    // The file's line the last line() returned, from 1.
    long line_number() const { return line_number_; }

    // Line ends among binary data count too, so that a text plot after a binary one is named by
    // its true lines.
    bool bytes(void* destination, size_t count) {
        const size_t got = std::fread(destination, 1, count, file_);
        line_number_ += std::count(static_cast<const char*>(destination),
                                   static_cast<const char*>(destination) + got, '\n');
        return got == count;
    }

    // Bytes from the current position to the end, as measured when the file was opened; 0 when
    // either position is unknown. data() limits its reservations with it.
    long remaining() const {
        const long here = std::ftell(file_);
        return size_ >= 0 && here >= 0 && size_ > here ? size_ - here : 0;
    }

    // Whether the bytes that follow begin a header line (or nothing follows).
    bool header_follows() {
        const long here = std::ftell(file_);
        char start[16] = {};
        const size_t got = std::fread(start, 1, sizeof start - 1, file_);
        std::fseek(file_, here, SEEK_SET);
        if (got == 0) return true;
        const std::string_view text(start, got);
        for (const char* keyword : header_keywords)
            if (prefix_nocase(keyword, text)) return true;
        return false;
    }

private:
    std::FILE* file_;
    long size_ = -1;
    long line_number_ = 0;
    bool line_ended_ = false; // the last line read ended with a line feed
};

// What the header lines of one plot have said so far. file_numdims 0 means that no usable
// dimensions line came, and vectors_make() then falls back to one dimension of `points`. With
// `padded` a vector shorter than the plot still has a value in the file at each point.
struct PlotState {
    int flags = vector_permanent;
    bool padded = true;
    int points = 0;
    bool points_given = false;
    int variables = 0;
    int file_numdims = 0;
    std::array<int, max_dimensions> file_dims{};
};

// Drops leading blanks and tabs only; trailing ones stay. Text of nothing but blanks gives an
// empty string.
std::string after_blanks(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::vector<std::string> blank_words(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        size_t end = text.find_first_of(" \t", start);
        if (end == std::string_view::npos) end = text.size();
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// A comma may end the number, so a complex pair such as "1.5,2.0" passes on its first part alone;
// what follows the comma is not looked at.
bool is_number(const std::string& word) {
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return end != word.c_str() && (*end == '\0' || *end == ',');
}

// Saturates above INT_MAX, so no count of sizes can overflow it.
long dims_product(int count, const std::array<int, max_dimensions>& sizes) {
    // The cap is applied after each factor, so with a 64-bit long the next multiplication has
    // room. Sizes 65536 and 65536 give INT_MAX + 1, which no int point count can equal or exceed,
    // so the checks against the count turn such dimensions down.
    long product = 1;
    for (int i = 0; i < count; i++)
        product = std::min<long>(product * sizes[i], INT_MAX + 1L);
    return product;
}

// A line of the "Variables:" block: index, name, type name, then attributes.
void variable_line_read(const std::string& line, VectorRecord* vector, const PlotState& state,
                        std::vector<std::string>& scale_names) {
    std::FILE* err = err_stream();
    RawVariableFields fields;
    if (!raw_variable_fields(line, fields)) {
        // The vector keeps its default name and type here, but vectors_make() still adds it. It
        // therefore holds its place in file_order_, and the values of the variables after it don't
        // shift by one.
        std::fprintf(err, "Error: bad var line %s\n", line.c_str());
        return;
    }
    vector->type = type_by_name(std::string(fields.type));
    vector->name = fields.name;
    // A node number is named as the output names it (2 of type voltage is V(2)); an expression
    // that begins with a digit ("2 * v(out)") keeps the name it was written with.
    if (std::isdigit(static_cast<unsigned char>(vector->name[0])) &&
        vector->name.find_first_of(" ()*+-/^%,") == std::string::npos)
        if (const std::string* unit = type_abbreviation(vector->type))
            vector->name = *unit + "(" + vector->name + ")";
    // The attributes are key=value words in no fixed order. An unknown one gives a warning and is
    // passed over, so it doesn't cost the file its data.
    for (const std::string& word : blank_words(fields.attributes)) {
        auto value_of = [&](const char* key) { return word.substr(std::strlen(key)); };
        // Both keys are four characters long, so cutting by the length of "min=" below serves
        // "max=" as well.
        if (prefix_nocase("min=", word) || prefix_nocase("max=", word)) {
            const bool minimum = prefix_nocase("min=", word);
            double value = 0.0;
            if (std::sscanf(value_of("min=").c_str(), "%lf", &value) != 1)
                std::fprintf(err, "Error: bad arg %s\n", word.c_str());
            else if (minimum)
                vector->min_signal = value;
            else
                vector->max_signal = value;
            vector->flags =
                static_cast<short>(vector->flags | (minimum ? vector_min_given : vector_max_given));
        } else if (prefix_nocase("color=", word)) {
            vector->default_color = value_of("color=");
        } else if (prefix_nocase("scale=", word)) {
            // The last slot is this vector's own, since vectors_make() adds it just before the
            // call. Only the name is kept for now, because the scale may be a variable listed
            // further down; resolve_scales() looks it up later.
            scale_names.back() = value_of("scale=");
        } else if (prefix_nocase("grid=", word)) {
            vector->grid_type = scan_decimal(value_of("grid=").c_str());
        } else if (prefix_nocase("plot=", word)) {
            vector->plot_type = scan_decimal(value_of("plot=").c_str());
        } else if (prefix_nocase("dims=", word)) {
            std::array<int, max_dimensions> sizes{};
            int count = 0;
            // dims_from_text() returns true on a syntax error, so the good case is the one below.
            if (dims_from_text(value_of("dims="), sizes, count)) {
                std::fputs("Warning: syntax error in dimensions, ignored.\n", err);
            } else if (count > 0 && dims_product(count, sizes) <= state.points) {
                // The vector may be shorter than the plot: with 100 points, sizes 4 and 5 give it
                // a length of 20. In a padded plot its other 80 values are read and dropped. A
                // product above the point count is passed over without a message, and the vector
                // then gets the plot's own dimensions.
                vector->numdims = count;
                vector->dims = sizes;
                vector->length = static_cast<int>(dims_product(count, sizes));
            }
        } else {
            std::fprintf(err, "Warning: bad var param %s\n", word.c_str());
        }
    }
}

// How reading goes on after a line: `stop` ends it and keeps the plots made so far, `abort` ends
// it and drops them all.
enum class Step { go_on, stop, abort };
// How one point ended. Only `whole` counts it; `file_end` means the data ran out inside it, and
// `malformed` means a line that doesn't fit its place.
enum class PointRead { whole, file_end, malformed };

// Holds the state of one pass through one file. The input is only referred to, so it must outlive
// the reader.
class RawReader {
public:
    RawReader(RawInput& input, std::string file_name)
        : in_(input), file_name_(std::move(file_name)) {}

    // The plots read, newest first; null after an abort.
    std::unique_ptr<PlotRecord> read() {
        std::string line;
        while (in_.line(line)) {
            const Step step = dispatch(line);
            // Plots read in full earlier in the file are given up too, since the chain is still
            // owned by this object.
            if (step == Step::abort) return nullptr;
            if (step == Step::stop) break;
        }
        // A header may be the last thing in the file; without this call its vectors would keep the
        // header's length with no data behind it.
        plot_without_data_end();
        return std::move(plots_);
    }

private:
    static Step go_on_if(bool good) { return good ? Step::go_on : Step::abort; }

    Step dispatch(const std::string& line) {
        std::FILE* err = err_stream();
        auto value_after = [&](const char* keyword) {
            return after_blanks(std::string_view(line).substr(std::strlen(keyword)));
        };
        // Must be tested before the block lines further down, which also start with "#": while an
        // earlier sweep is active, "#Sweep" would otherwise be taken for a block.
        if (prefix_nocase("#sweep", line)) {
            // A one-file sweep: a header of its own, then one block per plot.
            plot_without_data_end();
            sweep_ = SweepHeader{};
            sweep_.in_header = true;
            state_ = PlotState{};
            return Step::go_on;
        }
        if (sweep_.in_header) {
            // Only the name is stored here. The general branch below would open a plot, but in
            // this form the plots come with the blocks. Title, date, flags and the number of
            // variables do fall through to the general branches.
            if (prefix_nocase("plotname:", line)) {
                sweep_.plot_name = value_after("plotname:");
                return Step::go_on;
            }
            if (prefix_nocase("sweepname:", line)) {
                sweep_.name = value_after("sweepname:");
                return Step::go_on;
            }
            // The written number of blocks isn't needed: the reader makes a plot for each block
            // line it meets.
            if (prefix_nocase("no. sweepvalue:", line)) return Step::go_on;
            if (prefix_nocase("variables:", line))
                return go_on_if(variable_lines_read(value_after("variables:"), sweep_.variables));
            if (prefix_nocase("results:", line)) {
                sweep_.in_header = false;
                // The header's flags and variable count are saved because each block starts from a
                // copy of them; the block then brings its own point count.
                sweep_.state = state_;
                return Step::go_on;
            }
        } else if (sweep_.active() && line.size() > 1 && line[0] == '#') {
            return sweep_block_begin(line.substr(1));
        }
        if (prefix_nocase("title:", line)) {
            title_ = value_after("title:");
        } else if (prefix_nocase("date:", line)) {
            date_ = value_after("date:");
        } else if (prefix_nocase("plotname:", line)) {
            plot_without_data_end();
            // Without a date line the present date is used. Once set, date and title hold for
            // later plots of the file until another line replaces them.
            if (!date_) date_ = date_string();
            auto plot = std::make_unique<PlotRecord>();
            plot->name = value_after("plotname:");
            plot->title = title_;
            plot->date = *date_;
            plot->next = std::move(plots_);
            plots_ = std::move(plot);
            // Flags, counts and dimensions of the plot before must not leak into this one. For the
            // same reason, whatever the header says of them before the plot name is lost.
            state_ = PlotState{};
        } else if (prefix_nocase("flags:", line)) {
            for (const std::string& word : blank_words(value_after("flags:"))) {
                if (equal_nocase(word, "real"))
                    state_.flags |= vector_real;
                else if (equal_nocase(word, "complex"))
                    state_.flags |= vector_complex;
                else if (equal_nocase(word, "unpadded"))
                    state_.padded = false;
                else if (equal_nocase(word, "padded"))
                    state_.padded = true;
                else
                    std::fprintf(err, "Warning: unknown flag %s\n", word.c_str());
            }
        } else if (prefix_nocase("no. variables:", line)) {
            state_.variables = scan_decimal(value_after("no. variables:").c_str());
        } else if (prefix_nocase("no. points:", line)) {
            state_.points = scan_decimal(value_after("no. points:").c_str());
            // Lets dimensions() tell a count of 0 that was given from a count not yet read.
            state_.points_given = true;
        } else if (prefix_nocase("dimensions:", line)) {
            dimensions(value_after("dimensions:"));
        } else if (prefix_nocase("command:", line)) {
            command(value_after("command:"));
        } else if (prefix_nocase("option:", line)) {
            option(value_after("option:"));
        } else if (prefix_nocase("variables:", line)) {
            return go_on_if(variables(value_after("variables:")));
        } else if (prefix_nocase("values:", line) || prefix_nocase("binary:", line)) {
            // The vectors of a sweep block are made only now because their length is the block's
            // own point count, which stands between the "#" line and this keyword.
            if (sweep_.block_pending) {
                sweep_.block_pending = false;
                vectors_make(sweep_.variables);
            }
            return data(prefix_nocase("binary:", line));
        } else {
            return go_on_if(other_line(line));
        }
        return Step::go_on;
    }

    void dimensions(const std::string& text) {
        std::FILE* err = err_stream();
        if (!state_.points_given) {
            std::fputs("Error: misplaced Dimensions: line\n", err);
            return;
        }
        // This many commas mean more sizes than file_dims has room for; the line is passed over
        // without a message.
        if (std::count(text.begin(), text.end(), ',') >= max_dimensions) return;
        std::array<int, max_dimensions> sizes{};
        int count = 0;
        if (dims_from_text(text, sizes, count)) {
            std::fputs("Warning: syntax error in dimensions, ignored.\n", err);
            return;
        }
        // The sizes must multiply to the point count exactly: 3 and 4 fit 12 points but not 13.
        // Otherwise the plot stays one-dimensional.
        if (dims_product(count, sizes) != state_.points) {
            std::fputs("Warning: dimensions inconsistent with no. of points, ignored.\n", err);
            return;
        }
        state_.file_numdims = count;
        state_.file_dims = sizes;
    }

    void command(const std::string& text) {
        if (!plots_) {
            std::fputs("Error: misplaced Command: line\n", err_stream());
            return;
        }
        plots_->commands.push_back(text);
        const std::vector<std::string> words = blank_words(text);
        // Another version only gives a note; the file is read all the same.
        if (words.size() >= 2 && words[0] == "version" && words[1] != sim_interface.version)
            std::fprintf(stderr, "Note: rawfile is version %s (current version is %s)\n",
                         words[1].c_str(), sim_interface.version);
    }

    void option(const std::string& text) {
        if (!plots_) {
            std::fputs("Error: misplaced Option: line\n", err_stream());
            return;
        }
        // The parser is an optional service; where it isn't set, option lines are dropped.
        if (!output_services.parse_set_form) return;
        if (auto variables = output_services.parse_set_form(blank_words(text)))
            for (VariableRecord& variable : *variables)
                plots_->variables.push_back(std::move(variable));
    }

    bool variables(const std::string& first_line) {
        if (!plots_) {
            std::fputs("Error: no plot name given\n", err_stream());
            return false;
        }
        std::vector<std::string> lines;
        if (!variable_lines_read(first_line, lines)) return false;
        vectors_make(lines);
        return true;
    }

    // The "No. Variables" lines of a variable list, the first one possibly on the keyword's line.
    bool variable_lines_read(const std::string& first_line, std::vector<std::string>& lines) {
        lines.clear();
        std::string line = first_line;
        for (int i = 0; i < state_.variables; i++) {
            // Text after the keyword serves as the first variable; when there is none, the first
            // is read from the next line like the others. A count of 0 reads nothing.
            if (i > 0 || line.empty()) {
                if (!in_.line(line)) {
                    std::fprintf(err_stream(),
                                 "Error: rawfile ends after %d of %d variables; load aborted.\n", i,
                                 state_.variables);
                    // A short list fails the whole load, since without all the variables the
                    // values that follow couldn't be matched to vectors.
                    return false;
                }
            }
            lines.push_back(line);
        }
        return true;
    }

    void vectors_make(const std::vector<std::string>& lines) {
        // One dimension over all points is the default, also for sweep blocks, whose count is
        // known only by now.
        if (state_.file_numdims == 0) {
            state_.file_numdims = 1;
            state_.file_dims[0] = state_.points;
        }
        // Both lists run in parallel: entry i of scale_names_ belongs to entry i of file_order_.
        // They describe the newest plot only.
        file_order_.clear();
        scale_names_.clear();
        for (size_t i = 0; i < lines.size(); i++) {
            const std::string& line = lines[i];
            auto vector = std::make_unique<VectorRecord>();
            vector->flags = static_cast<short>(state_.flags);
            vector->plot = plots_.get();
            vector->length = state_.points;
            scale_names_.emplace_back();
            variable_line_read(line, vector.get(), state_, scale_names_);
            // Dimensions from the variable's own line win over the plot's.
            if (vector->numdims == 0) {
                vector->numdims = state_.file_numdims;
                vector->dims = state_.file_dims;
            }
            // Ownership passes to vec_new(); from here on only the plain pointer it returns is
            // kept.
            VectorRecord* added = vec_new(std::move(vector));
            // The first variable listed is the scale of the plot; a scale= attribute sets one for
            // its own vector only.
            if (i == 0) plots_->scale = added;
            file_order_.push_back(added);
        }
        data_pending_ = true;
    }

    // A plot whose header ends before its values (a file cut there, as a partial copy leaves
    // it) holds its vectors with no points, never the header's count of points without data.
    void plot_without_data_end() {
        // The flag makes repeated calls harmless. The call has to come before another plot goes to
        // the head of plots_, since the code below takes plots_ and file_order_ to be the same
        // plot.
        if (!data_pending_) return;
        data_pending_ = false;
        vectors_in_file_order();
        resolve_scales();
        for (VectorRecord* v : file_order_) {
            v->length = 0;
            v->numdims = 1;
            v->dims = {};
        }
        // A header that announced no points has lost nothing, so it gets no warning.
        if (state_.points > 0)
            std::fprintf(err_stream(),
                         "Warning: %s: the plot \"%s\" ends before its values; it is read with no "
                         "points\n",
                         file_name_.c_str(), plots_->name.c_str());
    }

    // "#number,value" of a sweep block: a plot of the header's variables named as the normal
    // form names a plot of a sweep point.
    Step sweep_block_begin(const std::string& text) {
        plot_without_data_end();
        const size_t comma = text.find(',');
        const std::string value =
            comma == std::string::npos ? std::string() : after_blanks(text.substr(comma + 1));
        std::string base = sweep_.plot_name;
        const std::string suffix = " (Sweep " + sweep_.name + ")";
        // The header carries the sweep name as a suffix, which is taken off before the block's
        // value goes on. With sweep name r1, "Tran (Sweep r1)" and block "#3,100" give "Tran
        // (Parameter Sweep: r1=100)". The number before the comma isn't used.
        if (base.size() >= suffix.size() && base.ends_with(suffix))
            base.resize(base.size() - suffix.size());
        if (!date_) date_ = date_string();
        auto plot = std::make_unique<PlotRecord>();
        plot->name = base + " (Parameter Sweep: " + sweep_.name + "=" +
                     value.substr(0, value.find_first_of(" \t")) + ")";
        plot->title = title_;
        plot->date = *date_;
        plot->next = std::move(plots_);
        plots_ = std::move(plot);
        state_ = sweep_.state;
        sweep_.block_pending = true;
        return Step::go_on;
    }

    void resolve_scales() {
        for (size_t i = 0; i < file_order_.size(); i++) {
            // An empty name means no scale= attribute; the vector's own scale then stays as it is.
            if (scale_names_[i].empty()) continue;
            // Names are compared without regard to case, and the search runs to the end, so of
            // several matches the last in file order wins.
            for (VectorRecord* v : file_order_)
                if (equal_nocase(v->name, scale_names_[i])) file_order_[i]->scale = v;
            if (!file_order_[i]->scale)
                std::fprintf(err_stream(), "Error: no such vector %s\n", scale_names_[i].c_str());
        }
    }

    // The variables went in at the head of the list; turned round they stand in file order.
    void vectors_in_file_order() {
        // Nodes move from one owning list to the other by their `next` links, so the plain
        // pointers in file_order_ stay valid. It must run once per plot; a second pass would turn
        // the order back.
        std::unique_ptr<VectorRecord> reversed;
        while (plots_->vectors) {
            std::unique_ptr<VectorRecord> v = std::move(plots_->vectors);
            plots_->vectors = std::move(v->next);
            v->next = std::move(reversed);
            reversed = std::move(v);
        }
        plots_->vectors = std::move(reversed);
    }

    Step data(bool binary) {
        if (!plots_) {
            std::fputs("Error: no plot name given\n", err_stream());
            return Step::abort;
        }
        vectors_in_file_order();
        resolve_scales();
        // Without the real flag the values are read as complex pairs, and with both flags real
        // wins.
        const bool real = (state_.flags & vector_real) != 0;
        // Storage follows the data read; the count is only trusted as far as the file goes.
        const long value_bytes = binary ? (real ? 8 : 16) : 2;
        // The least a value can take: 8 or 16 bytes in binary, a digit and a line feed in text.
        // With 800 bytes left, a binary real plot that claims a million points reserves at most
        // 101 values per vector.
        const long bound = in_.remaining() / value_bytes + 1;
        for (VectorRecord* v : file_order_) {
            const long wanted = std::min<long>(v->length, bound);
            if (real)
                v->real_data.reserve(static_cast<size_t>(wanted));
            else
                v->complex_data.reserve(static_cast<size_t>(wanted));
        }
        // A point no vector takes holds nothing to read: the points end with the longest vector.
        int taken = 0;
        for (VectorRecord* v : file_order_)
            taken = std::max(taken, state_.padded ? state_.points : v->length);
        // With no vectors `taken` is 0, so a large point count in a header without variables
        // doesn't keep the loop running.
        const int points = std::min(state_.points, taken);
        int read = 0;
        PointRead point = PointRead::whole;
        for (int i = 0; i < points && point == PointRead::whole; i++) {
            point = binary ? binary_point(i, real) : text_point(i, real);
            // Counts whole points only. A point that breaks off has already given values to its
            // first vectors, and these are cut off again below.
            if (point == PointRead::whole) read = i + 1;
        }
        data_pending_ = false;
        for (VectorRecord* v : file_order_) {
            // Brings each vector to the points read or its own length, whichever is less. If the
            // file ends in the third vector of point 7 (from 0), the first two hold 8 values and
            // are cut to 7; a vector of length 4 keeps its 4.
            const size_t kept =
                std::min<size_t>(static_cast<size_t>(std::min(v->length, read)),
                                 real ? v->real_data.size() : v->complex_data.size());
            v->real_data.resize(real ? kept : 0);
            v->complex_data.resize(real ? 0 : kept);
            // A shortened vector no longer fills its dimensions, so it becomes one-dimensional
            // with the length it really has.
            if (static_cast<int>(kept) != v->length) {
                v->length = static_cast<int>(kept);
                v->numdims = 1;
                v->dims = {};
                v->dims[0] = v->length;
            }
        }
        // The place in the file is no longer certain, so later plots aren't looked for. Those
        // before it, and the whole points of this one, are kept.
        if (point == PointRead::malformed) return Step::stop;
        if (point == PointRead::file_end)
            std::fprintf(err_stream(), "Warning: rawfile ends after %d of %d points\n", read,
                         state_.points);
        // Bytes after the counted points are a point written after the count was last patched
        // (a run cut short); there is nothing more to read.
        if (binary && !in_.header_follows()) return Step::stop;
        return Step::go_on;
    }

    // One point of text data, a line per value (empty lines pass), and the line after it, which
    // must fit as well; a line that does not hold what its place calls for is named and ends the
    // reading, since every value after it would land in another vector's place.
    PointRead text_point(int i, bool real) {
        bool first = true;
        std::string line;
        for (VectorRecord* v : file_order_) {
            // An unpadded file has no line for a vector that has ended, so none may be consumed
            // here.
            if (i >= v->length && !state_.padded) continue;
            if (!in_.value_line(line)) return PointRead::file_end;
            RawValue value;
            const RawValueFault fault = raw_value_line(line, first, i, !real, value);
            if (fault != RawValueFault::none) return malformed(in_.line_number(), fault, i);
            // Cleared only once a line was accepted. Vectors skipped above don't use it up, so the
            // flag goes with the first line really read for the point, even when the first
            // variable has already ended.
            first = false;
            // Padding is checked like any other value but not stored.
            if (i >= v->length) continue;
            if (real)
                v->real_data.push_back(value.real);
            else
                v->complex_data.push_back({value.real, value.imaginary});
        }
        // Looking ahead ties a fault to the point it follows: if the next line doesn't fit as what
        // comes after point i, point i isn't counted either. At the end of the data there is
        // nothing to compare, and the point stands.
        long after = 0;
        if (!in_.peek_value_line(line, after)) return PointRead::whole;
        const RawValueFault fault = raw_point_follows(line, i + 1, state_.points);
        return fault == RawValueFault::none ? PointRead::whole : malformed(after, fault, i);
    }

    // `kept` is the index of the faulty point, which is also the number of whole points before it:
    // a fault in point 5 keeps points 0 to 4.
    PointRead malformed(long line, RawValueFault fault, int kept) {
        std::fprintf(
            err_stream(), "Error: %s, line %ld: %s; the reading stops there and keeps %d point%s\n",
            file_name_.c_str(), line, raw_value_fault_text(fault), kept, kept == 1 ? "" : "s");
        return PointRead::malformed;
    }

    PointRead binary_point(int i, bool real) {
        for (VectorRecord* v : file_order_) {
            if (i >= v->length && !state_.padded) continue;
            double values[2] = {0.0, 0.0};
            // The bytes go straight into doubles, so the file must have the byte order and number
            // format of this machine.
            if (!in_.bytes(values, real ? 8 : 16)) return PointRead::file_end;
            if (i >= v->length) continue;
            if (real)
                v->real_data.push_back(values[0]);
            else
                v->complex_data.push_back({values[0], values[1]});
        }
        return PointRead::whole;
    }

    bool other_line(const std::string& line) {
        const std::vector<std::string> words = blank_words(line);
        // Blank lines and single words pass without a message; only a longer line that is not all
        // numbers fails the load.
        if (words.size() <= 1) return true;
        // A number-only line after the data is the point of a run cut short before its count.
        if (std::all_of(words.begin(), words.end(), is_number)) return true;
        const size_t first = line.find(words[0]) + words[0].size();
        std::fprintf(err_stream(), "Error: strange line in rawfile;\n\t\"%s\"\nload aborted.\n",
                     after_blanks(std::string_view(line).substr(first)).c_str());
        return false;
    }

    // The header of the one-file sweep form being read.
    struct SweepHeader {
        bool in_header = false;
        bool block_pending = false; // a block's plot waits for its vectors
        std::string plot_name;
        std::string name;
        std::vector<std::string> variables;
        PlotState state;
        // True once a variable list has been read; it stays so for all blocks until the next sweep
        // header.
        bool active() const { return !variables.empty(); }
    };

    RawInput& in_;
    const std::string file_name_;
    bool data_pending_ = false; // the newest plot has its vectors but no values yet
    SweepHeader sweep_;
    // Owns the plots read so far, newest at the head, so the head is the plot that header lines
    // and values apply to.
    std::unique_ptr<PlotRecord> plots_;
    std::string title_ = "default title";
    std::optional<std::string> date_;
    PlotState state_;
    // Plain pointers to vectors the newest plot owns, in the order their values stand in the file.
    std::vector<VectorRecord*> file_order_;
    std::vector<std::string> scale_names_;
};

} // namespace

std::unique_ptr<PlotRecord> raw_read(const std::string& file_name) {
    // Binary mode keeps positions and line ends exact, which the seeks and the binary values rely
    // on, and is why line() drops carriage returns itself.
    std::FILE* file = std::fopen(file_name.c_str(), "rb");
    if (!file) {
        std::fprintf(err_stream(), "%s: %s\n", file_name.c_str(), std::strerror(errno));
        return nullptr;
    }
    // Closes the file when it goes out of scope, whichever way the reading ends. It is declared
    // before the reader, which refers to it.
    RawInput input(file);
    RawReader reader(input, file_name);
    return reader.read();
}

PlotRecord* plot_add_loaded(std::unique_ptr<PlotRecord> plot) {
    // Everything that needs the plot as the caller's own, from this message to the unique name,
    // comes before plot_add() takes it over.
    std::fprintf(out_stream(), "Title:  %s\nName: %s\nDate: %s\n\n", plot->title.c_str(),
                 plot->name.c_str(), plot->date.c_str());
    plot->completion_tree = {"all"};
    for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get())
        plot->completion_tree.insert(v->name);
    plot_name_unique(plot.get());
    PlotRecord* added = plot_add(std::move(plot));
    plot_make_current(added);
    return added;
}

PlotRecord* raw_load(const std::string& file_name) {
    std::FILE* out = out_stream();
    std::fprintf(out, "Loading raw data file (\"%s\") . . . ", file_name.c_str());
    std::unique_ptr<PlotRecord> plots = raw_read(file_name);
    std::fputs(plots ? "done.\n" : "no data read.\n", out);
    // The list is newest first; the plots go in in file order.
    std::vector<std::unique_ptr<PlotRecord>> in_file_order;
    while (plots) {
        // The link is taken out before the plot moves on, so each plot stands alone and doesn't
        // carry the rest of the chain with it.
        std::unique_ptr<PlotRecord> next = std::move(plots->next);
        in_file_order.push_back(std::move(plots));
        plots = std::move(next);
    }
    PlotRecord* last = nullptr;
    // Backwards through a newest-first list is file order. Each plot becomes current as it is
    // added, so the last one in the file stays current.
    for (auto it = in_file_order.rbegin(); it != in_file_order.rend(); ++it) {
        (*it)->written = 1;
        last = plot_add_loaded(std::move(*it));
    }
    // Goes up once per file, however many plots it held.
    plot_count++;
    return last;
}

void com_load(const WordList& words) {
    if (words.empty()) {
        raw_load(out_text("rawfile").value_or("rawtarn.raw"));
    } else {
        for (const std::string& word : words) {
            std::string_view name = word;
            // Quotes come off only as a pair, so a lone quote character stays part of the name.
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                name = name.substr(1, name.size() - 2);
            raw_load(std::string(name));
        }
    }
    // Shows the result once, after all the files are loaded.
    com_display({});
}
