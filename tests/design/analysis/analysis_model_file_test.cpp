/*
 * Builds an AC and a transient analysis, simulator options and an output list on the fixture's
 * manager, saves them as a model file and loads that file into a fresh document. The netlist text
 * taken before the save is the reference, so a setting lost on the way fails the comparison if
 * that text shows it.
 */
#include "design/analysis/analysis_setup.h"
#include "design/analysis/analyze.h"
#include "design/analysis/save_data.h"
#include "design/analysis/sim_options.h"
#include "design/files/model_file_records.h"
#include "design/files/model_file_fixture.h"

namespace {

// The base fixture is set up first and torn down last; the file records are cleared while it still
// stands.
class AnalysisModelFile : public ModelFileTest {
protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        installAnalysisRecords();
        installAnalysisFileRecords();
    }
    void TearDown() override {
        setAnalysisFileRecords(nullptr);
        ModelFileTest::TearDown();
    }
};

TEST_F(AnalysisModelFile, conditions_options_and_outputs_reopen_with_the_same_netlist_lines) {
    auto* ac = new AnalyzeAC;
    ac->setName("ac 1");
    ac->setACType(Analyze::DEC);
    ac->setPoints(10);
    ac->setStartFrequency(1);
    ac->setStopFrequency(1e6);
    ac->setSweepValid(true);
    ac->setSweepParamType(1);
    ac->setSweepName("w");
    ac->setSweepType(Analyze::LIST);
    // The double space has to survive the netlist text and the reload: the expected line reads
    // ".ST LIST w 1 2  3".
    ac->setSweepList("1 2  3");
    auto* tran = new AnalyzeTRAN;
    // An analysis that is not valid still counts and is still written, but as a netlist comment:
    // "* .TRAN 1e-06 0.001 0 1e-07".
    tran->setValid(false);
    tran->setStep(1e-6);
    tran->setStopTime(1e-3);
    tran->setMaxStep(1e-7);
    manager->appendAnalysis(ac);
    manager->appendAnalysis(tran);
    auto* options = new SimOptions;
    options->resetToDefaults();
    options->setDefault(false);
    options->setMethod(1);
    manager->setSimOptions(options);
    auto* outputs = new SaveDataList;
    outputs->add(0, -1, 0, 0, "v(n1)");
    manager->setSaveDataList(outputs);
    const QString before = manager->analysisText();

    ASSERT_TRUE(manager->saveModel(path("doc.net")));
    ElemManager* reread = freshDocument();
    QString error;
    ASSERT_TRUE(reread->loadModel(path("doc.net"), error)) << error.toStdString();
    ASSERT_EQ(reread->analysisCount(), 2);
    EXPECT_EQ(reread->analysis(0)->name(), "ac 1");
    EXPECT_EQ(reread->analysisText(), before);
    EXPECT_TRUE(before.contains(".AC DEC 10 1 1e+06\n.ST LIST w 1 2  3\n* .TRAN 1e-06 0.001 0 "
                                "1e-07\n.OPTIONS"));
    ASSERT_NE(reread->saveDataList(), nullptr);
    EXPECT_EQ(reread->saveDataList()->count(), 1);
    EXPECT_EQ(reread->saveDataList()->at(0)->paramName(), "v(n1)");
}

} // namespace
