/*
 * Covers loading and saving of layouts in the XML and TLC formats. Most reading tests pass a short
 * text through loadText() and examine the figures, layers and films that result; refusal tests
 * compare the end of the error message. Round trips save a document, clear the shared film list
 * and load the file into a second document. The remaining tests interrupt a save or run it on a
 * full disk, and then require the previous file to be intact.
 */
#include "support/write_failures.h"

#include <chrono>
#include <memory>

#include "layout_fixture.h"

using LayoutFileTest = LayoutTest;

namespace {

// The unit of 1e-6 written here is read back as a document unit of 1.
QString xmlFile(const QString& figures) {
    return QStringLiteral("<?xml version=\"1.0\"?>\n<mems version=\"1.0\" unit=\"1e-6\">\n"
                          "<figures>\n%1</figures>\n</mems>\n")
        .arg(figures);
}

// Puts the records inside the TLC root element, which the reader insists on.
QString tlcFile(const QString& records) {
    return QStringLiteral("<?xml version=\"1.0\"?>\n<TLC>\n%1</TLC>\n").arg(records);
}

} // namespace

TEST_F(LayoutFileTest, XmlFiguresLayersAndFilms) {
    LayoutDocument doc;
    QString message;
    // The films of a figure come from parallel lists. The empty middle entry of "Si,,PolySi" still
    // makes a film, with material 0 and thickness 1. The unknown attribute foo is tolerated
    // because its value is a number; the refusal test below shows that a word is not.
    ASSERT_TRUE(loadText(doc,
                         xmlFile("<rect layer=\"1\" x1=\"0\" y1=\"0\" x2=\"100\" y2=\"20\" "
                                 "material=\"Si,,PolySi\" thickness=\"2,1,0.5\" height=\"3\"/>\n"
                                 "<line layer=\"2\" width=\"4\" x1=\"90\" y1=\"10\" x2=\"10\" "
                                 "y2=\"10\" material=\"Au\" thickness=\"0.5\"/>\n"
                                 "<rect layer=\"2\" x1=\"200\" y1=\"0\" x2=\"210\" y2=\"5\" "
                                 "material=\"PolySi\" thickness=\"9\"/>\n"
                                 "<rect material=\"Anchor\" layer=\"5\" x1=\"-10\" y1=\"0\" "
                                 "x2=\"-5\" y2=\"5\" foo=\"1.5\"/>\n"),
                         "xml", message))
        << message.toStdString();
    const QList<const Figure*> all = figures(doc);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0]->kind(), Figure::kRect);
    EXPECT_EQ(all[1]->kind(), Figure::kLine);
    // The file gives the line from x = 90 to 10, and loading turns it round.
    EXPECT_EQ(all[1]->startPoint().x, 10.0f);
    EXPECT_DOUBLE_EQ(all[1]->width(), 4.0);
    // The Anchor material wins over the layer number 5 in the file.
    EXPECT_EQ(all[3]->layer(), -100);

    const LayoutLayer& one = doc.layer(1);
    ASSERT_EQ(one.maskLayerCount(), 3);
    EXPECT_EQ(one.maskLayerAt(1)->materialId(), 0);
    EXPECT_EQ(one.maskLayerAt(2)->name(), "1_2");
    EXPECT_DOUBLE_EQ(one.maskLayerAt(2)->thickness(), 0.5);
    EXPECT_DOUBLE_EQ(one.height(), 3.0);
    // The second figure of layer 2 keeps the films of the first and sets the height to 0.
    ASSERT_EQ(doc.layer(2).maskLayerCount(), 1);
    EXPECT_EQ(doc.layer(2).maskLayerAt(0)->materialId(),
              MaterialDatabase::instance()->solidIdByName("Au"));
    EXPECT_EQ(doc.layer(2).height(), 0.0);
    // The line of layer 2 lies inside the rectangle of layer 1. The record is there without a
    // separate call to finishLoading(), so loading must have made it.
    EXPECT_EQ(doc.layer(2).lowerLayerCount(), 1);
    EXPECT_EQ(doc.layer(-100).maskLayerAt(0)->name(), "Anchor");
    EXPECT_EQ(doc.unit(), 1.0);
}

