/*
 * Plans the external programs of the steps, checks what was typed on the step pages and stores the
 * settings page in the project. A plan function sets the paths of files still to be produced and
 * lists the programs. prepareLaunch then saves the project and appends its path to each program's
 * arguments, so it has to come after planning. clearCancelledOutputs takes such paths back. The
 * checks change nothing and return the first CellFault they meet, with its row and column, or
 * nullopt.
 */
#include "extractor/core/step_runs.h"

#include "extractor/core/cap_table.h"
#include "extractor/core/line_reader.h"
#include "extractor/core/settings.h"
#include "extractor/core/structure_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace dravik {

namespace {

// The checks speak in the words of the main window's step pages.
struct Page {
    Q_DECLARE_TR_FUNCTIONS(Dravik_GUI)
};

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A folder does not count as a file, and an empty path gives false at once.
bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Work files share the project's name and differ in their ending, which must bring its own dot:
// for a project p1, .cont gives p1.cont in the work folder.
QString workPath(const Mprj& mprj, const QString& ending) {
    return native(mprj.workDir() + "/" + mprj.name() + ending);
}

// A LOAD line in the analysis data file (".kinp").
bool hasTestLoad(const QString& anaFile) {
    LineReader reader(anaFile);
    QString line;
    // A file that cannot be opened counts as one without a test load, so the plan simply goes on
    // without computed displacements.
    if (!reader.open()) return false;
    // Only the first comma field counts, and in capitals: "LOAD, 5" matches, "LOADS, 5" and "load,
    // 5" do not.
    while (reader.next(line))
        if (line.section(',', 0, 0).trimmed() == "LOAD") return true;
    return false;
}

CellFault fault(int row, int column, const QString& message) {
    return {row, column, message};
}

} // namespace

// An empty extension matches nothing here, whereas QString::endsWith would accept it for any name.
// Case matters, so A.CAP does not end with .cap.
bool endsWithExtension(const QString& name, const QString& extension) {
    return !extension.isEmpty() && name.endsWith(extension, Qt::CaseSensitive);
}

QString projectFilePath(const Mprj& mprj) {
    return workPath(mprj, ".mprj");
}

// The project is saved first because its path is all the programs are given besides a script or an
// option; a failed write stops the launch with the reason in message. The path goes last, as in -r
// followed by the path. A second call on the same launch would append it twice.
bool prepareLaunch(const Mprj& mprj, StepLaunch& launch, QString& message) {
    const QString path = projectFilePath(mprj);
    if (!mprj.write(path, message, QString())) return false;
    for (QStringList& arguments : launch.arguments)
        arguments << path;
    return true;
}

