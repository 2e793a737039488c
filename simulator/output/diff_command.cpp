/*
 * Compares two plots and prints where they differ: com_diff chooses the plots, pairs their
 * vectors, reports those left without a partner, and then compares each pair element by element.
 * The pairing is kept in the vectors' own link2 fields, not in a separate table, so the links must
 * be cleared before pairing and again at the end. Notices about plots and unpaired vectors go to
 * err_stream, while differing elements and lengths go to out_stream. Nothing is written when two
 * plots agree within the tolerances, apart from the notice naming plots that were chosen by
 * default.
 */
#include "simulator/output/diff_command.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "simulator/output/output_services.h"
#include "simulator/output/text_util.h"
#include "simulator/output/vector_functions.h"
#include "simulator/output/vectors.h"

namespace {

// vntol is the absolute allowance for voltage vectors and abstol the one for all other types;
// reltol is multiplied by the larger magnitude of the two elements and added to it.
struct Tolerances {
    double vntol = 1e-6;
    double abstol = 1e-12;
    double reltol = 0.001;
};

// Each setting is looked up on its own, so one that yields no number keeps its default without
// affecting the other two.
Tolerances tolerances_read() {
    Tolerances tolerances;
    tolerances.vntol = out_number("diff_vntol").value_or(tolerances.vntol);
    tolerances.abstol = out_number("diff_abstol").value_or(tolerances.abstol);
    tolerances.reltol = out_number("diff_reltol").value_or(tolerances.reltol);
    return tolerances;
}

// The match is exact, including case; the first plot in list order wins, and null means there is
// none.
PlotRecord* plot_by_type_name(const std::string& name) {
    for (PlotRecord* plot = plot_list.get(); plot; plot = plot->next.get())
        if (plot->type_name == name) return plot;
    return nullptr;
}

// A node number stands for its voltage, so "1" meets "V(1)".
std::string name_for_matching(const std::string& name) {
    // The cast matters because isdigit is undefined for negative char values. Only the first
    // character is tested, so "1a" becomes "v(1a)" as well.
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])))
        return lower_case("v(" + name + ")");
    return lower_case(name);
}

// The plain comparison only saves the normalising, since equal names also normalise equally. Case
// doesn't count.
bool names_match(const std::string& a, const std::string& b) {
    return a == b || name_for_matching(a) == name_for_matching(b);
}

// Masks out the real and complex bits, so that differences in other flags don't keep two vectors
// from pairing.
constexpr short data_kind_bits = vector_real | vector_complex;

// The elements the vector really holds, never more than its data.
int element_count(const VectorRecord* vector) {
    // The array is chosen by the vector's kind. A length of 10 with 7 values held gives 7, and a
    // negative length gives 0.
    const size_t held = vector->is_real() ? vector->real_data.size() : vector->complex_data.size();
    return std::clamp(vector->length, 0, static_cast<int>(held));
}

// A link left over from earlier use would be taken for a partner by vectors_pair, which skips
// vectors whose link2 is set.
void partners_clear(PlotRecord* plot) {
    for (VectorRecord* vector = plot->vectors.get(); vector; vector = vector->next.get())
        vector->link2 = nullptr;
}

// Takes the first unused match in list order and links both sides, so a vector has at most one
// partner. If the first plot holds two vectors matching "v(1)" and the second only one, the later
// of the two stays unpaired.
void vectors_pair(PlotRecord* first, PlotRecord* second) {
    for (VectorRecord* a = first->vectors.get(); a; a = a->next.get()) {
        if (a->link2) continue;
        for (VectorRecord* b = second->vectors.get(); b; b = b->next.get()) {
            if (b->link2) continue;
            if (!names_match(a->name, b->name)) continue;
            // pair_compare picks the data array by the kind of the first vector and reads the same
            // array of the second, so a pair must never mix real and complex.
            if ((a->flags & data_kind_bits) != (b->flags & data_kind_bits)) continue;
            // The absolute tolerance is chosen from one vector's type, which is only right for
            // both if the types are equal.
            if (a->type != b->type) continue;
            a->link2 = b;
            b->link2 = a;
            break;
        }
    }
}

// Looks in one direction only, so com_diff calls it twice with the plots swapped. A vector whose
// name does occur in the other plot is still listed if its kind or type differs there.
void unpaired_report(PlotRecord* plot, PlotRecord* other) {
    for (VectorRecord* vector = plot->vectors.get(); vector; vector = vector->next.get())
        if (!vector->link2)
            std::fprintf(err_stream(), ">>> %s vector %s in %s not in %s, or of wrong type\n",
                         vector->is_real() ? "real" : "complex", vector->name.c_str(),
                         plot->type_name.c_str(), other->type_name.c_str());
}

bool name_wanted(const std::string& name, const WordList& wanted) {
    return std::any_of(wanted.begin(), wanted.end(),
                       [&](const std::string& word) { return names_match(name, word); });
}

// Dissolves the pairs the user did not ask for. It has to run after unpaired_report, or the
// vectors dropped here would be reported as missing from the other plot.
void unwanted_unpair(PlotRecord* plot, const WordList& wanted) {
    for (VectorRecord* vector = plot->vectors.get(); vector; vector = vector->next.get())
        if (vector->link2 && !name_wanted(vector->name, wanted)) {
            // The partner's link goes first, because it can only be reached through this vector's
            // own link.
            vector->link2->link2 = nullptr;
            vector->link2 = nullptr;
        }
}

