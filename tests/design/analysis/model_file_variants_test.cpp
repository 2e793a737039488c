#include "design/analysis/analysis_setup.h"
#include "design/analysis/analyze.h"
#include "design/analysis/save_data.h"
#include "design/analysis/sim_options.h"
#include "design/edit/rebuild_before_write.h"
#include "design/every_kind_model.h"
#include "design/files/mask_layer.h"
#include "design/files/material_data_file.h"
#include "design/files/model_file_fixture.h"
#include "design/files/model_file_records.h"
#include "design/model/analysis_records.h"
#include "design/model/edit_commands.h"
#include "design/services/model_services.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <iostream>
#include <map>
#include <set>

// One-attribute variants of a model file: every attribute of every record, its value replaced by
// one of the texts below. Each variant is either refused with a message that names its line and
// an attribute of that line, or it opens to a model whose every other value is the original's and
// that saves to a file which opens again and saves to the same bytes.

namespace {

struct Replacement {
    const char* name;
    QByteArray text;
};

const std::vector<Replacement>& replacements() {
    static const std::vector<Replacement> all = {
        {"empty", QByteArray()},
        {"quote", QByteArray("\"")},
        {"escaped_quote", QByteArray("&quot;")},
        {"comma", QByteArray(",")},
        {"semicolon", QByteArray(";")},
        {"overflow", QByteArray("1e999")},
        {"negative_zero", QByteArray("-0")},
        {"nan", QByteArray("nan")},
        {"long_text", QByteArray(100000, 'x')},
        {"unknown_formula", QByteArray("nosuch*2")},
        {"not_utf8", QByteArray("\xff\xfe")},
        {"newline", QByteArray("\n")},
    };
    return all;
}

// An attribute of a tag line: its record's tag, its name and where its value stands (quotes
// included).
struct Attribute {
    int line;
    int record;
    QByteArray tag;
    QByteArray name;
    int start;
    int end;
};

// The tag and attributes of a tag line as a reader of well-formed lines sees them; the rest of a
// broken line is dropped.
bool scanTag(const QByteArray& line, QByteArray& tag, QList<QPair<QByteArray, QByteArray>>& out,
             QList<QPair<int, int>>* spans = nullptr) {
    const qsizetype open = line.indexOf('<');
    if (!line.startsWith("** ") || open < 0 || line.mid(open + 1, 1) == "/") return false;
    qsizetype at = open + 1;
    while (at < line.size() && line[at] != ' ' && line[at] != '/' && line[at] != '>')
        ++at;
    tag = line.mid(open + 1, at - open - 1);
    out.clear();
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        const qsizetype equals = line.indexOf('=', at);
        if (equals < 0) break;
        const QByteArray name = line.mid(at, equals - at);
        qsizetype start = equals + 1;
        qsizetype end = start;
        if (end < line.size() && line[end] == '"') {
            end = line.indexOf('"', end + 1);
            if (end < 0) break;
            ++end;
        } else {
            while (end < line.size() && line[end] != ' ' && !line.mid(end).startsWith("/>"))
                ++end;
        }
        out.append({name, line.mid(start, end - start)});
        if (spans) spans->append({int(start), int(end)});
        at = end;
    }
    return true;
}

