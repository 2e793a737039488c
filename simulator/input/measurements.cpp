/*
 * Reads ".measure" cards into records on the circuit and, after an analysis, prints the measured
 * results from its output vectors. A card passes through four stages that must run in this order:
 * dot_measure parses it, measure_prepare links let entries and requests the vectors to save,
 * measure_bind attaches the scale and vectors of a matching plot, and measure_evaluate computes
 * operands that are expressions. measure_report then prints the bound records and clears their
 * bound mark. The stages share the circuit's measure list, and each fills in fields of the
 * operands that the next one reads.
 */
#include "simulator/input/measurements.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "simulator/core/task_run.h"
#include "simulator/input/card_values.h"
#include "simulator/input/dot_cards.h"

namespace {

// The vectors made for expression operands are named "meas_alge" and this count, which is never
// reset, so the names stay unique for the program's life.
int generated_counter = 0;

template <class Record> Record* circuit_keep(CircuitRecord* circuit, std::unique_ptr<Record> record) {
    // The raw pointer is taken before the move empties `record`. It stays valid as long as the
    // circuit holds the entry in extension_records, so callers may link it into lists but must not
    // delete it.
    Record* kept = record.get();
    circuit->extension_records.push_back(std::shared_ptr<Record>(std::move(record)));
    return kept;
}

std::string format(const char* pattern, ...) {
    // The result is cut at 1023 characters, because vsnprintf ends the text inside the buffer. A
    // message that quotes a long card therefore loses its tail, including its newline.
    va_list arguments;
    va_start(arguments, pattern);
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, pattern, arguments);
    va_end(arguments);
    return buffer;
}