TEST_F(LayoutFileTest, XmlRefusalsCarryTheirPosition) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // An empty entry is an error in a thickness list, unlike in a material list. Naming anchor
    // among several materials does not make up for a missing layer number.
    const Case cases[] = {
        {"<mems><rect layer=\"1\"/></mems>", "the rect must be in the figures block"},
        {"<mems><figures></figures><line layer=\"1\"/></mems>",
         "the line must be in the figures block"},
        {"<figures><rect x1=\"1\"/></figures>", "no layer number"},
        {"<figures><rect material=\"anchor,Si\" x1=\"1\"/></figures>", "no layer number"},
        {"<figures><rect layer=\"1.5\"/></figures>", "layer: invalid value"},
        {"<figures><rect layer=\"1\" thickness=\"1,,2\"/></figures>", "thickness: invalid value"},
        {"<figures><rect layer=\"1\" colour=\"red\"/></figures>", "colour: invalid value"},
    };
    for (const Case& c : cases) {
        LayoutDocument doc;
        QString message;
        EXPECT_FALSE(loadText(doc, QString::fromLatin1(c.text), "xml", message)) << c.text;
        // Each text is a single line, so the line number is fixed, while the column is left open.
        EXPECT_TRUE(message.startsWith("Line.1, Column.")) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QString::fromLatin1(c.expected))) << message.toStdString();
    }
    LayoutDocument doc;
    QString message;
    // The rect is not closed, so the text is not well-formed XML. Only the position is checked,
    // not the wording that follows it.
    EXPECT_FALSE(loadText(doc, "<figures><rect layer=\"1\"></figures>", "xml", message));
    EXPECT_TRUE(message.startsWith("Line.1, Column.")) << message.toStdString();
}

TEST_F(LayoutFileTest, XmlRootNeedNotBeMems) {
    LayoutDocument doc;
    QString message;
    ASSERT_TRUE(loadText(doc,
                         "<other><figures><rect layer=\"4\" x1=\"0\" y1=\"0\" x2=\"1\" "
                         "y2=\"1\"/></figures></other>",
                         "xml", message));
    EXPECT_EQ(doc.figureCount(), 1);
    // A figure without a material still gives its layer one film, of Si.
    ASSERT_EQ(doc.layer(4).maskLayerCount(), 1);
    EXPECT_EQ(doc.layer(4).maskLayerAt(0)->materialId(),
              MaterialDatabase::instance()->solidIdByName("Si"));
}

