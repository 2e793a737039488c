#pragma once

#include "extractor/core/mprj.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dravik {

// The outside programs of one step run, each with its list of arguments (the project file path
// is appended as the last one at the start). Every item is one argument, whatever blanks it holds.
struct StepLaunch {
    QStringList programs;
    QList<QStringList> arguments;
    // An empty argument gives the program none.
    void add(const QString& program, const QString& argument) {
        programs << program;
        arguments << (argument.isEmpty() ? QStringList() : QStringList{argument});
    }
};

enum class RunOutcome { Start, FinishNow, Fail };

// Log sink of a run: text and whether it is a heading.
using LogFn = std::function<void(const QString&, bool)>;

// WORK_DIR/NAME.mprj in native separators: the file every program gets as its last argument.
QString projectFilePath(const Mprj& mprj);

// Writes the project file for a run and appends its path to every program's arguments.
bool prepareLaunch(const Mprj& mprj, StepLaunch& launch, QString& message);

// The runs of the steps; each sets the result paths in the record that its programs write.
RunOutcome planSettingRun(Mprj& mprj, const QString& iniPath, StepLaunch& launch, const LogFn& log);
StepLaunch planModeAnaRun(Mprj& mprj, const QString& iniPath);
StepLaunch planCapAnaRun(Mprj& mprj, const QString& iniPath);
StepLaunch planCapEqGetRun(Mprj& mprj, const QString& iniPath);
StepLaunch planOutputRun(const Mprj& mprj, const QString& iniPath);

// Empties the paths that a cancelled run of the step was to produce.
void clearCancelledOutputs(Mprj& mprj, int step);

// Rows of the current step's table shown without and with the Detail box.
void rowListsFor(const Mprj& mprj, int step, int tableRows, const QString& anaExtension,
                 QList<int>& basicRows, QList<int>& detailRows);

// A failed page check: the cell to make current and the message.
struct CellFault {
    int row = 0;
    int column = 0;
    QString message;
};

// The Project Settings page: texts of rows 1-5 in column 0 (index = row; row 0 unused).
std::optional<CellFault> checkSettingPage(const QStringList& texts, const QList<int>& basicRows,
                                          const QList<int>& detailRows, const QString& iniPath);
// maxModes: the unknowns with mass of the project's structure, which bound its modes; -1 when
// the structure cannot be read, for the reason `unread` where the file says it.
std::optional<CellFault> checkModeCount(const QString& text, int maxModes,
                                        const QString& unread = QString());
// Rows of minimum, maximum and step texts.
std::optional<CellFault> checkCapAnaRows(const QList<QStringList>& rows);
// detail: texts of the mode rows (row 2 on; an absent cell as a null string); else row 1.
std::optional<CellFault> checkCapEqOrders(bool detail, const QString& commonOrder,
                                          const QStringList& modeOrders);
// Rows of id and name texts. conductors: the names of the macromodel's conductors, which are
// its terminals too, so no node may take one of them again, in any case.
std::optional<CellFault> checkNodeRows(const QList<QStringList>& rows,
                                       const QStringList& conductors = {});
// The conductors an electro-mechanical project's macromodel carries, as its analysis data file
// and its CAP file name them (those that can be read); none for a mechanical macromodel.
QStringList projectConductors(const Mprj& mprj);
std::optional<CellFault> checkOutputFields(const QString& folder, const QString& name);

// Stores the Project Settings page (texts by row as for the check; rows 1-5).
void storeSettingPage(Mprj& mprj, int modelType, const QStringList& texts, const QString& iniPath);

// folder/name-up-to-first-dot + extension of the format, native separators.
QString modelPath(const QString& folder, const QString& name, int modelFormat);

// Ends with a non-empty extension, case-sensitive.
bool endsWithExtension(const QString& name, const QString& extension);

} // namespace dravik
