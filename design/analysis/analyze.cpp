/*
 * Turns analysis requests into netlist control lines. Each kind's netlistText() formats its own
 * line and passes it to withSweep(), which marks a disabled request and appends the text of the
 * parametric sweep. Lengths in a sweep are scaled by the global setting at the moment of writing,
 * so the stored values stay as they were entered.
 */
#include "design/analysis/analyze.h"

#include "design/model/enum_names.h"
#include "design/model/fuzzy.h"
#include "design/model/menv.h"
#include "design/model/netlist_value.h"
#include "design/model/variant_compat.h"

#include <QCoreApplication>

QString Analyze::typeKeyword(int type) {
    switch (type) {
    case AC: return ".AC";
    case DC: return ".DC";
    case TRAN: return ".TRAN";
    default: return QString();
    }
}

QString Analyze::typeName(int type, bool translate) {
    // The names are indexed by the TYPE values 0 to 2, so the array order must follow that enum.
    // The macro only marks the texts for translation; the lookup below must use the same context,
    // "Analyze".
    static const char* const names[] = {QT_TRANSLATE_NOOP("Analyze", "AC Analysis"),
                                        QT_TRANSLATE_NOOP("Analyze", "DC Analysis"),
                                        QT_TRANSLATE_NOOP("Analyze", "Transient Analysis")};
    if (type < 0 || type > 2) return QString();
    return translate ? QCoreApplication::translate("Analyze", names[type])
                     : QString::fromLatin1(names[type]);
}

QString Analyze::sweepText() const {
    if (!m_sweepValid || m_sweepName.isEmpty()) return QString();
    // Only a sweep whose unit is 1 is scaled; any other unit gets the factor 1.0.
    const double scale = m_sweepUnit == 1 ? MEnv::instance()->getDouble(MEnv::G_SCALE) : 1.0;
    QString text = ".ST";
    switch (m_sweepType) {
    case LIN:
        // The four texts go into one arg() call, which fills the places in a single pass, so a
        // percent sign in the sweep name is not taken for another place.
        text += QString(" LIN %1 %2 %3 %4")
                    .arg(m_sweepName, exactReal(scaledLength(m_sweepStart, scale)),
                         exactReal(scaledLength(m_sweepStop, scale)),
                         exactReal(scaledLength(m_sweepIncrement, scale)));
        break;
    case LIST:
        text += " LIST " + m_sweepName;
        // With a scale of 1 the list is written as it was entered, without a round trip through
        // double.
        if (fuzzyEqual(scale, 1.0, 1e-6)) {
            text += " " + m_sweepList;
        } else {
            for (const QString& piece : m_sweepList.split(' ', Qt::SkipEmptyParts))
                text += " " + exactReal(scaledLength(piece.toDouble(), scale));
        }
        break;
    case DEC:
    case OCT:
        text += QString(m_sweepType == DEC ? " DEC " : " OCT ") + m_sweepName + " " +
                exactReal(scaledLength(m_sweepStart, scale)) + " " +
                exactReal(scaledLength(m_sweepStop, scale)) + " " + QString::number(m_sweepPoints);
        break;
    default:
        break;
    }
    return text + "\n";
}

QString Analyze::withSweep(const QString& analysisLine) const {
    return (m_valid ? QString() : QString("* ")) + analysisLine + "\n" + sweepText();
}

QString AnalyzeAC::netlistText() const {
    return withSweep(".AC " + sweepTypeName(m_acType) + " " + QString::number(m_points) + " " +
                     exactReal(m_startFrequency) + " " + exactReal(m_stopFrequency));
}

QString AnalyzeDC::netlistText() const {
    return withSweep(
        QString(".DC %1 %2 %3 %4")
            .arg(m_sourceName, exactReal(m_start), exactReal(m_stop), exactReal(m_step)));
}

QString AnalyzeTRAN::netlistText() const {
    // The line's order is step, stop, start, which differs from the order of the fields in the
    // class.
    QString line = QString(".TRAN %1 %2 %3")
                       .arg(exactReal(m_step), exactReal(m_stopTime), exactReal(m_startTime));
    if (m_maxStep != 0) line += " " + exactReal(m_maxStep);
    return withSweep(line);
}

// The caller owns the copy. A new analysis kind needs a case here too, otherwise copying it yields
// null.
Analyze* copyAnalyze(const Analyze& analysis) {
    switch (analysis.kind()) {
    case Analyze::AC: return new AnalyzeAC(static_cast<const AnalyzeAC&>(analysis));
    case Analyze::DC: return new AnalyzeDC(static_cast<const AnalyzeDC&>(analysis));
    case Analyze::TRAN: return new AnalyzeTRAN(static_cast<const AnalyzeTRAN&>(analysis));
    }
    return nullptr;
}