TEST_F(LayoutFileTest, PathsAndSuffixes) {
    LayoutDocument doc;
    QString message;
    // An empty path and an unknown suffix fail with an empty message, so a caller cannot count on
    // having text to show. A file that cannot be opened does give one.
    EXPECT_FALSE(doc.load(QString(), message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(doc.load(path("missing.xml"), message));
    EXPECT_EQ(message, QStringLiteral("failed to open %1").arg(path("missing.xml")));
    message.clear();
    writeFile(path("layout.gds"), "x");
    EXPECT_FALSE(doc.load(path("layout.gds"), message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(doc.save(path("layout.gds"), message));
    // Refusing the suffix must happen before the file is opened for writing, or its contents would
    // be lost.
    EXPECT_EQ(readFile(path("layout.gds")), "x");
    EXPECT_FALSE(doc.save(path("no/such/folder/layout.xml"), message));
    EXPECT_EQ(message,
              QStringLiteral("failed to open %1.").arg(path("no/such/folder/layout.xml")));
}

TEST_F(LayoutFileTest, XmlWriteThenReadReproducesTheLayout) {
    LayoutDocument doc;
    doc.addFigure(new Rect(1, {0, 0}, {100, 20}));
    doc.addFigure(new Line(2, {10, 10}, {90, 10}, 4));
    // Values such as 0.1 have no exact binary form, so this figure checks that enough digits are
    // written to restore the float.
    doc.addFigure(new Rect(3, {200, 0}, {200.5f, 0.1f}));
    doc.addMaterialLayer(1, "PolySi", 2);
    doc.addMaterialLayer(1, "Au", 0.5);
    doc.layer(1).setHeight(1.25);
    // So thin a film would turn into 0 if written with a few fixed decimals; the exponent form
    // keeps it.
    doc.addMaterialLayer(2, "Au", 1e-6);
    doc.addMaterialLayer(3, "Si", 0.1);
    QString message;
    const QString file = path("out.xml");
    ASSERT_TRUE(doc.save(file, message));
    EXPECT_TRUE(readFile(file).contains("thickness=\"1e-06\""));

    // The list is shared, so the films of the first document are removed before the second one
    // adds its own.
    MaskLayerList::instance()->clear();
    LayoutDocument back;
    ASSERT_TRUE(back.load(file, message)) << message.toStdString();
    // Comparing by index also requires the nesting order to survive the round trip.
    const QList<const Figure*> a = figures(doc), b = figures(back);
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->kind(), b[i]->kind());
        EXPECT_EQ(a[i]->layer(), b[i]->layer());
        EXPECT_FLOAT_EQ(a[i]->minCorner().x, b[i]->minCorner().x);
        EXPECT_FLOAT_EQ(a[i]->maxCorner().y, b[i]->maxCorner().y);
    }
    ASSERT_EQ(back.layer(1).maskLayerCount(), 2);
    EXPECT_EQ(back.layer(1).maskLayerAt(1)->materialId(),
              MaterialDatabase::instance()->solidIdByName("Au"));
    EXPECT_DOUBLE_EQ(back.layer(1).maskLayerAt(0)->thickness(), 2.0);
    EXPECT_DOUBLE_EQ(back.layer(1).height(), 1.25);
    EXPECT_DOUBLE_EQ(back.layer(2).maskLayerAt(0)->thickness(), 1e-6);
}

// An exported layout replaces the old file only when it is whole: killed half way or on a full
// disk, the previous file stays as it was and the save reports the failure.
TEST_F(LayoutFileTest, ExportsCutShortLeaveTheOldFile) {
    // The rectangles are 20 wide and start 30 apart, so none touches or contains another. Their
    // number makes the export long enough to be interrupted and to exceed the limits set further
    // down.
    LayoutDocument doc;
    for (int i = 0; i < 3000; ++i)
        doc.addFigure(new Rect(1, {float(30 * i), 0}, {float(30 * i + 20), 20}));
    doc.addMaterialLayer(1, "PolySi", 2);
    for (const char* suffix : {"xml", "tlc"}) {
        SCOPED_TRACE(suffix);
        const QString file = dir.filePath(QStringLiteral("export.%1").arg(QLatin1String(suffix)));
        QString message;
        ASSERT_TRUE(doc.save(file, message));
        // The result of an undisturbed save is the reference. Comparing against it needs repeated
        // saves of the same document to give identical text.
        const QString whole = readFile(file);
        const QString old = QStringLiteral("<?xml version=\"1.0\"?>\n<TLC>\n</TLC>\n");
        writeFile(file, old);
        // The delays, in microseconds, spread the kill over different stages of the save. The old
        // text is not restored between rounds: once a save has completed, later rounds start from
        // the whole file, which the check accepts too.
        for (int delay : {0, 1000, 3000, 7000, 15000, 30000}) {
            write_failures::kill_writer_after(std::chrono::microseconds(delay), [&] {
                QString ignored;
                doc.save(file, ignored);
            });
            const QString now = readFile(file);
            ASSERT_TRUE(now == old || now == whole)
                << "killed after " << delay << " us: " << now.size() << " bytes";
        }

        // The preferred setup is a real filesystem of 64 KiB that is then filled. Where that is
        // not available, a file size limit of 4096 bytes on the ordinary file makes the write fail
        // instead.
        write_failures::SmallFilesystem small(64 * 1024);
        const QString full =
            small.available()
                ? QString::fromStdString(small.file("export.")) + QLatin1String(suffix)
                : file;
        // The old file has to be in place before the space runs out or the limit starts. In the
        // fallback this also replaces whatever the kill rounds left behind.
        writeFile(full, old);
        std::unique_ptr<write_failures::FileSizeLimit> limit;
        if (small.available())
            small.fill();
        else
            limit = std::make_unique<write_failures::FileSizeLimit>(4096);
        EXPECT_FALSE(doc.save(full, message));
        // Lifted at once, so that the limit does not affect the next suffix, whose first save must
        // succeed.
        limit.reset();
        // Running out of space is reported differently from a file that cannot be opened.
        EXPECT_EQ(message, QStringLiteral("failed to write %1.").arg(full));
        EXPECT_EQ(readFile(full), old);
    }
}

// However small the export, a full disk fails it and keeps the old file.
TEST_F(LayoutFileTest, SmallExportsOnAFullDiskFailAndKeepTheOldFile) {
    LayoutDocument doc;
    doc.addFigure(new Rect(1, {0, 0}, {100, 20}));
    doc.addMaterialLayer(1, "PolySi", 2);
    // One disk serves both suffixes, so the two previous files are written first and the disk is
    // filled once, after which neither could be created.
    write_failures::FullDisk disk(dir.path().toStdString());
    for (const char* suffix : {"xml", "tlc"}) {
        SCOPED_TRACE(suffix);
        const QString file =
            QString::fromStdString(disk.folder()) + QStringLiteral("/small.") + suffix;
        writeFile(file, QStringLiteral("previous\n"));
    }
    disk.fill();
    for (const char* suffix : {"xml", "tlc"}) {
        SCOPED_TRACE(suffix);
        const QString file =
            QString::fromStdString(disk.folder()) + QStringLiteral("/small.") + suffix;
        QString message;
        // An export this short may fit in a write buffer, so the failure may show only when the
        // buffer is flushed or the file is closed. The save has to check those steps as well.
        EXPECT_FALSE(doc.save(file, message));
        EXPECT_EQ(readFile(file), QStringLiteral("previous\n"));
    }
}

TEST_F(LayoutFileTest, TlcBoxesPathsAndHeader) {
    LayoutDocument doc;
    QString message;
    // The fourth header line is the number of TLC units per physical unit and the fifth names that
    // unit, here with blanks around it and in capitals. An element with an unknown name is
    // skipped.
    ASSERT_TRUE(loadText(doc,
                         tlcFile("<H>\ncell\n1\n2\n1000\n  UM  \n</H>\n"
                                 "<B>\n3 0 0 100 20\n</B>\n"
                                 "<P>\n4 2 2\n10 10\n90 10\n</P>\n"
                                 "<Other>ignored</Other>\n"),
                         "tlc", message))
        << message.toStdString();
    // 1000 units per micrometre are taken over unchanged.
    EXPECT_EQ(doc.unit(), 1000.0);
    ASSERT_EQ(doc.figureCount(), 2);
    // A TLC record has no material or thickness, so the layer gets one film of Si with thickness
    // 0.
    ASSERT_EQ(doc.layer(3).maskLayerCount(), 1);
    EXPECT_EQ(doc.layer(3).maskLayerAt(0)->materialId(),
              MaterialDatabase::instance()->solidIdByName("Si"));
    EXPECT_EQ(doc.layer(3).maskLayerAt(0)->thickness(), 0.0);
    const QList<const Figure*> all = figures(doc);
    EXPECT_EQ(all[0]->kind(), Figure::kRect);
    EXPECT_EQ(all[1]->kind(), Figure::kLine);
    EXPECT_DOUBLE_EQ(all[1]->width(), 2.0);
}

TEST_F(LayoutFileTest, TlcUnitsOfOtherPhysicalUnits) {
    struct Case {
        const char* unit;
        double expected;
    };
    // The count is converted to units per micrometre: 1000 per mm is 1000/1000 = 1, 1000 per m is
    // 1000/1e6 = 1e-3, and 1000 per nm is 1000 * 1000 = 1e6.
    for (const Case& c : {Case{"mm", 1.0}, Case{"m", 1e-3}, Case{"nm", 1e6}}) {
        LayoutDocument doc;
        QString message;
        ASSERT_TRUE(loadText(doc,
                             tlcFile(QStringLiteral("<H>\na\nb\nc\n1000\n%1\n</H>\n")
                                         .arg(QLatin1String(c.unit))),
                             "tlc", message));
        EXPECT_DOUBLE_EQ(doc.unit(), c.expected) << c.unit;
    }
}

TEST_F(LayoutFileTest, TlcRefusals) {
    struct Case {
        const char* records;
        const char* expected;
    };
    // Columns are split at single blanks, so a double blank gives an empty coordinate and a
    // trailing one an extra column. Numbers must also fit the float coordinates: 1e39 is beyond
    // their range of about 3.4e38 and is refused like nan. Paths are limited to two vertices, both
    // in the stated count and in the lines that follow.
    const Case cases[] = {
        {"<B>3 0  0 1 1</B>", "invalid value of coodinate"},
        {"<B>3</B>", "invalid number of columns"},
        {"<B>x 0 0 1 1</B>", "invalid layer id"},
        {"<B>-3 0 0 1 1</B>", "invalid layer id"},
        {"<B>3 0 0 1 1 2 2</B>", "invalid number of points"},
        {"<P>4 2 2</P>", "invalid Path line"},
        {"<P>4 2 2 \n0 0\n1 0</P>", "invalid number of columns"},
        {"<P>4 w 2\n0 0\n1 0</P>", "invalid width"},
        {"<P>4 2 n\n0 0\n1 0</P>", "invalid number of vertices"},
        {"<P>4 2 3\n0 0\n1 0\n2 0</P>", "number of vertices must be 2 in the version"},
        {"<P>4 2 2\n0 0\n1 0\n2 0</P>", "invalid number of columns"},
        {"<H>a\nb\nc\nd</H>", "invalid number of columns"},
        {"<H>a\nb\nc\nd\num</H>", "invalid TLC units per physical unit"},
        // Sizes are divided by the count: none of these gives a layout of finite sizes.
        {"<H>a\nb\nc\n0\num</H>", "invalid TLC units per physical unit"},
        {"<H>a\nb\nc\n-1000\num</H>", "invalid TLC units per physical unit"},
        {"<H>a\nb\nc\ninf\num</H>", "invalid TLC units per physical unit"},
        {"<B>3 0 0 1e39 1</B>", "invalid value of coodinate"},
        {"<B>3 0 0 nan 1</B>", "invalid value of coodinate"},
        {"<P>4 inf 2\n0 0\n1 0</P>", "invalid width"},
        {"<B><B>1 0 0 1 1</B></B>", "invalid TLC file"},
    };
    for (const Case& c : cases) {
        LayoutDocument doc;
        QString message;
        EXPECT_FALSE(loadText(doc, tlcFile(QString::fromLatin1(c.records)), "tlc", message))
            << c.records;
        // Records span several lines, so only the presence of a position is checked here, not its
        // number.
        EXPECT_TRUE(message.startsWith("Line.")) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QString::fromLatin1(c.expected)))
            << c.records << " -> " << message.toStdString();
    }
    LayoutDocument doc;
    QString message;
    // Unlike the XML format, where the root may have another name, a TLC file must have its own
    // root element.
    EXPECT_FALSE(loadText(doc, "<?xml version=\"1.0\"?>\n<B>1 0 0 1 1</B>", "tlc", message));
    EXPECT_TRUE(message.endsWith("invalid TLC file")) << message.toStdString();
}

