/*
 * Fits parameters to target data through outside programs that exchange files with the tuner in a
 * work folder. run() drives it: the settings are checked, prepare() fills the folder, the
 * optimizer runs to its end, and its results go back into the parameter objects and the summary.
 * Within prepare() the order matters, because emptying the folder must come before the writers and
 * the parameter check reads the netlist just written. The steps share the work folder path and the
 * parameter list, whose order ties the rows of the result file to the parameters. A refusing step
 * returns false and leaves a translated text in message.
 */
#include "design/analysis/param_tuner.h"

#include "common/program_names.h"
#include "common/whole_file_save.h"

#include "design/analysis/netlist_analyses.h"
#include "design/model/menv.h"
#include "design/model/variant_compat.h"
#include "design/model/work_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace {

const char* const targetNames[] = {QT_TRANSLATE_NOOP("TabTuningSettings", "Graph")};
const char* const objectiveNames[] = {
    QT_TRANSLATE_NOOP("TabTuningSettings", "Euclidian Metric"),
    QT_TRANSLATE_NOOP("TabTuningSettings", "Integration Metric"),
    QT_TRANSLATE_NOOP("TabTuningSettings", "Deviated Area Metric"),
    QT_TRANSLATE_NOOP("TabTuningSettings", "Multicriterion Metric")};
// Parallel to objectiveNames: one index picks both the text shown and the keyword written to
// data.mtd, so an entry added or moved in one table must be in the other too. Index 1 shows
// "Integration Metric" and writes INTEGRATION.
const char* const objectiveKeywords[] = {"DIFFER,EUCLID", "INTEGRATION", "AREA",
                                         "DIFFER,MULTI,0.5"};
const char* const convergenceNames[] = {QT_TRANSLATE_NOOP("TabTuningSettings", "Mean"),
                                        QT_TRANSLATE_NOOP("TabTuningSettings", "Maximum")};
// Runs parallel to convergenceNames, and readSummary() maps back to the same numbers: 0 is MEAN, 1
// is MAX.
const char* const convergenceKeywords[] = {"MEAN", "MAX"};

// N is deduced from the array, so the range check follows the length of the table; an index
// outside it gives a null string.
template <size_t N>
QString tableName(const char* const (&table)[N], int index) {
    if (index < 0 || index >= int(N)) return QString();
    // The tables hold the source text, so the lookup needs the context their entries were marked
    // with; under another one the text would come back untranslated.
    return QCoreApplication::translate("TabTuningSettings", table[index]);
}

// These words are for the optimizer and stay untranslated. An index out of range yields empty
// text, which data.mtd then carries as an empty field.
template <size_t N>
QString keyword(const char* const (&table)[N], int index) {
    return index >= 0 && index < int(N) ? QString::fromLatin1(table[index]) : QString();
}

// Writes text into workDir/name in the local 8-bit code page with bare line feeds.
bool writeExchangeFile(const QString& workDir, const char* name, const QString& text) {
    // Recorded before the write, so even a write that fails half way leaves no file in the folder
    // that the record does not know.
    work_folder::record(workDir, QString::fromLatin1(name));
    return saveBytesWhole(workDir + "/" + name, text.toLocal8Bit());
}

// Limits each of the two waits for the obj program in prepare(), a minute in total, not counting
// the wait after a kill.
constexpr int objWaitMs = 30000;

} // namespace

QString tuningTargetName(int index) {
    return tableName(targetNames, index);
}

QString objectiveFunctionName(int index) {
    return tableName(objectiveNames, index);
}

QString convergenceConditionName(int index) {
    return tableName(convergenceNames, index);
}

// While the unit is automatic it follows this value as well, because effectiveUnit() falls back to
// the start value.
void TuningParam::setInitialValue(double value) {
    m_initialValue = value;
    m_initialAuto = false;
}

void TuningParam::setUnit(double value) {
    m_unit = value;
    m_unitAuto = false;
}

void TuningParam::setResult(double value) {
    m_result = value;
    m_hasResult = true;
}

// Computed at each call, so limits changed later still move an automatic start: 2 and 6 give 4. A
// value that was set is returned as it is, without being held to the limits.
double TuningParam::effectiveInitialValue() const {
    return m_initialAuto ? (m_lowerLimit + m_upperLimit) * 0.5 : m_initialValue;
}

// With limits 2 and 6 and nothing else set, the unit is 4 like the start value; the stored m_unit
// counts only after setUnit().
double TuningParam::effectiveUnit() const {
    return m_unitAuto ? effectiveInitialValue() : m_unit;
}