// For each kind of data a file at hand is checked now, and otherwise a conversion from its
// original is planned. Returns Fail after logging the reason, FinishNow when nothing has to run
// and Start when there are programs. launch must come in empty, since the result is judged by its
// program list.
RunOutcome planSettingRun(Mprj& mprj, const QString& iniPath, StepLaunch& launch,
                          const LogFn& log) {
    const QString interpreter = settings::text(iniPath, "/tool/interpreter");
    // Plans one conversion and tells whether later programs can count on its result. Without an
    // original or without the script file it changes nothing and returns false. The converted path
    // is set before the file exists.
    auto conversion = [&](const QString& original, const char* scriptKey, const char* extKey,
                          void (Mprj::*setConverted)(const QString&)) {
        const QString script = settings::text(iniPath, scriptKey);
        if (original.isEmpty() || !isFile(script)) return false;
        (mprj.*setConverted)(workPath(mprj, settings::text(iniPath, extKey)));
        launch.add(interpreter, script);
        return true;
    };
    int eigenNodes = 0, dispNodes = 0;
    bool eigenAtHand = false, dispAtHand = false;
    QString messages;

    if (isFile(mprj.eigenFile())) {
        log(Page::tr("check EIGEN file: "), true);
        if (!mprj.checkEigen(messages, eigenNodes)) {
            log(messages, false);
            return RunOutcome::Fail;
        }
        // setDone changes nothing if the project lacks this step or is already past it, so its
        // result needs no test here.
        mprj.steps().setDone(MODE_ANA);
        eigenAtHand = true;
    } else {
        eigenAtHand = conversion(mprj.eigenOrgFile(), "/tool/conv2eigen", "/ext/eigenFile",
                                 &Mprj::setEigenFile);
    }

    if (isFile(mprj.capFile())) {
        log(Page::tr("check CAP file: "), true);
        if (!mprj.checkCapFile(messages)) {
            log(messages, false);
            return RunOutcome::Fail;
        }
        mprj.steps().setDone(CAP_ANA);
    } else {
        // The result is not kept, because the engine run below depends on EIGEN and DISP data
        // only.
        conversion(mprj.capOrgFile(), "/tool/conv2cap", "/ext/capFile", &Mprj::setCapFile);
    }

    if (isFile(mprj.dispFile())) {
        log(Page::tr("check DISP file: "), true);
        if (!mprj.checkDispFile(messages, dispNodes)) {
            log(messages, false);
            return RunOutcome::Fail;
        }
        dispAtHand = true;
    } else {
        dispAtHand =
            conversion(mprj.dispOrgFile(), "/tool/conv2disp", "/ext/dispFile", &Mprj::setDispFile);
    }

    // A count stays 0 for a file that was not checked here, such as one still to be converted, so
    // the comparison is made only when both counts are known.
    if (dispNodes > 0 && eigenNodes > 0 && dispNodes != eigenNodes) {
        log(Page::tr("number of nodes is not the same: ") + mprj.dispFile() + ", " + mprj.eigenFile(),
            false);
        return RunOutcome::Fail;
    }
    // The engine needs both files, and conversions may still have to write them, so it is added
    // after those.
    if (dispAtHand && eigenAtHand) {
        mprj.setContFile(workPath(mprj, ".cont"));
        launch.add(settings::text(iniPath, "/tool/engine"), "-r");
    }
    return launch.programs.isEmpty() ? RunOutcome::FinishNow : RunOutcome::Start;
}

// Points the project at an EIGEN file in its own work folder, whatever was set before, and plans
// the modal analysis, followed by the engine if there are displacement data for it.
StepLaunch planModeAnaRun(Mprj& mprj, const QString& iniPath) {
    StepLaunch launch;
    mprj.setEigenFile(workPath(mprj, settings::text(iniPath, "/ext/eigenFile")));
    launch.add(settings::text(iniPath, "/tool/interpreter"),
               settings::text(iniPath, "/tool/execModeAna"));
    // Without displacement data of its own, a project whose analysis data carry a test load
    // takes the modal analysis's static response to it, written into the work folder.
    const QString ownDisp = workPath(mprj, settings::text(iniPath, "/ext/dispFile"));
    // Displacement data given from elsewhere are never replaced. The comparison with ownDisp lets
    // a repeated run compute the file anew, as the first run left that path in the project.
    const bool computed = mprj.dispOrgFile().isEmpty() &&
                          (mprj.dispFile().isEmpty() || mprj.dispFile() == ownDisp) &&
                          hasTestLoad(mprj.anaFile());
    if (computed) mprj.setDispFile(ownDisp);
    // A computed file need not exist yet, while a given one must be there now.
    if (computed || isFile(mprj.dispFile())) {
        mprj.setContFile(workPath(mprj, ".cont"));
        launch.add(settings::text(iniPath, "/tool/engine"), "-r");
    }
    return launch;
}

StepLaunch planCapAnaRun(Mprj& mprj, const QString& iniPath) {
    StepLaunch launch;
    // Set at planning time, so that the project file saved by prepareLaunch already names the
    // output.
    mprj.setCapFile(workPath(mprj, settings::text(iniPath, "/ext/capFile")));
    launch.add(settings::text(iniPath, "/tool/interpreter"),
               settings::text(iniPath, "/tool/execCapAna"));
    return launch;
}

StepLaunch planCapEqGetRun(Mprj& mprj, const QString& iniPath) {
    StepLaunch launch;
    mprj.setCcoefFile(workPath(mprj, ".ccoef"));
    // The option picks the engine's job: -c here, -r in the runs that set a .cont file, -m for the
    // output step.
    launch.add(settings::text(iniPath, "/tool/engine"), "-c");
    return launch;
}

