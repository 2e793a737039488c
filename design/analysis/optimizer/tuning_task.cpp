/*
 * Reads the tuner's exchange files into one TuningTask, checks them, and writes parameter values
 * into the netlist. readTuningTask resets the task and calls one reader per file, stopping at the
 * first fault with a message; each reader fills its own fields of the shared task. It then fills
 * the netlist once with the start values as a trial, using the same netlistWithValues that later
 * prepares the netlist for each simulator run. Fields that the options file does not mention keep
 * the defaults of TuningTask.
 */
#include "design/analysis/optimizer/tuning_task.h"

#include "design/analysis/netlist_analyses.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Empty lines stay in the list, so index i is line i + 1 of the file, as the fault messages need.
bool readLines(const QString& path, QStringList& lines, QString& message) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    lines.clear();
    while (!file.atEnd())
        lines.append(QString::fromLocal8Bit(file.readLine()).trimmed());
    return true;
}

bool toNumber(const QString& text, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

// The line counts from 1, giving for example "data.opt: L.3: empty name".
QString lineFault(const QString& file, int line, const QString& what) {
    return QStringLiteral("%1: L.%2: %3").arg(file).arg(line).arg(what);
}

// "key= value" of a line; false without "=".
bool keyValue(const QString& line, QString& key, QString& value) {
    // The first "=" splits the line, so a value may hold more of them: "solverArgs= -x a=b" gives
    // the value "-x a=b". An empty key or value still counts as a pair.
    const qsizetype equal = line.indexOf(QLatin1Char('='));
    if (equal < 0) return false;
    key = line.left(equal).trimmed();
    value = line.mid(equal + 1).trimmed();
    return true;
}

// Walks through blocks that open with "param {" and close with "}", one parameter each. Keys may
// come in any order, and a repeated key overwrites the earlier value. A parameter joins the task
// only at its closing brace, once the whole block has passed the checks.
bool readParameters(const QString& workDir, TuningTask& task, QString& message) {
    const QString file = QStringLiteral("data.opt");
    QStringList lines;
    if (!readLines(workDir + QLatin1Char('/') + file, lines, message)) return false;
    TunedParameter current;
    QStringList seen;
    bool inside = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty()) continue;
        if (!inside) {
            if (line != QLatin1String("param {")) {
                message = lineFault(file, i + 1, QStringLiteral("\"param {\" expected"));
                return false;
            }
            // A fresh parameter and key list keep values of the previous block from filling gaps
            // in this one.
            current = TunedParameter();
            seen.clear();
            inside = true;
            continue;
        }
        if (line == QLatin1String("}")) {
            // All five keys are required; a missing one would otherwise go unnoticed behind the
            // defaults of TunedParameter, such as a unit of 1.
            for (const char* key : {"name", "init", "llimit", "ulimit", "unit"})
                if (!seen.contains(QLatin1String(key))) {
                    message = lineFault(file, i + 1, QStringLiteral("the block has no %1").arg(key));
                    return false;
                }
            // The start value may lie on a limit: 1, 5 and init 1 pass, while equal limits such as
            // 2 and 2 are refused because they leave nothing to tune.
            if (!(current.lower < current.upper) || current.initial < current.lower ||
                current.initial > current.upper) {
                message = lineFault(file, i + 1,
                                    QStringLiteral("%1 needs llimit < ulimit and its init between "
                                                   "them")
                                        .arg(current.name));
                return false;
            }
            // The optimizer divides by the unit: zero has no quotient, and a negative unit would
            // swap the lower and upper limits.
            if (!(current.unit > 0)) {
                message = lineFault(file, i + 1,
                                    QStringLiteral("the unit of %1 must be above zero").arg(current.name));
                return false;
            }
            task.parameters.append(current);
            inside = false;
            continue;
        }
        QString key, value;
        if (!keyValue(line, key, value)) {
            message = lineFault(file, i + 1, QStringLiteral("\"key= value\" expected"));
            return false;
        }
        seen.append(key);
        if (key == QLatin1String("name")) {
            // Only the first word counts, so "name= RL load" names the parameter "RL".
            current.name = value.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            if (current.name.isEmpty()) {
                message = lineFault(file, i + 1, QStringLiteral("empty name"));
                return false;
            }
            // The name is the one text value; the keys below all need a number.
            continue;
        }
        double number = 0;
        if (!toNumber(value, number)) {
            message = lineFault(file, i + 1, QStringLiteral("%1 is not a number").arg(value));
            return false;
        }
        if (key == QLatin1String("init"))
            current.initial = number;
        else if (key == QLatin1String("llimit"))
            current.lower = number;
        else if (key == QLatin1String("ulimit"))
            current.upper = number;
        else if (key == QLatin1String("unit"))
            current.unit = number;
        else {
            // An unknown key is an error here, whereas readSolver and readOptions pass over names
            // they do not know.
            message = lineFault(file, i + 1, QStringLiteral("unknown key %1").arg(key));
            return false;
        }
    }
    // The file ended inside a block, whose parameter was therefore never appended.
    if (inside) {
        message = QStringLiteral("%1: the last block is not closed").arg(file);
        return false;
    }
    if (task.parameters.isEmpty()) {
        message = QStringLiteral("%1: no parameter to tune").arg(file);
        return false;
    }
    return true;
}

