/*
 * Gives the voltage source its netlist line, its plot outputs and its comparison and copying. The
 * output index runs through two ranges: the table here comes first, and the rest is passed on to
 * Source with the table's length taken off. Whether the source type is FORMULA decides both the
 * line's prefix in circuitLine and the form of the expressions in outputExpression, so the two
 * must change together.
 */
#include "design/elements/vsrc.h"

#include "design/elements/circuit_elements.h"
#include "design/elements/element_support.h"
#include "design/model/elem_types.h"
#include "design/model/variant_compat.h"

namespace {

constexpr ParamDescriptor kOutputs[] = {
    {"I", UNIT_A, kRealValue, 1, QT_TRANSLATE_NOOP("Vsrc", "current")},
    {"P", UNIT_W, kRealValue, 1, QT_TRANSLATE_NOOP("Vsrc", "power")},
    {"V", UNIT_V, kRealValue, 1, QT_TRANSLATE_NOOP("Vsrc", "voltage")},
};
// Row order is the output index: outputExpression treats row 0 as the current.
constexpr ParamTable kOutputTable = paramTable(kOutputs, "Vsrc");

} // namespace

Vsrc::Vsrc(int documentId, int id) : Symbol(ElemType::VSRC, documentId, id, 0, 2) {
    m_box.size = Vec3(1.0, 1.0, 1.0);
}

// The cast is unchecked, here and in equals, so the caller must pass a Vsrc.
void Vsrc::assignFrom(const ElemBase& source) {
    *this = static_cast<const Vsrc&>(source);
}

bool Vsrc::equals(const ElemBase& other, int compareSelection) const {
    const auto& vsrc = static_cast<const Vsrc&>(other);
    return sourceEquals(vsrc, compareSelection) && m_box == vsrc.m_box;
}

int Vsrc::outputCount() const {
    return kOutputTable.count + Source::outputCount();
}

QString Vsrc::outputExpression(int k) const {
    // With three rows in the table, k = 4 becomes output 1 of Source.
    if (k >= kOutputTable.count) return Source::outputExpression(k - kOutputTable.count);
    if (k < 0) return QString();
    const QString key = kOutputTable.key(k);
    // The name B<id> must match the one circuitLine writes, for example @B7[...] for id 7.
    if (sourceType() == FORMULA) return QStringLiteral("@B%1[%2]").arg(id()).arg(key);
    if (k == 0) return QStringLiteral("I(%1)").arg(name());
    return outputText(netlistName(*this), key);
}

QString Vsrc::outputLabel(int k) const {
    if (k >= kOutputTable.count) return Source::outputLabel(k - kOutputTable.count);
    return kOutputTable.label(k);
}

QString Vsrc::circuitLine(const QStringList& nodeNames) const {
    if (nodeNames.size() != 2) return QString();
    const bool formula = sourceType() == FORMULA;
    QString line = (formula ? QStringLiteral("B") : QStringLiteral("V")) + QString::number(id());
    for (const QString& node : nodeNames)
        line += QLatin1Char(' ') + node;
    // Nothing separates the last node from the waveform here, so waveformText has to begin with
    // its own space. A formula source with id 7 on nodes 3 and 0 gives "B7 3 0 V=" followed by
    // parameter 0.
    line += formula ? QStringLiteral(" V=") + variantText(param(0)).trimmed() : waveformText();
    return line + QLatin1Char('\n');
}

void Vsrc::layoutTerminals() {
    layoutVertical(*this, m_box);
}