QList<QByteArray> linesOf(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

std::vector<Attribute> attributesOf(const QByteArray& file) {
    std::vector<Attribute> all;
    const QList<QByteArray> lines = linesOf(file);
    int record = 0;
    for (int k = 0; k < lines.size(); ++k) {
        if (lines[k] == "** END") break;
        QByteArray tag;
        QList<QPair<QByteArray, QByteArray>> attributes;
        QList<QPair<int, int>> spans;
        if (!scanTag(lines[k], tag, attributes, &spans)) continue;
        for (qsizetype i = 0; i < attributes.size(); ++i)
            all.push_back({k, record, tag, attributes[i].first, spans[i].first, spans[i].second});
        ++record;
    }
    return all;
}

// Values the writer derives from others (the evaluated "m" numbers beside their "p" texts); the
// reader takes them from what they mirror.
bool derived(const QByteArray& tag, const QByteArray& name) {
    static const std::map<QByteArray, std::set<QByteArray>> table = {
        {"Anchor", {"mcent", "msize"}},
        {"Beam", {"mwidth", "mposis", "mposie"}},
        {"LBeam", {"mwidth", "mposis", "mposie"}},
        {"PResistor", {"msize", "mposis", "mposie"}},
        {"RectRPlate", {"mcent", "msize", "mrot"}},
        {"CircRPlate", {"mcent", "msize", "mrot"}},
        {"RectFrame", {"mcent", "msize", "mrot"}},
        {"CircFrame", {"mcent", "msize", "mrot"}},
        {"RectEPlate", {"mcent", "msize", "mrot"}},
        {"Comb", {"mcent", "msize", "mrot"}},
        {"Layer", {"mthick"}},
    };
    const auto found = table.find(tag);
    return found != table.end() && found->second.count(name);
}

// A file as records: each tag line its tag and attributes, every other line its text alone.
struct Record {
    QByteArray tag;
    std::map<QByteArray, QByteArray> values;
};

std::vector<Record> recordsOf(const QByteArray& file) {
    std::vector<Record> records;
    for (const QByteArray& line : linesOf(file)) {
        Record r;
        QList<QPair<QByteArray, QByteArray>> attributes;
        if (scanTag(line, r.tag, attributes)) {
            for (const auto& [name, value] : attributes)
                r.values[name] = value;
        } else {
            r.values["text"] = line;
        }
        records.push_back(r);
    }
    return records;
}

// What differs between the two saves beyond the varied attribute and the values derived from
// others; empty when nothing does.
std::string otherChanges(const QByteArray& original, const QByteArray& variant,
                         const Attribute& varied) {
    const std::vector<Record> a = recordsOf(original);
    const std::vector<Record> b = recordsOf(variant);
    if (a.size() != b.size())
        return "the file has " + std::to_string(b.size()) + " lines, not " +
               std::to_string(a.size());
    int record = -1;
    for (size_t k = 0; k < a.size(); ++k) {
        if (!a[k].tag.isEmpty()) ++record;
        if (a[k].tag != b[k].tag) return "line " + std::to_string(k) + " is another record";
        std::set<QByteArray> names;
        for (const auto& [name, value] : a[k].values)
            names.insert(name);
        for (const auto& [name, value] : b[k].values)
            names.insert(name);
        for (const QByteArray& name : names) {
            if (derived(a[k].tag, name)) continue;
            if (record == varied.record && name == varied.name && !a[k].tag.isEmpty()) continue;
            const auto x = a[k].values.find(name);
            const auto y = b[k].values.find(name);
            const QByteArray before = x == a[k].values.end() ? "(none)" : x->second;
            const QByteArray after = y == b[k].values.end() ? "(none)" : y->second;
            if (before != after)
                return "line " + std::to_string(k) + " <" + a[k].tag.toStdString() + "> " +
                       name.toStdString() + ": " + before.left(60).toStdString() + " -> " +
                       after.left(60).toStdString();
        }
    }
    return {};
}

// Whether the message says "L.n:" for some line n and names an attribute that line holds.
bool namesLineAndAttribute(const QString& message, const QList<QByteArray>& lines) {
    static const QRegularExpression lineMark(QStringLiteral("L\\.(\\d+):"));
    for (auto match = lineMark.globalMatch(message); match.hasNext();) {
        const int n = match.next().captured(1).toInt();
        if (n < 0 || n >= lines.size()) continue;
        QByteArray tag;
        QList<QPair<QByteArray, QByteArray>> attributes;
        scanTag(lines[n], tag, attributes);
        for (const auto& [name, value] : attributes) {
            const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(
                QRegularExpression::escape(QString::fromLatin1(name.trimmed()))));
            if (!name.trimmed().isEmpty() && word.match(message).hasMatch()) return true;
        }
    }
    return false;
}

