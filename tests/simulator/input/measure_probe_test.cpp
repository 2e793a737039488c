// ".measure", ".let" and ".probe" cards: what they read, the messages of bad cards, and the
// measurement report on the waveforms of an RC low-pass (1 kOhm, 1 uF) driven by a step and by
// its AC sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "simulator/input/card_fixture.h"
#include "simulator/input/dot_cards.h"
#include "simulator/input/measurements.h"
#include "simulator/input/probes.h"
#include "simulator/output/deck_vectors.h"
#include "simulator/output/vectors.h"

namespace {

// In seconds. The closed forms below scale with it, and the 5 ms step response spans five of them,
// so its last sample is 1 - exp(-5).
constexpr double rc = 1e-3;

// Sends the measurement report to a temporary file that a test can read back. A test loads its
// cards, fills the vectors, binds them to the operands and then calls measure_report; without the
// binding the report has no data to work on.
class MeasureProbeTest : public CardPassTest {
protected:
    // Both install calls come before a test can load a deck. The stream lambda captures nothing,
    // so it reaches this fixture's file through the static report_file().
    MeasureProbeTest() {
        probes_install();
        measurements_install();
        report_ = std::tmpfile();
        report_file() = report_;
        deck_vector_services.report_stream = [] { return report_file(); };
        deck_vector_services.vector_points = vector_points;
    }
    // The services are reset before the file is closed, so report_stream can no longer hand out a
    // closed stream.
    ~MeasureProbeTest() override {
        deck_vector_services = {};
        std::fclose(report_);
    }

    // Returns a reference so that the constructor can point it at the file of the current test.
    // The static is shared by the tests of this fixture, and each constructor overwrites it.
    static std::FILE*& report_file() {
        static std::FILE* file = nullptr;
        return file;
    }