// Only the first line is used. "0.05,MEAN,DIFFER,MULTI,0.3" means a tolerance of 0.05, the mean
// condition and the multicriterion objective with the weight 0.3.
bool readMethod(const QString& workDir, TuningTask& task, QString& message) {
    const QString file = QStringLiteral("data.mtd");
    QStringList lines;
    if (!readLines(workDir + QLatin1Char('/') + file, lines, message)) return false;
    // value(0) gives an empty string for an empty file, which then fails the field count instead
    // of reading past the list.
    const QString line = lines.value(0);
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 3 || !toNumber(fields.at(0), task.relativeTolerance) ||
        !(task.relativeTolerance > 0)) {
        message = lineFault(file, 1, QStringLiteral("\"tolerance,condition,objective\" expected"));
        return false;
    }
    const QString condition = fields.at(1).trimmed();
    if (condition != QLatin1String("MEAN") && condition != QLatin1String("MAX")) {
        message = lineFault(file, 1, QStringLiteral("unknown convergence condition %1").arg(condition));
        return false;
    }
    task.meanCondition = condition == QLatin1String("MEAN");
    // Objective names contain commas themselves, so the fields from the third on are joined again:
    // "DIFFER", "MULTI" and "0.3" become "DIFFER,MULTI,0.3". No blanks are trimmed, so the
    // spelling has to match exactly.
    const QString objective = fields.mid(2).join(QLatin1Char(','));
    if (objective == QLatin1String("DIFFER,EUCLID")) {
        task.objective = ObjectiveKind::Euclid;
    } else if (objective == QLatin1String("INTEGRATION")) {
        task.objective = ObjectiveKind::Integration;
    } else if (objective == QLatin1String("AREA")) {
        task.objective = ObjectiveKind::Area;
    } else if (objective.startsWith(QLatin1String("DIFFER,MULTI,")) &&
               toNumber(objective.mid(13), task.multiWeight) && task.multiWeight >= 0 &&
               task.multiWeight <= 1) {
        // The weight is what follows the 13 characters of "DIFFER,MULTI,". A weight outside 0 to 1
        // does not reach this branch and is reported as an unknown objective.
        task.objective = ObjectiveKind::Multi;
    } else {
        message = lineFault(file, 1, QStringLiteral("unknown objective %1").arg(objective));
        return false;
    }
    return true;
}

