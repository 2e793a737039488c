// The folder and project file the tests of the extraction scripts run in.
#pragma once

#include "extractor/core/test_support.h"
#include "extractor/engine/engine.h"
#include "extractor/program_run.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace dravik_test {

class ScriptTest : public ::testing::Test {
protected:
    using EigenData = dravik::engine::EigenData;
    using ModeShape = dravik::engine::ModeShape;

    QString path(const QString& name) const { return dir.filePath(name); }
    // A project file naming the files of this folder; `extra` adds key lines.
    QString project(const QByteArray& kinp, const QByteArray& extra) {
        writeFile(path("m.kinp"), kinp);
        return writeFile(path("m.mprj"), "$$MPRJ\nNAME,m\nANA_FILE," + path("m.kinp").toUtf8() +
                                             "\nEIGEN_FILE," + path("m.eigen").toUtf8() +
                                             "\nCAP_FILE," + path("m.cap").toUtf8() +
                                             "\nUNIT,1e-06\n" + extra);
    }
    EigenData modes(const QString& project, int count) {
        const ProgramRun run = runScript("execModeAnalysis.py", project);
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EigenData data;
        QString messages;
        EXPECT_TRUE(dravik::engine::readEigenShapes(path("m.eigen"), data, messages))
            << messages.toStdString();
        EXPECT_EQ(int(data.modes.size()), count);
        return data;
    }
    // The modes whose largest movement (scaled to 1) lies along component c, lowest first.
    static std::vector<const ModeShape*> along(const EigenData& data, int c) {
        std::vector<const ModeShape*> found;
        for (const ModeShape& mode : data.modes)
            if (std::any_of(mode.rows.begin(), mode.rows.end(),
                            [c](const auto& row) { return row[size_t(c)] == 1.0; }))
                found.push_back(&mode);
        return found;
    }
    QTemporaryDir dir;
};

} // namespace dravik_test
