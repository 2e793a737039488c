// The tuner's objective program, run by Korvath in the work folder before the optimizer.
// "obj -create" reads the whole task (exchange files, netlist and target) and leaves the
// objective it found in "getobj.bat"; Korvath moves that file into this program's folder and
// runs "obj -init", which checks that it describes the task of this work folder. Exit code 0
// when all is well, 2 with the reason on the error stream otherwise.
#include "design/analysis/graph_data.h"
#include "design/analysis/optimizer/tuning_task.h"
#include "common/whole_file_save.h"
#include "design/model/work_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kError = 2;

const char* const kObjectiveNames[] = {"DIFFER,EUCLID", "INTEGRATION", "AREA", "DIFFER,MULTI"};

QString folderLine(const QString& folder) { return QStringLiteral("rem work folder= ") + folder; }

int fail(const QString& message) {
    std::fprintf(stderr, "obj: %s\n", qPrintable(message));
    return kError;
}

int create(const QString& work) {
    TuningTask task;
    QString message;
    if (!readTuningTask(work, task, message)) return fail(message);
    const GraphData& target = task.target;
    QString text = QStringLiteral("rem The objective of a parameter tuning.\n") + folderLine(work) +
                   QStringLiteral("\nrem objective= ") +
                   QString::fromLatin1(kObjectiveNames[int(task.objective)]) +
                   QStringLiteral("\nrem condition= %1 within %2\n")
                       .arg(task.meanCondition ? QStringLiteral("MEAN") : QStringLiteral("MAX"))
                       .arg(task.relativeTolerance);
    for (const GraphCurve& curve : target.curves)
        text += QStringLiteral("rem target= %1: %2 points\n").arg(curve.name).arg(curve.x.size());
    work_folder::record(work, QStringLiteral("getobj.bat"));
    const QString path = work + QStringLiteral("/getobj.bat");
    if (!saveBytesWhole(path, text.toLocal8Bit()))
        return fail(QStringLiteral("cannot write %1").arg(path));
    return 0;
}

int init(const QString& work) {
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/getobj.bat"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("%1 is missing: run obj -create first").arg(file.fileName()));
    const QString text = QString::fromLocal8Bit(file.readAll());
    if (!text.split(QLatin1Char('\n')).contains(folderLine(work)))
        return fail(QStringLiteral("%1 describes the task of another work folder").arg(file.fileName()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString work = QDir::currentPath();
    if (arguments.size() == 2 && arguments.at(1) == QLatin1String("-create")) return create(work);
    if (arguments.size() == 2 && arguments.at(1) == QLatin1String("-init")) return init(work);
    return fail(QStringLiteral("usage: obj -create|-init (in the work folder)"));
}
