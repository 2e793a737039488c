/*
 * Tests the readers of the EIGEN, CONT, DISP and CAP files: which texts they take, what they
 * store, and the exact message and line number for a text they refuse. Each test writes its texts
 * into a temporary folder and passes the path to a reader. EIGEN and CAP texts are often read
 * twice, by a check and by the reader that fills a list or table, because the two do not agree on
 * every text. One test also runs the engine on a project, to show that it reports a bad CAP file
 * in the same words.
 */
#include "extractor/core/cap_table.h"
#include "extractor/core/mprj.h"
#include "extractor/program_run.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace dravik;
using dravik_test::writeFile;

namespace {

// GoogleTest builds a new fixture for each test, so each one has its own empty folder, removed
// when the test ends.
class DravikResultFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Returns the path of the written file. Tests that need several files side by side give them
    // different names.
    QString file(const QByteArray& text, const QString& name = "r.txt") {
        return writeFile(dir.filePath(name), text);
    }
};

// Two blocks, one for each mode: a line with the mode's number, omega and modal mass, then one
// line for each of the NNODE nodes. Omega is an angular frequency: 6283.2 / (2 pi) is about 1000
// Hz.
const QByteArray twoModeEigen = "$$EIGEN\nNMODE,2\nNNODE,2\n"
                                "1,6283.2,1e-9\n1,0,0,1\n2,0,0,1\n"
                                "2,12566.4,2e-9\n1,0,1,0\n2,1,0,0\n";

} // namespace

TEST_F(DravikResultFiles, eigen_file_fills_the_mode_list_and_the_check_counts_nodes) {
    // The comment and the blank line in front of the header must be skipped.
    const QString path = file("* written by a test\n\n" + twoModeEigen);
    ModeList modes;
    QString messages;
    ASSERT_TRUE(modes.readEigenFile(path, messages)) << messages.toStdString();
    ASSERT_EQ(modes.count(), 2);
    EXPECT_DOUBLE_EQ(modes.at(1).omega(), 12566.4);
    EXPECT_DOUBLE_EQ(modes.modalMass(0), 1e-9);
    int nodes = 0;
    EXPECT_TRUE(modes.checkEigenFile(path, messages, nodes));
    // The check gives the number of nodes, 2, and not the four node lines of both blocks together.
    EXPECT_EQ(nodes, 2);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DravikResultFiles, eigen_reader_and_check_cases) {
    struct Case {
        const char* name;
        QByteArray text;
        bool readOk;
        QString readMessage; // after "path: "; "" none; "-" whole-file message
        bool checkOk;
        QString checkMessage;
        int modes; // count after reading
    };
    const QString wrongFormat = "It is in EIGEN format";
    // The list gets its size once the counts are read: a fault in the counts leaves 0 modes, one
    // in a later block leaves the counted modes in place although the reading failed. NMODE,0 is
    // reported but does not stop the reading, so success can come with a message. The check is
    // stricter than the reader for a node line of two fields, and words a mode number of 1.5
    // differently. A block for mode 9 in a list of one mode is passed over by both.
    const Case cases[] = {
        {"counts only", "$$EIGEN\nNMODE,3\nNNODE,2\n", true, "", true, "", 3},
        {"node count first", "$$EIGEN\nNNODE,2\nNMODE,3\n", true, "", true, "", 3},
        {"keyword alone is ignored", "$$EIGEN\nNMODE\nNMODE,1\nNNODE,1\n", true, "", true, "", 1},
        {"blank before the comma", "$$EIGEN\nNMODE ,3\n", false, "L.2: invalid line.", false,
         "L.2: invalid line.", 0},
        {"zero then three modes", "$$EIGEN\nNMODE,0\nNMODE,3\nNNODE,1\n", true,
         "L.2: the 2-th column must have positive integer.", true,
         "L.2: the 2-th column must have positive integer.", 3},
        {"count given twice", "$$EIGEN\nNMODE,2\nNMODE,3\n", false,
         "L.3: NMODE has already been defined.", false, "L.3: NMODE has already been defined.", 0},
        {"count not a number", "$$EIGEN\nNNODE,x\n", false, "L.2: the 2-th column is invalid.",
         false, "L.2: the 2-th column is invalid.", 0},
        {"short last block", "$$EIGEN\nNMODE,1\nNNODE,2\n1,1,1\n1,0,0,0\n", false, wrongFormat,
         false, wrongFormat, 1},
        {"node line of two fields", "$$EIGEN\nNMODE,1\nNNODE,1\n1,1,1\n1,0\n", true, "", false,
         "L.5: invalid number of columns.", 1},
        {"mode number not an integer", "$$EIGEN\nNMODE,1\nNNODE,1\n1.5,1,1\n1,0,0,0\n", false,
         "L.4: the 1-th column is invalid.", false,
         "L.4: the 1-th column must have positive integer.", 1},
        {"mode line of four fields", "$$EIGEN\nNMODE,1\nNNODE,1\n1,1,1,1\n", false,
         "L.4: invalid line.", false, "L.4: invalid line.", 1},
        {"lower-case header", "$$eigen\nNMODE,1\n", false, wrongFormat, false, wrongFormat, 0},
        {"padded header", "   $$EIGEN  \nNMODE,1\nNNODE,1\n", true, "", true, "", 1},
        {"empty file", "", false, wrongFormat, false, wrongFormat, 0},
        {"extra block for an unknown mode",
         "$$EIGEN\nNMODE,1\nNNODE,1\n1,5,5\n1,0,0,0\n9,7,7\n1,0,0,0\n", true, "", true, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.text);
        // An empty phrase stands for no message at all, so the path is put in front only when
        // there is one.
        auto expected = [&](const QString& phrase) {
            if (phrase.isEmpty()) return QString();
            return path + ": " + phrase;
        };
        ModeList modes;
        QString messages;
        EXPECT_EQ(modes.readEigenFile(path, messages), c.readOk);
        EXPECT_EQ(messages, expected(c.readMessage));
        EXPECT_EQ(modes.count(), c.modes);
        messages.clear();
        int nodes = -1;
        // A list of its own for the check, which must leave it empty: checking a file does not
        // load it.
        ModeList untouched;
        EXPECT_EQ(untouched.checkEigenFile(path, messages, nodes), c.checkOk);
        EXPECT_EQ(messages, expected(c.checkMessage));
        EXPECT_EQ(untouched.count(), 0);
    }
}