// Sets no path in the project, so clearCancelledOutputs has no case for this step.
StepLaunch planOutputRun(const Mprj&, const QString& iniPath) {
    StepLaunch launch;
    launch.add(settings::text(iniPath, "/tool/engine"), "-m");
    return launch;
}

// Empties result paths that were set ahead of a run, so that the project does not go on naming a
// file the cancelled run may have left unfinished.
void clearCancelledOutputs(Mprj& mprj, int step) {
    switch (step) {
    case SETTING:
        // Only a converted file is dropped. Where there is no original, the path is the user's own
        // input and stays.
        if (!mprj.dispOrgFile().isEmpty()) mprj.setDispFile(QString());
        if (!mprj.eigenOrgFile().isEmpty()) mprj.setEigenFile(QString());
        if (!mprj.capOrgFile().isEmpty()) mprj.setCapFile(QString());
        break;
    case MODE_ANA:
        mprj.setEigenFile(QString());
        break;
    case CAP_ANA:
        mprj.setCapFile(QString());
        break;
    case CAP_EQ_GET:
        mprj.setCcoefFile(QString());
        break;
    default:
        break;
    }
}

// The numbers are rows of the step page's table. On the settings page 1 is EIGEN, 2 CAP, 3 the
// analysis data, 4 DISP and 5 the unit, as storeSettingPage reads them. Steps not handled here get
// two empty lists.
void rowListsFor(const Mprj& mprj, int step, int tableRows, const QString& anaExtension,
                 QList<int>& basicRows, QList<int>& detailRows) {
    basicRows.clear();
    detailRows.clear();
    if (step == SETTING) {
        const bool electro = mprj.modelType() == ELECTROMECHANICAL;
        // With solverUsed the analysis data file is asked for in place of EIGEN and CAP files;
        // otherwise CAP data belong to the electromechanical model alone.
        if (mprj.solverUsed())
            basicRows = {3, 4};
        else if (electro)
            basicRows = {1, 2, 4};
        else
            basicRows = {1, 4};
        detailRows = electro ? QList<int>{0, 1, 2, 4, 5} : QList<int>{0, 1, 4, 5};
        if (!anaExtension.isEmpty()) detailRows << 3;
    } else if (step == CAP_EQ_GET) {
        basicRows = {0, 1};
        detailRows = {0};
        // Row 1 is the common order and the rows from 2 on are the orders of single modes, so the
        // detail list leaves row 1 out: 5 table rows give 0, 2, 3, 4.
        for (int row = 2; row < tableRows; ++row)
            detailRows << row;
    } else if (step == OUTPUT) {
        basicRows = {0, 2, 3};
        detailRows = {0, 1, 2, 3};
    }
}