struct Source {
    const char* name;
    bool everyKind;
};

void PrintTo(const Source& source, std::ostream* os) { *os << source.name; }
void PrintTo(const Replacement& replacement, std::ostream* os) { *os << replacement.name; }

class ModelFileVariants : public ModelFileTest,
                          public ::testing::WithParamInterface<std::tuple<Source, Replacement>> {
protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        // Everything the program installs at its start beside its shell: the records of
        // analyses, options and outputs, the mask layers and the editing commands too.
        installModelServices(&documents);
        // The program's own database: the shipped model names its materials and gases.
        MaterialDatabase::destroyInstance();
        QString message;
        ASSERT_TRUE(MaterialDataReader::readFile(
            QStringLiteral(VELMORA_SOURCE_DIR "/design/files/data/material_db_def.xml"), message))
            << message.toStdString();
    }

    void TearDown() override {
        MaskLayerList::instance()->clear();
        setAnalysisFileRecords(nullptr);
        setAnalysisRecords(nullptr);
        setMaskLayerLookup(nullptr);
        setMaskLayerStore(nullptr);
        setModelEditCommands(nullptr);
        ModelFileTest::TearDown();
    }

    QByteArray original(const Source& source) {
        if (!source.everyKind) {
            QFile in(QStringLiteral(VELMORA_SOURCE_DIR "/examples/plate_actuator.net"));
            EXPECT_TRUE(in.open(QIODevice::ReadOnly));
            return in.readAll();
        }
        MaterialDatabase* db = MaterialDatabase::instance();
        buildEveryKindModel(manager, {db->solidIdByName(QStringLiteral("Si")),
                                      db->solidIdByName(QStringLiteral("Au"))});
        // The document records too: every kind of condition with its sweep, options of its own
        // and outputs.
        auto* ac = new AnalyzeAC;
        ac->setName(QStringLiteral("ac 1"));
        ac->setPoints(10);
        ac->setStartFrequency(1);
        ac->setStopFrequency(1e6);
        ac->setSweepValid(true);
        ac->setSweepParamType(1);
        ac->setSweepName(QStringLiteral("w"));
        ac->setSweepType(Analyze::LIST);
        ac->setSweepList(QStringLiteral("1 2 3"));
        manager->appendAnalysis(ac);
        auto* dc = new AnalyzeDC;
        dc->setName(QStringLiteral("dc 1"));
        dc->setSourceName(QStringLiteral("V0"));
        dc->setStart(0);
        dc->setStop(5);
        dc->setStep(0.5);
        dc->setSweepValid(true);
        dc->setSweepParamType(0);
        dc->setSweepElemType(ElemType::BEAM);
        dc->setSweepElemId(0);
        dc->setSweepElemParam(7);
        dc->setSweepType(Analyze::LIN);
        dc->setSweepStart(1);
        dc->setSweepStop(3);
        dc->setSweepIncrement(1);
        manager->appendAnalysis(dc);
        auto* tran = new AnalyzeTRAN;
        tran->setValid(false);
        tran->setName(QStringLiteral("tran 1"));
        tran->setStep(1e-6);
        tran->setStopTime(1e-3);
        tran->setMaxStep(1e-7);
        manager->appendAnalysis(tran);
        auto* options = new SimOptions;
        options->resetToDefaults();
        options->setDefault(false);
        options->setMethod(1);
        manager->setSimOptions(options);
        auto* outputs = new SaveDataList;
        outputs->add(0, -1, 0, 0, QStringLiteral("v(n1)"));
        outputs->add(ElemType::BEAM, 0, 1, 2, QStringLiteral("x"));
        manager->setSaveDataList(outputs);
        // Written as the Save command writes it: its nodes rebuilt first, as any model the
        // program saves has them.
        QString reason;
        bool changed = false;
        EXPECT_EQ(saveModelRebuilt(manager->documentId(), path("every_kind.net"), reason, changed),
                  ModelSave::Saved)
            << reason.toStdString();
        QFile in(path("every_kind.net"));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }

    // Opens the file as the program does; false with the reader's message when it refuses it.
    bool open(const QString& file, QString& message) {
        // What the Open command clears before it reads: the variables and the mask layers.
        GVarManager::instance()->clear();
        MaskLayerList::instance()->clear();
        const bool read = manager->loadModel(file, message);
        if (read) settleOpenedModel(manager->documentId());
        return read;
    }

    // Saves the open model as the Save command does and gives the bytes written.
    bool save(const QString& file, QByteArray& bytes, QString& reason) {
        bool changed = false;
        if (saveModelRebuilt(manager->documentId(), file, reason, changed) != ModelSave::Saved)
            return false;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) return false;
        bytes = in.readAll();
        return true;
    }
};