TEST_F(DravikResultFiles, missing_names_and_files_are_reported) {
    ModeList modes;
    QString messages;
    // An empty name is reported without a path; a name that cannot be opened is reported with it.
    EXPECT_FALSE(modes.readEigenFile(QString(), messages));
    EXPECT_EQ(messages, "EIGEN file does not exist");
    messages.clear();
    EXPECT_FALSE(modes.readContFile(dir.filePath("none"), messages));
    EXPECT_EQ(messages, dir.filePath("none") + ": failed to open");
}

TEST_F(DravikResultFiles, cont_file_reorders_the_list_and_ignores_extra_lines) {
    ModeList modes;
    QString messages;
    // The modes must be there first: a CONT line refers to a mode by its number, and as many lines
    // are read as the list has modes. With three modes the line starting with "extra" is not
    // reached.
    ASSERT_TRUE(modes.readEigenFile(file("$$EIGEN\nNMODE,3\nNNODE,1\n"), messages));
    const QString cont = file("* c\n$$CONT\n3,0.3,30,3e-9,3e-6\n\n1,0.1,10,1e-9,1e-6\n"
                              "2,0.2,20,2e-9,2e-6\nextra,lines,are,not,read\n",
                              "c.cont");
    ASSERT_TRUE(modes.readContFile(cont, messages)) << messages.toStdString();
    ASSERT_EQ(modes.count(), 3);
    // The list takes the order of the lines, here 3, 1, 2. The second column is the contribution,
    // the third omega and the fifth the scale, so position 2 holds the scale 2e-6 of mode 2.
    EXPECT_EQ(modes.number(0), 3);
    EXPECT_EQ(modes.number(1), 1);
    EXPECT_EQ(modes.number(2), 2);
    EXPECT_DOUBLE_EQ(modes.contribution(0), 0.3);
    EXPECT_DOUBLE_EQ(modes.at(1).omega(), 10);
    EXPECT_DOUBLE_EQ(modes.scale(2), 2e-6);

    // A file of comments alone is accepted, though it has no header.
    EXPECT_TRUE(modes.readContFile(file("* nothing but comments\n", "e.cont"), messages));
    EXPECT_FALSE(modes.readContFile(file("$$CONT\n1,x,1,1,1\n", "b.cont"), messages));
    EXPECT_EQ(messages, dir.filePath("b.cont") + ": L.2: the 2-th column is invalid.");
    messages.clear();
    EXPECT_FALSE(modes.readContFile(file("$$CONT\n1,1,1\n", "s.cont"), messages));
    EXPECT_EQ(messages, dir.filePath("s.cont") + ": L.2: invalid number of columns.");
    messages.clear();
    // The list has no mode 8, so the number itself is refused as an invalid first column.
    EXPECT_FALSE(modes.readContFile(file("$$CONT\n8,1,1,1,1\n", "u.cont"), messages));
    EXPECT_EQ(messages, dir.filePath("u.cont") + ": L.2: the 1-th column is invalid.");
}