    // Returns what has been written since the test began, not just the latest report. The flush is
    // required before changing from writing to reading. Reading up to EOF leaves the position at
    // the end, so a later report is appended and the function can be called repeatedly.
    std::string report() {
        std::fflush(report_);
        std::rewind(report_);
        std::string text;
        // An int keeps EOF distinct from the byte 0xFF, which a char could confuse with it.
        for (int c; (c = std::fgetc(report_)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

    // The length is a field of its own and has to agree with the data, so it is set here from the
    // number of samples.
    static VectorRecord real_vector(const std::string& name, const std::vector<double>& data) {
        VectorRecord v;
        v.name = name;
        v.flags = vector_real;
        v.real_data = data;
        v.length = static_cast<int>(data.size());
        return v;
    }

    // The step response sampled every 10 us over 5 ms: the input ramps from 0 to 1 over the
    // first 10 us, the output follows 1 - exp(-t/RC).
    void step_response() {
        // With k from 0 to 500 there are 501 samples, and sample k lies at k times 10 us. Sample
        // 100 is therefore at 1 ms, which is one RC.
        std::vector<double> t, in, out;
        for (int k = 0; k <= 500; k++) {
            const double time = k * 1e-5;
            t.push_back(time);
            in.push_back(k == 0 ? 0.0 : 1.0);
            out.push_back(1.0 - std::exp(-time / rc));
        }
        // Stored in members rather than locals because the operands keep pointers to these records
        // until the report is made.
        time_ = real_vector("time", t);
        in_ = real_vector("in", in);
        out_ = real_vector("out", out);
    }

    // Binds every operand of every measurement to the vectors by name, as a plot's start does.
    void bind_all() {
        // The records form a list through next, and the time vector becomes the scale of each one,
        // whatever its analysis.
        for (MeasureRecord* m = circuit->measure_head; m; m = m->next) {
            m->scale = &time_;
            m->bound = true;
            // An operand with any other text is left as it was. That is how a measurement of
            // v(nowhere) reaches the report without a vector.
            auto bind = [&](MeasureOperand& operand) {
                if (operand.text == "in") operand.vector = &in_;
                if (operand.text == "out") operand.vector = &out_;
            };
            // The detail variant decides which operands exist: a delay has a trigger and a target,
            // a crossing has two operands, the others have one. get_if gives null for an
            // alternative that is not held, so the chain falls through to the right one.
            if (auto* d = std::get_if<DelayDetail>(&m->detail)) {
                bind(d->trig.operand);
                bind(d->targ.operand);
            } else if (auto* s = std::get_if<StatDetail>(&m->detail)) {
                bind(s->operand);
            } else if (auto* c = std::get_if<CrossDetail>(&m->detail)) {
                bind(c->first);
                bind(c->second);
            } else if (auto* i = std::get_if<IndexDetail>(&m->detail)) {
                bind(i->operand);
            }
        }
    }

    // The number after `word` on the report line of measurement `name`.
    double reported(const std::string& name, const std::string& word) {
        // The newline before the name and the blank after it match a whole name at the start of a
        // line, so r1 is not found inside a longer name. The first line of a report is its
        // Printname header, so a measurement line has a newline before it.
        const std::string text = report();
        const size_t line = text.find("\n" + name + " ");
        EXPECT_NE(line, std::string::npos) << name << " in\n" << text;
        // EXPECT_NE does not leave the function, so NAN is returned here; it compares false with
        // everything and makes the caller's check fail too.
        if (line == std::string::npos) return NAN;
        // The search begins at the measurement's own line, which passes over the same word on
        // earlier lines. The word has to include what stands before the number, such as "CROSS =
        // ", because strtod starts right after it.
        const size_t at = text.find(word, line);
        return std::strtod(text.c_str() + at + word.size(), nullptr);
    }

    // bind_all hands out the addresses of these, so they have to stay in place and filled until
    // measure_report has run.
    VectorRecord time_, in_, out_;

private:
    // Owned by the fixture: opened in the constructor and closed in the destructor.
    std::FILE* report_ = nullptr;
};

// Worked numbers: the output passes 0.5 at 0.693 ms, so tdel is 0.693 - 0.005 = 0.688 ms. For
// trise the 10 % and 90 % points lie at 0.105 ms and 2.303 ms, whose mean is 1.204 ms.
TEST_F(MeasureProbeTest, step_response_measurements_give_the_closed_forms) {
    ASSERT_EQ(load({".measure tran tdel trig v(in) val=0.5 rise=1 targ v(out) val=0.5 rise=1",
                    ".measure tran trise trig at=0 targ v(out) val0=0 val1=1",
                    ".meas tran vavg avg v(out) from=0 to=1m",
                    ".meas tran vrms rms v(out)",
                    ".meas tran vmax max v(out) goal=1 weight=2",
                    ".meas tran vmin min v(out) from=1m",
                    ".meas tran vpp pp v(out)",
                    ".meas tran half cross v(out) val=0.5",
                    ".meas tran meet cross v(out) v(in)",
                    ".meas tran over cross v(out) val=2",
                    ".meas tran p10 index_search v(out) val=100"}),
              0);
    step_response();
    bind_all();
    // Zero is expected although "over" has no crossing: a search that finds nothing is written
    // into the report and does not change the return value.
    ASSERT_EQ(measure_report(circuit), 0);

    const std::string text = report();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // report begins with the header.
    EXPECT_EQ(text.rfind("Printname: Transient Analysis\n", 0), 0u) << text;
    // The input crosses 0.5 half-way up its first step, at 5 us.
    EXPECT_NEAR(reported("tdel", "DELAY "), rc * std::log(2.0) - 5e-6, 2e-7);
    // The mean of the 10 % and 90 % crossing times.
    EXPECT_NEAR(reported("trise", "DELAY "), rc * (std::log(10.0) + std::log(10.0 / 9.0)) / 2, 2e-7);
    // The mean of 1 - exp(-t/RC) over [0, RC] is exp(-1), sampled at 101 points.
    EXPECT_NEAR(reported("vavg", "AVERAGE "), std::exp(-1.0), 5e-3);
    // The output rises throughout, so its maximum is the last sample, 1 - exp(-5) or about
    // 0.99326.
    EXPECT_NEAR(reported("vmax", "MAX "), 1.0 - std::exp(-5.0), 1e-6);
    // With from=1m the smallest value of a rising curve is the one where the window opens, 1 -
    // exp(-1) or about 0.63212.
    EXPECT_NEAR(reported("vmin", "MIN "), 1.0 - std::exp(-1.0), 1e-6);
    // The output starts at 0, so the peak-to-peak value equals the maximum.
    EXPECT_NEAR(reported("vpp", "PP "), 1.0 - std::exp(-5.0), 1e-6);
    EXPECT_NEAR(reported("half", "CROSS = "), rc * std::log(2.0), 2e-7);
    // val is a sample index here, counted from 0: sample 100 is at 1 ms and holds 0.63212.
    EXPECT_NEAR(reported("p10", "INDEX_SEARCH "), 1.0 - std::exp(-1.0), 1e-6);
    EXPECT_NE(text.find("p10 INDEX_SEARCH 6.321206e-01 (at 1.000000e-03)\n"), std::string::npos);
    EXPECT_NE(text.find("[\"out\" and VAL(5.000000e-01]\n"), std::string::npos);
    EXPECT_NE(text.find("vrms RMS "), std::string::npos);
    EXPECT_NE(text.find(" STANDARD DEVIATION  "), std::string::npos);
    // Both start at 0; the output never reaches 2.
    EXPECT_NE(text.find("meet CROSS = 0.000000e+00 [\"out\" and \"in\"]\n"), std::string::npos);
    EXPECT_NE(text.find("over error: cross points of \"out\" and VAL(2.000000e+00) did not "
                        "exist.\n"),
              std::string::npos);
    // A report covers what was bound since the previous one.
    ASSERT_EQ(measure_report(circuit), 0);
    // Unchanged text means that the second call did not even write a header.
    EXPECT_EQ(report(), text);
}

// The input steps once from 0 to 1, so it never reaches 2 and has no second rise; these are the
// failures of "never" and "second". Each failure gets its own line and the remaining measurements
// are still worked out, as "late" shows.
TEST_F(MeasureProbeTest, failed_searches_report_and_the_run_goes_on) {
    ASSERT_EQ(load({".measure tran never trig v(in) val=2 rise=1 targ v(out) val=0.5 rise=1",
                    ".measure tran late trig v(in) val=0.5 rise=1 targ v(out) val=0.5 rise=1"
                    " td=0",
                    ".measure tran second trig v(in) val=0.5 rise=2 targ v(out) val=0.5",
                    ".meas tran far index_search v(out) val=501",
                    ".meas tran lost max v(nowhere)"}),
              0);
    step_response();
    bind_all();
    EXPECT_EQ(measure_report(circuit), 0);
    const std::string text = report();
    EXPECT_NE(text.find("never error: failed to find the point (VAL = 2.000000e+00 for TRIG "
                        "outvar1 \"in\")RISE =  1.\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("late DELAY "), std::string::npos);
    EXPECT_NE(text.find("second error: failed to find the point (VAL = 5.000000e-01 for TRIG "
                        "outvar1 \"in\")RISE =  2.\n"),
              std::string::npos);
    // The vector has 501 samples, so 500 is the last valid index and 501 is the first one refused.
    EXPECT_NE(text.find("far INDEX_SEARCH 501th data is out of range. the range of data is "
                        "0-500.\n"),
              std::string::npos);
    // bind_all knows no vector of this name, so the operand arrives at the report unbound.
    EXPECT_NE(text.find("lost error: failed to find a vector \"nowhere\"\n"), std::string::npos);
}

// A plain start time would give other results. With td=2 the rise at 1 is passed over and the one
// at 3 taken, 2 after its predecessor. With td=2.5 nothing is found, since the rises are only 2
// apart, although the one at 3 lies later than 2.5.
TEST_F(MeasureProbeTest, td_is_the_least_time_since_the_crossing_before) {
    // Rises through 0.5 at t = 1, 3 and 5 (half-way between the samples).
    const std::vector<double> t = {0, 0.5, 1.5, 2.0, 2.5, 3.5, 4.0, 4.5, 5.5, 6};
    const std::vector<double> p = {0, 0, 1, 1, 0, 1, 1, 0, 1, 1};
    time_ = real_vector("time", t);
    in_ = real_vector("in", p);
    ASSERT_EQ(load({".measure tran r1 trig at=0 targ v(in) val=0.5 rise=1",
                    ".measure tran r2 trig at=0 targ v(in) val=0.5 rise=2",
                    ".measure tran spaced trig at=0 targ v(in) val=0.5 rise=1 td=2",
                    ".measure tran far trig at=0 targ v(in) val=0.5 rise=1 td=2.5",
                    ".measure tran last trig at=0 targ v(in) val=0.5 rise=last"}),
              0);
    bind_all();
    measure_report(circuit);
    // The crossing is interpolated between (0.5, 0) and (1.5, 1), which gives exactly 1. The
    // sample times are exact in binary, so the comparison can be strict.
    EXPECT_DOUBLE_EQ(reported("r1", "DELAY "), 1.0);
    EXPECT_DOUBLE_EQ(reported("r2", "DELAY "), 3.0);
    EXPECT_DOUBLE_EQ(reported("spaced", "DELAY "), 3.0);
    EXPECT_NE(report().find("far error: failed to find the point (VAL = 5.000000e-01 for \"in\")"),
              std::string::npos);
    EXPECT_DOUBLE_EQ(reported("last", "DELAY "), 5.0);
}

// The expected value is the plain mean of the samples inside the window. Both limits count, so of
// the 21 frequencies from 0 to 2000 Hz the ten from 100 to 1000 Hz take part.
TEST_F(MeasureProbeTest, ac_average_of_a_complex_response_has_both_parts) {
    ASSERT_EQ(load({".measure ac x avg v(out) from=100 to=1k"}), 0);
    std::vector<double> f;
    VectorRecord out;
    out.name = "out";
    out.flags = vector_complex;
    std::complex<double> sum = 0.0;
    int n = 0;
    for (int k = 0; k <= 20; k++) {
        const double frequency = 100.0 * k;
        f.push_back(frequency);
        const std::complex<double> h = 1.0 / (1.0 + std::complex<double>(0, 2 * M_PI * frequency * rc));
        out.complex_data.push_back({h.real(), h.imag()});
        if (frequency >= 100 && frequency <= 1000) {
            sum += h;
            n++;
        }
    }
    // The scale of an AC measurement is the frequency; the time_ member merely holds it here.
    time_ = real_vector("frequency", f);
    MeasureRecord* m = circuit->measure_head;
    ASSERT_NE(m, nullptr);
    m->scale = &time_;
    m->bound = true;
    // Bound by hand because bind_all would attach the real out_ member instead of this complex
    // vector.
    std::get<StatDetail>(m->detail).operand.vector = &out;
    measure_report(circuit);
    char expected[128];
    std::snprintf(expected, sizeof expected, "x AVERAGE real = %7.6e imag = %7.6e\n",
                  sum.real() / n, sum.imag() / n);
    EXPECT_EQ(report(), std::string("Printname: AC Analysis\n") + expected);
}

TEST_F(MeasureProbeTest, bad_measure_cards_fail_with_their_messages) {
    struct Case {
        const char* card;
        const char* error;
        bool kept = false; // a bad value of goal, minval or weight still keeps the measurement
    };
    const Case cases[] = {
        {".measure tran p find v(1)",
         "error: \"FINDWHEN\" is not supported yet.\n"
         "error: failed to read in \".MEASURE tran p find v(1)\"\n"},
        {".meas tran p param x", "error: \"EQUAEVAL\" is not supported yet.\n"
                                 "error: failed to read in \".MEASURE tran p param x\"\n"},
        {".meas tran p err2 x", "error: \"ERROFUNC\" is not supported yet.\n"
                                "error: failed to read in \".MEASURE tran p err2 x\"\n"},
        {".measure noise x max v(1)", "error: unkown keyword \"noise\" for .measure statement.\n"},
        {".measure tran x", "error: short of data. at \"SHORTCHECK\"\n"},
        {".measure tran x median v(1)", "error: unkown keyword \"median\"\n"},
        {".measure tran x trig v(a) val=0.5",
         "error: failed to read in \".MEASURE tran x trig v(a) val=0.5\"\n"},
        {".measure tran x trig v(a) rise=1 targ v(b) val=1",
         "error: value is not defined.\n"
         "error: failed to read in \".MEASURE tran x trig v(a) rise=1 targ v(b) val=1\"\n"},
        {".measure tran x trig v(a) val=big targ v(b) val=1",
         "error: big is a not value at \"SETVALUE\"\n"
         "error: failed to read in \".MEASURE tran x trig v(a) val=big targ v(b) val=1\"\n"},
        {".measure tran x trig v(a) val", "error: short of data. at \"SHORTCHECK2\"\n"
                                          "error: failed to read in \".MEASURE tran x trig v(a) "
                                          "val\"\n"},
        {".measure tran x max v(a) goal", "error: short of data. at \"SHORTCHECK\"\n"},
        {".measure tran x max v(a) goal=abc", "error: abc is a not value at \"SETVALUE\"\n", true},
        {".measure tran x max v(a) color=1",
         "error: unkown keyword \"color\" error: failed to read in \".MEASURE tran x max v(a) "
         "color=1\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Clears both ends of the list so that the last check sees only what this case's card
        // added.
        circuit->measure_head = circuit->measure_tail = nullptr;
        // The valid .op card adds no failure, so the result is 1, also for the case whose
        // measurement is kept.
        EXPECT_EQ(load({c.card, ".op"}), 1);
        EXPECT_EQ(card(0)->error_text(), c.error);
        EXPECT_EQ(circuit->measure_head != nullptr, c.kept);
    }
}

TEST_F(MeasureProbeTest, measure_cards_keep_what_they_read) {
    ASSERT_EQ(load({".measure tran tr trig at=1n targ v(out) val0=0 val1=1 arg0=2",
                    ".meas dc m max i(v1) goal=3 minval=1e-9 weight=0.5",
                    ".meas ac e1 min 'v(a)-v(b)'", ".meas ac e2 max 'v(a)*2'"}),
              0);
    // arg0 is another word for val0. The first value stays and the second is reported as a
    // warning, so the load still returns 0.
    EXPECT_EQ(card(0)->warning_text(),
              "warning: ARG0(VAL0) is already set[0.000000e+00]. ignore.\n");
    MeasureRecord* tr = circuit->measure_head;
    ASSERT_NE(tr, nullptr);
    const DelayDetail& delay = std::get<DelayDetail>(tr->detail);
    EXPECT_EQ(delay.trig.mode, 2);
    EXPECT_DOUBLE_EQ(delay.trig.at, 1e-9);
    EXPECT_TRUE(delay.targ.val0_given && delay.targ.val1_given);
    EXPECT_DOUBLE_EQ(delay.targ.val1, 1.0);
    // The card gives no coefficient, so this is the default; it is what makes the step response
    // test look for the 10 % and 90 % points.
    EXPECT_DOUBLE_EQ(delay.targ.coef, 0.1);

    MeasureRecord* m = tr->next;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->analysis, measure_dc);
    // A current is stored under the name of the source's branch vector, so i(v1) becomes
    // v1#branch.
    EXPECT_EQ(std::get<StatDetail>(m->detail).operand.text, "v1#branch");
    EXPECT_DOUBLE_EQ(m->goal, 3.0);
    EXPECT_DOUBLE_EQ(m->minval, 1e-9);
    EXPECT_DOUBLE_EQ(m->weight, 0.5);
    EXPECT_EQ(std::get<StatDetail>(m->next->detail).operand.type, operand_expression);
    EXPECT_EQ(std::get<StatDetail>(m->next->detail).operand.text, "v(a)-v(b)");
}

// One .let card may carry several pairs of name and quoted expression, and a leading analysis word
// is not taken for a name. The four .probe cards give three entries, because the two that name vin
// share one.
TEST_F(MeasureProbeTest, let_and_probe_cards_make_their_entries) {
    ASSERT_EQ(load({".let vd = v(a)-v(b)", ".let tran vx 'v(a)*2' vq 'v(b)/2'",
                    ".probe vin v(out) i(vdd) vd '2*v(a)' @r1[i]", ".probe tran v(b)",
                    ".probe vin v(c)", ".probe v(a) b"}),
              0);
    std::vector<std::pair<std::string, std::string>> lets;
    for (LetRecord* let = circuit->let_head; let; let = let->next)
        lets.emplace_back(let->name, let->expression);
    EXPECT_EQ(lets, (std::vector<std::pair<std::string, std::string>>{
                        {"vd", "v(a)-v(b)"}, {"vx", "v(a)*2"}, {"vq", "v(b)/2"}}));

    ProbeRecord* swept = circuit->probe_head;
    ASSERT_NE(swept, nullptr);
    EXPECT_EQ(swept->card_sweep_name, "vin");
    std::vector<std::pair<int, std::string>> items;
    // Items keep the order of the cards. The plain name vd becomes a let item, while a quoted text
    // stays an expression.
    for (const ProbeItem& item : swept->items)
        items.emplace_back(item.item_kind, item.name);
    // The second card naming vin added its item to the same entry.
    EXPECT_EQ(items, (std::vector<std::pair<int, std::string>>{{probe_item_voltage, "out"},
                                                              {probe_item_current, "vdd#branch"},
                                                              {probe_item_let, "vd"},
                                                              {probe_item_expression, "2*v(a)"},
                                                              {probe_item_param, "@r1[i]"},
                                                              {probe_item_voltage, "c"}}));
    ProbeRecord* tran = swept->next;
    ASSERT_NE(tran, nullptr);
    EXPECT_EQ(tran->kind, probe_time);
    ProbeRecord* bare = tran->next;
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(bare->items.size(), 2u);
    // A card that begins with v(...) makes its plain names voltages too.
    EXPECT_EQ(bare->items[1].item_kind, probe_item_voltage);
    EXPECT_EQ(bare->next, nullptr);

    EXPECT_EQ(load({".probe"}), 1);
    EXPECT_EQ(card(0)->error_text(), "error: failed to get vector names at .probe\n");
}

TEST_F(MeasureProbeTest, run_steps_link_lets_and_refuse_what_they_cannot_follow) {
    ASSERT_EQ(load({".let vd = v(a)-v(b)", ".probe vin v(out) vd"}), 0);
    EXPECT_EQ(probe_save_prepare(circuit), 0);
    // Item 0 is v(out), so item 1 is vd. probe_save_prepare turns its name into a pointer to the
    // .let record.
    EXPECT_EQ(circuit->probe_head->items[1].let_link, circuit->let_head);
    EXPECT_EQ(measure_prepare(circuit), 0);

    testing::internal::CaptureStderr();
    EXPECT_EQ(probe_point_add(circuit, "vin", 1.0), 0);
    EXPECT_EQ(probe_point_add(circuit, "r1", 2.0), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: failed to find sweep name \"r1\" for .probe statement.\n");
    // The refused sweep name stored nothing, so only the point of vin is there.
    EXPECT_EQ(circuit->probe_head->values, std::vector<double>{1.0});

    // A plain name that no ".let" defines.
    ASSERT_EQ(load({".probe tran nothing", ".meas tran m max nolet"}), 0);
    EXPECT_EQ(probe_save_prepare(circuit), 1);
    EXPECT_EQ(measure_prepare(circuit), 1);
}

// Unlike the unknown name r1 above, a sweep name is accepted here because the circuit has no
// .probe entry that it could fail to match.
TEST_F(MeasureProbeTest, sweep_points_without_probes_are_no_error) {
    EXPECT_EQ(probe_point_add(circuit, "vin", 1.0), 0);
}

// Numbers, operators and function names such as mag are dropped, and what is left is whole vector
// names: 1e-3 yields no word and @r1[i] keeps its brackets. A null input gives a warning and an
// empty result, so callers have to test the result before dereferencing it.
TEST(OutputNameWords, expressions_save_the_vectors_they_name) {
    EXPECT_EQ(*output_name_words("v(a)-v(b)*2"), (WordList{"v(a)", "v(b)"}));
    EXPECT_EQ(*output_name_words("mag(v(out)) + 1e-3 + vd"), (WordList{"v(out)", "vd"}));
    EXPECT_EQ(*output_name_words("@r1[i] * 2"), (WordList{"@r1[i]"}));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(output_name_words(nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: input string is null.\n");
}

} // namespace
