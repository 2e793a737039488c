/*
 * Checks that analyses, options, outputs, mask layers and variables survive a save and a load of a
 * model file, and how incomplete or bad records are treated. A save takes plain values out of the
 * objects the element manager holds, and a load builds new objects from such values.
 * FakeAnalysisRecords does this conversion, FakeManagerRecords frees and prunes the objects, and
 * FakeMaskLayers keeps the layers. The objects pass from the first fake to the manager, which
 * hands them to the second to be deleted.
 */
#include "model_file_fixture.h"

#include "design/files/model_file_records.h"
#include "design/model/analysis_records.h"

#include <memory>
#include <vector>

// The analysis setup's classes are opaque to the model; these stand-ins carry the values.
class Analyze {
public:
    AnalysisValues values;
};
class SimOptions {
public:
    OptionValues values;
};
class SaveDataList {
public:
    std::vector<OutputValues> outputs;
    // Runs parallel to outputs: the id at an index belongs to the output at the same index, so
    // both vectors must grow and shrink together.
    std::vector<int> ids;
};

namespace {

// The side used by the model file. The new... methods return plain pointers that the caller owns;
// in the tests they go to the manager, and FakeManagerRecords deletes them.
class FakeAnalysisRecords : public AnalysisFileRecords {
public:
    AnalysisValues values(const Analyze& analysis) const override { return analysis.values; }
    Analyze* newAnalysis(const AnalysisValues& values) const override {
        auto* analysis = new Analyze;
        analysis->values = values;
        return analysis;
    }
    OptionValues values(const SimOptions& options) const override { return options.values; }
    // Gives values that differ from a default OptionValues, so a test can tell which fields came
    // from the settings and which from the file.
    OptionValues settingsOptions() const override {
        OptionValues v;
        v.useDefaults = false;
        v.values[0] = 1e-6;
        v.method = 1;
        return v;
    }
    SimOptions* newOptions(const OptionValues& values) const override {
        auto* options = new SimOptions;
        options->values = values;
        return options;
    }
    int outputCount(const SaveDataList& list) const override {
        return static_cast<int>(list.outputs.size());
    }
    OutputValues output(const SaveDataList& list, int i) const override { return list.outputs[i]; }
    SaveDataList* newOutputList() const override { return new SaveDataList; }
    void addOutput(SaveDataList& list, const OutputValues& values) const override {
        list.outputs.push_back(values);
        // The id is the size of ids before the push, so the first outputs added get 0, 1 and 2.
        list.ids.push_back(static_cast<int>(list.ids.size()));
    }
};

// What the element manager needs to own, free and prune the records.
class FakeManagerRecords : public AnalysisRecords {
public:
    void destroy(Analyze* analysis) const override { delete analysis; }
    QString controlLines(const Analyze&) const override { return QString(); }
    void destroy(SimOptions* options) const override { delete options; }
    QString optionsCard(const SimOptions&) const override { return QString(); }
    void refreshOptionDefaults() const override {}
    void destroy(SaveDataList* list) const override { delete list; }
    int outputCount(const SaveDataList& list) const override {
        return static_cast<int>(list.outputs.size());
    }
    // Builds a reduced copy with the id and the element reference, which is what is needed to
    // decide whether an output still has its element.
    OutputParameter output(const SaveDataList& list, int i) const override {
        OutputParameter p;
        p.id = list.ids[i];
        p.elementType = list.outputs[i].elementType;
        p.elementId = list.outputs[i].elementId;
        p.paramName = list.outputs[i].paramName;
        return p;
    }
    // Looks the output up by id, not by index, and does nothing when the id is unknown.
    void removeOutput(SaveDataList& list, int id) const override {
        for (std::size_t i = 0; i < list.ids.size(); ++i) {
            if (list.ids[i] != id) continue;
            // The last entry moves into the gap, so the order is not kept: removing id 1 from 0,
            // 1, 2 leaves 0, 2. The same move in both vectors keeps each id with its output.
            list.ids[i] = list.ids.back();
            list.outputs[i] = list.outputs.back();
            list.ids.pop_back();
            list.outputs.pop_back();
            return;
        }
    }
};

// A layer store in memory that refuses an empty name and a name already present. It does not check
// whether an id is taken.
class FakeMaskLayers : public MaskLayerStore {
public:
    QList<MaskLayerValues> layers() const override { return m_layers; }
    bool add(const QString& name, int materialId, int id, const QString& thickness,
             const QString& missingMaterial) override {
        if (name.isEmpty()) return false;
        for (const MaskLayerValues& layer : m_layers)
            if (layer.name == name) return false;
        // A negative id asks for the next one, which is the number of layers so far; an id of 0 or
        // more is stored as given.
        m_layers.append({id < 0 ? static_cast<int>(m_layers.size()) : id, name, materialId,
                         thickness, missingMaterial});
        return true;
    }

private:
    QList<MaskLayerValues> m_layers;
};

// Installs the three fakes for each test. They are members of the fixture and die with it, so
// TearDown sets the hooks back to null before that happens.
class ModelFileDocumentTest : public ModelFileTest {
protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        setAnalysisRecords(&managerRecords);
        setAnalysisFileRecords(&records);
        setMaskLayerStore(&layers);
    }
    void TearDown() override {
        // The records go back to their classes while those are still installed.
        for (int i = 0; i < documents.count(); ++i)
            documents.at(i)->manager()->clear();
        setAnalysisRecords(nullptr);
        setAnalysisFileRecords(nullptr);
        setMaskLayerStore(nullptr);
        ModelFileTest::TearDown();
    }

