// Plots and vectors: unique type names, plot selection, name lookup, sorting, removal, the
// dimension helpers, transpose and families, and the deftype and settype commands.
#include <gtest/gtest.h>

#include "output_fixture.h"
#include "simulator/output/output_plot_access.h"

namespace {

using VectorsTest = OutputTest;

// Builds plots and vectors by hand and checks how the output code names, finds, sorts, copies and
// frees them, down to the commands that define and set types. The state is global (the plot list,
// the current plot, the name counter and the pattern table), so a step in a test depends on those
// before it. add_plot puts a plot at the head of the list and makes it current, and add_vector
// hands a vector to a plot. Tests keep raw pointers to objects the lists own, and lookups chain
// their results through link2.
PlotRecord* add_plot(const std::string& plot_name) {
    std::unique_ptr<PlotRecord> plot = plot_new(plot_name);
    PlotRecord* added = plot_add(std::move(plot));
    plot_make_current(added);
    return added;
}

// Sets the plot before vec_new takes the vector over, and returns a pointer that holds until the
// vector is freed or collected. With permanent false it is a temporary, which the next vec_gc
// removes.
VectorRecord* add_vector(PlotRecord* plot, const std::string& name, std::vector<double> values,
                         bool permanent = true) {
    auto v = std::make_unique<VectorRecord>();
    v->name = name;
    v->flags = static_cast<short>(vector_real | (permanent ? vector_permanent : 0));
    // The length has to be read before the values are moved away in the next step.
    v->length = static_cast<int>(values.size());
    v->real_data = std::move(values);
    v->plot = plot;
    return vec_new(std::move(v));
}

// Follows link2, the chain of a lookup result, and not the plot's own list. The type name tells
// equal vector names in different plots apart, as in tran2.time.
std::vector<std::string> list_names(VectorRecord* list) {
    std::vector<std::string> names;
    for (VectorRecord* v = list; v; v = v->link2)
        names.push_back((v->plot ? v->plot->type_name : "") + "." + v->name);
    return names;
}

TEST_F(VectorsTest, ConstantPlotIsTheWholeListAtStart) {
    PlotRecord* plot = constant_plot();
    EXPECT_EQ(plot_list.get(), plot);
    EXPECT_EQ(current_plot, plot);
    EXPECT_EQ(plot->title, "Constant values");
    EXPECT_EQ(plot->date, "Sat Aug 16 10:55:15 PDT 1986");
    EXPECT_EQ(plot->name, "constants");
    EXPECT_EQ(plot->type_name, "const");
    EXPECT_EQ(plot->written, 1);
}

TEST_F(VectorsTest, TypeNamesShareOneCounterThatGrowsOnlyOnAClash) {
    EXPECT_EQ(add_plot("Transient Analysis")->type_name, "tran1");
    // tran1 is taken, so the counter moves to 2; ac2, dc2 and unknown2 are free at once and leave
    // it there.
    EXPECT_EQ(add_plot("Transient Analysis")->type_name, "tran2");
    EXPECT_EQ(add_plot("AC Analysis")->type_name, "ac2");
    EXPECT_EQ(add_plot("DC transfer characteristic")->type_name, "dc2");
    EXPECT_EQ(add_plot("something else")->type_name, "unknown2");
}

TEST_F(VectorsTest, PlotTypeNameTakesTheFirstPatternThatOccurs) {
    // Transfer Function starts with the same four letters as Transient Analysis and still has to
    // give tf.
    const std::pair<const char*, const char*> cases[] = {
        {"Transient Analysis", "tran"}, {"AC Analysis", "ac"}, {"Operating Point", "op"},
        {"Transfer Function", "tf"},    {"Pole-Zero", "pz"},   {"Noise Analysis", "noise"},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(plot_type_name(name).value_or(""), type);
    EXPECT_FALSE(plot_type_name("xyz"));
}

TEST_F(VectorsTest, PlotSetMatchesWholeNamesOrPrefixesWithoutFinalDigit) {
    PlotRecord* tran1 = add_plot("Transient Analysis");
    // Setting the counter makes the next name tran12, which begins with tran1 and comes before it
    // in the list.
    plot_count = 12;
    PlotRecord* tran12 = add_plot("Transient Analysis");
    PlotRecord* ac = add_plot("AC Analysis");
    ASSERT_EQ(tran12->type_name, "tran12");
    // A name ending in a digit must match whole, so tran1 skips the newer tran12 and tran2 finds
    // nothing. The prefix tran and the empty text take the newest plot that fits: tran12 and the
    // AC plot.
    plot_set("tran1");
    EXPECT_EQ(current_plot, tran1);
    plot_set("tran");
    EXPECT_EQ(current_plot, tran12);
    plot_set("");
    EXPECT_EQ(current_plot, ac);
    plot_set("tran2");
    EXPECT_EQ(current_plot, ac);
    EXPECT_EQ(errors(), "Error: no such plot named tran2\n");
    plot_set("NEW");
    EXPECT_EQ(current_plot->name, "unknown");
    EXPECT_EQ(current_plot->title, "Anonymous");
    EXPECT_EQ(plot_list.get(), current_plot);
}

TEST_F(VectorsTest, LookupFormsOfNames) {
    PlotRecord* plot = add_plot("Transient Analysis");
    VectorRecord* n1 = add_vector(plot, "n1", {1});
    VectorRecord* branch = add_vector(plot, "v1#branch", {2});
    VectorRecord* vn2 = add_vector(plot, "V(n2)", {3});
    // The v() form is stripped to reach n1 and, the other way round, n2 finds the vector stored as
    // V(n2); i(v1) turns into the branch name v1#branch. A miss gives null without a message.
    EXPECT_EQ(vec_get("v(n1)"), n1);
    EXPECT_EQ(vec_get("V(N1)"), n1);
    EXPECT_EQ(vec_get("i(v1)"), branch);
    EXPECT_EQ(vec_get("n2"), vn2);
    EXPECT_EQ(vec_get("tran1.n1"), n1);
    EXPECT_EQ(vec_get("missing"), nullptr);
    EXPECT_EQ(errors(), "");
}

TEST_F(VectorsTest, CapitalIFindsLowerCaseFormFirstThenInnerName) {
    PlotRecord* plot = add_plot("Transient Analysis");
    VectorRecord* v1 = add_vector(plot, "v1", {1});
    // With no i(v1) in the plot yet, I(v1) falls back to the name in the brackets; once the
    // lower-case form exists, it comes first.
    EXPECT_EQ(vec_get("I(v1)"), v1);
    VectorRecord* iv1 = add_vector(plot, "i(v1)", {2});
    EXPECT_EQ(vec_get("I(v1)"), iv1);
}

TEST_F(VectorsTest, PrefixesSelectPlotsAndUnknownPrefixesStayInTheName) {
    PlotRecord* tran1 = add_plot("Transient Analysis");
    VectorRecord* a1 = add_vector(tran1, "x", {1});
    PlotRecord* tran2 = add_plot("Transient Analysis");
    VectorRecord* a2 = add_vector(tran2, "x", {2});
    VectorRecord* dotted = add_vector(tran2, "a.b", {3});
    EXPECT_EQ(vec_get("tran1.x"), a1);
    // The prefix tran fits both plots and the newer one is taken. No plot is called a, so a.b is
    // looked up whole in the current plot.
    EXPECT_EQ(vec_get("tran.x"), a2);
    EXPECT_EQ(vec_get("a.b"), dotted);
}

TEST_F(VectorsTest, WildcardSortsByPlotTypeNumberAndSkipsConstants) {
    // As text tran10 would sort before tran2; the numbers 2 and 10 put it after.
    for (int count : {2, 10}) {
        plot_count = count;
        add_vector(add_plot("Transient Analysis"), "time", {0});
    }
    add_vector(constant_plot(), "time", {0});
    EXPECT_EQ(list_names(vec_get("all.time")),
              (std::vector<std::string>{"tran2.time", "tran10.time"}));
    EXPECT_EQ(vec_get("all.nothing"), nullptr);
    EXPECT_EQ(errors(), "Error: plot wildcard (name nothing) matches nothing\n");
}

TEST_F(VectorsTest, SecondLookupOfAListedVectorGivesATemporaryCopy) {
    PlotRecord* plot = add_plot("Transient Analysis");
    VectorRecord* a = add_vector(plot, "a", {1, 2});
    VectorRecord* b = add_vector(plot, "b", {3});
    // Marks a as already part of a result list. Its link2 can't serve a second list, so the lookup
    // gives a temporary copy; vec_gc later drops the copy and clears the link.
    a->link2 = b;
    VectorRecord* again = vec_get("a");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, a);
    EXPECT_EQ(again->real_data, a->real_data);
    EXPECT_FALSE(again->flags & vector_permanent);
    vec_gc();
    EXPECT_EQ(names_of(plot), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a->link2, nullptr);
}

// The list runs newest first, so n1 precedes time, and temp is left out as a temporary.
TEST_F(VectorsTest, AllListsPermanentVectorsInListOrder) {
    PlotRecord* plot = add_plot("Transient Analysis");
    add_vector(plot, "time", {0});
    add_vector(plot, "n1", {1});
    add_vector(plot, "temp", {2}, false);
    EXPECT_EQ(list_names(vec_find_in_plot(plot, "ALL")),
              (std::vector<std::string>{"tran1.n1", "tran1.time"}));
}

TEST_F(VectorsTest, NaturalSortComparesDigitRunsByValue) {
    PlotRecord* plot = add_plot("Transient Analysis");
    VectorRecord* list = nullptr;
    // Digit runs count by value: v9 and v009a are equal up to the 9 and the longer one follows, b
    // comes after a, and 10 is above 9.
    for (const char* name : {"v10", "v9", "v009a", "v", "w1", "v9b"}) {
        VectorRecord* v = add_vector(plot, name, {0});
        v->link2 = list;
        list = v;
    }
    std::vector<std::string> sorted;
    for (VectorRecord* v = vec_sort(list); v; v = v->link2)
        sorted.push_back(v->name);
    EXPECT_EQ(sorted, (std::vector<std::string>{"v", "v9", "v009a", "v9b", "v10", "w1"}));
}

TEST_F(VectorsTest, FreeingTheScaleMakesTheFirstRemainingVectorTheScale) {
    PlotRecord* plot = add_plot("Transient Analysis");
    VectorRecord* time = add_vector(plot, "time", {0});
    VectorRecord* n1 = add_vector(plot, "n1", {1});
    ASSERT_EQ(plot->scale, time);
    VectorRecord* copy = vec_new(vec_copy(n1));
    // The copy refers to time as its own scale, so freeing time has to clear this pointer too, or
    // it would dangle. The copy was added last, so it stands first in the list and becomes the
    // plot's scale.
    copy->scale = time;
    vec_free(time);
    EXPECT_EQ(plot->scale, copy);
    EXPECT_EQ(copy->scale, nullptr);
    EXPECT_EQ(names_of(plot), (std::vector<std::string>{"n1", "n1"}));
}

TEST_F(VectorsTest, GcThrowsAwayTemporariesAndSaysSoUnderVectorDebugging) {
    PlotRecord* plot = add_plot("Transient Analysis");
    add_vector(plot, "keep", {1});
    add_vector(plot, "drop", {2}, false);
    set_string("debug", "vecdb");
    vec_gc();
    EXPECT_EQ(names_of(plot), (std::vector<std::string>{"keep"}));
    EXPECT_EQ(errors(), "vec_gc: throwing away tran1.drop\n");
}

TEST_F(VectorsTest, CopyDropsPermanenceListsAndStyle) {
    PlotRecord* plot = add_plot("Transient Analysis");
    VectorRecord* v = add_vector(plot, "n1", {1, 2, 3});
    v->color = 4;
    v->line_style = 2;
    v->default_color = "red";
    v->grid_type = 3;
    std::unique_ptr<VectorRecord> copy = vec_copy(v);
    EXPECT_EQ(copy->real_data, v->real_data);
    // The permanent bit is gone, so a copy handed to vec_new lasts only until the next collection
    // unless it is marked again.
    EXPECT_EQ(copy->flags, vector_real);
    EXPECT_EQ(copy->color, 0);
    EXPECT_EQ(copy->line_style, 0);
    EXPECT_EQ(copy->default_color, "red");
    EXPECT_EQ(copy->grid_type, 3);
    EXPECT_EQ(copy->plot, plot);
    EXPECT_EQ(vec_copy(nullptr), nullptr);
}

TEST_F(VectorsTest, BasenameDropsOwnPlotPrefixLowersAndTrims) {
    PlotRecord* plot = add_plot("Transient Analysis");
    EXPECT_EQ(vec_basename(add_vector(plot, "TRAN1.V(N1) ", {0})), "v(n1)");
    EXPECT_EQ(vec_basename(add_vector(plot, "ac1.x", {0})), "ac1.x");
}

TEST_F(VectorsTest, TransposeSwapsLastTwoDimensions) {
    PlotRecord* plot = add_plot("Transient Analysis");
    VectorRecord* v = add_vector(plot, "m", {1, 2, 3, 4, 5, 6});
    v->numdims = 2;
    // The last dimension runs fastest: two rows of three, 1 2 3 and 4 5 6, become three rows of
    // two, 1 4, 2 5 and 3 6.
    v->dims[0] = 2;
    v->dims[1] = 3;
    vec_transpose(v);
    EXPECT_EQ(v->dims[0], 3);
    EXPECT_EQ(v->dims[1], 2);
    EXPECT_EQ(v->real_data, (std::vector<double>{1, 4, 2, 5, 3, 6}));
}

TEST_F(VectorsTest, FamilySplitsRowsIntoNamedVectors) {
    PlotRecord* plot = add_plot("Transient Analysis");
    VectorRecord* v = add_vector(plot, "v", {1, 2, 3, 4, 5, 6});
    v->numdims = 3;
    // The last size, 2, is the row length, which gives 1 * 3 rows out of six values; the other
    // sizes supply the indices in the names.
    v->dims = {1, 3, 2};
    std::vector<std::string> names;
    std::vector<std::vector<double>> rows;
    for (VectorRecord* row = vec_mkfamily(v); row; row = row->link2) {
        names.push_back(row->name);
        rows.push_back(row->real_data);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"v[0][0]", "v[0][1]", "v[0][2]"}));
    EXPECT_EQ(rows, (std::vector<std::vector<double>>{{1, 2}, {3, 4}, {5, 6}}));
}

