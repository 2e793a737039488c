/*
 * Tests the values given to device, model and analysis parameters against the domain held in each
 * parameter's table row, and words the refusal when one does not fit. The three entry checks find
 * the row by id, then pass the value to the shared refusal routine, which returns an empty text
 * for an accepted value and the whole message otherwise. A refusal is left in error_text with
 * error_routine cleared, and the check returns err_param_value. An id with no settable row is
 * accepted without a test.
 */
#include "simulator/core/param_domain.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "simulator/core/errors.h"
#include "simulator/core/sim_interface.h"

namespace {

// Six digits where they say the number, fifteen where six would change it (2147483647).
std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    // 1/3 prints as 0.333333, which reads back as another number, so it is printed again as
    // 0.333333333333333; 0.1 reads back equal and stays short. The finite test keeps NaN, which
    // never equals itself, out of the second print.
    if (std::isfinite(value) && std::strtod(text, nullptr) != value)
        std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}


// What the range asks of a number it does not hold ("positive", "below 0.5").
std::string rule_text(const ParamRange& range, double value) {
    // The value must be finite and outside the range, as number_fault ensures: if it does not
    // break the lower bound, it breaks the upper one.
    const bool under = range.lower_open ? !(value > range.lower) : !(value >= range.lower);
    if (under && range.lower == 0.0) return range.lower_open ? "positive" : "zero or positive";
    if (!under && range.upper == 0.0) return range.upper_open ? "negative" : "zero or negative";
    // Both bounds are named only when both are closed and finite and the lower is not zero: 7
    // against 1 to 5 gives "between 1 and 5", while 2 against 0 to 1 gives "at most 1".
    if (range.lower != 0.0 && std::isfinite(range.lower) && std::isfinite(range.upper) &&
        !range.lower_open && !range.upper_open)
        return "between " + number_text(range.lower) + " and " + number_text(range.upper);
    if (under) return (range.lower_open ? "above " : "at least ") + number_text(range.lower);
    return (range.upper_open ? "below " : "at most ") + number_text(range.upper);
}

bool within(const ParamRange& range, double value) {
    if (!std::isfinite(value)) return false;
    const bool above_lower = range.lower_open ? value > range.lower : value >= range.lower;
    const bool below_upper = range.upper_open ? value < range.upper : value <= range.upper;
    return above_lower && below_upper;
}

// Zero passes here because the range alone decides whether it is allowed, and a `least` of 0 turns
// the test off.
bool too_small(const ParamRange& range, double value) {
    return value != 0.0 && std::fabs(value) < range.least;
}

// Elements past the end of the per-element table take its last range, so with three ranges index 5
// is judged by the third.
const ParamRange& element_range(const ParamDomain& domain, int index) {
    if (!domain.element_ranges || domain.element_range_count <= 0) return domain.range;
    // A selector out of the vector's range is the setter's to refuse.
    return domain.element_ranges[std::clamp(index, 0, domain.element_range_count - 1)];
}

// "must be positive", "is not a number": what is wrong with one number, or "".
std::string number_fault(const ParamRange& range, double value) {
    // The order matters: rule_text relies on NaN and infinities being gone, and too_small sees
    // only numbers inside the range.
    if (std::isnan(value)) return "is not a number";
    if (!std::isfinite(value)) return "must be finite";
    if (!within(range, value)) return "must be " + rule_text(range, value);
    // With a closed lower bound of 0 and a `least` of 1e-12, the value 1e-15 gives "must be 0 or
    // at least 1e-12".
    if (too_small(range, value))
        return "must be " + std::string(range.lower == 0.0 && !range.lower_open ? "0 or " : "") +
               "at least " + number_text(range.least);
    return {};
}

// A max_count of 0 means no upper limit.
std::string count_rule(const ParamDomain& domain) {
    auto elements = [](int n) { return std::to_string(n) + (n == 1 ? " element" : " elements"); };
    if (domain.max_count == 0) return "at least " + elements(domain.min_count);
    if (domain.min_count == domain.max_count) return elements(domain.min_count);
    return std::to_string(domain.min_count) + " to " + elements(domain.max_count);
}

bool is_formula_text(const ParamValue& value) {
    return (value.type & param_kind_mask) == param_string;
}

} // namespace