TEST_F(DravikResultFiles, disp_check_counts_node_lines) {
    struct Case {
        QByteArray text;
        bool ok;
        QString message;
        int nodes;
    };
    // A node line has four fields. An empty field still counts as one, so "1,,0,0" fails on its
    // second column and not on the number of columns.
    const Case cases[] = {
        {"$$DISP\n", true, "", 0},
        {"$$DISP\n1,0,0,0\n* c\n2,1e-7,0,0\n", true, "", 2},
        {"$$DISP\n1,,0,0\n", false, "L.2: the 2-th column is invalid.", 0},
        {"$$DISP\n1,0,0\n", false, "L.2: invalid number of columns.", 0},
        {"1,0,0,0\n", false, "It is in DISP format", 0},
    };
    for (const Case& c : cases) {
        Mprj mprj;
        mprj.setDispFile(file(c.text, "d.disp"));
        QString messages;
        int nodes = -1;
        EXPECT_EQ(mprj.checkDispFile(messages, nodes), c.ok) << c.text.constData();
        EXPECT_EQ(messages, c.message.isEmpty() ? QString() : mprj.dispFile() + ": " + c.message);
        // The node count is compared only after a successful check; a refused file promises
        // nothing about it.
        if (c.ok) {
            EXPECT_EQ(nodes, c.nodes);
        }
    }
    Mprj none;
    QString messages;
    int nodes = -1;
    // A project without a DISP file passes, and the count is set to 0 rather than left at -1.
    EXPECT_TRUE(none.checkDispFile(messages, nodes));
    EXPECT_EQ(nodes, 0);
}

TEST_F(DravikResultFiles, cap_table_labels_and_cells) {
    const QString path = file("$$CAP\nq,q,E1,E1\n1,2,E2,E3\n0,0,1.5e-13,0\n\n* c\n"
                              "1e-7,0,1.6e-13,2e-13\n0,1e-7,text,2e-13\n");
    CapTable table;
    QString messages;
    // The last argument, false, asks for the tolerant reading: the cell "text" becomes 0 in the
    // table instead of an error.
    ASSERT_TRUE(readCapTable(path, messages, &table, false)) << messages.toStdString();
    EXPECT_EQ(table.labels, (QStringList{"q1", "q2", "C(E1-E2)", "C(E1-E3)"}));
    ASSERT_EQ(table.rows.size(), 3);
    EXPECT_EQ(table.rows[0][2], "1.50000e-13");
    EXPECT_EQ(table.rows[0][0], "0.00000e+00");
    EXPECT_EQ(table.rows[2][2], "0.00000e+00");
    // The project check insists on numbers.
    Mprj mprj;
    mprj.setCapFile(path);
    EXPECT_FALSE(mprj.checkCapFile(messages));
    EXPECT_EQ(messages, path + ": L.8: the 3-th column is invalid.");
}

// The conductors of a CAP file become terminals of the macromodel: the project check and the
// engine refuse a name the macromodel cannot carry as the file is read, naming its line; the
// dialog shows any.
TEST_F(DravikResultFiles, cap_conductors_follow_the_terminal_name_rule) {
    // The refused names have a blank, start with a digit, are "mq2", have 64 characters or are not
    // UTF-8. A long name is cut to 40 characters in the message. Either of the two label lines can
    // hold the bad name, so the line number is 2 or 3.
    const std::pair<QByteArray, QString> cases[] = {
        {"$$CAP\nq,a b\n1,E2\n0,1\n", "L.2: the conductor name \"a b\" cannot name a terminal"},
        {"$$CAP\nq,E1\n1,1abc\n0,1\n", "L.3: the conductor name \"1abc\" cannot name a terminal"},
        {"$$CAP\nq,E1\n1,mq2\n0,1\n", "L.3: the conductor name \"mq2\" cannot name a terminal"},
        {"$$CAP\nq,E1\n1," + QByteArray(64, 'x') + "\n0,1\n",
         "L.3: the conductor name \"" + QString(40, 'x') + "...\" cannot name a terminal"},
        {"$$CAP\nq,E\xff\n1,E2\n0,1\n", "L.2: the conductor name is not UTF-8 text."},
    };
    for (const auto& [text, message] : cases) {
        const QString path = file(text, "c.cap");
        Mprj mprj;
        mprj.setCapFile(path);
        QString messages;
        EXPECT_FALSE(mprj.checkCapFile(messages)) << text.constData();
        // Only the start is compared, since the message may go on after these words.
        EXPECT_TRUE(messages.startsWith(path + ": " + message)) << messages.toStdString();
        CapTable table;
        EXPECT_TRUE(readCapTable(path, messages, &table, false)) << text.constData();
    }
    Mprj mprj;
    // The accepted side of the rule: a letter outside ASCII, and 63 characters, one fewer than the
    // refused name.
    mprj.setCapFile(file("$$CAP\nq,羽\n1," + QByteArray(63, 'x') + "\n0,1\n", "c.cap"));
    QString messages;
    EXPECT_TRUE(mprj.checkCapFile(messages)) << messages.toStdString();
}

