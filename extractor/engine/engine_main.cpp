// The extraction engine: "-r", "-c" or "-m" and the project file as the last argument;
// "--version" names the program, which is how Dravik_GUI knows a chosen file is the engine.
#include "extractor/core/mprj.h"
#include "extractor/engine/engine.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString option = arguments.value(1);
    if (arguments.size() == 2 && option == "--version") {
        std::fputs("Dravik macromodel extraction engine\n", stdout);
        return 0;
    }
    if (arguments.size() < 3 || (option != "-r" && option != "-c" && option != "-m")) {
        std::fprintf(stderr, "usage: Dravik -r|-c|-m project.mprj\n");
        return 1;
    }
    const QString project = arguments.last();
    dravik::Mprj mprj;
    QString messages, report;
    int status = 1;
    if (mprj.read(project, messages)) {
        // Keys the reader passed over are no fault of this run.
        messages.clear();
        namespace engine = dravik::engine;
        if (option == "-r")
            status = engine::runContributions(mprj, report, messages);
        else if (option == "-c")
            status = engine::runCapacitanceFit(mprj, report, messages);
        else
            status = engine::runMacromodel(mprj, project, report, messages);
    }
    std::fputs(report.toLocal8Bit().constData(), stdout);
    if (status != 0)
        std::fprintf(stderr, "Dravik %s: %s\n", qPrintable(option), qPrintable(messages));
    return status;
}