std::string param_keyword_text(const DeviceTable& device, const char* keyword) {
    std::string text = keyword ? keyword : "";
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    if (device.flags & device_capital_keywords)
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A settable row that is not an alias wins wherever it stands in the table, so messages carry its
// keyword; the first settable alias serves only when there is no such row.
const ParamEntry* param_row(const ParamEntry* table, const int* count, int id) {
    if (!table || !count) return nullptr;
    const ParamEntry* alias = nullptr;
    for (int i = 0; i < *count; i++) {
        if (table[i].id != id || !(table[i].type & param_set)) continue;
        if (!(table[i].type & param_alias)) return &table[i];
        if (!alias) alias = &table[i];
    }
    return alias;
}

std::string param_value_refusal(const DeviceTable& device, const ParamEntry& row, Uid name,
                                const ParamValue& value, const ParamValue* selector) {
    return param_value_refusal(
        row, std::string(name ? name : "") + ": " + param_keyword_text(device, row.keyword), value,
        selector);
}

std::string param_value_refusal(const ParamEntry& row, const std::string& owner,
                                const ParamValue& value, const ParamValue* selector) {
    const ParamDomain& domain = row.domain;
    const int row_kind = row.type & param_kind_mask;
    // Rows with no stated domain, and rows that are neither real nor integer, accept everything.
    if (!domain.stated || (row_kind != param_real && row_kind != param_integer)) return {};
    if (!domain.deck) return owner + " is no parameter a deck sets";

    // A selector makes the value a single element of the vector, so the count rule is skipped and
    // the scalar member is read.
    const bool whole_vector = (value.type & param_vector) && !selector;
    const int count = whole_vector ? value.vector.count : 1;
    const bool formula = is_formula_text(value);
    // Reads by the value's own kind, not the row's, so an integer given to a real parameter is
    // tested as a double. It must not be called for a formula, which holds text.
    auto element = [&](int i) -> double {
        if ((value.type & param_kind_mask) == param_integer)
            return whole_vector ? value.vector.integers[i] : value.integer;
        return whole_vector ? value.vector.reals[i] : value.real;
    };
    // A vector with a formula in its second place shows as "(1,{...},3)"; in a vector of texts an
    // empty place shows as "_".
    auto shown = [&]() {
        if (formula && !whole_vector) return std::string("{") + (value.string ? value.string : "") + "}";
        if (!whole_vector) return number_text(element(0));
        std::string text = "(";
        for (int i = 0; i < count; i++) {
            if (i) text += ",";
            if (formula)
                text += value.vector.strings[i] && *value.vector.strings[i]
                            ? std::string("{") + value.vector.strings[i] + "}"
                            : std::string("_");
            else if ((value.type & param_formula_places) && std::isnan(element(i)))
                text += "{...}";
            else
                text += number_text(element(i));
        }
        return text + ")";
    };

    if (formula && !domain.formula) {
        // The deck reader's vectors mix numbers in: their places are empty texts.
        if (!whole_vector) return owner + " = " + shown() + " must be a number";
        for (int i = 0; i < count; i++)
            if (value.vector.strings[i] && *value.vector.strings[i])
                return owner + ": element " + std::to_string(i + 1) + " = {" +
                       value.vector.strings[i] + "} must be a number";
    }
    // A lone number for a whole vector counts as one element.
    if ((row.type & param_vector) && !selector &&
        (count < domain.min_count || (domain.max_count > 0 && count > domain.max_count)))
        return owner + " = " + shown() + " must have " + count_rule(domain);
    // A formula has no number to test yet, so only its permission and its element count are
    // checked.
    if (formula) return {};

    // The selector's index picks the element's range; without one, element i of a vector uses
    // range i.
    const int first = selector && (selector->type & param_kind_mask) == param_integer
                          ? selector->integer
                          : 0;
    for (int i = 0; i < count; i++) {
        const double number = element(i);
        // NaN stands for a formula only under the param_formula_places mark; without it NaN is
        // refused as not a number.
        if (whole_vector && (value.type & param_formula_places) && std::isnan(number)) continue;
        const std::string fault = number_fault(element_range(domain, first + i), number);
        if (fault.empty()) continue;
        if (whole_vector)
            return owner + " = " + shown() + ": element " + std::to_string(i + 1) + " " + fault;
        return owner + " = " + number_text(number) + " " + fault;
    }
    return {};
}

int param_value_check(const DeviceTable& device, bool model, int id, Uid name, ParamValue* value,
                      const ParamValue* selector) {
    if (!value) return err_none;
    const ParamEntry* row = model ? param_row(device.model_params, device.model_param_count, id)
                                  : param_row(device.instance_params, device.instance_param_count, id);
    if (row) {
        std::string refusal = param_value_refusal(device, *row, name, *value, selector);
        if (!refusal.empty()) {
            error_text = std::move(refusal);
            error_routine = nullptr;
            return err_param_value;
        }
    }
    // This must follow the refusal test, which needs the mark and the NaNs to recognise formula
    // places. An accepted value leaves with the mark cleared and 0.0 in those places; a refused
    // one is left unchanged.
    if (value->type & param_formula_places) {
        value->type &= ~param_formula_places;
        if ((value->type & param_kind_mask) == param_real)
            for (int i = 0; i < value->vector.count; i++)
                if (std::isnan(value->vector.reals[i])) value->vector.reals[i] = 0.0;
    }
    return err_none;
}

// Checks one element of a model's vector parameter by building an integer selector from `index`,
// so that element's own range applies.
int param_element_check(const DeviceTable& device, int id, int index, Uid name,
                        const ParamValue* value) {
    const ParamEntry* row = param_row(device.model_params, device.model_param_count, id);
    if (!row || !value) return err_none;
    ParamValue selector{};
    selector.type = param_integer;
    selector.integer = index;
    std::string refusal = param_value_refusal(device, *row, name, *value, &selector);
    if (refusal.empty()) return err_none;
    error_text = std::move(refusal);
    error_routine = nullptr;
    return err_param_value;
}

// The message opens with the analysis name, and the keyword keeps the case it has in the table.
int job_value_check(const AnalysisRecord& analysis, int id, ParamValue* value) {
    if (!value) return err_none;
    const ParamEntry* row = param_row(analysis.params, &analysis.param_count, id);
    if (!row) return err_none;
    std::string refusal = param_value_refusal(
        *row, std::string(analysis.name) + ": " + row->keyword, *value, nullptr);
    if (refusal.empty()) return err_none;
    error_text = std::move(refusal);
    error_routine = nullptr;
    return err_param_value;
}