std::string trimmed(const char* text) {
    while (*text == ' ' || *text == '\t')
        text++;
    // The end is searched backwards and stops at `text`, so a string of blanks alone gives an
    // empty result. Carriage return and newline are dropped at the end but not at the front.
    const char* end = text + std::strlen(text);
    while (end > text && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        end--;
    return std::string(text, end);
}

std::optional<double> number_of(const std::string& word) {
    double value = 0.0;
    // A word that scaled_number refuses becomes nullopt, which lets callers tell it from a real
    // 0.0.
    if (!scaled_number(word.c_str(), &value)) return std::nullopt;
    return value;
}

int analysis_of_word(const std::string& word) {
    // The comparison is exact, so the words must arrive in lower case. The 0 for an unknown word
    // is what dot_measure tests to refuse the card, so no analysis constant may be 0.
    if (word == "dc") return measure_dc;
    if (word == "ac") return measure_ac;
    if (word == "tran") return measure_tran;
    return 0;
}

// The function of a word: 1 to 4, 5 to 7 for the ones that are refused, 0 for none.
int function_of_word(const std::string& word, int* statistic) {
    // Both words choose the delay function, but "trig" is also the start of the trigger point
    // itself. dot_measure passes that difference on to MeasureReader::delay.
    if (word == "trig" || word == "delay") return measure_delay;
    const char* statistics[] = {"avg", "rms", "min", "max", "pp"};
    for (int k = 0; k < 5; k++)
        if (word == statistics[k]) {
            *statistic = k + 1;
            return measure_statistic;
        }
    if (word == "cross") return measure_cross;
    if (word == "index_search") return measure_index;
    if (word == "when" || word == "find") return 5;
    if (word == "param") return 6;
    if (word == "err" || word == "err1" || word == "err2" || word == "err3") return 7;
    return 0;
}

int edge_of_word(const std::string& word) {
    // MeasureReader::point uses the result as a truth value, so edge_none has to be zero and the
    // other three nonzero.
    if (word == "rise") return edge_rise;
    if (word == "fall") return edge_fall;
    if (word == "cross") return edge_cross;
    return edge_none;
}

bool is_value_keyword(const std::string& word) {
    // These words close the operand part of a cross or index card and are read by the last loop of
    // dot_measure. A vector with one of these names cannot be given where the operand loops test
    // for them first.
    return word == "goal" || word == "minval" || word == "weight";
}

// Reads the tokens of one card; messages collect in `errors` and `warnings`.
class MeasureReader {
public:
    // Cuts the whole card into tokens at once, so the reading methods can look at a word before
    // deciding to take it. The token is stored before the separator is tested, otherwise the last
    // word of the card would be lost. Empty tokens are dropped, so word() has at least one
    // character.
    explicit MeasureReader(char* rest) {
        char* position = rest;
        for (;;) {
            std::string token;
            const int separator = quoted_ext_token(&position, &token);
            if (!token.empty()) tokens_.push_back(std::move(token));
            if (!separator) break;
        }
    }

    bool at_end() const { return at_ >= tokens_.size(); }
    // Must not be called when at_end() is true; there is no range check. The reference stays valid
    // after advance(), because the token list does not change after construction; number() and
    // operand() rely on that.
    const std::string& word() const { return tokens_[at_]; }
    void advance() { at_++; }

    // The number at the cursor, which then moves on; after a message when it is none.
    std::optional<double> number() {
        // The cursor moves on even when the word is no number. That lets dot_measure report a bad
        // goal value and continue with the next keyword. The caller must have checked at_end().
        const std::string& text = word();
        advance();
        std::optional<double> value = number_of(text);
        if (!value) errors += format("error: %s is a not value at \"SETVALUE\"\n", text.c_str());
        return value;
    }

    // v(node), i(source), "@dev[param]", a quoted expression or a vector name. False when v or i
    // has no name behind it.
    bool operand(MeasureOperand& operand) {
        // Takes one word, or two for v and i, where the name follows as a word of its own. For a
        // current the name gets "#branch" added, the form in which measure_bind looks it up: "i"
        // and "vin" give "vin#branch". Any other word is accepted as a vector name without
        // checking that it exists.
        const std::string& text = word();
        advance();
        if (text[0] == '@') {
            operand.type = operand_param;
            operand.text = text;
        } else if (text[0] == '\'') {
            operand.type = operand_expression;
            // The closing quote is dropped only if it is there: 'a+b' has size 5, so end is 4 and
            // substr(1, 3) gives a+b. Without the closing quote end is 4 as the size, with the
            // same result. A lone quote gives an empty text, since the size test keeps it from
            // counting as its own closing quote.
            const size_t end = text.size() > 1 && text.back() == '\'' ? text.size() - 1 : text.size();
            operand.text = text.substr(1, end - 1);
        } else if (text == "v" || text == "i") {
            if (at_end()) return false;
            operand.type = text == "v" ? operand_voltage : operand_current;
            operand.text = text == "v" ? word() : word() + "#branch";
            advance();
        } else {
            operand.type = operand_vector;
            operand.text = text;
        }
        return true;
    }

    // These readers start behind the word that selected them and stop at the first word they do
    // not take, leaving it for the caller. On false the card is refused through read_failed in
    // dot_measure, and the partly filled detail is dropped.
    bool point(MeasurePoint& point, bool target);
    bool delay(DelayDetail& detail, bool begins_with_trigger);
    bool statistic(StatDetail& detail);
    bool cross(CrossDetail& detail);
    bool index(IndexDetail& detail);

    std::string errors;
    std::string warnings;

private:
    std::vector<std::string> tokens_;
    size_t at_ = 0;
};

// Reads a trigger or target: an operand followed by keyword and value pairs in any order, up to a
// word it does not know. With `target` set, "at" is read as an operand and the window words from,
// to, coef and diff end the point.
bool MeasureReader::point(MeasurePoint& point, bool target) {
    if (at_end()) {
        errors += "error: illegal formatted \n";
        return false;
    }
    // A trigger at a fixed time has no operand and needs no level, so it returns before the
    // keyword loop and the level check. Mode 2 with an operand type of none is what delay_report
    // looks for.
    if (!target && word() == "at") {
        advance();
        if (at_end()) {
            errors += "error: short of data. at \"SHORTCHECK2\"\n";
            return false;
        }
        const std::optional<double> at = number();
        if (!at) return false;
        point.at = *at;
        point.at_given = true;
        point.mode = 2;
        return true;
    }
    if (!operand(point.operand)) {
        errors += "error: illegal formatted\n";
        return false;
    }
    point.mode = 1;
    while (!at_end()) {
        const std::string keyword = word();
        const int edge = edge_of_word(keyword);
        const bool level = keyword == "val" || keyword == "arg0" || keyword == "val0" ||
                           keyword == "arg1" || keyword == "val1";
        const bool window = keyword == "from" || keyword == "to" || keyword == "coef" ||
                            keyword == "diff";
        // The foreign word stays at the cursor. For "trig v(a) val 1 targ ..." the loop ends at
        // "targ", which delay() then takes.
        if (!edge && !level && keyword != "td" && (target || !window)) break;
        advance();
        if (at_end()) {
            errors += "error: short of data. at \"SHORTCHECK2\"\n";
            return false;
        }
        if (edge) {
            point.edge_kind = edge;
            // "rise last" takes no number: last becomes 2 and crossing_find keeps the latest
            // crossing. "rise 3" sets count to 3 and last to 1.
            if (word() == "last") {
                point.last = 2;
                advance();
                continue;
            }
            const std::optional<double> count = number();
            if (!count) return false;
            // The value is limited to plus or minus 1e9 first, so the rounded result fits an int.
            // Rounding is to the nearest: 2.6 asks for the third crossing.
            point.count = static_cast<int>(std::lround(std::fmax(-1e9, std::fmin(1e9, *count))));
            point.last = 1;
            continue;
        }
        const std::optional<double> value = number();
        if (!value) return false;
        if (keyword == "val") {
            point.val = *value;
            // Bit 1 of `given` records that some level was named, by any of val, val0 or val1; the
            // check after the loop needs just one of them.
            point.given |= 1;
        } else if (keyword == "arg0" || keyword == "val0") {
            // For the two-level form the first value stays and a repeat gives a warning, while a
            // repeated "val" silently replaces the earlier one.
            if (point.val0_given) {
                warnings += format("warning: ARG0(VAL0) is already set[%7.6e].", point.val0);
                warnings += " ignore.\n";
            } else {
                point.val0 = *value;
                point.val0_given = true;
                point.given |= 1;
            }
        } else if (keyword == "arg1" || keyword == "val1") {
            if (point.val1_given) {
                warnings += format("warning: ARG1(VAL1) is already set[%7.6e].", point.val1);
                warnings += " ignore.\n";
            } else {
                point.val1 = *value;
                point.val1_given = true;
                point.given |= 1;
            }
        } else if (keyword == "td") {
            point.td = *value;
            point.td_given = true;
        } else if (keyword == "from") {
            point.from = *value;
        } else if (keyword == "to") {
            point.to = *value;
        } else if (keyword == "coef") {
            point.coef = *value;
        } else {
            point.diff = *value;
        }
    }
    // Without this check a point with no level would be searched at whatever level the record
    // starts with.
    if (!(point.given & 1)) {
        errors += "error: value is not defined.\n";
        return false;
    }
    return true;
}

bool MeasureReader::delay(DelayDetail& detail, bool begins_with_trigger) {
    // When the function word was "trig" it is already consumed, so the trigger's operand is next
    // and is read before the loop looks for "trig" or "targ".
    if (begins_with_trigger) {
        if (!point(detail.trig, false)) return false;
        detail.has_trig = true;
    }
    while (!at_end()) {
        const bool trigger = word() == "trig";
        if (!trigger && word() != "targ") break;
        // A second "trig" or "targ" ends the loop instead of overwriting the first. The card is
        // then refused, either here for want of a target or in dot_measure, where the left-over
        // word is no value keyword.
        if (trigger ? detail.has_trig : detail.has_targ) break;
        advance();
        if (!point(trigger ? detail.trig : detail.targ, !trigger)) return false;
        (trigger ? detail.has_trig : detail.has_targ) = true;
    }
    return detail.has_targ;
}

bool MeasureReader::statistic(StatDetail& detail) {
    if (at_end()) {
        errors += "error: short of data. at \"SHORTCHECK\"\n";
        return false;
    }
    // Kept for the message, since operand() moves the cursor past this word. It fails for a "v" or
    // "i" that ends the card.
    const std::string variable = word();
    if (!operand(detail.operand)) {
        errors += format("error: unkown keyword \"%s\"\n", variable.c_str());
        return false;
    }
    // "from" and "to" may come in either order, and a repeat replaces the earlier value. A bound
    // that is not given keeps the value StatDetail starts with.
    while (!at_end() && (word() == "from" || word() == "to")) {
        const bool from = word() == "from";
        advance();
        if (at_end()) {
            errors += "error: short of data. at \"SHORTCHECK2\"\n";
            return false;
        }
        const std::optional<double> value = number();
        if (!value) return false;
        (from ? detail.from : detail.to) = *value;
    }
    return true;
}

bool MeasureReader::cross(CrossDetail& detail) {
    if (at_end() || !operand(detail.first)) {
        errors += "error: illegal formatted\n";
        return false;
    }
    // Every word that is not val, occur or a value keyword is taken as the second operand, a later
    // one replacing an earlier one. Once "val" is given the comparison is with the number, and
    // operands_visit and cross_report pass over a second operand.
    while (!at_end() && !is_value_keyword(word())) {
        const std::string keyword = word();
        if (keyword == "val" || keyword == "occur") {
            advance();
            if (at_end()) {
                errors += "error: short of data. at \"SHORTCHECK2\"\n";
                return false;
            }
            const std::optional<double> value = number();
            if (!value) return false;
            if (keyword == "val") {
                detail.val = *value;
                detail.against_value = true;
            } else {
                detail.occur = static_cast<int>(std::lround(std::fmax(-1e9, std::fmin(1e9, *value))));
            }
            continue;
        }
        if (!operand(detail.second)) {
            errors += "error: illegal formatted\n";
            return false;
        }
    }
    return true;
}

bool MeasureReader::index(IndexDetail& detail) {
    while (!at_end() && !is_value_keyword(word())) {
        if (word() == "val") {
            advance();
            if (at_end()) {
                errors += "error: short of data. at \"SHORTCHECK2\"\n";
                return false;
            }
            const std::optional<double> value = number();
            if (!value) return false;
            // The limit keeps the conversion within int. The fraction is cut off here, not rounded
            // as for crossing counts: 2.9 gives index 2.
            detail.index = static_cast<int>(std::fmax(-1e9, std::fmin(1e9, *value)));
            continue;
        }
        // Numbers are tested before operands, so a bare number is the index, not a vector name. A
        // node number still works because operand() takes the word after "v" itself: the words
        // "v", "5", "3" give node 5 and index 3. An index of -1 means not set yet, so further bare
        // numbers are skipped once one has been taken.
        if (word()[0] != '\'' && number_of(word())) {
            if (detail.index == -1)
                detail.index = static_cast<int>(std::fmax(-1e9, std::fmin(1e9, *number_of(word()))));
            advance();
            continue;
        }
        if (!operand(detail.operand)) {
            errors += "error: illegal formatted\n";
            return false;
        }
    }
    return true;
}

template <class Visit> void operands_visit(MeasureRecord& m, Visit visit) {
    // Hands each operand of the record to `visit`, including those of type none, which the
    // visitors must skip themselves. The second operand of a cross card is left out when the card
    // compares with a value, so binding does not fail over a vector that is not used.
    if (auto* d = std::get_if<DelayDetail>(&m.detail)) {
        visit(d->trig.operand);
        visit(d->targ.operand);
    } else if (auto* s = std::get_if<StatDetail>(&m.detail)) {
        visit(s->operand);
    } else if (auto* c = std::get_if<CrossDetail>(&m.detail)) {
        visit(c->first);
        if (!c->against_value) visit(c->second);
    } else if (auto* i = std::get_if<IndexDetail>(&m.detail)) {
        visit(i->operand);
    }
}

LetRecord* let_find(CircuitRecord* circuit, const std::string& name) {
    // The first entry with the name wins if several share it.
    for (LetRecord* let = circuit->let_head; let; let = let->next)
        if (let->name == name) return let;
    return nullptr;
}

bool job_matches(int analysis, const char* job) {
    // Only the start of the plot's job name is compared, so "Transient Analysis" matches "Tran".
    // `job` must not be null, since strncmp reads it.
    switch (analysis) {
    case measure_dc:
        return std::strncmp(job, "DC", 2) == 0;
    case measure_ac:
        return std::strncmp(job, "AC", 2) == 0;
    case measure_tran:
        return std::strncmp(job, "Tran", 4) == 0;
    default:
        return false;
    }
}

std::FILE* report_stream() {
    // Standard error serves both when no service is installed and when the service gives no
    // stream.
    std::FILE* stream =
        deck_vector_services.report_stream ? deck_vector_services.report_stream() : nullptr;
    return stream ? stream : stderr;
}

// Reading the bound vectors: a real scale may be kept in a complex vector (AC plots), its
// imaginary parts zero.
VectorPoints points_of(const VectorRecord* v) {
    // The points are asked for anew at each access, so nothing here holds on to a vector's data
    // between calls.
    return deck_vector_services.vector_points ? deck_vector_services.vector_points(v)
                                              : VectorPoints{};
}

size_t length_of(const VectorRecord* v) {
    return points_of(v).count;
}

ComplexValue value_at(const VectorRecord* v, size_t k) {
    // `k` must be below length_of(v); callers limit their loops by Trace::points() or by an index
    // window derived from it.
    const VectorPoints points = points_of(v);
    return points.is_real ? ComplexValue{points.real[k], 0.0} : points.complex[k];
}

double real_at(const VectorRecord* v, size_t k) {
    // Drops the imaginary part. Crossings, meetings and index searches on a complex vector
    // therefore work on its real part alone.
    return value_at(v, k).real;
}

const char* edge_name(int edge) {
    switch (edge) {
    case edge_rise:
        return "RISE";
    case edge_fall:
        return "FALL";
    case edge_cross:
        return "CROSS";
    default:
        return "UNDEF";
    }
}

// The scale and the measured vector over the same points.
struct Trace {
    // Both pointers must be set; the report functions test the scale and the operand's vector
    // before they build one. The vectors may differ in length, and points() gives the shorter so
    // that both can be indexed.
    const VectorRecord* scale;
    const VectorRecord* y;
    size_t points() const { return std::min(length_of(scale), length_of(y)); }
    double s(size_t k) const { return real_at(scale, k); }
    double at(size_t k) const { return real_at(y, k); }
};

// The crossing of `level` by an edge of the point's kind inside the window [i0, i1): a rise
// passes from at or below the level to above it between two neighbouring points, a fall the
// other way, a cross either. The count-th crossing is the result when it lies at least `td`
// after the crossing before it (the first counts from time 0); otherwise it is not counted.
// With "last" the last one counts; without an edge word the first crossing either way.
std::optional<double> crossing_find(const Trace& trace, size_t i0, size_t i1, double level,
                                    const MeasurePoint& point) {
    // Without an edge word the count is ignored and the first crossing in either direction is
    // wanted.
    const int edge = point.edge_kind == edge_none ? edge_cross : point.edge_kind;
    const int wanted = point.edge_kind == edge_none ? 1 : point.count;
    std::optional<double> found;
    int counted = 0;
    double reference = 0.0;
    // Starts at the second point of the window, so the pair i-1 and i lies inside it. A window of
    // fewer than two points gives no crossing.
    for (size_t i = i0 + 1; i < i1; i++) {
        const double before = trace.at(i - 1), now = trace.at(i);
        // Equality is allowed on the earlier point only, so a point exactly on the level is not
        // counted twice. Values 0, 1, 2 at level 1 give no rise from 0 to 1 and one rise from 1 to
        // 2.
        const bool rise = before <= level && now > level;
        const bool fall = before >= level && now < level;
        const bool crossed = edge == edge_rise ? rise : edge == edge_fall ? fall : rise || fall;
        if (!crossed) continue;
        const double s0 = trace.s(i - 1), s1 = trace.s(i);
        // Linear interpolation between the two points: values 0 and 4 at times 1 and 2 pass level
        // 1 at 1 + 1 * 1 / 4 = 1.25. If the values differ by no more than 1e-8 the later time is
        // taken, which avoids dividing by a tiny difference.
        const double time = std::fabs(now - before) <= 1e-8
                                ? s1
                                : s0 + (level - before) * (s1 - s0) / (now - before);
        const bool spaced = time - reference >= point.td;
        // Moves to each crossing of the right kind, even one that is too close, so the distance is
        // measured between neighbouring crossings and not from the last accepted one.
        reference = time;
        if (point.last == 2) {
            if (spaced) found = time;
            continue;
        }
        // The spacing decides only when the wanted number is reached; earlier crossings count
        // whatever their distance. With count 2, td 2 and crossings at 1, 2 and 5, the one at 2 is
        // too close and is taken back, so the result is 5. A count below 1 is never reached.
        if (++counted != wanted) continue;
        if (spaced) return time;
        counted--;
    }
    return found;
}

void point_failure(std::FILE* out, const char* text, double level, const MeasurePoint& point) {
    // `text` is a printf pattern and must take one double and then one string, in that order. The
    // second line adds the edge and count, such as "RISE =  2.", or "UNDEF" when the card named no
    // edge.
    std::fprintf(out, text, level, point.operand.text.c_str());
    std::fprintf(out, "%s = %2d.\n", edge_name(point.edge_kind), point.count);
}

bool vector_missing(std::FILE* out, const MeasureOperand& operand) {
    // True means the message is already printed and the caller must return before it reads the
    // vector.
    if (operand.vector) return false;
    std::fprintf(out, "error: failed to find a vector \"%s\"\n", operand.text.c_str());
    return true;
}

// Finds the trigger time and the target time and prints their difference. Both are searched in the
// one window given by the trigger's from and to. The target search begins at the window's start,
// not at the trigger time, so the printed delay can be negative.
void delay_report(std::FILE* out, const MeasureRecord& m, const DelayDetail& d) {
    const MeasurePoint& trig = d.trig;
    const MeasurePoint& targ = d.targ;
    const size_t n = length_of(m.scale);
    if (n == 0) {
        std::fputs("error: failed to find the point for TRIG outvar1 \"\" specified time domain\n",
                   out);
        return;
    }
    // The window is [i0, i1) in scale indexes and the scans assume a rising scale. For scale 0, 1,
    // 2, 3, 4 with from 1 and to 3, i0 is 1 and i1 is 3, so the points 1 and 2 remain. A `to` at
    // or beyond the last scale value keeps all points up to the end.
    size_t i0 = 0;
    if (trig.from > real_at(m.scale, 0))
        while (i0 < n && real_at(m.scale, i0) < trig.from)
            i0++;
    size_t i1 = n;
    if (trig.to < real_at(m.scale, n - 1)) {
        i1 = 0;
        while (i1 < n && real_at(m.scale, i1) < trig.to)
            i1++;
    }
    if (i1 < i0) {
        std::fprintf(out, "error: failed to find the point for TRIG outvar1 \"%s\"",
                     trig.operand.text.c_str());
        std::fputs(" specified time domain ", out);
        // The limits -1e9 and 1e9 stand for bounds not given and are shown as 0 and as the last
        // scale value.
        std::fprintf(out, " %7.6e ", trig.from == -1e9 ? 0.0 : trig.from);
        std::fprintf(out, " %7.6e\n", trig.to == 1e9 ? real_at(m.scale, n - 1) : trig.to);
        return;
    }

    double trigger_time = 0.0;
    if (trig.mode == 2 && trig.operand.type == operand_none) {
        trigger_time = trig.at;
    } else {
        // Stays empty when the trigger has no vector, so a missing vector and a missing crossing
        // end in the same message.
        std::optional<double> time;
        if (trig.operand.vector) {
            // With both val0 and val1 the trigger level is their middle: 0 and 5 give 2.5.
            // Otherwise val is used.
            const double level = trig.val0_given && trig.val1_given
                                     ? (trig.val0 + trig.val1) / 2.0
                                     : trig.val;
            const Trace trace{m.scale, trig.operand.vector};
            time = crossing_find(trace, i0, std::min(i1, trace.points()), level, trig);
        }
        if (!time) {
            point_failure(out, "error: failed to find the point (VAL = %7.6e for TRIG outvar1 \"%s\")",
                          trig.val, trig);
            return;
        }
        trigger_time = *time;
    }

    if (vector_missing(out, targ.operand)) return;
    const Trace trace{m.scale, targ.operand.vector};
    // The target vector may be shorter than the scale or than the trigger's vector, so the window
    // is limited again for it.
    const size_t end = std::min(i1, trace.points());
    double target_time = 0.0;
    if (targ.val0_given && targ.val1_given) {
        // The two levels lie inside val0 and val1 by coef times their distance: for 0 and 5, a
        // coef of 0.1 gives 0.5 and 4.5. The target time is the mean of the two crossing times, so
        // crossings at 1.1 and 1.9 give 1.5. Both must be found.
        const double step = (targ.val1 - targ.val0) * targ.coef;
        const double levels[2] = {targ.val0 + step, targ.val1 - step};
        double times[2] = {0.0, 0.0};
        for (int k = 0; k < 2; k++) {
            const std::optional<double> time = crossing_find(trace, i0, end, levels[k], targ);
            if (!time) {
                point_failure(out, "error: failed to find the point (VAL = %7.6e for TARG outvar2 \"%s\")",
                              levels[k], targ);
                return;
            }
            times[k] = *time;
        }
        target_time = (times[0] + times[1]) / 2.0;
    } else {
        const std::optional<double> time = crossing_find(trace, i0, end, targ.val, targ);
        if (!time) {
            point_failure(out, "error: failed to find the point (VAL = %7.6e for \"%s\")", targ.val,
                          targ);
            return;
        }
        target_time = *time;
    }
    std::fprintf(out, "DELAY %7.6e\n", target_time - trigger_time);
}

void statistic_report(std::FILE* out, const MeasureRecord& m, const StatDetail& d) {
    if (vector_missing(out, d.operand)) return;
    const Trace trace{m.scale, d.operand.vector};
    // Collects the indexes whose scale value lies in [from, to], both ends included. Every point
    // is tested, so the scale need not be sorted. The return on an empty window guards the
    // divisions by n and the window.front() below.
    std::vector<size_t> window;
    for (size_t k = 0; k < trace.points(); k++)
        if (trace.s(k) >= d.from && trace.s(k) <= d.to) window.push_back(k);
    if (window.empty()) {
        std::fprintf(out, "error: no data point between %7.6e and %7.6e for \"%s\"\n", d.from,
                     d.to, d.operand.text.c_str());
        return;
    }
    const double n = static_cast<double>(window.size());
    const bool complex = !points_of(d.operand.vector).is_real;
    // Each point has the same weight, whatever the step to its neighbour on the scale. With uneven
    // time steps the mean is one over points, not over time.
    ComplexValue sum{0.0, 0.0};
    for (size_t k : window) {
        const ComplexValue v = value_at(d.operand.vector, k);
        sum.real += v.real;
        sum.imag += v.imag;
    }
    const ComplexValue mean{sum.real / n, sum.imag / n};
    // A single point has no spread.
    const double spread_divisor = window.size() > 1 ? n - 1.0 : 1.0;

    switch (d.kind) {
    case statistic_avg:
        if (complex)
            std::fprintf(out, "AVERAGE real = %7.6e imag = %7.6e\n", mean.real, mean.imag);
        else
            std::fprintf(out, "AVERAGE %7.6e\n", mean.real);
        return;
    case statistic_rms: {
        double squares = 0.0, products = 0.0, spread_real = 0.0, spread_imag = 0.0;
        for (size_t k : window) {
            const ComplexValue v = value_at(d.operand.vector, k);
            // For a complex vector the sums collect the real part a*a - b*b and the imaginary part
            // 2ab of each square: 3 + 1i adds 8 and 6. The two roots are taken separately, which
            // is why a negative sum of either is refused first.
            squares += complex ? v.real * v.real - v.imag * v.imag : v.real * v.real;
            products += 2.0 * v.real * v.imag;
            spread_real += (v.real - mean.real) * (v.real - mean.real);
            spread_imag += (v.imag - mean.imag) * (v.imag - mean.imag);
        }
        if (!complex) {
            if (squares < 0.0) {
                std::fprintf(out, "value^2 is illigal %7.6e \n", squares);
                return;
            }
            // The RMS divides by n but the deviation by n - 1. Points 1, 2 and 3 have a square sum
            // of 14, so the RMS is the root of 14 / 3, about 2.160, and a spread sum of 2, so the
            // deviation is 1.
            std::fprintf(out, "RMS %7.6e ", std::sqrt(squares / n));
            std::fprintf(out, "STANDARD DEVIATION  %7.6e\n", std::sqrt(spread_real / spread_divisor));
            return;
        }
        if (squares < 0.0 || products < 0.0) {
            std::fprintf(out, "value^2 is illigal(real = %7.6e imag = %7.6e)\n", squares, products);
            return;
        }
        std::fprintf(out, "AVERAGE real = %7.6e imag = %7.6e ", std::sqrt(squares / n),
                     std::sqrt(products / n));
        std::fprintf(out, "STANDARD DEVIATION  real = %7.6e imag = %7.6e\n",
                     std::sqrt(spread_real / spread_divisor),
                     std::sqrt(spread_imag / spread_divisor));
        return;
    }
    default:
        break;
    }

    // The extremes inside the window, the first point of the window to start with.
    struct Extreme {
        // The index is kept instead of the scale value, which is looked up when the line is
        // printed.
        double value;
        size_t at;
    };
    const ComplexValue first = value_at(d.operand.vector, window.front());
    Extreme low_real{first.real, window.front()}, high_real = low_real;
    Extreme low_imag{first.imag, window.front()}, high_imag = low_imag;
    // The comparisons are strict, so among equal values the earliest point is reported. Real and
    // imaginary parts are followed separately and may have their extremes at different points.
    for (size_t k : window) {
        const ComplexValue v = value_at(d.operand.vector, k);
        if (v.real < low_real.value) low_real = {v.real, k};
        if (v.real > high_real.value) high_real = {v.real, k};
        if (v.imag < low_imag.value) low_imag = {v.imag, k};
        if (v.imag > high_imag.value) high_imag = {v.imag, k};
    }
    if (d.kind == statistic_pp) {
        if (complex)
            std::fprintf(out, "PP real = %7.6e imag = %7.6e\n", high_real.value - low_real.value,
                         high_imag.value - low_imag.value);
        else
            std::fprintf(out, "PP %7.6e\n", high_real.value - low_real.value);
        return;
    }
    // Only min and max get here: avg, rms and pp have returned, and function_of_word gives no
    // other kind.
    const bool minimum = d.kind == statistic_min;
    const Extreme& real_part = minimum ? low_real : high_real;
    const Extreme& imag_part = minimum ? low_imag : high_imag;
    const char* word = minimum ? "MIN" : "MAX";
    if (complex)
        std::fprintf(out, "%s real = %7.6e (at %7.6e) imag = %7.6e(at %7.6e)\n", word,
                     real_part.value, trace.s(real_part.at), imag_part.value, trace.s(imag_part.at));
    else
        std::fprintf(out, "%s %7.6e (at %7.6e)\n", word, real_part.value, trace.s(real_part.at));
}

// The scale value of the occur-th point where the two meet: where their difference is zero or
// changes sign between neighbouring points (interpolated there).
std::optional<double> meeting_find(const Trace& trace, const CrossDetail& d) {
    // Limited by the shortest of the vectors read. The second vector must be set unless the
    // comparison is with a value, as cross_report checks beforehand.
    const size_t n = d.against_value ? trace.points()
                                     : std::min(trace.points(), length_of(d.second.vector));
    auto difference = [&](size_t k) {
        return trace.at(k) - (d.against_value ? d.val : real_at(d.second.vector, k));
    };
    int met = 0;
    for (size_t k = 0; k < n; k++) {
        const double now = difference(k);
        std::optional<double> at;
        if (now == 0.0) {
            // A run of zero differences is one meeting, placed at its first point: differences 1,
            // 0, 0, -1 meet once, at index 1. Touching without changing sides, as in 1, 0, 1,
            // counts as well.
            if (k == 0 || difference(k - 1) != 0.0) at = trace.s(k);
        } else if (k > 0) {
            const double before = difference(k - 1);
            // The test for a zero `before` keeps a meeting already counted at that point from
            // being counted again on leaving it. A change from -1 at scale 2 to 3 at scale 4 meets
            // at 2 + 1 * 2 / 4 = 2.5.
            if (before != 0.0 && (before < 0.0) != (now < 0.0)) {
                const double s0 = trace.s(k - 1), s1 = trace.s(k);
                at = s0 + (0.0 - before) * (s1 - s0) / (now - before);
            }
        }
        // `met` grows only when this step has a meeting, because the && stops early. An occur
        // below 1 therefore matches nothing.
        if (at && ++met == d.occur) return at;
    }
    return std::nullopt;
}

void cross_report(std::FILE* out, const MeasureRecord& m, const CrossDetail& d) {
    if (vector_missing(out, d.first)) return;
    // A comparison with a value has no second vector to miss, so that check is left out for it.
    if (!d.against_value && vector_missing(out, d.second)) return;
    const std::optional<double> at = meeting_find(Trace{m.scale, d.first.vector}, d);
    if (!at) {
        std::fprintf(out, "error: cross points of \"%s\" and ", d.first.text.c_str());
        if (d.against_value)
            std::fprintf(out, "VAL(%7.6e) ", d.val);
        else
            std::fprintf(out, "\"%s\" ", d.second.text.c_str());
        std::fputs("did not exist.\n", out);
        return;
    }
    std::fprintf(out, "CROSS = %7.6e ", *at);
    std::fprintf(out, "[\"%s\" and ", d.first.text.c_str());
    if (d.against_value)
        std::fprintf(out, "VAL(%7.6e]\n", d.val);
    else
        std::fprintf(out, "\"%s\"]\n", d.second.text.c_str());
}

void index_report(std::FILE* out, const MeasureRecord& m, const IndexDetail& d) {
    if (vector_missing(out, d.operand)) return;
    const Trace trace{m.scale, d.operand.vector};
    const int n = static_cast<int>(trace.points());
    // Indexes count from 0. The test is made on the signed value before the conversion to size_t,
    // where a negative index would turn into a huge one.
    if (d.index < 0 || d.index >= n) {
        std::fprintf(out, "INDEX_SEARCH %3dth data is out of range.", d.index);
        std::fprintf(out, " the range of data is 0-%d.\n", n - 1);
        return;
    }
    const size_t k = static_cast<size_t>(d.index);
    std::fprintf(out, "INDEX_SEARCH %7.6e (at %7.6e)\n", trace.at(k), trace.s(k));
}

void measurement_report(std::FILE* out, const MeasureRecord& m) {
    // The scale is null when the plot's first output is not its scale. measure_bind lets that
    // pass, so it is reported here, before any Trace is built.
    if (!m.scale) {
        std::fputs("error: failed to find a vector \"scale\"\n", out);
        return;
    }
    if (auto* d = std::get_if<DelayDetail>(&m.detail))
        delay_report(out, m, *d);
    else if (auto* s = std::get_if<StatDetail>(&m.detail))
        statistic_report(out, m, *s);
    else if (auto* c = std::get_if<CrossDetail>(&m.detail))
        cross_report(out, m, *c);
    else if (auto* i = std::get_if<IndexDetail>(&m.detail))
        index_report(out, m, *i);
}

const char* analysis_job_name(int analysis) {
    // The texts begin with the prefixes that job_matches compares. Anything but dc and ac is taken
    // as transient, so callers must pass one of the three analyses.
    switch (analysis) {
    case measure_dc:
        return "DC transfer characteristic";
    case measure_ac:
        return "AC Analysis";
    default:
        return "Transient Analysis";
    }
}

} // namespace