// The order of the tests decides which fault is shown: empty basic rows, the analysis data, then
// DISP, EIGEN, CAP and the unit. In the detail rows an empty path passes, but an empty unit does
// not.
std::optional<CellFault> checkSettingPage(const QStringList& texts, const QList<int>& basicRows,
                                          const QList<int>& detailRows, const QString& iniPath) {
    auto text = [&](int row) { return texts.value(row); };
    // Row 4, the DISP data, may stay empty, and row 0 is not among the texts that get stored.
    for (int row : basicRows)
        if (row != 0 && row != 4 && text(row).isEmpty())
            return fault(row, 0, Page::tr("Please input the column."));

    const QString invalidExtension = Page::tr("The extension of this file is invalid.\n");
    if (detailRows.contains(3) && !text(3).isEmpty()) {
        const QString correct = Page::tr("Please input analysis data file correctly.");
        const QString path = text(3);
        const int dot = int(path.lastIndexOf('.'));
        const QString suffix = dot < 0 ? QString() : path.mid(dot + 1);
        // The suffix carries no dot, so the setting loses its own: model.kinp gives kinp, and
        // .kinp becomes kinp.
        if (suffix != settings::text(iniPath, "/ext/anaFile").remove('.'))
            return fault(3, 0, invalidExtension + correct);
        if (!QFileInfo::exists(path))
            return fault(3, 0, Page::tr("This file does not exist.\n") + correct);
    }
    struct DataRow {
        int row;
        const char* originalKey;
        const char* convertedKey;
        const char* missing;
        const char* correct;
    };
    // The texts are only marked for translation here; Page::tr looks them up when a fault is
    // returned.
    const DataRow dataRows[] = {
        {4, "/ext/dispOrgFile", "/ext/dispFile", QT_TRANSLATE_NOOP("Dravik_GUI", "This file does not exist.\n"),
         QT_TRANSLATE_NOOP("Dravik_GUI", "Please input displacement distribution under test load correctly")},
        {1, "/ext/eigenOrgFile", "/ext/eigenFile", QT_TRANSLATE_NOOP("Dravik_GUI", "This file does not exist\n"),
         QT_TRANSLATE_NOOP("Dravik_GUI", "Please input eigenmode data correctly.")},
        {2, "/ext/capOrgFile", "/ext/capFile", QT_TRANSLATE_NOOP("Dravik_GUI", "This file does not exist.\n"),
         QT_TRANSLATE_NOOP("Dravik_GUI", "Please input capacitance coefficient data correctly.")},
    };
    for (const DataRow& data : dataRows) {
        const QString path = text(data.row);
        if (!detailRows.contains(data.row) || path.isEmpty()) continue;
        const QString fileName = QFileInfo(path).fileName();
        // Either ending will do, since a row takes an original result or a file already converted.
        if (!endsWithExtension(fileName, settings::text(iniPath, data.originalKey)) &&
            !endsWithExtension(fileName, settings::text(iniPath, data.convertedKey)))
            return fault(data.row, 0, invalidExtension + Page::tr(data.correct));
        if (!QFileInfo::exists(path))
            return fault(data.row, 0, Page::tr(data.missing) + Page::tr(data.correct));
    }
    if (detailRows.contains(5)) {
        bool ok = false;
        const double unit = text(5).toDouble(&ok);
        if (!ok)
            return fault(5, 0, Page::tr("Invalid length unit.\n") + Page::tr("Input length unit correctly."));
        if (unit <= 0) return fault(5, 0, Page::tr("Length unit must be positive real number"));
    }
    return std::nullopt;
}

// A negative maxModes means the structure's limit is not known, and unread then tells why. The
// typed number is judged first, so its own faults show even in that case.
std::optional<CellFault> checkModeCount(const QString& text, int maxModes, const QString& unread) {
    if (text.isEmpty()) return fault(0, 0, Page::tr("Input number of modes"));
    bool ok = false;
    const int count = text.toInt(&ok, 10);
    if (!ok) return fault(0, 0, Page::tr("Invalid value."));
    if (count < 1) return fault(0, 0, Page::tr("Number of modes must be positive integer."));
    if (maxModes < 0)
        return fault(0, 0,
                     Page::tr("The analysis data file cannot be read, so the number of "
                              "modes the structure has is not known.") +
                         (unread.isEmpty() ? QString() : "\n" + unread));
    // arg() fills both %1 with the same number.
    if (count > maxModes)
        return fault(0, 0, Page::tr("The structure has %1 unknowns with mass, so it has at most "
                                    "%1 modes.")
                               .arg(maxModes));
    return std::nullopt;
}

