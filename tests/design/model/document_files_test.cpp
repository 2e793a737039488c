/*
 * Checks how the element manager saves and loads a model and how it writes netlist and subcircuit
 * files. A small text format with one record per line takes the place of the model format: its
 * writer turns manager calls into lines and its reader rebuilds the model from them. The fixture
 * registers this format before each test and removes it afterwards, because the registration
 * outlives the fixture object. Later tests stop writes half way or fill the disk and check that
 * the previous file survives.
 */
#include "support/write_failures.h"

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <thread>

#include "manager_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A line-per-record stand-in for the model-file format, enough to read back what it wrote.
class LineWriter : public ModelFileWriter {
public:
    // With refuseOpen set, open fails before it touches the path, so a test can check that no file
    // appears.
    explicit LineWriter(bool refuseOpen) : m_refuseOpen(refuseOpen) {}

    // The stream gets its device only after the file has opened, and the type line must come first
    // in the file.
    bool open(const QString& path, const QString& version) override {
        if (m_refuseOpen) return false;
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
            return false;
        m_out.setDevice(&m_file);
        line(QStringLiteral("* TYPE=TALV VER=") + version);
        return true;
    }
    void writeHeader(bool netlistEdited) override {
        line(QStringLiteral("Header netlist=%1").arg(netlistEdited ? 1 : 0));
    }
    void beginTag(const QString& name) override { line(QLatin1Char('<') + name + '>'); }
    void endTag() override { line(QStringLiteral("</>")); }
    void writeSeparator() override { line(QStringLiteral("** ")); }
    void writeGlobalParameters() override { line(QStringLiteral("GVarGroup")); }
    void writeMaskLayers() override { line(QStringLiteral("LayerGroup")); }
    void writeNode(const Node& node) override {
        const Vec3 p = node.position();
        line(QStringLiteral("Node %1 %2 %3 %4 %5")
                 .arg(node.id())
                 .arg(node.type())
                 .arg(p.x)
                 .arg(p.y)
                 .arg(p.z));
    }
    // Writes type, id and then one node:x,y,z group for each terminal, with node -1 where none is
    // attached. A gap puts the type and id of its two electrodes before the terminals, as in "Elem
    // 5 0 2 0 2 1 -1:50,0,0 -1:50,4,0", because the reader needs them to create it.
    void writeElement(const ElemBase& element) override {
        const auto& e = static_cast<const FakeElem&>(element);
        QString text = QStringLiteral("Elem %1 %2").arg(e.type()).arg(e.id());
        if (e.type() == ElemType::GAP)
            text += QStringLiteral(" %1 %2 %3 %4")
                        .arg(e.targetTypes[0])
                        .arg(e.targetIds[0])
                        .arg(e.targetTypes[1])
                        .arg(e.targetIds[1]);
        // The flat index runs through the terminals of both domains, and the reader counts the
        // same way, so the position in the line identifies the terminal.
        for (int t = 0; t < e.terminalCount(ElemBase::kBothDomains); ++t) {
            const Vec3 p = e.terminalPosFlat(t);
            text += QStringLiteral(" %1:%2,%3,%4")
                        .arg(e.terminalNodeFlat(t))
                        .arg(p.x)
                        .arg(p.y)
                        .arg(p.z);
        }
        line(text);
    }
    void writeAnalysis(const Analyze& analysis) override {
        // A card may span several lines, but a record may not, so line breaks travel as '|' and
        // the reader turns them back. The card itself must therefore not contain '|'.
        line(QStringLiteral("Analyze ") + QString(analysis.lines).replace('\n', '|'));
    }
    void writeOptions(const SimOptions* options) override {
        if (options) line(QStringLiteral("Options ") + QString(options->card).replace('\n', '|'));
    }
    void writeOutputs(const SaveDataList* outputs) override {
        // A null or empty list leaves no record at all.
        if (!outputs || outputs->outputs.empty()) return;
        QString text = QStringLiteral("Outputs");
        for (const OutputParameter& o : outputs->outputs)
            text +=
                QStringLiteral(" %1:%2:%3").arg(o.elementType).arg(o.elementId).arg(o.paramName);
        line(text);
    }
    void writeEnd(const QString& netlistText) override {
        line(QStringLiteral("** END"));
        // The netlist follows the end marker as raw text, since it has line breaks of its own. The
        // reader removes the one newline added here.
        if (!netlistText.isEmpty()) m_out << netlistText << '\n';
    }
    bool finish() override {
        // Text waits in the stream's buffer, so a full disk may show only at this flush. The
        // status is therefore read after it, and the file's own error after closing.
        m_out.flush();
        const bool ok = m_out.status() == QTextStream::Ok;
        m_file.close();
        return ok && m_file.error() == QFileDevice::NoError;
    }
    QString errorString() const override { return m_file.errorString(); }

private:
    void line(const QString& text) { m_out << text << '\n'; }