void length_report(const VectorRecord* shorter, int shorter_length, const PlotRecord* shorter_plot,
                   int longer_length, const PlotRecord* longer_plot) {
    std::fprintf(out_stream(), ">>> %s is %d long in %s and %d long in %s\n",
                 shorter->name.c_str(), shorter_length, shorter_plot->type_name.c_str(),
                 longer_length, longer_plot->type_name.c_str());
}

// Prints every element outside the tolerance and stops at the first index that only one vector
// has. With lengths 5 and 3, elements 0 to 2 are compared, then the length report is printed once
// and the rest is skipped.
void pair_compare(const VectorRecord* a, const PlotRecord* first, const VectorRecord* b,
                  const PlotRecord* second, const Tolerances& tolerances) {
    // The absolute part keeps tiny values near zero from counting as different when their relative
    // difference is large.
    const double absolute = a->type == vtype_voltage ? tolerances.vntol : tolerances.abstol;
    const double relative = tolerances.reltol;
    const int a_length = element_count(a);
    const int b_length = element_count(b);
    const char* first_name = first->type_name.c_str();
    const char* second_name = second->type_name.c_str();
    std::FILE* out = out_stream();
    for (int i = 0; i < std::max(a_length, b_length); i++) {
        if (i >= a_length) {
            length_report(a, a_length, first, b_length, second);
            return;
        }
        if (i >= b_length) {
            length_report(b, b_length, second, a_length, first);
            return;
        }
        if (a->is_real()) {
            const double x = a->real_data[i];
            const double y = b->real_data[i];
            // With the default voltage tolerances, 5.0 and 5.004 agree, as 0.004 is below 0.000001
            // + 0.001 * 5.004 = 0.005005, while 5.0 and 5.01 are printed. A NaN on either side
            // makes the comparison false and is printed too.
            if (std::fabs(x - y) <= absolute + relative * std::max(std::fabs(x), std::fabs(y)))
                continue;
            std::fprintf(out, "%s.%s[%d] = %-15s ", first_name, a->name.c_str(), i,
                         number_text(x).c_str());
            std::fprintf(out, "%s.%s[%d] = %s\n", second_name, b->name.c_str(), i,
                         number_text(y).c_str());
        } else {
            const ComplexValue x = a->complex_data[i];
            const ComplexValue y = b->complex_data[i];
            // The distance in the complex plane is measured, so a phase change counts even at
            // equal magnitude: (1, 0) and (0, 1) are about 1.414 apart.
            const double difference = std::hypot(x.real - y.real, x.imag - y.imag);
            const double larger = std::max(std::hypot(x.real, x.imag), std::hypot(y.real, y.imag));
            if (difference <= absolute + relative * larger) continue;
            std::fprintf(out, "%s.%s[%d] = %-10s, %-10s %s.%s[%d] = %-10s, %s\n", first_name,
                         a->name.c_str(), i, number_text(x.real).c_str(),
                         number_text(x.imag).c_str(), second_name, b->name.c_str(), i,
                         number_text(y.real).c_str(), number_text(y.imag).c_str());
        }
    }
}

} // namespace

void com_diff(const WordList& words) {
    const Tolerances tolerances = tolerances_read();
    std::FILE* err = err_stream();
    PlotRecord* first = nullptr;
    PlotRecord* second = nullptr;
    WordList wanted;
    // With two or more words, the first two must be plot names and the rest select vectors.
    if (words.size() >= 2) {
        first = plot_by_type_name(words[0]);
        if (!first) {
            std::fprintf(err, "Error: no such plot %s\n", words[0].c_str());
            return;
        }
        second = plot_by_type_name(words[1]);
        if (!second) {
            std::fprintf(err, "Error: no such plot %s\n", words[1].c_str());
            return;
        }
        wanted.assign(words.begin() + 2, words.end());
    } else {
        first = plot_list.get();
        second = first ? first->next.get() : nullptr;
        // Plots are chosen by default only if the list holds exactly two; none, one, or three and
        // more are refused.
        if (!second || second->next) {
            std::fprintf(err, "Error: plot names not given.\n");
            return;
        }
        // A single word doesn't select anything: it must name one of the two plots, and both are
        // compared in any case.
        if (words.size() == 1 && words[0] != first->type_name && words[0] != second->type_name) {
            std::fprintf(err, "Error: no such plot \"%s\"\n", words[0].c_str());
            return;
        }
        std::fprintf(err, "Plots are \"%s\" and \"%s\"\n", first->type_name.c_str(),
                     second->type_name.c_str());
    }
    // A differing name or title only warns; the comparison goes on.
    if (first->name != second->name)
        std::fprintf(err, "Warning: plots %s and %s seem to be of different types\n",
                     first->type_name.c_str(), second->type_name.c_str());
    if (first->title != second->title)
        std::fprintf(err, "Warning: plots %s and %s seem to be from different circuits\n",
                     first->type_name.c_str(), second->type_name.c_str());

    partners_clear(first);
    partners_clear(second);
    vectors_pair(first, second);
    unpaired_report(first, second);
    unpaired_report(second, first);
    // "all" switches the selection off only as the first vector word; further on it is matched
    // like any other name.
    if (!wanted.empty() && wanted.front() != "all") {
        unwanted_unpair(first, wanted);
        unwanted_unpair(second, wanted);
    }
    for (VectorRecord* a = first->vectors.get(); a; a = a->next.get())
        if (a->link2) pair_compare(a, first, a->link2, second, tolerances);
    // Elsewhere a set link2 means a chain of wildcard results, and binary_operation refuses such
    // operands, so no partner link may outlive the command.
    partners_clear(first);
    partners_clear(second);
}