// The init line must directly follow the name line with its indent of two blanks: the optimizer
// stub finds both with one pattern across the line break.
QString TuningParam::optText() const {
    return "param {\n  name= " + m_name + " " + m_name + " " + m_name +
           "\n  init= " + exactReal(effectiveInitialValue()) +
           "\n  llimit= " + exactReal(m_lowerLimit) + "\n  ulimit= " + exactReal(m_upperLimit) +
           "\n  unit= " + exactReal(effectiveUnit()) + "\n}\n\n";
}

ParamTuner::ParamTuner(QObject* parent) : QObject(parent) {
    setProgramFolder(QCoreApplication::applicationDirPath());
}

// Also resets the tool folder, so a different one given by setToolDir() has to be set after this
// call.
void ParamTuner::setProgramFolder(const QString& folder) {
    if (folder.isEmpty()) return;
    m_programFolder = QDir::fromNativeSeparators(folder);
    m_toolDir = m_programFolder + "/autoTuning";
}

ParamTuner::~ParamTuner() {
    clearParams();
}

void ParamTuner::setWorkDir(const QString& value) {
    if (!value.isEmpty()) m_workDir = value;
}

TuningParam* ParamTuner::param(int i) const {
    return i >= 0 && i < m_params.size() ? m_params.at(i) : nullptr;
}

// The tuner owns the parameters, so pointers obtained from addParam() or param() are invalid from
// here on.
void ParamTuner::clearParams() {
    for (int i = 0; i < m_params.size(); ++i)
        delete m_params.at(i);
    m_params.setSize(0);
}

// The position in the list is also the row in which readResults() expects the parameter's tuned
// value. Names are compared with case. A new parameter has both limits at 0 until they are set.
TuningParam* ParamTuner::addParam(const QString& name) {
    for (int i = 0; i < m_params.size(); ++i)
        if (m_params.at(i)->name() == name) return nullptr;
    auto* param = new TuningParam(name);
    m_params.append(param);
    return param;
}

bool ParamTuner::writeOptFile(QString& message) const {
    QString text;
    for (int i = 0; i < m_params.size(); ++i)
        text += m_params.at(i)->optText();
    if (writeExchangeFile(m_workDir, "data.opt", text)) return true;
    message = tr("Failed to write a opt file");
    return false;
}

// The objective keyword can bring commas of its own, so the number of fields varies: with AREA the
// line has three, with DIFFER,EUCLID four and with DIFFER,MULTI,0.5 five.
bool ParamTuner::writeMtdFile(QString& message) const {
    const QString text = exactReal(m_relativeTolerance) + "," +
                         keyword(convergenceKeywords, m_convergenceCondition) + "," +
                         keyword(objectiveKeywords, m_objectiveFunction) + "\n";
    if (writeExchangeFile(m_workDir, "data.mtd", text)) return true;
    message = tr("Failed to write a mtd file.");
    return false;
}

// The text is joined with + rather than arg(), so %NETLIST% and %RESULT% reach the file
// unreplaced. The solver lies in the program folder, even when setToolDir() has moved the tools
// elsewhere.
bool ParamTuner::writePathFile(QString& message) const {
    const QString text = "bin= " + m_toolDir + "\n" + "solver= " + m_programFolder + "/" +
                         velmora::programFileName("tarnsim") + "\n" +
                         "solverArgs= -b %NETLIST% -r %RESULT% -o sim_log.txt -e sim_error.txt\n"
                         "solverRValSuccess= 0\n";
    if (writeExchangeFile(m_workDir, "data.path", text)) return true;
    message = tr("Failed to write a path file.");
    return false;
}

bool ParamTuner::writeDfoOptionFile(QString& message) const {
    const DfoOptions& o = m_dfo;
    const std::pair<const char*, double> options[] = {
        {"eps_tr", o.eps_tr},     {"eps_diff", o.eps_diff}, {"eps_diff_g", o.eps_diff_g},
        {"eps_gnL", o.eps_gnL},   {"initr", o.initr},       {"inistep", o.inistep},
        {"inipenal", o.inipenal}, {"chpenal", o.chpenal},   {"minpenal", o.minpenal},
        {"ratepenal", o.ratepenal}};
    // maxitn is an integer and is written apart from the table of reals. Names are padded to 10
    // characters, the length of eps_diff_g, so the equals signs line up.
    QString text = QString("maxitn").leftJustified(10) + " = " + QString::number(o.maxitn) + ";\n";
    for (const auto& [name, value] : options)
        text += QString(name).leftJustified(10) + " = " + exactReal(value) + ";\n";
    if (writeExchangeFile(m_workDir, "dfooption.txt", text)) return true;
    message = tr("Failed to write a DFO option file.");
    return false;
}