    // The reference points into the analysis held by the manager and is valid only as long as the
    // document keeps that analysis.
    const AnalysisValues& analysisOf(ElemManager* m, int i) { return m->analysis(i)->values; }

    FakeAnalysisRecords records;
    FakeManagerRecords managerRecords;
    FakeMaskLayers layers;
};

TEST_F(ModelFileDocumentTest, analyses_options_outputs_and_layers_round_trip) {
    QString error;
    // The layer below stores just the name of this variable. The file gets both the value, as
    // mthick=2, and the name, as pthick.
    GVarManager::instance()->add(QStringLiteral("$$T_poly$$"), QStringLiteral("2"), error);
    GVarManager::instance()->add(QStringLiteral("g"), QStringLiteral("1.23456789"), error);
    layers.add(QStringLiteral("poly"), MaterialDatabase::instance()->solidIdByName("PolySi"), 3,
               QStringLiteral("$$T_poly$$"), QString());
    AnalysisValues ac;
    ac.kind = AnalysisValues::kAC;
    ac.enabled = true;
    ac.name = QStringLiteral("ac 1");
    ac.acType = 2;
    ac.points = 11;
    ac.start = 1;
    ac.stop = 1e6;
    ac.sweep.enabled = true;
    ac.sweep.paramType = 1;
    ac.sweep.name = QStringLiteral("g");
    ac.sweep.sweepType = 3;
    ac.sweep.list = QStringLiteral("1 2 3");
    AnalysisValues tran;
    tran.kind = AnalysisValues::kTran;
    // A step and a maximum step are set but no stop time. The maximum step is written only along
    // with a stop time, so the 5e-9 is lost on purpose and reads back as 0.
    tran.step = 1e-9;
    tran.maxStep = 5e-9;
    AnalysisValues dc;
    dc.kind = AnalysisValues::kDC;
    dc.sourceName = QStringLiteral("V1");
    dc.start = -1;
    dc.stop = 1;
    dc.step = 0.1;
    dc.sweep.enabled = true;
    // This sweep names its target by element type, id and parameter index, whereas the one of the
    // AC analysis uses a variable name.
    dc.sweep.elementType = ElemType::BEAM;
    dc.sweep.elementId = 0;
    dc.sweep.paramIndex = 7;
    dc.sweep.sweepType = 0;
    dc.sweep.points = 5;
    for (const AnalysisValues& v : {ac, tran, dc})
        manager->appendAnalysis(records.newAnalysis(v));
    OptionValues options;
    options.useDefaults = false;
    options.values[6] = 1e-3;
    options.method = 1;
    manager->setSimOptions(records.newOptions(options));
    auto* outputs = records.newOutputList();
    // The list is handed to the manager while still empty and then filled through the same
    // pointer, which stays usable because the manager keeps this very object.
    manager->setSaveDataList(outputs);
    // Three outputs with different fates at the save: element type 0 refers to no element and
    // stays, beam 7 does not exist and goes, and the GND output matches the element added next to
    // it and stays.
    records.addOutput(*outputs, {0, -1, -1, -1, QStringLiteral("v(n1)")});
    records.addOutput(*outputs, {ElemType::BEAM, 7, 1, 2, QStringLiteral("@_Beam7[W]")});
    manager->addElement(ElemType::GND);
    records.addOutput(*outputs, {ElemType::GND, 0, 0, 1, QStringLiteral("x")});
    // Saving also prunes the live list, not just the text: outputs shrinks from three entries to
    // two. Removing the beam at index 1 moves the GND output there, so x is found at index 1 after
    // the load.
    ASSERT_TRUE(manager->saveModel(path("doc.net")));
    const QString text = readFile(path("doc.net"));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "**   <Layer id=3 name=\"poly\" mat=\"PolySi\" mthick=2 pthick=\"$$T_poly$$\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("**   <GVar name=\"g\" val=1.23456789/>")))
        << "every digit of the value is kept";
    EXPECT_TRUE(text.contains(QStringLiteral("** <AnalyzeTRAN valid=0 name=\"\" st=1e-09 s=0 "
                                             "swvalid=0/>")))
        << "no stop time, no maximum step";
    EXPECT_EQ(outputs->outputs.size(), 2u) << "the output of a deleted element is dropped";
    EXPECT_FALSE(text.contains(QStringLiteral("_Beam7")));

    FakeMaskLayers reread;
    // A second, empty store makes sure that the layer found below comes from the file. The first
    // store would refuse it, as it already holds a layer named poly.
    setMaskLayerStore(&reread);
    ElemManager* m = freshDocument();
    ASSERT_TRUE(m->loadModel(path("doc.net"), error)) << error.toStdString();
    ASSERT_EQ(m->analysisCount(), 3);
    const AnalysisValues& acBack = analysisOf(m, 0);
    EXPECT_TRUE(acBack.enabled);
    EXPECT_EQ(acBack.name, QStringLiteral("ac 1"));
    EXPECT_EQ(acBack.acType, 2);
    EXPECT_EQ(acBack.stop, 1e6);
    EXPECT_EQ(acBack.sweep.paramType, 1);
    EXPECT_EQ(acBack.sweep.list, QStringLiteral("1 2 3"));
    // A stop time left out of the file reads back as 0, and so does the maximum step that depended
    // on it.
    EXPECT_EQ(analysisOf(m, 1).stop, 0.0);
    EXPECT_EQ(analysisOf(m, 1).maxStep, 0.0);
    const AnalysisValues& dcBack = analysisOf(m, 2);
    EXPECT_EQ(dcBack.sourceName, QStringLiteral("V1"));
    EXPECT_EQ(dcBack.sweep.paramIndex, 7);
    EXPECT_EQ(dcBack.sweep.points, 5);
    ASSERT_NE(m->simOptions(), nullptr);
    EXPECT_EQ(m->simOptions()->values.values[6], 1e-3);
    EXPECT_EQ(m->simOptions()->values.method, 1);
    ASSERT_NE(m->saveDataList(), nullptr);
    ASSERT_EQ(m->saveDataList()->outputs.size(), 2u);
    EXPECT_EQ(m->saveDataList()->outputs[1].paramName, QStringLiteral("x"));
    EXPECT_EQ(m->saveDataList()->outputs[1].paramId, 1);
    ASSERT_EQ(reread.layers().size(), 1);
    EXPECT_EQ(reread.layers()[0].id, 3);
    // The file names the material as PolySi, and the load turns that name back into the id in the
    // current database.
    EXPECT_EQ(reread.layers()[0].materialId, MaterialDatabase::instance()->solidIdByName("PolySi"));
    EXPECT_EQ(reread.layers()[0].thicknessVariable, QStringLiteral("$$T_poly$$"));
    EXPECT_EQ(GVarManager::instance()->findByName(QStringLiteral("g"))->value(), 1.23456789);
}