TEST_P(ModelFileVariants, each_is_refused_at_its_line_or_reopens_as_it_was) {
    const auto& [source, replacement] = GetParam();
    QElapsedTimer clock;
    clock.start();
    const QByteArray text = original(source);
    ASSERT_FALSE(text.isEmpty());
    writeFile(path("original.net"), QString::fromUtf8(text));
    QString message;
    ASSERT_TRUE(open(path("original.net"), message)) << message.toStdString();
    ASSERT_TRUE(manager->loadNotes().isEmpty()) << manager->loadNotes().toStdString();
    QByteArray saved;
    ASSERT_TRUE(save(path("saved.net"), saved, message)) << message.toStdString();

    std::map<std::string, int> outcomes;
    std::vector<std::string> faults;
    const QList<QByteArray> lines = linesOf(text);
    for (const Attribute& attribute : attributesOf(text)) {
        QList<QByteArray> changed = lines;
        QByteArray& line = changed[attribute.line];
        line = line.left(attribute.start) + '"' + replacement.text + '"' + line.mid(attribute.end);
        QFile out(path("variant.net"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(changed.join('\n') + '\n');
        out.close();
        const std::string where = "L." + std::to_string(attribute.line) + " <" +
                                  attribute.tag.toStdString() + "> " +
                                  attribute.name.toStdString() + ": ";
        QString error;
        if (!open(path("variant.net"), error)) {
            // The lines as they were: a line break in a value shifts the lines after it only.
            if (namesLineAndAttribute(error, lines)) {
                ++outcomes["refused naming line and attribute"];
            } else {
                ++outcomes["refused without naming line and attribute"];
                faults.push_back(where + "refused as: " + error.left(200).toStdString());
            }
            continue;
        }
        const std::string noted = manager->loadNotes().isEmpty() ? "" : " with a note";
        QByteArray first;
        QByteArray second;
        if (!save(path("variant_saved.net"), first, error)) {
            ++outcomes["opened but not saved"];
            faults.push_back(where + "opens but is not saved: " + error.left(200).toStdString());
            continue;
        }
        const std::string other = otherChanges(saved, first, attribute);
        if (!other.empty()) {
            ++outcomes["another value changed"];
            faults.push_back(where + other);
            continue;
        }
        if (!open(path("variant_saved.net"), error)) {
            ++outcomes["saved file does not reopen"];
            faults.push_back(where + "its save does not reopen: " + error.left(200).toStdString());
            continue;
        }
        if (!save(path("variant_again.net"), second, error) || second != first) {
            ++outcomes["second save differs"];
            faults.push_back(where + "a second save differs");
            continue;
        }
        ++outcomes["opened as it was, reopens the same" + noted];
    }
    std::cout << "[ variants ] " << source.name << " / " << replacement.name << " in "
              << clock.elapsed() << " ms:";
    for (const auto& [outcome, count] : outcomes)
        std::cout << " " << outcome << " " << count << ";";
    std::cout << std::endl;
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(
    EveryAttribute, ModelFileVariants,
    ::testing::Combine(::testing::Values(Source{"plate_actuator", false},
                                         Source{"every_kind", true}),
                       ::testing::ValuesIn(replacements())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

} // namespace