// Parses one card in fixed order: analysis, result name, function with its own words, then goal,
// minval and weight pairs. Returns 0 when it was read, otherwise a nonzero count of errors. A card
// refused before the last loop ends leaves no trace on the circuit, since the record is still
// owned locally.
int dot_measure(CircuitRecord* circuit, TaskRecord*, CardRecord* card, char* rest, NameTables*) {
    const std::string card_text = trimmed(rest);
    MeasureReader reader(rest);
    // All returns go through here, directly or by the two helpers below. A return that bypassed it
    // would lose the messages collected in the reader, because nothing else copies them to the
    // card.
    auto finish = [&](int result) {
        if (!reader.errors.empty()) text_append_line(card->error_text(), reader.errors);
        if (!reader.warnings.empty()) text_append_line(card->warning_text(), reader.warnings);
        return result;
    };
    auto short_of_data = [&] {
        reader.errors += "error: short of data. at \"SHORTCHECK\"\n";
        return finish(1);
    };
    auto read_failed = [&] {
        // Follows the more precise message, if there is one, and quotes the whole card text. Some
        // failures, such as a delay without a target, add no message of their own, so this is the
        // one the user sees.
        reader.errors += format("error: failed to read in \".MEASURE %s\"\n", card_text.c_str());
        return finish(1);
    };

    auto measurement = std::make_unique<MeasureRecord>();
    if (reader.at_end()) return short_of_data();
    measurement->analysis = analysis_of_word(reader.word());
    if (!measurement->analysis) {
        reader.errors += format("error: unkown keyword \"%s\"", reader.word().c_str());
        reader.errors += " for .measure statement.\n";
        return finish(1);
    }
    reader.advance();
    if (reader.at_end()) return short_of_data();
    measurement->name = reader.word();
    reader.advance();
    if (reader.at_end()) return short_of_data();
    const std::string function_word = reader.word();
    int statistic = 0;
    measurement->function = function_of_word(function_word, &statistic);
    reader.advance();
    switch (measurement->function) {
    case measure_delay: {
        DelayDetail detail;
        // The flag tells whether the function word has already opened the trigger; after "delay"
        // the word "trig" is still to come.
        if (!reader.delay(detail, function_word == "trig")) return read_failed();
        measurement->detail = std::move(detail);
        break;
    }
    case measure_statistic: {
        StatDetail detail;
        detail.kind = statistic;
        if (!reader.statistic(detail)) return read_failed();
        measurement->detail = std::move(detail);
        break;
    }
    case measure_cross: {
        CrossDetail detail;
        if (!reader.cross(detail)) return read_failed();
        measurement->detail = std::move(detail);
        break;
    }
    case measure_index: {
        IndexDetail detail;
        if (!reader.index(detail)) return read_failed();
        measurement->detail = std::move(detail);
        break;
    }
    case 5:
        reader.errors += "error: \"FINDWHEN\" is not supported yet.\n";
        return read_failed();
    case 6:
        reader.errors += "error: \"EQUAEVAL\" is not supported yet.\n";
        return read_failed();
    case 7:
        reader.errors += "error: \"ERROFUNC\" is not supported yet.\n";
        return read_failed();
    default:
        reader.errors += format("error: unkown keyword \"%s\"\n", function_word.c_str());
        return finish(1);
    }

    // A goal, minval or weight that is no number does not stop the reading, so several bad values
    // are reported at once. The record is still kept, with that field unchanged, and the number of
    // bad values is returned: "goal x weight y" returns 2.
    int value_errors = 0;
    while (!reader.at_end()) {
        const std::string keyword = reader.word();
        if (!is_value_keyword(keyword)) {
            reader.errors += format("error: unkown keyword \"%s\" ", keyword.c_str());
            return read_failed();
        }
        reader.advance();
        if (reader.at_end()) return short_of_data();
        const std::optional<double> value = reader.number();
        if (!value) {
            value_errors++;
            continue;
        }
        (keyword == "goal" ? measurement->goal
         : keyword == "minval" ? measurement->minval
                               : measurement->weight) = *value;
    }

    // Ownership passes to the circuit, and the list links are plain pointers into what it holds.
    // Appending at the tail keeps the cards in deck order, which is the order of the report within
    // each analysis.
    MeasureRecord* kept = circuit_keep(circuit, std::move(measurement));
    if (circuit->measure_tail)
        circuit->measure_tail->next = kept;
    else
        circuit->measure_head = kept;
    circuit->measure_tail = kept;
    return finish(value_errors);
}

