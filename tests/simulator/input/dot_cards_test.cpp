/*
 * Runs netlist dot cards through the card pass and checks the jobs they leave on the task, the
 * parameters those jobs receive and the notices attached to the cards. FakeAnalyses swaps
 * recording entries into the global analysis_array, so a card's effect comes back as text such as
 * "tstep=1e-06", in the order it was set. DotCardTest holds the fakes for the life of a test,
 * while RealAnalysisCardTest runs without them against the built analyses. Cards are read back by
 * their index within the latest load, whereas jobs pile up on the task across loads.
 */
#include "simulator/input/dot_cards.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "simulator/input/card_fixture.h"

namespace {

// A job that keeps every parameter set on it as "keyword=value", in order.
struct RecordingJob : JobHeader {
    std::vector<std::string> sets;
};

// Stands in for the nine analyses with the parameter keywords the dot cards set; the real
// records come back on destruction.
class FakeAnalyses {
public:
    // Registers the fakes first, then swaps each in for the real record of the same name, so the
    // order of the add calls need not match analysis_array. Index 0 is neither saved nor replaced,
    // here or in the destructor.
    FakeAnalyses() {
        add("AC", {"dec", "oct", "lin", "numsteps", "start", "stop"});
        add("DC", {"name1", "start1", "stop1", "step1", "name2", "start2", "stop2", "step2"});
        add("OP", {});
        add("TRAN", {"tstep", "tstop", "tstart", "tmax", "uic"});
        add("PZ", {"nodei", "nodeg", "nodej", "nodek", "vol", "cur", "pol", "zer", "pz"});
        add("TF", {"outpos", "outneg", "outname", "outsrc", "insrc"});
        add("DISTO", {"dec", "oct", "lin", "numsteps", "start", "stop", "f2overf1"});
        add("NOISE", {"output", "outputref", "input", "dec", "oct", "lin", "numsteps", "start",
                      "stop", "ptspersum"});
        add("SENS", {"outpos", "outneg", "outname", "outsrc", "pct", "dec", "oct", "lin",
                     "numsteps", "start", "stop"});
        for (int type = 1; type < analysis_type_count; type++) {
            saved_[type] = analysis_array[type];
            for (int i = 0; i < count_; i++)
                if (std::strcmp(fakes_[i].record.name, saved_[type]->name) == 0)
                    analysis_array[type] = &fakes_[i].record;
        }
    }
    ~FakeAnalyses() {
        for (int type = 1; type < analysis_type_count; type++)
            analysis_array[type] = saved_[type];
    }
    // analysis_array holds addresses inside this object, so they would still point at the first
    // object after a copy, and both destructors would write to the array.
    FakeAnalyses(const FakeAnalyses&) = delete;
    FakeAnalyses& operator=(const FakeAnalyses&) = delete;

private:
    // record.params is a bare pointer into params, so the vector must not grow once add has filled
    // it.
    struct Fake {
        std::vector<ParamEntry> params;
        AnalysisRecord record{};
    };

    // Formats by the type carried in the value, not by the one declared in the ParamEntry, which
    // is real for every fake parameter. Flags share the integer branch, so a set flag reads as
    // "uic=1". Null nodes and strings become placeholders, because building a std::string from a
    // null pointer is undefined.
    static std::string shown(const ParamValue* value) {
        char number[64];
        switch (value->type & 0x80ff) {
        case param_flag:
        case param_integer:
            return std::to_string(value->integer);
        case param_real:
            // %g keeps six significant digits, so 100000 prints as "100000" but 1meg as "1e+06".
            // The expected strings in the tables depend on this.
            std::snprintf(number, sizeof number, "%g", value->real);
            return number;
        case param_node:
            return value->node && value->node->name ? value->node->name : "<none>";
        case param_string:
        case param_instance:
            return value->string ? value->string : "<null>";
        default:
            return "?";
        }
    }

    // Static because the record stores a plain function pointer. It finds the parameter list
    // through job->type in analysis_array, so the fakes must still be installed when it runs. An
    // id that is not in the list records nothing.
    static int set_param(CircuitRecord*, JobHeader* job, int id, ParamValue* value) {
        const AnalysisRecord* analysis = analysis_array[job->type];
        for (int i = 0; i < analysis->param_count; i++)
            if (analysis->params[i].id == id) {
                static_cast<RecordingJob*>(job)->sets.push_back(
                    std::string(analysis->params[i].keyword) + "=" + shown(value));
                return err_none;
            }
        return err_bad_param;
    }

