/*
 * Checks the plain records behind the analysis dialog: the control lines and sweep lines that
 * conditions write, the simulator options card, and the list of output parameters. The records are
 * filled through their setters and their netlist text is compared literally, so a change in number
 * format or spacing shows up here. Scale and option defaults come from the shared MEnv instance,
 * which a test must set before it builds the text that depends on it.
 */
#include "design/analysis/analysis_setup.h"
#include "design/analysis/analyze.h"
#include "design/analysis/save_data.h"
#include "design/analysis/sim_options.h"
#include "design/model/analysis_records.h"
#include "design/model/menv.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AnalysisConditions, control_lines_of_each_kind) {
    AnalyzeTRAN tran;
    tran.setStep(1e-6);
    tran.setStopTime(0.001);
    EXPECT_EQ(tran.netlistText(), ".TRAN 1e-06 0.001 0\n");
    tran.setValid(false);
    EXPECT_EQ(tran.netlistText(), "* .TRAN 1e-06 0.001 0\n");
    // The record does no range check: -2 is written as it stands, as a fourth number that is left
    // out at the default.
    tran.setMaxStep(-2);
    EXPECT_EQ(tran.netlistText(), "* .TRAN 1e-06 0.001 0 -2\n");
    EXPECT_EQ(AnalyzeTRAN().netlistText(), ".TRAN 0 0 0\n");

    AnalyzeAC ac;
    EXPECT_EQ(ac.netlistText(), ".AC  0 0 0\n");
    ac.setACType(Analyze::DEC);
    ac.setPoints(10);
    ac.setStartFrequency(1);
    ac.setStopFrequency(1e6);
    EXPECT_EQ(ac.netlistText(), ".AC DEC 10 1 1e+06\n");

    AnalyzeDC dc;
    dc.setSourceName("V1");
    dc.setStop(10);
    dc.setStep(0.5);
    EXPECT_EQ(dc.netlistText(), ".DC V1 0 10 0.5\n");

    std::unique_ptr<Analyze> copy(copyAnalyze(dc));
    EXPECT_EQ(copy->kind(), Analyze::DC);
    EXPECT_EQ(copy->netlistText(), dc.netlistText());
    EXPECT_EQ(Analyze::typeName(Analyze::TRAN, false), "Transient Analysis");
    EXPECT_EQ(Analyze::typeKeyword(3), "");
}

TEST(AnalysisConditions, sweep_lines_scale_lengths_but_never_point_counts) {
    MEnv::instance()->setDouble(MEnv::G_SCALE, 1e-6);
    struct Case {
        int type;
        int unit;
        QString list;
        QString line;
    };
    // With unit 1 and a scale of 1e-6, start 2 becomes 2e-06 and increment 0.5 becomes 5e-07,
    // while the 7 points stay 7. An unscaled list keeps its double blank; a scaled one is split
    // and joined again. The unknown type 7 leaves a bare .ST.
    const Case cases[] = {
        {Analyze::LIN, 0, "", ".ST LIN w 2 4 0.5\n"},
        {Analyze::LIN, 1, "", ".ST LIN w 2e-06 4e-06 5e-07\n"},
        {Analyze::DEC, 1, "", ".ST DEC w 2e-06 4e-06 7\n"},
        {Analyze::OCT, 0, "", ".ST OCT w 2 4 7\n"},
        {Analyze::LIST, 0, "1  2", ".ST LIST w 1  2\n"},
        {Analyze::LIST, 1, "1  2", ".ST LIST w 1e-06 2e-06\n"},
        {7, 0, "", ".ST\n"},
    };
    for (const Case& c : cases) {
        AnalyzeTRAN tran;
        tran.setSweepValid(true);
        tran.setSweepName("w");
        tran.setSweepType(c.type);
        tran.setSweepUnit(c.unit);
        tran.setSweepStart(2);
        tran.setSweepStop(4);
        tran.setSweepIncrement(0.5);
        tran.setSweepPoints(7);
        tran.setSweepList(c.list);
        EXPECT_EQ(tran.sweepText(), c.line) << c.type;
    }
    // A sweep without a name writes no line. A condition turned off comments out its own line, and
    // the .ST line still follows.
    AnalyzeDC dc;
    dc.setSweepValid(true);
    EXPECT_EQ(dc.sweepText(), "");
    dc.setSweepName("w");
    dc.setValid(false);
    EXPECT_EQ(dc.netlistText(), "* .DC  0 0 0\n.ST LIN w 0 0 0\n");
}

TEST(SimulatorOptions, card_is_written_only_off_the_defaults) {
    MEnv::instance()->setDefaults();
    SimOptions::refreshDefaults();
    SimOptions options;
    options.resetToDefaults();
    EXPECT_EQ(options.cardText(), "");
    // With this setting at 0 the card is written although its values equal the defaults, so the
    // flag decides and not a comparison at writing time.
    MEnv::instance()->setInt(MEnv::OPT_DEFAULT_USED, 0);
    options.loadFromSettings();
    EXPECT_EQ(options.cardText(),
              ".OPTIONS VNTOL=1e-06 ABSTOL=1e-12 TDTOL=1e-12 ADTOL=1e-06 TVTOL=1e-12 "
              "AVTOL=1e-06\n+RELTOL=0.001 ITL1=1000 ITL2=50 ITL4=100 METHOD=GEAR\n");
    // The comparison with the defaults is exact: a difference in the last digits already counts as
    // a change.
    options.setRelTol(0.001 * (1 + 1e-15));
    options.updateDefaultFlag();
    EXPECT_FALSE(options.isDefault());
    options.setRelTol(0.001);
    options.updateDefaultFlag();
    EXPECT_TRUE(options.isDefault());
    options.setMethod(2);
    options.updateDefaultFlag();
    EXPECT_TRUE(options.cardText().endsWith(" METHOD=TRAPEZOIdAL\n"));
    // The settings outlive the test, so the 0 stored above is taken back.
    MEnv::instance()->setDefaults();
}

TEST(OutputParameters, removal_moves_the_last_record_and_ids_are_never_reused) {
    SaveDataList list;
    for (const char* name : {"V(1)", "V(2)", "V(3)"})
        list.add(19, 1, 0, 0, name);
    // The last record fills the freed slot: V(1) V(2) V(3) becomes V(3) V(2).
    list.remove(0);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0)->paramName(), "V(3)");
    EXPECT_EQ(list.at(1)->paramName(), "V(2)");
    list.remove(42);
    EXPECT_EQ(list.count(), 2);
    // Ids 0, 1 and 2 were given out, so the next is 3 although two records are left.
    EXPECT_EQ(list.add(0, -1, 0, 0, "x")->id(), 3);
    SaveData* record = list.at(0);
    // Another element type makes the old element and quantity meaningless, so both go back to -1.
    record->setElemType(0);
    EXPECT_EQ(record->elemId(), -1);
    EXPECT_EQ(record->paramType(), -1);

    installAnalysisRecords();
    EXPECT_EQ(analysisRecords()->outputCount(list), 3);
    EXPECT_EQ(analysisRecords()->output(list, 1).paramName, "V(2)");
}

} // namespace
