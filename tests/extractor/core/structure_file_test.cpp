// The analysis data file as the engine and Dravik_GUI read it, against the analysis scripts'
// own reader on the same files: what one refuses, the other refuses in the same words.
#include "extractor/core/structure_file.h"

#include "extractor/cantilever_project.h"
#include "extractor/core/line_reader.h"
#include "extractor/program_run.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace dravik_test;

namespace {

// What the scripts' reader says of each file: "ok" or its refusal.
QStringList scriptVerdicts(const QStringList& paths) {
    // With -c, sys.argv[1] is the scripts folder and the files follow from sys.argv[2]. One
    // process reads all of them and prints a line for each, in order; an error other than
    // ScriptError ends it with a nonzero status.
    const char* code = "import sys\n"
                       "sys.path.insert(0, sys.argv[1])\n"
                       "from dravik_io import ScriptError\n"
                       "from frame_model import read_kinp\n"
                       "for path in sys.argv[2:]:\n"
                       "    try:\n"
                       "        read_kinp(path, 1e-6)\n"
                       "        print('ok')\n"
                       "    except ScriptError as error:\n"
                       "        print(error)\n";
    const ProgramRun run =
        runProgram(DRAVIK_PYTHON, QStringList{"-c", code, DRAVIK_SCRIPTS} + paths);
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    // The final newline would otherwise give an empty last entry. The caller pairs the lines with
    // the paths by index.
    return run.output.split('\n', Qt::SkipEmptyParts);
}

// Replaces each occurrence, so the pattern has to be unique in the text. The check is there
// because a pattern that is not found would leave a good file, and the case would no longer test
// its fault.
QByteArray replaced(const QByteArray& text, const QByteArray& from, const QByteArray& to) {
    QByteArray result = text;
    EXPECT_TRUE(result.contains(from)) << from.constData();
    return result.replace(from, to);
}

} // namespace