bool ParamTuner::writeNetFile(QString& message) const {
    QFile model(m_netFile);
    if (!model.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message = tr("Failed to open the net file (%1).").arg(m_netFile);
        return false;
    }
    // Everything up to and including the "** END" line is the schematic part and is left out of
    // data.net.
    while (!model.atEnd())
        if (QString::fromLocal8Bit(model.readLine()).trimmed() == "** END") break;
    // True both when the marker was not found and when nothing follows it; either way there is no
    // netlist to run.
    if (model.atEnd()) {
        message = tr("The net file contains only schematic data");
        return false;
    }
    QByteArray text;
    // Trimming removes indents and carriage returns, and every line gets a bare line feed. The
    // bytes are not decoded, so the netlist keeps its encoding.
    while (!model.atEnd())
        text += model.readLine().trimmed() + "\n";
    const QString net = m_workDir + "/data.net";
    work_folder::record(m_workDir, "data.net");
    if (!saveBytesWhole(net, text)) {
        message = tr("Failed to open the temporary file (%1).").arg(net);
        return false;
    }
    return true;
}

// Reads data.net back from the work folder, so writeNetFile() must have run first.
bool ParamTuner::checkParametersUsed(QString& message) const {
    QFile net(m_workDir + "/data.net");
    if (!net.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message = tr("Failed to open the temporary file (%1).").arg(net.fileName());
        return false;
    }
    QStringList names;
    for (int i = 0; i < m_params.size(); ++i)
        names.append(m_params.at(i)->name());
    const QStringList idle = unusedParameters(QString::fromLocal8Bit(net.readAll()), names);
    if (idle.isEmpty()) return true;
    message = unusedParametersMessage(idle) + "\n" +
              tr("The tuning would run the same netlist at every value.");
    return false;
}

// Rows are matched to parameters by position: row 1 belongs to parameter 0, and the name in the
// first column is not compared. Values read before a bad row stay set.
bool ParamTuner::readResults(QString& message) {
    const QString path = m_workDir + "/parms.csv";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message = tr("Failed to open the result file (%1).").arg(path);
        return false;
    }
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        const QStringList fields = QString::fromLocal8Bit(file.readLine()).trimmed().split(',');
        // A blank line splits into one empty field and is therefore refused too.
        if (fields.size() < 2) {
            message = tr("%1: L.%2: invalid number of columns.").arg(path).arg(line);
            return false;
        }
        bool ok = false;
        const double value = fields[1].trimmed().toDouble(&ok);
        if (!ok) {
            message = tr("%1: L.%2: invalid value").arg(path).arg(line);
            return false;
        }
        // Surplus rows end the reading without an error, though the first of them has already had
        // to hold a valid number.
        if (line > m_params.size()) break;
        m_params.at(line - 1)->setResult(value);
    }
    return true;
}

// The folder is named after the net file up to its first dot: amp.v2.net gives amp$$1, or amp$$2
// if that exists. When all 100 are taken, the last stays chosen and prepare() decides whether it
// may be used.
void ParamTuner::chooseWorkDir() {
    QString base = MEnv::instance()->getString(MEnv::FILE_DATA_DIR);
    base += m_netFile.isEmpty()
                ? QString("/opt$$")
                : "/" + QFileInfo(m_netFile).fileName().section('.', 0, 0) + "$$";
    for (int n = 1; n <= 100; ++n) {
        m_workDir = QDir::toNativeSeparators(base + QString::number(n));
        if (!QFileInfo::exists(m_workDir)) break;
    }
}

// Replaces a folder set earlier, so setWorkDir() has to come after this call to have an effect.
void ParamTuner::setNetFile(const QString& path) {
    m_netFile = path;
    chooseWorkDir();
}

bool ParamTuner::checkSettings(QString& message) {
    if (m_netFile.isEmpty() || !QFileInfo(m_netFile).isFile()) {
        message = tr("Set a valid net file.");
        return false;
    }
    // Only target kind 0 needs a file; prepare() copies one for that kind alone.
    if (m_targetKind == 0 && (m_targetFile.isEmpty() || !QFileInfo(m_targetFile).isFile())) {
        message = tr("Set a valid target file");
        return false;
    }
    if (m_workDir.isEmpty()) chooseWorkDir();
    if (m_params.size() == 0) {
        message = tr("Set more than a target parameter.");
        return false;
    }
    return true;
}