// Checks the contribution grid, given as minimum, maximum and step in each row, and refuses one
// with more than maxCapGridPoints points.
std::optional<CellFault> checkCapAnaRows(const QList<QStringList>& rows) {
    // A row's count of grid values, or the fault of its cells.
    auto count = [&](int row, double& values) -> std::optional<CellFault> {
        const QStringList& cells = rows[row];
        double v[3] = {0, 0, 0};
        const char* missing[3] = {QT_TRANSLATE_NOOP("Dravik_GUI", "Input minimum contribution."),
                                  QT_TRANSLATE_NOOP("Dravik_GUI", "Input maximum contribution."),
                                  QT_TRANSLATE_NOOP("Dravik_GUI", "Input contribution step.")};
        for (int i = 0; i < 3; ++i) {
            const QString text = cells.value(i);
            // Cells 0 to 2 stand in columns 2 to 4 of the table, hence the offset in the faults.
            if (text.isEmpty()) return fault(row, 2 + i, Page::tr(missing[i]));
            bool ok = false;
            v[i] = text.toDouble(&ok);
            if (!ok) return fault(row, 2 + i, Page::tr("Invalid value."));
        }
        if (v[1] < v[0])
            return fault(row, 2, Page::tr("Minimum contribution is over maxinum one."));
        if (v[2] <= 0) return fault(row, 4, Page::tr("Contribution step must be positive."));
        // The two tests above establish what capGridCount needs: a maximum not below the minimum
        // and a step above 0.
        values = capGridCount(v[0], v[1], v[2]);
        return std::nullopt;
    };
    // The grid size is the product of the rows' counts: three rows from 0 to 1 in steps of 0.1
    // have 11 values each and give 11 * 11 * 11 = 1331 points. A double goes to infinity where an
    // integer would wrap.
    double points = 1;
    for (int row = 0; row < rows.size(); ++row) {
        double values = 1;
        if (auto failed = count(row, values)) return failed;
        // Refused before the run: the script would refuse it only after the modal analysis
        // data were read, and the grid would fill the memory.
        points *= values;
        if (!(points > maxCapGridPoints)) continue;
        // The count named is the whole grid's, as far as the rows after this one are given.
        for (int later = row + 1; later < rows.size(); ++later)
            if (double more = 1; !count(later, more)) points *= more;
        // Later rows with a fault of their own were left out of the product. An infinite product
        // has no figure to print, so it gets a text of its own.
        if (!std::isfinite(points))
            return fault(row, 4, Page::tr("The grid of contributions has over 1e308 points, "
                                          "more than the %1 a capacitance analysis takes.")
                                     .arg(maxCapGridPoints));
        // Below 1e15 a double holds whole numbers exactly, so the count is printed in full; larger
        // ones are cut to three digits, as in 1e+18.
        return fault(row, 4,
                     Page::tr("The grid of contributions has %1 points, more than the "
                              "%2 a capacitance analysis takes.")
                         .arg(points < 1e15 ? QString::number(qint64(points))
                                            : QString::number(points, 'g', 3))
                         .arg(maxCapGridPoints));
    }
    return std::nullopt;
}

// With detail the order of each mode is checked, otherwise the common one alone. Faults name the
// page's rows: 1 for the common order and 2 + k for the entry k, counted from 0.
std::optional<CellFault> checkCapEqOrders(bool detail, const QString& commonOrder,
                                          const QStringList& modeOrders) {
    auto order = [](int row, const QString& text, const char* missing) -> std::optional<CellFault> {
        if (text.isEmpty()) return fault(row, 0, Page::tr(missing));
        bool ok = false;
        const int value = text.toInt(&ok, 10);
        if (!ok) return fault(row, 0, Page::tr("Invalid value."));
        if (value < 1) return fault(row, 0, Page::tr("Input natural number."));
        return std::nullopt;
    };
    if (!detail) return order(1, commonOrder, QT_TRANSLATE_NOOP("Dravik_GUI", "Input formula order."));
    for (int k = 0; k < modeOrders.size(); ++k)
        if (auto failed = order(2 + k, modeOrders[k], QT_TRANSLATE_NOOP("Dravik_GUI", "Input order."))) return failed;
    return std::nullopt;
}

// Three passes over the rows, so that a bad node number in any row is reported ahead of an empty
// second column, and that ahead of a clash with a conductor.
std::optional<CellFault> checkNodeRows(const QList<QStringList>& rows,
                                       const QStringList& conductors) {
    for (int row = 0; row < rows.size(); ++row) {
        const QString id = rows[row].value(0);
        if (id.isEmpty()) return fault(row, 0, Page::tr("Input node number"));
        bool ok = false;
        const int value = id.toInt(&ok, 10);
        if (!ok) return fault(row, 0, Page::tr("Invalid value"));
        if (value < 0) return fault(row, 0, Page::tr("Input positive integer"));
    }
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row].value(1).isEmpty()) return fault(row, 1, Page::tr("Input node number"));
    for (int row = 0; row < rows.size(); ++row)
        for (const QString& conductor : conductors)
            if (rows[row].value(1).compare(conductor, Qt::CaseInsensitive) == 0)
                return fault(row, 1,
                             Page::tr("The conductor %1 has this name too: each terminal of the "
                                      "macromodel needs a name of its own, whatever its case.")
                                 .arg(conductor));
    return std::nullopt;
}

