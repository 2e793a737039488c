/*
 * Finds out by a trial run whether a program is a Python 3 with the modules the scripts import.
 * The probe prints one line made of a marker, the major version and the names of missing modules;
 * interpreterFault runs it and takes that line apart. Start, answer, version and modules are
 * checked in this order, and the first check that fails gives the returned text.
 */
#include "extractor/core/interpreter_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>

namespace dravik {

namespace {

// Lends tr() and its translation context to a function that belongs to no class.
struct Page {
    Q_DECLARE_TR_FUNCTIONS(Dravik_GUI)
};

// Written so that Python 2 runs it too and says it is Python 2. The modules are those the
// scripts import, scipy.sparse.linalg bringing scipy.sparse and scipy.linalg with it.
const char* const probe = "import sys\n"
                          "missing = []\n"
                          "for name, shown in (('numpy', 'NumPy'), ('scipy.sparse.linalg', "
                          "'SciPy')):\n"
                          "    try:\n"
                          "        __import__(name)\n"
                          "    except Exception:\n"
                          "        missing.append(shown)\n"
                          "sys.stdout.write('velmora-probe %d %s\\n' % (sys.version_info[0], "
                          "' and '.join(missing)))\n";

constexpr int answerTime = 30000; // ms

} // namespace

QString interpreterFault(const QString& program) {
    const QString shown = QDir::toNativeSeparators(program);
    QProcess process;
    process.start(program, {QStringLiteral("-c"), QString::fromLatin1(probe)});
    if (!process.waitForStarted(answerTime))
        return Page::tr("%1 does not run: %2").arg(shown, process.errorString());
    if (!process.waitForFinished(answerTime)) {
        // The killed child is given up to one second to end, so that the call stays bounded even
        // here.
        process.kill();
        process.waitForFinished(1000);
        return Page::tr("%1 gives no answer within %2 s.").arg(shown).arg(answerTime / 1000);
    }
    const QString answer = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // An exit code of 0 is not enough: another program may accept -c and end normally, and only
    // the marker shows that the probe ran.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !answer.startsWith(QLatin1String("velmora-probe "))) {
        // What it said itself, as far as one line of it goes.
        const QString said = QString::fromLocal8Bit(process.readAllStandardError())
                                 .trimmed()
                                 .section(QLatin1Char('\n'), -1)
                                 .left(200);
        return Page::tr("%1 is not a Python interpreter that runs the scripts: %2")
            .arg(shown, said.isEmpty() ? Page::tr("it ends with exit code %1")
                                             .arg(process.exitCode())
                                       : said);
    }
    // The answer "velmora-probe 3 SciPy" gives 3 as field 1 and SciPy as the rest from field 2.
    const QString version = answer.section(QLatin1Char(' '), 1, 1);
    if (version != QLatin1String("3"))
        return Page::tr("%1 is Python %2; the scripts need Python 3.").arg(shown, version);
    // The rest may hold blanks, as in "NumPy and SciPy", so it is taken to the end. With nothing
    // missing, trimming has removed the blank after the version and this is empty.
    const QString missing = answer.section(QLatin1Char(' '), 2);
    if (!missing.isEmpty())
        return Page::tr("%1 is Python 3 without %2, which the scripts need (Debian: "
                        "python3-numpy, python3-scipy).")
            .arg(shown, missing);
    return QString();
}

} // namespace dravik