// Runs before measure_bind, which leaves operands linked to a let entry for measure_evaluate. Goes
// through all operands even after an error and returns the number of failures.
int measure_prepare(CircuitRecord* circuit) {
    int failures = 0;
    for (MeasureRecord* m = circuit->measure_head; m; m = m->next)
        operands_visit(*m, [&](MeasureOperand& operand) {
            if (operand.type == operand_none) return;
            // A bare name must be that of a let entry. It is not put on the save list; its value
            // comes from the entry's expression in measure_evaluate.
            if (operand.type == operand_vector) {
                operand.let_link = let_find(circuit, operand.text);
                if (!operand.let_link) failures++;
                return;
            }
            // The remaining kinds, expressions included, are split into words that go to the save
            // list, so that the analysis keeps the vectors they need. Without a save service the
            // words are dropped and that is not counted as a failure.
            std::optional<std::vector<std::string>> words = output_name_words(operand.text.c_str());
            if (!words) {
                std::fputs("error: failed to create wordlist", stderr);
                std::fprintf(stderr, " for \"%s\".\n", operand.text.c_str());
                failures++;
                return;
            }
            if (deck_vector_services.save_list_add &&
                deck_vector_services.save_list_add(nullptr, *words))
                failures++;
        });
    return failures;
}

// Attaches the vectors of one plot to the measurements of its analysis; the others are left as
// they are. A null circuit counts as nothing to do. Returns 1 at the first operand not found, and
// measurements bound before it stay bound.
int measure_bind(const PlotVectors& plot, CircuitRecord* circuit) {
    if (!circuit) return 0;
    const char* job = plot.job;
    for (MeasureRecord* m = circuit->measure_head; m; m = m->next) {
        if (!job_matches(m->analysis, job)) continue;
        m->scale =
            plot.scale_first && !plot.outputs.empty() ? plot.outputs.front().second : nullptr;
        bool missing = false;
        operands_visit(*m, [&](MeasureOperand& operand) {
            // The visitor cannot stop operands_visit, so `missing` makes it pass over the
            // remaining operands and one message is printed per failed card. Linked operands are
            // skipped because measure_evaluate supplies their vectors.
            if (missing || operand.type == operand_none || operand.linked()) return;
            if (operand.type == operand_expression) {
                // Only the name is chosen here; measure_evaluate makes the vector under it. The
                // counter gives each expression its own name, so the result of one does not
                // replace that of another.
                operand.generated_name = "meas_alge" + std::to_string(generated_counter++);
                return;
            }
            // Cleared first, so that a vector of an earlier plot is not used when this plot lacks
            // the name. The loop runs to the end, so the last of several outputs with the same
            // name is taken.
            operand.vector = nullptr;
            for (const auto& [output, vector] : plot.outputs)
                if (output == operand.text) operand.vector = vector;
            if (operand.vector) return;
            std::fprintf(stderr, "error: failed to find a vector \"%s\"\n", operand.text.c_str());
            missing = true;
        });
        if (missing) return 1;
        // Set only when all operands were dealt with; measure_evaluate and measure_report pass
        // over records without it. measure_current ends up at the last record bound.
        m->bound = true;
        circuit->measure_current = m;
    }
    return 0;
}