TEST_F(LayoutFileTest, TlcWriteThenRead) {
    LayoutDocument doc;
    // The unit is not carried through the file: no header record is written, so the document read
    // back has the default unit of 1.
    doc.setUnit(1000);
    doc.addFigure(new Rect(3, {0, 0}, {100, 20}));
    doc.addFigure(new Line(4, {0, 50}, {80, 50}, 2.5));
    // The reader refuses a layer number such as -3, but -100 has to pass, or a layout with anchors
    // could not be read back.
    doc.addFigure(new Rect(-100, {-10, -10}, {-1, -1}));
    doc.addMaterialLayer(3, "Au", 7);
    doc.addMaterialLayer(4, "Au", 7);
    doc.addMaterialLayer(-100, "Anchor", 7);
    QString message;
    const QString file = path("out.tlc");
    ASSERT_TRUE(doc.save(file, message));
    EXPECT_TRUE(readFile(file).startsWith("<?xml version=\"1.0\"?>\n<TLC>\n<B>\n3 0 0 100 20\n"));
    // Both vertices are written on one line, whereas the reading test above has one per line. The
    // reader must accept either form for this round trip to work.
    EXPECT_TRUE(readFile(file).contains("<P>\n4 2.5 2\n0 50 80 50\n</P>\n"));

    MaskLayerList::instance()->clear();
    LayoutDocument back;
    ASSERT_TRUE(back.load(file, message)) << message.toStdString();
    EXPECT_EQ(back.unit(), 1.0);
    EXPECT_EQ(back.figureCount(), 3);
    for (int layer : {3, 4}) {
        ASSERT_EQ(back.layer(layer).maskLayerCount(), 1);
        // The thickness of 7 is lost on the way, as the format has no place for it.
        EXPECT_EQ(back.layer(layer).maskLayerAt(0)->thickness(), 0.0);
    }
    EXPECT_EQ(back.layer(-100).maskLayerAt(0)->name(), "Anchor");
}