// Every line the analysis would refuse is refused where the engine and the pages read the file,
// with the file, the line and the item; a file both read gives its unknowns with mass and its
// electrodes. The cantilever's lines: 10 NODE 7, 15 BEAM b1, 26 LOAD, 27 ELECTRODE.
TEST(StructureFile, a_line_the_scripts_refuse_is_refused_alike) {
    QTemporaryDir dir;
    const QByteArray beam = Cantilever::kinp();
    const QByteArray electrode = "ELECTRODE,BEAM,11,400,2,Z,PLATE";
    // Two bytes for the star and the blank plus maxLineBytes - 2 of W make exactly the 1048576
    // bytes allowed. The CR LF is not counted, and one more W goes over.
    const QByteArray comment = "* " + QByteArray(maxLineBytes - 2, 'W');
    struct Case {
        const char* what;
        QByteArray kinp;
        QString says; // empty: read
    };
    // Except for the last, the files are the cantilever, unchanged, with a line altered, or with
    // lines added from 28 on. The node id 4294967303 is 2^32 + 7 and would wrap to the valid 7 in
    // 32 bits. Python's float would take 1_6e11, but both readers must refuse it. Each load of
    // 1e308 is finite, while their sum passes the largest double, about 1.8e308. An axis may be in
    // lower case, a keyword may not.
    const Case cases[] = {
        {"the cantilever", beam, ""},
        {"six fields", replaced(beam, electrode, "ELECTRODE,BEAM,11,400,2,Z"),
         "line 27: ELECTRODE has 7 fields"},
        {"gap 0", replaced(beam, electrode, "ELECTRODE,BEAM,11,400,0,Z,PLATE"),
         "line 27: electrode BEAM: the gap must be positive"},
        {"gap -2", replaced(beam, electrode, "ELECTRODE,BEAM,11,400,-2,Z,PLATE"),
         "line 27: electrode BEAM: the gap must be positive"},
        {"gap nan", replaced(beam, electrode, "ELECTRODE,BEAM,11,400,nan,Z,PLATE"),
         "line 27: electrode BEAM: the gap is not a number: 'nan'"},
        {"axis Q", replaced(beam, electrode, "ELECTRODE,BEAM,11,400,2,Q,PLATE"),
         "line 27: electrode BEAM: the axis must be one of X, Y, Z, -X, -Y, -Z"},
        {"axis in lower case", replaced(beam, electrode, "ELECTRODE,BEAM,11,400,2,-z,PLATE"), ""},
        {"an undefined node", replaced(beam, electrode, "ELECTRODE,BEAM,12,400,2,Z,PLATE"),
         "line 27: electrode BEAM: node 12 is not defined before"},
        {"a keyword in lower case", replaced(beam, electrode, "electrode,BEAM,11,400,2,Z,PLATE"),
         "line 27: unknown keyword electrode"},
        {"a conductor facing itself", replaced(beam, electrode, "ELECTRODE,BEAM,11,400,2,Z,BEAM"),
         "line 27: electrode BEAM: an electrode faces a conductor of its own"},
        {"conductors differing in case", beam + "ELECTRODE,beam,11,400,2,-Z,PLATE\n",
         "line 28: electrode beam: conductors BEAM and beam differ only in case"},
        {"a node id that is no integer", replaced(beam, "NODE,7,", "NODE,C,"),
         "line 10: the node id is not an integer: 'C'"},
        {"a node id beyond int", replaced(beam, "NODE,7,", "NODE,4294967303,"),
         "line 10: the node id is beyond the integers from -2147483648 to 2147483647: "
         "'4294967303'"},
        {"a beam end that is no integer", replaced(beam, "BEAM,b1,1,2,", "BEAM,b1,1,x,"),
         "line 15: beam b1: a node id is not an integer: 'x'"},
        {"an undefined material", replaced(beam, "BEAM,b1,1,2,si,", "BEAM,b1,1,2,al,"),
         "line 15: beam b1: material al is not defined before"},
        {"a number in another form", replaced(beam, "1.6e+11", "1_6e11"),
         "line 3: material si: Young's modulus is not a number: '1_6e11'"},
        {"no mass", beam + "MASS,11,0\n", "line 28: mass 11: the mass must be positive"},
        {"a force below the range", beam + "LOAD,11,0,0,1e-320\n",
         "line 28: load 11: a force is beyond the range of a double in SI units"},
        {"loads adding up beyond the range", beam + "LOAD,11,0,0,1e308\nLOAD,11,0,0,1e308\n",
         "line 29: load 11: the loads on node 11 add up beyond the range of a double"},
        {"a mebibyte line ended by CR LF", beam + comment + "\r\n", ""},
        {"a byte more", beam + comment + "W\r\n", "the line is longer than 1048576 bytes"},
        {"no header", "NODE,1,0,0,0\n", "not an analysis data file (no $$KINP line)"},
    };
    QStringList paths;
    for (size_t i = 0; i < std::size(cases); ++i)
        paths << writeFile(dir.filePath(QString("f%1.kinp").arg(i)), cases[i].kinp);
    // The files are all written before this call, so one start of the interpreter serves the whole
    // table.
    const QStringList verdicts = scriptVerdicts(paths);
    // The loop indexes paths and verdicts by case number, so a missing or extra output line would
    // pair verdicts with the wrong files. The joined text shows what was printed.
    ASSERT_EQ(verdicts.size(), qsizetype(std::size(cases))) << verdicts.join('\n').toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        StructureSummary summary;
        QString fault;
        // The length unit is the 1e-6 that the scripts' reader gets, so both judge the same scaled
        // values.
        const bool read = readStructure(paths[qsizetype(i)], 1e-6, summary, &fault);
        const QString& script = verdicts[qsizetype(i)];
        if (c.says.isEmpty()) {
            EXPECT_TRUE(read) << fault.toStdString();
            EXPECT_EQ(script, "ok");
            EXPECT_EQ(summary.massUnknowns, 60) << "ten free nodes of six unknowns";
            ASSERT_EQ(summary.electrodes.size(), 1);
            // The accepted variations all keep the electrode at node 11 with a gap of 2, which
            // times the unit 1e-6 is 2e-6.
            EXPECT_EQ(summary.electrodes[0].node, 11);
            EXPECT_DOUBLE_EQ(summary.electrodes[0].gap, 2e-6);
            EXPECT_EQ(summary.conductors, QStringList({"BEAM", "PLATE"}));
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_TRUE(fault.startsWith(paths[qsizetype(i)] + ": ")) << fault.toStdString();
        EXPECT_TRUE(fault.contains(c.says)) << fault.toStdString();
        EXPECT_TRUE(script.contains(c.says)) << script.toStdString();
        // The reader's own words for a line too long to read; the scripts' words for the rest.
        if (!c.says.contains("longer")) {
            // Here the whole text must agree, path included, not only the part given in the table.
            EXPECT_EQ(fault, script);
        }
    }
}