    bool m_refuseOpen;
    // Declared before the stream, so that it is destroyed after it: the stream still flushes to
    // its device when it goes.
    QFile m_file;
    QTextStream m_out;
};

// Creates a new writer for each save and reads the same records back.
class LineFormat : public ModelFileFormat {
public:
    std::unique_ptr<ModelFileWriter> newWriter() const override {
        return std::make_unique<LineWriter>(refuseOpen);
    }

    // Goes through the lines in order and keeps a stack of the open groups. A refused element or
    // an unknown record adds a message and reading goes on, so one pass collects them all. The
    // result is true only when the end marker is reached and error is empty, so the caller must
    // pass in an empty string.
    bool read(ElemManager& m, const QString& path, QString& error,
              const LoadProgress&) const override {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            error += QStringLiteral("failed to open %1").arg(path);
            return false;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        std::vector<ElemGroup*> groups;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& text = lines[i];
            const QStringList f = text.split(' ', Qt::SkipEmptyParts);
            if (text.isEmpty()) continue;
            if (text == QStringLiteral("** END")) {
                // Splitting leaves an empty last entry, so "* by hand\n.END\n" joins back with its
                // final newline, which chopped(1) then removes.
                m.setNetlistText(lines.mid(i + 1).join('\n').chopped(1));
                return error.isEmpty();
            }
            // These records restore nothing. The netlist flag in the header is lost as well, so a
            // loaded model does not get it from the file.
            if (text.startsWith(QStringLiteral("* ")) ||
                text.startsWith(QStringLiteral("Header")) || text == QStringLiteral("** ") ||
                text == QStringLiteral("GVarGroup") || text == QStringLiteral("LayerGroup"))
                continue;
            if (text == QStringLiteral("<ElemGroup>")) {
                // The outermost tag stands for the root group, which the manager already has.
                // Deeper tags create a group inside the innermost open one.
                groups.push_back(groups.empty() ? m.rootGroup() : m.addGroup(-1, groups.back()));
            } else if (text == QStringLiteral("</>")) {
                if (!groups.empty()) groups.pop_back();
            } else if (f.value(0) == QStringLiteral("Node")) {
                // Nodes keep their ids from the file, because the element records refer to them by
                // id.
                Node* n = m.addNode(f[1].toInt());
                n->setType(f[2].toInt());
                n->setPosition(Vec3(f[3].toDouble(), f[4].toDouble(), f[5].toDouble()));
            } else if (f.value(0) == QStringLiteral("Elem") && !groups.empty()) {
                const int type = f[1].toInt();
                int first = 3;
                ElemBase* e = nullptr;
                // A gap is created from its two electrodes, so they must come earlier in the file.
                // Their types and ids fill fields 3 to 6, which moves the first terminal from
                // field 3 to 7.
                if (type == ElemType::GAP) {
                    e = m.addGap(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt(),
                                 f[6].toInt(), groups.back());
                    first = 7;
                } else {
                    e = m.addElement(type, f[2].toInt(), groups.back());
                }
                if (!e) {
                    error += QStringLiteral("line %1: element refused\n").arg(i + 1);
                    continue;
                }
                for (int t = 0; first + t < f.size(); ++t) {
                    const QStringList parts = f[first + t].split(QRegularExpression("[:,]"));
                    e->setTerminalPosFlat(
                        t, Vec3(parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble()));
                    // A free terminal carries node -1. With no such node, only its position is
                    // restored.
                    if (Node* n = m.findNode(parts[0].toInt())) {
                        e->setTerminalNodeFlat(t, n->id());
                        // The link is kept on both sides: the terminal stores the node's id, and
                        // the node stores the element's type and id.
                        n->addConnection(e->type(), e->id());
                    }
                }
            } else if (f.value(0) == QStringLiteral("Analyze")) {
                // "Analyze " and "Options " are eight characters each, so mid(8) leaves just the
                // card.
                m.appendAnalysis(new Analyze(text.mid(8).replace('|', '\n')));
            } else if (f.value(0) == QStringLiteral("Options")) {
                m.setSimOptions(new SimOptions(text.mid(8).replace('|', '\n')));
            } else if (f.value(0) == QStringLiteral("Outputs")) {
                auto* outputs = new SaveDataList;
                for (qsizetype k = 1; k < f.size(); ++k) {
                    // Each output is type:id:name, so a name may hold neither a colon nor a space.
                    const QStringList parts = f[k].split(':');
                    outputs->add(parts[0].toInt(), parts[1].toInt(), parts[2]);
                }
                m.setSaveDataList(outputs);
            } else {
                error += QStringLiteral("line %1: unknown record\n").arg(i + 1);
            }
        }
        // Reached only when no end marker was found, so a file cut short fails even if each of its
        // records is valid.
        error += QStringLiteral("the file ends before \"** END\"\n");
        return false;
    }

    // Read when a writer is created, so a change applies from the next save on.
    bool refuseOpen = false;
};