TEST_F(VectorsTest, DeftypeChangesUnitsAndPlotPatterns) {
    com_deftype({"v", "voltage", "Volt"});
    EXPECT_EQ(*type_abbreviation(vtype_voltage), "Volt");
    // The abbreviation of a known type can change, but there is no room for a new type.
    com_deftype({"v", "newtype", "nt"});
    EXPECT_EQ(errors(), "Error: too many types defined\n");
    com_deftype({"p", "harmonic", "harm", "hrm"});
    ASSERT_EQ(plot_abbrev_table.size(), 22u);
    EXPECT_EQ(plot_abbrev_table[19].type_name, "harmonic");
    EXPECT_EQ(plot_abbrev_table[21].pattern, "hrm");
    EXPECT_EQ(plot_abbrev_table[21].type_name, "harmonic");
}

TEST_F(VectorsTest, DeftypeRefusesAFullPatternTableAndAWrongKind) {
    // Fills the table to its limit with distinct patterns, so a further one must be refused and
    // the size stay as it is.
    while (plot_abbrev_table.size() < static_cast<size_t>(plot_abbrev_max_rows))
        plot_abbrev_table.push_back({"x", "pattern" + std::to_string(plot_abbrev_table.size())});
    com_deftype({"p", "x", "one-more"});
    com_deftype({"q", "x", "y"});
    EXPECT_EQ(errors(), "Error: too many plot abs\nError: missing 'p' or 'v' argument\n");
    EXPECT_EQ(plot_abbrev_table.size(), static_cast<size_t>(plot_abbrev_max_rows));
}