// Takes three keys in any order and skips other keys and lines without "=". A key given twice
// keeps its last value.
bool readSolver(const QString& workDir, TuningTask& task, QString& message) {
    const QString file = QStringLiteral("data.path");
    QStringList lines;
    if (!readLines(workDir + QLatin1Char('/') + file, lines, message)) return false;
    bool haveSolver = false, haveArguments = false, haveSuccess = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString key, value;
        if (lines.at(i).isEmpty() || !keyValue(lines.at(i), key, value)) continue;
        if (key == QLatin1String("solver")) {
            task.solver = value;
            // An empty path counts as missing. Empty arguments pass here but fail the placeholder
            // test below.
            haveSolver = !value.isEmpty();
        } else if (key == QLatin1String("solverArgs")) {
            // Split while the placeholders are still unfilled; double quotes in the template keep
            // an argument with blanks together.
            task.solverArguments = QProcess::splitCommand(value);
            haveArguments = true;
        } else if (key == QLatin1String("solverRValSuccess")) {
            bool ok = false;
            // The exit code that means success is configurable, since a program may report success
            // with a number other than 0.
            task.solverSuccess = value.toInt(&ok);
            if (!ok) {
                message = lineFault(file, i + 1, QStringLiteral("%1 is not an integer").arg(value));
                return false;
            }
            haveSuccess = true;
        }
    }
    if (!haveSolver || !haveArguments || !haveSuccess) {
        message = QStringLiteral("%1: solver, solverArgs and solverRValSuccess are needed").arg(file);
        return false;
    }
    // Tested on the joined text because a placeholder may be part of a longer argument, such as
    // "-o=%RESULT%". Without both, the simulator would not get the netlist of this run or would
    // not write where the results are looked for.
    if (!task.solverArguments.join(QLatin1Char(' ')).contains(QLatin1String("%NETLIST%")) ||
        !task.solverArguments.join(QLatin1Char(' ')).contains(QLatin1String("%RESULT%"))) {
        message = QStringLiteral("%1: solverArgs must hold %NETLIST% and %RESULT%").arg(file);
        return false;
    }
    return true;
}

// The file has to exist, but each option in it is optional and replaces one default of the task.
bool readOptions(const QString& workDir, TuningTask& task, QString& message) {
    const QString file = QStringLiteral("dfooption.txt");
    QStringList lines;
    if (!readLines(workDir + QLatin1Char('/') + file, lines, message)) return false;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.isEmpty()) continue;
        // "initr = 0.2;" loses its semicolon here; left in place, it would make "0.2;" fail as a
        // number.
        if (line.endsWith(QLatin1Char(';'))) line.chop(1);
        QString key, value;
        double number = 0;
        // Applies to options that are ignored later too: each nonempty line needs a name and a
        // finite number.
        if (!keyValue(line, key, value) || !toNumber(value, number)) {
            message = lineFault(file, i + 1, QStringLiteral("\"name = number;\" expected"));
            return false;
        }
        // Pairs option names with the task fields they set. A further positive real option needs
        // just one more entry here.
        struct {
            const char* name;
            double* target;
        } reals[] = {{"eps_tr", &task.stepTolerance},  {"eps_diff", &task.valueTolerance},
                     {"initr", &task.trustRadius},     {"inistep", &task.simplexStep},
                     {"inipenal", &task.failurePenalty}};
        // The budget is a count, so it is handled apart from the reals: 500 is accepted, while 0
        // and 2.5 are refused.
        if (key == QLatin1String("maxitn")) {
            // Checked before the conversion: a number beyond int has no int value.
            if (!(number >= 1 && number <= std::numeric_limits<int>::max()) ||
                number != std::floor(number)) {
                message = lineFault(file, i + 1, QStringLiteral("maxitn must be a whole number above 0"));
                return false;
            }
            task.maxRuns = int(number);
            continue;
        }
        for (const auto& real : reals)
            if (key == QLatin1String(real.name)) {
                // Zero is refused as well as negative numbers: these are step sizes, tolerances
                // and a penalty factor.
                if (!(number > 0)) {
                    message = lineFault(file, i + 1, QStringLiteral("%1 must be above 0").arg(key));
                    return false;
                }
                *real.target = number;
            }
        // The remaining options belong to a penalty scheme this optimizer has no use for.
    }
    return true;
}