// Gives each test a temporary folder, a registered format and a sample model on top of the manager
// fixture.
class DocumentFiles : public ManagerTest {
public:
    void SetUp() override {
        ManagerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The registration points at a member of this fixture, so TearDown has to clear it before
        // the object goes away.
        setModelFileFormat(&format);
    }
    void TearDown() override {
        setModelFileFormat(nullptr);
        ManagerTest::TearDown();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // An unreadable file gives a marker text, so it cannot pass for an empty one.
    static QString contents(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QStringLiteral("<unreadable>");
        return QString::fromUtf8(f.readAll());
    }

    // An anchored beam with a gap to a second beam that sits in a nested group, a cap and a
    // hand-edited netlist.
    void buildModel() {
        ElemBase* anchor = m->addAnchor();
        FakeElem* spring = beam(Vec3(0, 0, 0), Vec3(100, 0, 0));
        // The anchor shares the node at the spring's first end, which becomes node 0 in the saved
        // file.
        attach(anchor, 0, nodeAt(spring, 0));
        // Called for its effect: it puts node 1 at the far end, (100, 0, 0).
        nodeAt(spring, 1);
        ElemGroup* group = m->addGroup();
        ElemGroup* inner = m->addGroup(-1, group);
        // Gets no nodes, so its terminals are saved with node -1.
        FakeElem* electrode = beam(Vec3(0, 4, 0), Vec3(100, 4, 0), inner);
        // The id -1 asks for a free one, here 0. The two 2s are the beam type, as in the saved
        // "Elem 2" records.
        m->addGap(-1, 2, spring->id(), 2, electrode->id());
        m->addCap();
        m->appendAnalysis(new Analyze(QStringLiteral(".AC DEC 10 1 1k\n")));
        m->setSimOptions(new SimOptions(QStringLiteral(".OPTIONS\n")));
        auto* outputs = new SaveDataList;
        outputs->add(ElemType::BEAM, spring->id(), QStringLiteral("@_Beam0[L]"));
        // There is no beam 40, so saving leaves this output out. The next one, with id -1, names
        // no element and is kept.
        outputs->add(ElemType::BEAM, 40, QStringLiteral("@_Beam40[L]"));
        outputs->add(0, -1, QStringLiteral("chosen_later"));
        m->setSaveDataList(outputs);
        m->setNetlistText(QStringLiteral("* by hand\n.END"));
        m->setNetlistEdited(true);
        // Set so that the tests can see a successful save clear it and a failed one keep it.
        m->setModified(true);
    }

    QTemporaryDir dir;
    LineFormat format;
};

TEST_F(DocumentFiles, SaveWritesTheRecordsInDocumentOrder) {
    buildModel();
    ASSERT_TRUE(m->saveModel(path(QStringLiteral("model.net"))));
    EXPECT_FALSE(m->isModified());
    // The gap comes last in the root group, even after the cap that was added later, so a reader
    // meets both electrodes before it. Its terminals lie at the middle of the two beams, (50, 0,
    // 0) and (50, 4, 0).
    EXPECT_EQ(contents(path(QStringLiteral("model.net"))),
              QStringLiteral("* TYPE=TALV VER=2.0\n"
                             "Header netlist=1\n"
                             "Node 0 1 0 0 0\n"
                             "Node 1 1 100 0 0\n"
                             "** \n"
                             "GVarGroup\n"
                             "LayerGroup\n"
                             "<ElemGroup>\n"
                             "Elem 1 0 0:0,0,0\n"
                             "Elem 2 0 0:0,0,0 1:100,0,0\n"
                             "<ElemGroup>\n"
                             "<ElemGroup>\n"
                             "Elem 2 1 -1:0,4,0 -1:100,4,0\n"
                             "</>\n"
                             "</>\n"
                             "Elem 18 0 -1:0,0,0 -1:0,0,0\n"
                             "Elem 5 0 2 0 2 1 -1:50,0,0 -1:50,4,0\n"
                             "</>\n"
                             "Analyze .AC DEC 10 1 1k|\n"
                             "Options .OPTIONS|\n"
                             "Outputs 2:0:@_Beam0[L] 0:-1:chosen_later\n"
                             "** END\n"
                             "* by hand\n.END\n"));
}

TEST_F(DocumentFiles, SavedModelsReadBackWithGapsAfterTheirElectrodes) {
    buildModel();
    ASSERT_TRUE(m->saveModel(path(QStringLiteral("model.net"))));
    ElemManager copy(kDocument);
    // The fixture's element classes must refer to the manager that is loading. They are pointed
    // back at the end, before copy is destroyed and the pointer would dangle.
    classes.manager = &copy;
    QString error;
    ASSERT_TRUE(copy.loadModel(path(QStringLiteral("model.net")), error)) << error.toStdString();
    EXPECT_EQ(copy.elementCount(ElemType::GAP), 1) << "both electrodes existed when it was read";
    EXPECT_EQ(copy.elementCount(ElemType::BEAM), 2);
    EXPECT_EQ(copy.nodeCount(), 2);
    EXPECT_TRUE(copy.findNode(0)->hasAnchor());
    EXPECT_EQ(copy.netlistText(), QStringLiteral("* by hand\n.END"));
    EXPECT_EQ(copy.analysisText(), m->analysisText());
    EXPECT_EQ(copy.rootGroup()->count(), m->rootGroup()->count());
    // Saving the copy gives the same file again.
    ASSERT_TRUE(copy.saveModel(path(QStringLiteral("again.net"))));
    // The reader skips the header, so the flag is set by hand for the second file to repeat
    // "netlist=1".
    copy.setNetlistEdited(true);
    ASSERT_TRUE(copy.saveModel(path(QStringLiteral("again.net"))));
    EXPECT_EQ(contents(path(QStringLiteral("again.net"))),
              contents(path(QStringLiteral("model.net"))));
    classes.manager = m.get();
}

TEST_F(DocumentFiles, RefusedAndFailedWritesKeepTheDocumentModified) {
    buildModel();
    format.refuseOpen = true;
    EXPECT_FALSE(m->saveModel(path(QStringLiteral("model.net"))));
    EXPECT_TRUE(m->isModified());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("model.net"))));
    format.refuseOpen = false;
    EXPECT_FALSE(m->saveModel(path(QStringLiteral("missing/folder/model.net"))));
    // This Linux device can be opened, but every write to it fails for lack of space. It thus
    // tests the result of writing, not that of opening.
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        EXPECT_FALSE(m->saveModel(QStringLiteral("/dev/full"))) << "a full disk is no success";
        EXPECT_TRUE(m->isModified());
    }
    // With no format registered there is no writer, so saving fails.
    setModelFileFormat(nullptr);
    EXPECT_FALSE(m->saveModel(path(QStringLiteral("model.net"))));
}

