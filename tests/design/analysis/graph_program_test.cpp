/*
 * Runs the makeGraph program as a separate process on a small transient CSV and checks its exit
 * code and the PNG it leaves, then checks how it exits for a file that does not exist.
 */
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The stand-in graph program draws the graph data the graph data dialog writes.
TEST(GraphProgram, draws_the_csv_beside_it_and_refuses_a_missing_file) {
    const QString program = QString(VELMORA_PROGRAM_DIR) + "/makeGraph";
    QTemporaryDir dir;
    const QString csv = dir.filePath("output.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Transient Analysis\n\n\"time\",\"V(out)\"\n\"[s]\",\"[V]\"\n0,0\n1,0.5\n2,0.75\n");
    // Closing writes out the buffered bytes before the other process reads the file.
    file.close();
    QProcess run;
    run.start(program, {csv, "3", "1", "0"});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QImage image(csv + ".png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 800);

    run.start(program, {dir.filePath("none.csv"), "3"});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 2);
}

} // namespace