TEST_F(VectorsTest, SettypeChangesPermanentVectorsOnly) {
    PlotRecord* plot = add_plot("Transient Analysis");
    VectorRecord* v = add_vector(plot, "n1", {1});
    VectorRecord* temp = add_vector(plot, "t1", {1}, false);
    // The unknown name is reported without undoing the change to n1, and the temporary t1 is
    // passed over without a message. The type name itself is matched with its case, unlike in
    // type_by_name.
    com_settype({"current", "n1", "t1", "nothing"});
    EXPECT_EQ(v->type, vtype_current);
    EXPECT_EQ(temp->type, vtype_notype);
    com_settype({"Current", "n1"});
    EXPECT_EQ(errors(), "Error: no such vector nothing.\nError: no such type as 'Current'\n");
}

TEST_F(VectorsTest, TypeByNameIgnoresCaseAndKnowsNone) {
    EXPECT_EQ(type_by_name("VOLTAGE"), vtype_voltage);
    EXPECT_EQ(type_by_name("none"), vtype_notype);
    EXPECT_EQ(type_by_name("angular-velocity"), vtype_angular_velocity);
    EXPECT_EQ(type_by_name("V"), vtype_notype);
}

TEST_F(VectorsTest, CircuitParameterNamesNeedALoadedCircuit) {
    EXPECT_EQ(vec_get("@r1[resistance]"), nullptr);
    EXPECT_EQ(errors(), "Error: No circuit loaded.\n");
    output_services.circuit_loaded = [] { return true; };
    // Answers for one element and one parameter only. Wrapping the const char* in a string
    // compares the text, not the addresses.
    output_services.parameter_query = [](const std::string& element,
                                         const char* parameter) -> std::optional<ParameterAnswer> {
        if (element != "r1" || std::string(parameter) != "resistance") return std::nullopt;
        return ParameterAnswer{"r1", 1e3};
    };
    VectorRecord* v = vec_get("@r1[resistance]");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->name, "r1");
    EXPECT_EQ(v->real_data, std::vector<double>{1e3});
    EXPECT_FALSE(v->flags & vector_permanent);
    EXPECT_EQ(vec_get("@r2[resistance]"), nullptr);
}