TEST_F(DocumentFiles, LoadingClearsFirstAndHandsBackTheReadersMessage) {
    buildModel();
    ASSERT_TRUE(m->saveModel(path(QStringLiteral("model.net"))));
    QString full = contents(path(QStringLiteral("model.net")));
    QFile cut(path(QStringLiteral("cut.net")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Text));
    // The text before the first group holds the header and both nodes but no elements and no end
    // marker. Loading it into the full model shows which contents come from the file and which
    // were cleared.
    cut.write(full.left(full.indexOf(QStringLiteral("<ElemGroup>"))).toUtf8()); // a short read
    cut.close();
    QString error;
    EXPECT_FALSE(m->loadModel(path(QStringLiteral("cut.net")), error));
    EXPECT_EQ(error, QStringLiteral("the file ends before \"** END\"\n"));
    EXPECT_EQ(m->elementCount(ElemType::BEAM), 0) << "the model was cleared before reading";
    EXPECT_EQ(m->nodeCount(), 2) << "what was read stays";
    // The reader appends to error, so the old message has to go before the start of the next one
    // is checked.
    error.clear();
    EXPECT_FALSE(m->loadModel(path(QStringLiteral("nothing.net")), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("failed to open ")));
}

TEST_F(DocumentFiles, NetlistFileHoldsTheStoredNetlist) {
    const QString file = path(QStringLiteral("output.net"));
    ASSERT_TRUE(m->writeNetlistFile(file));
    EXPECT_TRUE(QFileInfo::exists(file));
    // Without a stored netlist the file is created but stays empty. A newline is added only to
    // stored text, which is why "* short\n" ends in two below.
    EXPECT_EQ(contents(file), QString());
    m->buildNetlist();
    ASSERT_TRUE(m->writeNetlistFile(file));
    EXPECT_EQ(contents(file), m->netlistText() + '\n');
    m->setNetlistText(QStringLiteral("* short\n"));
    ASSERT_TRUE(m->writeNetlistFile(file));
    EXPECT_EQ(contents(file), QStringLiteral("* short\n\n")) << "an existing file is replaced";
    EXPECT_FALSE(m->writeNetlistFile(path(QStringLiteral("missing/output.net"))));
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        EXPECT_FALSE(m->writeNetlistFile(QStringLiteral("/dev/full")));
    }
}