bool ParamTuner::prepare(QString& message) {
    // The work folder is one Korvath made: a folder holding files of anyone else is refused
    // untouched, and emptying removes only what Korvath and its optimizer wrote there.
    switch (work_folder::claim(m_workDir)) {
    case work_folder::Claim::NotMade:
        message = tr("Failed to make the working directory: %1.").arg(m_workDir);
        return false;
    case work_folder::Claim::Foreign:
        message = tr("The working directory %1 holds files that Korvath did not write.\n"
                     "Please choose a new or empty folder; nothing in it was changed.")
                      .arg(m_workDir);
        return false;
    case work_folder::Claim::Ready:
        break;
    }
    // Must stay ahead of the writers, whose recorded files it would otherwise remove.
    work_folder::empty(m_workDir);
    if (!writeOptFile(message) || !writeMtdFile(message) || !writePathFile(message) ||
        !writeDfoOptionFile(message))
        return false;
    if (m_targetKind == 0) {
        work_folder::record(m_workDir, "data.csv");
        // QFile::copy() does not replace an existing file, so a data.csv from an earlier run must
        // be gone by now.
        QFile::copy(m_targetFile, m_workDir + "/data.csv");
    }
    if (!writeNetFile(message)) return false;
    if (!checkParametersUsed(message)) return false;

    const QString previous = QDir::currentPath();
    // The obj program inherits the current folder, and getobj.bat is picked up from there. The
    // setting holds for the whole process, so the previous folder is restored once both steps are
    // over.
    QDir::setCurrent(m_workDir);
    const QString obj = m_toolDir + "/" + velmora::programFileName("obj");
    QProcess process;
    process.start(obj, {"-create"});
    process.waitForFinished(objWaitMs);
    const QString script = m_toolDir + "/getobj.bat";
    // QFile::rename() refuses an existing target, so the old script has to go first.
    QFile::remove(script);
    QFile::rename("./getobj.bat", script);
    // One QProcess serves both steps and cannot start again while its child runs, so -init is
    // skipped if -create has used up its wait.
    if (process.state() == QProcess::NotRunning) process.start(obj, {"-init"});
    process.waitForFinished(objWaitMs);
    QDir::setCurrent(previous);
    // A child that outlasted its wait is ended here, so none keeps working in the folder once the
    // optimizer starts.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    return true;
}

void ParamTuner::readSummary() {
    m_summary = TuningSummary();
    QFile file(m_workDir + "/OPT.dat");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    bool haveStatus = false;
    while (!file.atEnd()) {
        const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
        const QString key = line.section('=', 0, 0).trimmed();
        // Takes everything after the first equals sign, so a reason such as "f=1" keeps its own.
        const QString value = line.section('=', 1).trimmed();
        if (key == "status") {
            m_summary.converged = value == "converged";
            // The summary counts as read only with a known status word; other fields may be filled
            // while read stays false.
            haveStatus = value == "converged" || value == "stopped";
        } else if (key == "deviation") {
            m_summary.deviation = value.toDouble();
        } else if (key == "tolerance") {
            m_summary.tolerance = value.toDouble();
        } else if (key == "condition") {
            m_summary.condition = value == "MEAN" ? 0 : 1;
        } else if (key == "reason") {
            m_summary.reason = value;
        } else if (key == "runs") {
            m_summary.runs = value.toInt();
        } else if (key == "objective_start") {
            m_summary.objectiveStart = value.toDouble();
        } else if (key == "objective_end") {
            m_summary.objectiveEnd = value.toDouble();
        }
    }
    m_summary.read = haveStatus;
}

bool ParamTuner::run(QString& message) {
    // Cleared first, so a run that fails does not show the summary of the one before.
    m_summary = TuningSummary();
    if (!checkSettings(message) || !prepare(message)) return false;
    QProcess optimizer;
    optimizer.start(QDir::toNativeSeparators(m_toolDir + "/" + velmora::programFileName("optimize")),
                    {"-w", m_workDir, "-d", "OPT.dat", "-o", "LOG.txt"});
    const bool started = optimizer.waitForStarted(-1);
    if (started) optimizer.waitForFinished(-1);
    // Exit code 1 is the optimizer's success; 0, the usual one, counts as a failure here.
    if (!started || optimizer.exitStatus() != QProcess::NormalExit || optimizer.exitCode() != 1) {
        message = tr("Error Occurred. \nPlease show the log file: %1").arg(m_workDir + "/LOG.txt");
        return false;
    }
    // The tuned values are required, the summary is not: without OPT.dat the run still succeeds.
    if (!readResults(message)) return false;
    readSummary();
    return true;
}
