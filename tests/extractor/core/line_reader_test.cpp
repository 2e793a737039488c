#include "extractor/core/line_reader.h"

#include "extractor/core/cap_table.h"
#include "extractor/core/mprj.h"
#include "extractor/core/structure_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dravik;
using dravik_test::writeFile;

namespace {

const QByteArray mebibyte(maxLineBytes, 'W');

// What the reader refuses of a line of a mebibyte and one byte at line 3.
QString refusal(const QString& path) {
    return path + ": L.3: the line is longer than 1048576 bytes: \"" + QString(40, 'W') + "...\".";
}

} // namespace

// A line of a mebibyte is read, its end not counted, also as the last line without an end; one
// byte more is refused at its line, quoting its start, and the reading stops there.
TEST(DravikLineReader, a_line_of_a_mebibyte_is_read_and_a_longer_one_refused) {
    QTemporaryDir dir;
    struct Case {
        QByteArray text;
        int lines; // read before the reading stops
        bool refused;
    };
    const Case cases[] = {
        {"* c\n$$X\n" + mebibyte + "\nnext\n", 3, false},
        {"* c\n$$X\r\n" + mebibyte + "\r\nnext\r\n", 3, false},
        {"* c\n$$X\n" + mebibyte, 2, false},
        {"* c\n$$X\n" + mebibyte + "W\nnext\n", 1, true},
        {"* c\n$$X\n" + mebibyte + "W", 1, true},
    };
    for (const Case& c : cases) {
        const QString path = writeFile(dir.filePath("f.txt"), c.text);
        LineReader reader(path);
        ASSERT_TRUE(reader.open());
        QStringList lines;
        for (QString line; reader.next(line);)
            lines << line;
        ASSERT_EQ(lines.size(), c.lines) << c.text.size();
        EXPECT_EQ(lines.front(), "$$X");
        if (c.lines > 1) {
            EXPECT_EQ(lines[1].size(), maxLineBytes);
        }
        EXPECT_EQ(reader.fault(), c.refused ? refusal(path) : QString()) << c.text.size();
    }
}

// A refused line's quote shows control characters as "?": a NUL would cut the message short.
TEST(DravikLineReader, a_refused_line_is_quoted_without_its_control_characters) {
    QTemporaryDir dir;
    const QString path =
        writeFile(dir.filePath("f.txt"), QByteArray("NAME,\0\0\t\x01x", 10) + mebibyte + "\n");
    LineReader reader(path);
    ASSERT_TRUE(reader.open());
    QString line;
    EXPECT_FALSE(reader.next(line));
    EXPECT_EQ(reader.fault(), path + ": L.1: the line is longer than 1048576 bytes: \"NAME,????x" +
                                  QString(30, 'W') + "...\".");
}

// Every reader of the files stops at such a line and says so: none fills the memory with it, or
// takes the reading that stopped for a file that ended.
TEST(DravikLineReader, every_file_reader_refuses_a_line_too_long_to_read) {
    QTemporaryDir dir;
    const QByteArray line = mebibyte + "W\n";
    struct Case {
        const char* name;
        QByteArray text;
        std::function<bool(const QString&, QString&)> read;
        QString says = {}; // empty: the reader's own refusal
    };
    const Case cases[] = {
        {"EIGEN", "$$EIGEN\nNMODE,1\n" + line,
         [](const QString& path, QString& messages) {
             return ModeList().readEigenFile(path, messages);
         }},
        {"EIGEN check", "$$EIGEN\nNMODE,1\n" + line,
         [](const QString& path, QString& messages) {
             int nodes = 0;
             return ModeList().checkEigenFile(path, messages, nodes);
         }},
        {"CONT", "$$CONT\n1,0,1,1,1\n" + line,
         [](const QString& path, QString& messages) {
             ModeList modes;
             modes.resize(2);
             return modes.readContFile(path, messages);
         }},
        {"DISP", "$$DISP\n1,0,0,0\n" + line,
         [](const QString& path, QString& messages) {
             Mprj mprj;
             mprj.setDispFile(path);
             int nodes = 0;
             return mprj.checkDispFile(messages, nodes);
         }},
        {"CAP", "$$CAP\nq,A\n" + line,
         [](const QString& path, QString& messages) {
             return readCapTable(path, messages, nullptr, true);
         }},
        {"MPRJ", "$$MPRJ\nNAME,m\n" + line,
         [](const QString& path, QString& messages) { return Mprj().read(path, messages); }},
        // The analysis data file, which the scripts read too, in their words.
        {"KINP", "$$KINP\nNODE,1,0,0,0\n" + line,
         [](const QString& path, QString& messages) {
             StructureSummary summary;
             return readStructure(path, 1e-6, summary, &messages);
         },
         "line 3: the line is longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        const QString path = writeFile(dir.filePath(QString("f.%1").arg(c.name)), c.text);
        QString messages;
        EXPECT_FALSE(c.read(path, messages)) << c.name;
        EXPECT_EQ(messages, c.says.isEmpty() ? refusal(path) : path + ": " + c.says) << c.name;
    }
}