// The netlist and the mechanical subcircuit replace the old file only when they are whole: a
// writer killed half way or a full disk leaves the previous file as it was, and the failure is
// reported.
TEST_F(DocumentFiles, SavesCutShortLeaveTheOldFile) {
    QString big;
    // About 900 KB of text, far more than the 64 KB file system below can hold and long enough for
    // a kill to land in the middle of writing.
    for (int i = 0; i < 40000; ++i)
        big += QStringLiteral("R%1 n%1 n%2 1k\n").arg(i).arg(i + 1);
    m->setNetlistText(big);
    const QString netlist = path(QStringLiteral("output.net"));
    const QString old = QStringLiteral("* the previous netlist\n");
    auto writeOld = [&](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(old.toUtf8());
    };
    writeOld(netlist);
    // The delays, from 0 to 30 ms, spread the kill over the course of the write. Whatever the
    // moment, the file must be entirely old or entirely new.
    for (int delay : {0, 1000, 3000, 7000, 15000, 30000}) {
        write_failures::kill_writer_after(std::chrono::microseconds(delay),
                                          [&] { m->writeNetlistFile(netlist); });
        const QString now = contents(netlist);
        ASSERT_TRUE(now == old || now == big + '\n')
            << "killed after " << delay << " us: " << now.size() << " characters";
    }

    write_failures::SmallFilesystem small(64 * 1024);
    // If no small file system can be made, the test works in its temporary folder and relies on a
    // file size limit instead.
    const QString folder = small.available() ? QString::fromStdString(small.path()) : dir.path();
    const QString full = folder + QStringLiteral("/output.net");
    const QString subcircuit = folder + QStringLiteral("/sub.msckt");
    writeOld(full);
    writeOld(subcircuit);
    buildModel();
    {
        // The limit lasts only for this block, so the files written afterwards are not cut short.
        std::unique_ptr<write_failures::FileSizeLimit> limit;
        if (small.available())
            small.fill();
        else
            limit = std::make_unique<write_failures::FileSizeLimit>(64);
        // Set again because buildModel replaced the long netlist with its own short one.
        m->setNetlistText(big);
        EXPECT_FALSE(m->writeNetlistFile(full));
        QString reason;
        EXPECT_FALSE(m->writeSubcircuitFile(subcircuit, netlist, &reason));
        EXPECT_FALSE(reason.isEmpty()) << "the system's words for the failure";
    }
    EXPECT_EQ(contents(full), old);
    EXPECT_EQ(contents(subcircuit), old);

    // A netlist of a few bytes fails on a full disk as well.
    write_failures::FullDisk disk(dir.path().toStdString());
    const QString tiny = QString::fromStdString(disk.folder()) + QStringLiteral("/small.net");
    // The old file has to be in place before the disk is filled.
    writeOld(tiny);
    disk.fill();
    // So short a text can fit in a write buffer, so the failure may show only when that buffer is
    // flushed or the file is closed.
    m->setNetlistText(QStringLiteral("* small"));
    EXPECT_FALSE(m->writeNetlistFile(tiny));
    disk.release();
    EXPECT_EQ(contents(tiny), old);
}