// Reads a file written by hand with attributes missing or out of range, which a save would not
// produce, to pin down what the reader fills in and what it refuses.
TEST_F(ModelFileDocumentTest, sweep_and_options_reading_rules) {
    writeFile(path("in.net"),
              QStringLiteral("** TYPE=TALV VER=2.0\n"
                             "** <AnalyzeDC valid=1 swvalid=1 swname=\"p\"/>\n"
                             "** <AnalyzeAC valid=2 swvalid=1 swptype=5/>\n"
                             "** <Layer id=1 name=\"a\"/>\n"
                             "** <Layer id=2 name=\"a\"/>\n"
                             "** <Options default=1/>\n"
                             "** <SDataGroup>\n** <SData elemtype=0 paramname=\"v(1)\"/>\n"
                             "** </SDataGroup>\n"
                             "** END\n"));
    ElemManager* m = freshDocument();
    QString error;
    ASSERT_TRUE(m->loadModel(path("in.net"), error)) << error.toStdString();
    ASSERT_EQ(m->analysisCount(), 2);
    EXPECT_EQ(analysisOf(m, 0).sweep.paramType, 2) << "a named sweep is a parameter by name";
    EXPECT_TRUE(analysisOf(m, 0).enabled);
    EXPECT_FALSE(analysisOf(m, 1).enabled) << "only 1 enables";
    // The file asks for swptype=5, which is not accepted as a parameter type; the load goes on
    // with 0 instead of failing.
    EXPECT_EQ(analysisOf(m, 1).sweep.paramType, 0);
    EXPECT_EQ(layers.layers().size(), 1) << "the second layer of one name is skipped";
    ASSERT_NE(m->simOptions(), nullptr);
    // settingsOptions gives useDefaults as false and 1e-6 in the first slot. The record states
    // only default=1, so that one field is overridden and the other is left as the settings had
    // it.
    EXPECT_TRUE(m->simOptions()->values.useDefaults);
    EXPECT_EQ(m->simOptions()->values.values[0], 1e-6) << "the rest comes from the settings";
    ASSERT_NE(m->saveDataList(), nullptr);
    EXPECT_EQ(m->saveDataList()->outputs.size(), 1u);

    // Unlike the gaps above, these stop the load: an output without a parameter name, a step that
    // is no number, a variable with an empty name and a node position of two numbers. Each follows
    // a valid header in a file of its own, so one record cannot hide another.
    for (const char* bad : {"** <SData elemtype=0/>\n", "** <AnalyzeTRAN st=x/>\n",
                            "** <GVar name=\"\" val=1/>\n", "** <Node id=1 pposi=\"1,2\"/>\n"}) {
        writeFile(path("bad.net"),
                  QStringLiteral("** TYPE=TALV VER=2.0\n") + QString::fromLatin1(bad));
        // Each case loads into a new document, so nothing a refused load left behind reaches the
        // next one through the document.
        EXPECT_FALSE(freshDocument()->loadModel(path("bad.net"), error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

} // namespace