// A negative capacitance, or a grid point given again with other values, is named by its line
// where the project check and the engine read the file; the fit would only miss it somewhere.
// A point given again with the same values, and a capacitance of 0, are taken; the dialog shows
// every line.
TEST_F(DravikResultFiles, cap_values_no_grid_can_hold_are_refused_at_their_line) {
    const std::pair<QByteArray, QString> cases[] = {
        {"$$CAP\nq,A\n1,B\n0,1e-13\n1e-7,-1.2e-13\n",
         "L.5: C(A-B) = -1.2e-13 F is negative: a capacitance is 0 or more."},
        {"$$CAP\nq,q,A,A\n1,2,B,C\n0,0,1e-13,0\n1e-7,0,2e-13,0\n* again\n0,0,1e-13,3e-14\n",
         "L.7: the grid point q1 = 0 m, q2 = 0 m is given again, with other capacitances than at "
         "L.4."},
        {"$$CAP\nq,q,A,A\n1,2,B,C\n0,0,1e-13,0\n0,0,1e-13,0\n", ""},
    };
    for (const auto& [text, message] : cases) {
        const QString path = file(text, "c.cap");
        Mprj mprj;
        mprj.setCapFile(path);
        QString messages;
        EXPECT_EQ(mprj.checkCapFile(messages), message.isEmpty()) << text.constData();
        EXPECT_EQ(messages, message.isEmpty() ? QString() : path + ": " + message);
        messages.clear();
        CapTable table;
        EXPECT_TRUE(readCapTable(path, messages, &table, false)) << messages.toStdString();
        // The rows are the lines left after the header, the two label lines and the comments. The
        // second text has 7 lines: 7 - 3 - 1 = 3 rows, the repeated point among them.
        EXPECT_EQ(table.rows.size(), text.count('\n') - 3 - text.count('*'));
        if (message.isEmpty()) continue;
        // A small project around the CAP file, with an empty coefficient file beside it, so that
        // the engine gets as far as reading the capacitances.
        const QString project = file("$$MPRJ\nCAP_FILE," + path.toUtf8() + "\nCCOEF_FILE," +
                                         file("", "c.ccoef").toUtf8() +
                                         "\nMODE_N_ANA,2\nMODE_SEL,LIST,1,2\nCAP_EQ,POLY,1,1\n",
                                     "c.mprj");
        const dravik_test::ProgramRun run = dravik_test::runProgram(DRAVIK_ENGINE, {"-c", project});
        EXPECT_EQ(run.status, 1);
        // The engine must print the same path and message as the project check, behind its own
        // prefix, so a change of wording in one shows up here.
        EXPECT_EQ(run.errors, "Dravik -c: " + path + ": " + message + "\n");
    }
}

TEST_F(DravikResultFiles, corrupt_cap_files_are_rejected) {
    struct Case {
        QByteArray text;
        QString message;
    };
    // These are faults of layout: label lines that do not begin with q or have no capacitance
    // column, a q without a positive number, rows of the wrong length. Where the header or the
    // second label line is missing, the message is about the whole file and names no line.
    const Case cases[] = {
        {"$$CAP\nq\n", "L.2: short of columns"},
        {"$$CAP\nE1,E2\n", "L.2: start with q."},
        {"$$CAP\nq,q\n", "L.2: invalid line."},
        {"$$CAP\nq,E1\nmode,E2\n", "L.3: the 1-th column must have positive integer."},
        {"$$CAP\nq,E1\n1,E2,E3\n", "L.3: invalid number of columns."},
        {"$$CAP\nq,E1\n1,E2\n0\n", "L.4: invalid number of columns."},
        {"q,E1\n", "It is in CAP format"},
        {"", "It is in CAP format"},
        {"$$CAP\nq,E1\n", "It is in CAP format"},
    };
    for (const Case& c : cases) {
        const QString path = file(c.text, "c.cap");
        Mprj mprj;
        mprj.setCapFile(path);
        QString messages;
        EXPECT_FALSE(mprj.checkCapFile(messages)) << c.text.constData();
        EXPECT_EQ(messages, path + ": " + c.message);
        messages.clear();
        CapTable table;
        // The tolerant reading refuses them too, with the same message: it gives way on cell
        // values and names, not on the layout.
        EXPECT_FALSE(readCapTable(path, messages, &table, false));
        EXPECT_EQ(messages, path + ": " + c.message);
    }
    QString messages;
    // A project without a CAP file passes its check and adds no message, while reading a table
    // from an empty name is an error.
    EXPECT_TRUE(Mprj().checkCapFile(messages));
    EXPECT_FALSE(readCapTable(QString(), messages, nullptr, false));
    EXPECT_EQ(messages, "CAP file does not exist");
}