// A device or a pipe is written into, never replaced by a file of its own name.
TEST_F(DocumentFiles, APipeIsWrittenIntoNotReplaced) {
    const QString pipe = path(QStringLiteral("pipe.net"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QByteArray received;
    // Opening a pipe for writing waits for a reader, so the reader needs a thread of its own,
    // started before the write. Its readAll ends when the writer closes the pipe.
    std::thread reader([&] {
        QFile in(pipe);
        if (in.open(QIODevice::ReadOnly)) received = in.readAll();
    });
    m->setNetlistText(QStringLiteral("* through a pipe"));
    EXPECT_TRUE(m->writeNetlistFile(pipe));
    // After the join, received can be read without racing the thread.
    reader.join();
    EXPECT_EQ(received, "* through a pipe\n");
    // Renaming a finished temporary file over the pipe would have left a regular file here.
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

// The name is the part after the last slash or backslash, without ".net". Both occurrences go in
// my.network.net, which leaves "my" and "work". A path without a separator keeps its ending, so
// filter.net stays as it is. Each blank or tab becomes one underscore, so two blanks give two.
TEST_F(DocumentFiles, SubcircuitNamesComeFromTheSchematicPath) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/models/filters/filter.net", "filter"},
        {"C:\\models\\filters\\filter.net", "filter"},
        {"filter.net", "filter.net"},
        {"/work/my.network.net", "mywork"},
        // One word of the .SUBCKT line: blanks would make the rest of the name ports.
        {"/models/my filter.net", "my_filter"},
        {"C:\\models\\two  words\tv2.net", "two__words_v2"},
        {"bare name", "bare_name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElemManager::subcircuitName(QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.name))
            << c.path;
}

TEST_F(DocumentFiles, SubcircuitFileWrapsTheStructure) {
    ElemBase* anchor = m->addAnchor();
    ElemBase* comb = m->addComb();
    fake(comb)->model = QStringLiteral("COMB");
    Node* held = node(Node::kMechanical);
    attach(anchor, 0, held);
    // Terminal 0 is held by the anchor and terminal 3 will be grounded, while terminal 1 gets a
    // node of its own and terminal 2 shares one with the cap.
    attach(comb, 0, held);
    attach(comb, 1, node(Node::kMechanical));
    Node* drive = node(Node::kElectrical);
    Node* ground = node(Node::kElectrical);
    attach(comb, 2, drive);
    attach(comb, 3, ground);
    attach(m->addGnd(), 0, ground);
    ElemBase* cap = m->addCap(); // electric elements stay out of the subcircuit
    attach(cap, 0, drive);
    attach(cap, 1, ground);
    // A marker text that shows whether writing the subcircuit disturbs the stored netlist.
    m->setNetlistText(QStringLiteral("* untouched"));
    const QString file = path(QStringLiteral("comb.msckt"));
    ASSERT_TRUE(m->writeSubcircuitFile(file, QStringLiteral("/models/drives/comb.net")));
    expectMatchesGolden(contents(file), QStringLiteral("comb_drive.msckt"));
    EXPECT_EQ(m->netlistText(), QStringLiteral("* untouched"));

    QString error;
    // A global variable must appear as a .PARAM line ahead of the .SUBCKT line.
    GVarManager::instance()->add(QStringLiteral("gap"), QStringLiteral("2"), error);
    ASSERT_TRUE(m->writeSubcircuitFile(file, QStringLiteral("comb.net")));
    // The schematic path has no folder this time, so the subcircuit keeps the full name comb.net.
    EXPECT_TRUE(contents(file).contains(QStringLiteral(
        "\"comb.net\"\n\n**** Parameters ****\n.PARAM gap=2\n\n\n.SUBCKT comb.net ")));
    QString reason;
    EXPECT_FALSE(m->writeSubcircuitFile(path(QStringLiteral("missing/comb.msckt")), file, &reason));
    EXPECT_FALSE(reason.isEmpty());
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        EXPECT_FALSE(m->writeSubcircuitFile(QStringLiteral("/dev/full"), file));
    }
}

} // namespace