// Group 3 is the value, up to the next blank. The blank or line start demanded before the name
// keeps "R1" from matching inside "CR1=7". The name is escaped so that characters with a meaning
// in patterns are taken literally, and case is ignored.
QRegularExpression assignmentOf(const QString& name) {
    return QRegularExpression(QStringLiteral("(^|\\s)(%1\\s*=\\s*)(\\S+)")
                                  .arg(QRegularExpression::escape(name)),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

bool readTuningTask(const QString& workDir, TuningTask& task, QString& message) {
    // Earlier contents are dropped, because readParameters appends to the list and unset options
    // rely on the defaults.
    task = TuningTask();
    task.workDir = workDir;
    // The chain stops at the first reader that fails, so its message is not overwritten by a later
    // one.
    if (!readParameters(workDir, task, message) || !readMethod(workDir, task, message) ||
        !readSolver(workDir, task, message) || !readOptions(workDir, task, message))
        return false;
    QFile net(workDir + QStringLiteral("/data.net"));
    if (!net.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message = QStringLiteral("cannot read %1").arg(net.fileName());
        return false;
    }
    task.netlist = QString::fromLocal8Bit(net.readAll());
    if (!readGraphData(workDir + QStringLiteral("/data.csv"), task.target, message)) return false;
    if (task.target.curves.isEmpty()) {
        message = QStringLiteral("data.csv holds no curve to fit");
        return false;
    }
    QString filled;
    QVector<double> initial;
    QStringList names;
    for (const TunedParameter& parameter : task.parameters) {
        initial.append(parameter.initial);
        names.append(parameter.name);
    }
    // A trial whose text is thrown away: it shows before the first simulator run that each
    // parameter has an assignment to set.
    if (!netlistWithValues(task.netlist, task.parameters, initial, filled, message)) return false;
    // Tuning what no element computes with would only ever see one result.
    const QStringList idle = unusedParameters(task.netlist, names);
    if (idle.isEmpty()) return true;
    message = QStringLiteral("data.net: ") + unusedParametersMessage(idle);
    return false;
}

// Works on the netlist as it was read, not on an earlier result, so each run starts from the same
// text. The values must match the parameters in number and order. On failure out is left
// untouched.
bool netlistWithValues(const QString& netlist, const QVector<TunedParameter>& parameters,
                       const QVector<double>& values, QString& out, QString& message) {
    QStringList lines = netlist.split(QLatin1Char('\n'));
    for (int p = 0; p < parameters.size(); ++p) {
        const QRegularExpression assignment = assignmentOf(parameters.at(p).name);
        bool set = false;
        for (QString& line : lines) {
            // ".param" has to be the first thing on the line after blanks, in upper or lower case;
            // a line such as "* .param R1=5" is passed over.
            const qsizetype card = line.indexOf(QLatin1String(".param"), 0, Qt::CaseInsensitive);
            if (card < 0 || !line.left(card).trimmed().isEmpty()) continue;
            // The search begins after the 6 characters of ".param", so the blank that follows
            // serves as the one the pattern wants before the name.
            const QRegularExpressionMatch match = assignment.match(line, card + 6);
            if (!match.hasMatch()) continue;
            // Only the value is replaced: with R1 at 1500, ".param R1=1k C1=2n" becomes ".param
            // R1=1500 C1=2n". The suffix "k" goes too, or it would scale the new number.
            line.replace(match.capturedStart(3), match.capturedLength(3),
                         QString::number(values.at(p), 'g', 17));
            // The loop goes on to the other lines, so a parameter assigned on several .PARAM lines
            // gets the same value on each.
            set = true;
        }
        if (!set) {
            message = QStringLiteral("data.net: no .PARAM line sets %1").arg(parameters.at(p).name);
            return false;
        }
    }
    out = lines.join(QLatin1Char('\n'));
    return true;
}