    void add(const char* name, std::vector<const char*> keywords) {
        Fake& fake = fakes_[count_++];
        // Ids count from 1 in keyword order, so "numsteps" of AC gets 4; set_param searches for
        // these ids.
        for (std::size_t i = 0; i < keywords.size(); i++)
            fake.params.push_back(
                {keywords[i], static_cast<int>(i) + 1, param_set | param_real, ""});
        fake.record.name = name;
        fake.record.description = "";
        fake.record.param_count = static_cast<int>(fake.params.size());
        // Taken after the loop, since push_back may move the elements and leave an earlier pointer
        // dangling.
        fake.record.params = fake.params.data();
        fake.record.job_size = static_cast<int>(sizeof(RecordingJob));
        fake.record.set_param = set_param;
        fake.record.job_new = record_new<RecordingJob, JobHeader>;
    }

    Fake fakes_[analysis_type_count];
    int count_ = 0;
    AnalysisRecord* saved_[analysis_type_count] = {};
};

class DotCardTest : public CardPassTest {
protected:
    // The jobs of the task, oldest first.
    std::vector<RecordingJob*> jobs() {
        // The task links its newest job first, so inserting at the front turns the chain round:
        // after .op and then .tran, the chain starts at .tran but the result at .op.
        std::vector<RecordingJob*> list;
        for (JobHeader* job = task->jobs; job; job = job->next)
            list.insert(list.begin(), static_cast<RecordingJob*>(job));
        return list;
    }