TEST_F(VectorsTest, PlotAccessAnswersTheFrontEndFromThePlots) {
    PlotAccess& access = *output_plot_access();
    PlotRecord* plot = add_plot("Transient Analysis");
    add_vector(plot, "time", {0, 1});
    add_vector(plot, "n1", {3, 4});
    EXPECT_EQ(access.current_plot(), plot);
    EXPECT_EQ(access.plots(), (std::vector<PlotRecord*>{plot, constant_plot()}));
    EXPECT_EQ(access.plot_type(plot), "tran1");
    // Names come out in the order they were added, the reverse of the plot's own list.
    EXPECT_EQ(access.vector_names(plot), (std::vector<std::string>{"time", "n1"}));
    EXPECT_EQ(access.scale_name(plot), "time");
    EXPECT_EQ(access.scale_name(constant_plot()), "");
    // Starts as true so that the false below shows last_value wrote it.
    bool is_complex = true;
    const auto last = access.last_value(plot, "v(n1)", &is_complex);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->real, 4.0);
    EXPECT_FALSE(is_complex);
    EXPECT_FALSE(access.last_value(plot, "missing", &is_complex));
    int matches = 0;
    EXPECT_EQ(access.vector_values("n1", &matches), (std::vector<double>{3, 4}));
    EXPECT_EQ(matches, 1);
    const std::optional<FoundVector> found = access.vector_found(plot, "v(n1)");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->plot, plot);
    EXPECT_EQ(found->name, "n1");
    access.set_current_plot("const");
    EXPECT_EQ(current_plot, constant_plot());
}

TEST_F(VectorsTest, DimensionTexts) {
    struct Case {
        const char* text;
        int result;
        std::vector<int> sizes;
    };
    // The count must be 0 for a refused text. A trailing comma adds a size of 0, and nine sizes
    // are one more than the limit, the only refusal here that prints a message.
    const Case cases[] = {
        {"4,5", 0, {4, 5}},
        {" 4, 5", 0, {4, 5}},
        {"", 0, {}},
        {"4 5", 1, {}},
        {"2,", 0, {2, 0}},
        {"[2][3]", 1, {}},
        {"1,2,3,4,5,6,7,8,9", 1, {}},
    };
    for (const Case& c : cases) {
        std::array<int, max_dimensions> sizes{};
        int count = -1;
        EXPECT_EQ(dims_from_text(c.text, sizes, count), c.result) << c.text;
        EXPECT_EQ(std::vector<int>(sizes.begin(), sizes.begin() + count), c.sizes) << c.text;
    }
    EXPECT_EQ(outputs(), "Error: maximum of 8 dimensions allowed.\n");
    EXPECT_EQ(dims_to_text(2, {4, 5}), "4,5");
}

} // namespace