// Collects names in the form checkNodeRows takes them. Both sources are optional: one that cannot
// be read adds no names and raises no fault. The CAP file is read leniently, so a table with
// unreadable values still gives its names.
QStringList projectConductors(const Mprj& mprj) {
    QStringList conductors;
    if (mprj.modelType() != ELECTROMECHANICAL) return conductors;
    StructureSummary structure;
    if (readStructure(mprj.anaFile(), mprj.unit(), structure)) conductors = structure.conductors;
    CapTable table;
    QString unread;
    // A true result means both label lines were read, so headers, seconds and coordinates have the
    // same length. The q columns are left out, as they name no conductor.
    if (!mprj.capFile().isEmpty() && readCapTable(mprj.capFile(), unread, &table, false))
        for (int column = 0; column < table.headers.size(); ++column)
            if (!table.coordinates[column])
                for (const QString& name : {table.headers[column], table.seconds[column]})
                    if (!conductors.contains(name)) conductors << name;
    return conductors;
}

// Rows 2 and 3 are the folder and the file name on the output page, the same numbers rowListsFor
// uses.
std::optional<CellFault> checkOutputFields(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return fault(2, 0, Page::tr("Input a model output folder."));
    if (!QFileInfo::exists(folder)) return fault(2, 0, Page::tr("This folder does not exist."));
    if (name.isEmpty()) return fault(3, 0, Page::tr("Input a model file name."));
    return std::nullopt;
}

// Expects texts that checkSettingPage has passed: a path with neither ending leaves the stored
// paths as they are, and a unit that is no number would be stored as 0.
void storeSettingPage(Mprj& mprj, int modelType, const QStringList& texts, const QString& iniPath) {
    const QString dispOrgExt = settings::text(iniPath, "/ext/dispOrgFile");
    const QString eigenOrgExt = settings::text(iniPath, "/ext/eigenOrgFile");
    const QString capOrgExt = settings::text(iniPath, "/ext/capOrgFile");
    const QString dispExt = settings::text(iniPath, "/ext/dispFile");
    const QString eigenExt = settings::text(iniPath, "/ext/eigenFile");
    const QString capExt = settings::text(iniPath, "/ext/capFile");
    mprj.setModelType(modelType);
    mprj.setAnaFile(texts.value(3));

    const QString disp = texts.value(4);
    if (disp.isEmpty()) {
        mprj.setDispOrgFile(QString());
        mprj.setDispFile(QString());
    } else if (endsWithExtension(disp, dispOrgExt)) {
        // The same original given again keeps the converted DISP file; a new one drops it, since
        // it was made from the old original.
        if (disp != mprj.dispOrgFile()) {
            mprj.setDispOrgFile(disp);
            mprj.setDispFile(QString());
        }
    } else if (endsWithExtension(disp, dispExt)) {
        mprj.setDispFile(disp);
    }

    // Keeps at most one of the two paths: storing an original empties the converted path, and the
    // other way round. The original's ending is tested first, so it wins where both fit.
    auto storeData = [](const QString& t, const QString& orgExt, const QString& ext, auto setOrg,
                        auto setConverted) {
        if (t.isEmpty()) {
            setOrg(QString());
            setConverted(QString());
        } else if (endsWithExtension(t, orgExt)) {
            setOrg(t);
            // Emptied even when the original is unchanged, unlike in the DISP row, so
            // planSettingRun plans the conversion again.
            setConverted(QString());
        } else if (endsWithExtension(t, ext)) {
            setConverted(t);
            setOrg(QString());
        }
    };
    storeData(
        texts.value(1), eigenOrgExt, eigenExt, [&](const QString& v) { mprj.setEigenOrgFile(v); },
        [&](const QString& v) { mprj.setEigenFile(v); });
    storeData(
        texts.value(2), capOrgExt, capExt, [&](const QString& v) { mprj.setCapOrgFile(v); },
        [&](const QString& v) { mprj.setCapFile(v); });
    mprj.setUnit(texts.value(5).toDouble());
}

// The name is cut at its first dot, so sensor.v2 becomes sensor followed by the extension that
// belongs to modelFormat.
QString modelPath(const QString& folder, const QString& name, int modelFormat) {
    return native(folder + "/" + name.section('.', 0, 0) + modelFileExtensions.value(modelFormat));
}

} // namespace dravik