    // Built after the CardPassTest base and destroyed before it, so the base's destructor runs
    // with the real records back in place.
    FakeAnalyses analyses_;
};

// The job field is the name given to the job, not the short analysis name. Error and warning
// default to empty, so a row that omits them also asserts that the card drew no message.
struct AnalysisCase {
    const char* card;
    const char* job;
    std::vector<std::string> sets;
    const char* error = "";
    const char* warning = "";
};

TEST_F(DotCardTest, analysis_cards_create_their_jobs_with_the_parameters_in_order) {
    // The rows also fix what a faulty card still does. ".tf x(out) vin" leaves a job without
    // parameters, ".ac decade 10 1 1meg" loses only the unknown keyword and keeps its three
    // numbers, and a zero .dc step is recorded next to its error. Left-out operands differ by
    // card: ".tran 1u 1m uic" sets neither tstart nor tmax, while a single output node gets 0 as
    // its partner.
    const AnalysisCase cases[] = {
        {".op", "Operating Point", {}},
        {".tran 1u 1m", "Transient Analysis", {"tstep=1e-06", "tstop=0.001"}},
        {".tran 1u 1m 0 1u uic",
         "Transient Analysis",
         {"tstep=1e-06", "tstop=0.001", "tstart=0", "tmax=1e-06", "uic=1"}},
        {".tran 1u 1m uic", "Transient Analysis", {"tstep=1e-06", "tstop=0.001", "uic=1"}},
        {".tran 1u 1m foo",
         "Transient Analysis",
         {"tstep=1e-06", "tstop=0.001"},
         " Error: unknown parameter on .tran - ignored\n"},
        {".ac dec 10 1 1meg", "AC Analysis", {"dec=1", "numsteps=10", "start=1", "stop=1e+06"}},
        {".ac decade 10 1 1meg",
         "AC Analysis",
         {"numsteps=10", "start=1", "stop=1e+06"},
         "No such parameter on this device\n"},
        {".disto oct 5 1k 100k",
         "Distortion Analysis",
         {"oct=1", "numsteps=5", "start=1000", "stop=100000"}},
        {".disto lin 5 1k 100k 0.9",
         "Distortion Analysis",
         {"lin=1", "numsteps=5", "start=1000", "stop=100000", "f2overf1=0.9"}},
        {".dc vin 0 5 0.1",
         "DC transfer characteristic",
         {"name1=vin", "start1=0", "stop1=5", "step1=0.1"}},
        {".dc vin 0 5 1 vgs -1 2 500m",
         "DC transfer characteristic",
         {"name1=vin", "start1=0", "stop1=5", "step1=1", "name2=vgs", "start2=-1", "stop2=2",
          "step2=0.5"}},
        {".dc vin 0 5 0",
         "DC transfer characteristic",
         {"name1=vin", "start1=0", "stop1=5", "step1=0"},
         "error: Vinc must be nonzero\n"},
        {".dc vin 0 5 1 vgs 0 2 0",
         "DC transfer characteristic",
         {"name1=vin", "start1=0", "stop1=5", "step1=1", "name2=vgs", "start2=0", "stop2=2",
          "step2=0"},
         "error: Vinc must be nonzero\n"},
        {".tf v(out) vin",
         "Transfer Function",
         {"outpos=out", "outneg=0", "outname=V(out)", "insrc=vin"}},
        {".tf v(a,b) vin",
         "Transfer Function",
         {"outpos=a", "outneg=b", "outname=V(a,b)", "insrc=vin"}},
        {".tf i vsrc vin", "Transfer Function", {"outsrc=vsrc", "insrc=vin"}},
        {".tf x(out) vin", "Transfer Function", {}, "Syntax error: voltage or current expected.\n"},
        {".noise v(out) vin dec 10 1 1k",
         "Noise Analysis",
         {"output=out", "outputref=0", "input=vin", "dec=1", "numsteps=10", "start=1", "stop=1000",
          "ptspersum=0"}},
        {".noise v(out,ref) vin oct 5 1 1k 3",
         "Noise Analysis",
         {"output=out", "outputref=ref", "input=vin", "oct=1", "numsteps=5", "start=1", "stop=1000",
          "ptspersum=3"}},
        {".noise i(out) vin dec 10 1 1k",
         "Noise Analysis",
         {},
         "bad syntax [.noise v(OUT) SRC {DEC OCT LIN} NP FSTART FSTOP <PTSPRSUM>]\n"},
        {".pz 1 0 2 0 vol pz",
         "Pole-Zero Analysis",
         {"nodei=1", "nodeg=0", "nodej=2", "nodek=0", "vol=1", "pz=1"}},
        {".sens v(out)", "Sensitivity Analysis", {"outpos=out", "outneg=0", "outname=V(out)"}},
        {".sens v (out,0) pct ac dec 10 1 1k",
         "Sensitivity Analysis",
         {"outpos=out", "outneg=0", "outname=V(out,0)", "dec=1", "numsteps=10", "start=1",
          "stop=1000"},
         "",
         " Warning: pct ignored - no percent form"},
        {".sens i vsrc dc", "Sensitivity Analysis", {"outsrc=vsrc"}},
        {".sens v out", "Sensitivity Analysis", {}, "Syntax error: '(' expected after 'v'\n"},
        {".sens v(out) tran",
         "Sensitivity Analysis",
         {"outpos=out", "outneg=0", "outname=V(out)"},
         "Syntax error: 'ac' or 'dc' expected.\n"},
    };
    for (const AnalysisCase& c : cases) {
        // Jobs would otherwise add up over the rows, and the second row would fail the check for
        // exactly one job.
        task_delete(circuit, task);
        task_create(circuit, &task, nullptr);
        EXPECT_EQ(load({c.card}), 0) << c.card;
        ASSERT_EQ(jobs().size(), 1u) << c.card;
        EXPECT_STREQ(jobs()[0]->name, c.job) << c.card;
        EXPECT_EQ(jobs()[0]->sets, c.sets) << c.card;
        EXPECT_EQ(card(0)->error_text(), c.error) << c.card;
        EXPECT_EQ(card(0)->warning_text(), c.warning) << c.card;
    }
}

TEST_F(DotCardTest, every_card_makes_its_own_job_and_end_stops_the_pass) {
    // The result is 1 when a card ends the pass and 0 when the cards run out. Both .op cards get a
    // job and the .tran behind .end gets none, hence three.
    EXPECT_EQ(load({".op", ".tran 1n 10n", ".op", ".end", ".tran 1u 1m", ".foo"}), 1);
    ASSERT_EQ(jobs().size(), 3u);
    EXPECT_STREQ(jobs()[0]->name, "Operating Point");
    EXPECT_STREQ(jobs()[1]->name, "Transient Analysis");
    EXPECT_STREQ(jobs()[2]->name, "Operating Point");
    EXPECT_EQ(card(5)->error_text(), ""); // behind .end: never read
}

TEST_F(DotCardTest, notices_for_obsolete_stray_and_unknown_cards) {
    struct Case {
        const char* card;
        const char* warning;
        const char* error;
    };
    const Case cases[] = {
        {".width in=80", " Warning: obsolete control card - ignored \n", ""},
        {".print tran v(1)", " Warning: obsolete control card - ignored \n", ""},
        {".plot ac vdb(2)", " Warning: obsolete control card - ignored \n", ""},
        {".temp 27", " Warning: .TEMP card obsolete - use .options TEMP and TNOM\n", ""},
        {".subckt amp a b", " Warning: Subcircuits not yet implemented - ignored \n", ""},
        {".ends", " Warning: Subcircuits not yet implemented - ignored \n", ""},
        {".four 1k v(1)", "", "Use fourier command to obtain fourier analysis\n"},
        {".fourier 1k v(1)", "", "Use fourier command to obtain fourier analysis\n"},
        {".foo", "", " unimplemented control card - error \n"},
        {".model rm r", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load({c.card}), 0) << c.card;
        EXPECT_EQ(card(0)->warning_text(), c.warning) << c.card;
        EXPECT_EQ(card(0)->error_text(), c.error) << c.card;
    }
    // The loop keeps one task throughout, so this single check covers all ten cards.
    EXPECT_TRUE(jobs().empty());
}

TEST_F(DotCardTest, ic_and_nodeset_reach_the_nodes) {
    // One card may set several nodes, the V may be upper case, and scale suffixes apply, so 1.5k
    // is stored as 1500. The last two cards lack the v(node) form and draw the syntax error of
    // their own keyword.
    load({".ic v(1)=2 V(out)=0.5", ".nodeset v(a)=1.5k", ".ic v(n1)=bad", ".ic x(1)=2",
          ".nodeset 1"});
    ASSERT_NE(node("1"), nullptr);
    EXPECT_EQ(node("1")->ic, 2.0);
    EXPECT_EQ(node("out")->ic, 0.5);
    // Comparing the whole word, not one bit, also shows that the failed ".nodeset 1" left no
    // nodeset mark on node 1.
    EXPECT_EQ(node("1")->flags, node_ic_given);
    EXPECT_EQ(node("a")->nodeset, 1500.0);
    EXPECT_EQ(node("a")->flags, node_nodeset_given);
    EXPECT_EQ(node("n1")->ic, 0.0); // no number reads as 0; the word is then no "v"
    EXPECT_EQ(node("n1")->flags, node_ic_given);
    EXPECT_EQ(card(0)->error_text(), "");
    EXPECT_EQ(card(1)->error_text(), "");
    EXPECT_EQ(card(2)->error_text(), " Error: .ic syntax error.\n");
    EXPECT_EQ(card(3)->error_text(), " Error: .ic syntax error.\n");
    EXPECT_EQ(card(4)->error_text(), " Error: .nodeset syntax error.\n");
}

TEST_F(DotCardTest, extension_cards_go_to_their_handlers_which_may_end_the_pass) {
    // Only a lambda without captures converts to a function pointer, and it can reach this vector
    // only because it is static. Static data outlives the test, so it is cleared in case the test
    // is repeated in one process.
    static std::vector<std::string> seen;
    seen.clear();
    dot_extension_handlers.param = [](CircuitRecord*, TaskRecord*, CardRecord*, char* rest,
                                      NameTables*) {
        seen.push_back(rest);
        return 0;
    };
    dot_extension_handlers.measure = [](CircuitRecord*, TaskRecord*, CardRecord* card, char*,
                                        NameTables*) {
        text_append_line(card->error_text(), "error: bad measure");
        return 1;
    };
    // The handler's return value steers the pass: 0 from .param moves on to the next card, 1 from
    // .meas stops there and becomes the result of load. The unknown-card error on .let does not
    // end the pass.
    EXPECT_EQ(load({".param a=1 b={a*2}", ".let x", ".meas tran t1", ".op"}), 1);
    EXPECT_EQ(seen, std::vector<std::string>{"a=1 b={a*2}"});
    EXPECT_EQ(card(1)->error_text(), " unimplemented control card - error \n");
    EXPECT_EQ(card(2)->error_text(), "error: bad measure");
    EXPECT_TRUE(jobs().empty()); // the pass ended at the measure card
}

TEST_F(DotCardTest, job_parameters_are_found_by_exact_keyword) {
    load({".op"});
    int ac = -1;
    for (int type = 0; type < analysis_type_count; type++)
        if (std::strcmp(analysis_array[type]->name, "AC") == 0) ac = type;
    JobHeader* job = nullptr;
    job_create(circuit, ac, nullptr, &job, task);
    ParamValue value{};
    value.type = param_integer;
    value.integer = 4;
    // The refused "NUMSTEPS" must also record nothing, which is why sets is expected to hold just
    // one entry.
    EXPECT_EQ(job_param_set_by_name(ac, circuit, job, "numsteps", &value), 0);
    EXPECT_EQ(job_param_set_by_name(ac, circuit, job, "NUMSTEPS", &value), err_bad_param);
    EXPECT_EQ(static_cast<RecordingJob*>(job)->sets, std::vector<std::string>{"numsteps=4"});
}

// The analyses built so far take every keyword their cards set.
class RealAnalysisCardTest : public CardPassTest {};

TEST_F(RealAnalysisCardTest, built_analyses_accept_what_their_cards_set) {
    const char* cards[] = {".op",         ".dc v1 0 5 1 v2 0 1 0.5", ".tf v(a,b) v1",
                           ".tf i v2 v1", ".ac oct 10 1 1meg",       ".tran 1u 1m 0 1u uic"};
    for (const char* text : cards) {
        // Both sources come first in every load, so the analysis card has index 2.
        load({"v1 a 0 1", "v2 b 0 1", text});
        EXPECT_EQ(card(2)->error_text(), "") << text;
    }
    int count = 0;
    for (JobHeader* job = task->jobs; job; job = job->next)
        count++;
    EXPECT_EQ(count, 6);
}

} // namespace