// Must run after measure_bind, which sets `bound` and the generated names, and before
// measure_report, which reads the vectors made here.
int measure_evaluate(CircuitRecord* circuit) {
    for (MeasureRecord* m = circuit->measure_head; m; m = m->next) {
        if (!m->bound) continue;
        operands_visit(*m, [&](MeasureOperand& operand) {
            if (!operand.linked()) return;
            // A let operand is computed under the let entry's own name and expression, an
            // expression operand under its generated name and its own text.
            const std::string& name = operand.let_link ? operand.let_link->name : operand.generated_name;
            const std::string& text = operand.let_link ? operand.let_link->expression : operand.text;
            // Without the service the vector becomes null, which the report functions turn into an
            // error line instead of reading it. The return value stays 0 in that case too.
            operand.vector = deck_vector_services.let_assign
                                 ? deck_vector_services.let_assign(name, text)
                                 : nullptr;
        });
    }
    return 0;
}

int measure_report(CircuitRecord* circuit) {
    std::FILE* out = report_stream();
    // One pass over the list for each analysis groups the lines in the order dc, ac, tran,
    // whatever the order of the cards. The heading is printed before the first result of a group,
    // so an analysis without bound measurements prints nothing.
    for (int analysis : {measure_dc, measure_ac, measure_tran}) {
        bool named = false;
        for (MeasureRecord* m = circuit->measure_head; m; m = m->next) {
            if (!m->bound || m->analysis != analysis) continue;
            if (!named) std::fprintf(out, "Printname: %s\n", analysis_job_name(analysis));
            named = true;
            std::fprintf(out, "%s ", m->name.c_str());
            measurement_report(out, *m);
            // Makes each binding good for one report: the record is not printed again until
            // measure_bind has attached it to another plot.
            m->bound = false;
        }
    }
    std::fflush(out);
    return 0;
}

void measurements_install() {
    // Until this has run, the handler and hooks do not lead to this code. measure_bind is not
    // among them and has to be called by name, between the prepare and evaluate steps.
    dot_extension_handlers.measure = dot_measure;
    deck_extension_hooks.measure_prepare = measure_prepare;
    deck_extension_hooks.measure_evaluate = measure_evaluate;
    deck_extension_hooks.measure_report = measure_report;
}
