/*
 * Keeps a block of netlist text as an element and derives its name, ports, sources and terminals
 * from it. setText only stores the text, so parseText has to follow before ports, terminals or
 * circuitLine reflect it. Terminals match ports by index and are laid out along one side of the
 * box. Thickness and rotation for new elements come from one shared record, which rememberDefaults
 * and resetDefaults rewrite.
 */
#include "design/elements/subcircuit.h"

#include "design/elements/element_documents.h"
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/menv.h"

#include <QFile>

namespace {

struct SubCircuitDefaults {
    double thickness = 1.0;
    Vec3 rotation;
};

SubCircuitDefaults& defaults() {
    static SubCircuitDefaults d;
    return d;
}

// Callers pass a trimmed, non-empty line, so the word is never empty: "V1 in 0 5" gives "V1".
QString firstWord(const QString& line) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? line : line.left(blank);
}

} // namespace

QString negativeSizeMessage(const Vec3& size) {
    if (size.x < 0.0) return QString::fromUtf8("大きさ(X)は正の値を入力してください。");
    if (size.y < 0.0) return QString::fromUtf8("大きさ(Y)は正の値を入力してください。");
    if (size.z < 0.0) return QString::fromUtf8("大きさ(Z)は正の値を入力してください。");
    return QString();
}

SubCircuit::SubCircuit(int documentId, int id)
    : Symbol(ElemType::SUBCIRCUIT, documentId, id, 0, 0, 0, 0),
      m_portSide(MEnv::instance()->getInt(MEnv::SUBCIRCUIT_TERMSIdE)) {
    setName(QStringLiteral("sc%1").arg(id));
    placeOnCurrentLevel(documentId, m_box.centre);
    const int normal = planeNormalAxis(documentPlane(documentId));
    // A negative axis means that no normal was found; the box then keeps the size it had.
    if (normal >= 0) m_box.size[normal] = defaults().thickness;
    m_box.rotation = defaults().rotation;
}

void SubCircuit::assignFrom(const ElemBase& source) {
    *this = static_cast<const SubCircuit&>(source);
}

// The comparison flags are ignored, and since ids count, a copy under another id is unequal.
bool SubCircuit::equals(const ElemBase& other, int) const {
    const auto& sub = static_cast<const SubCircuit&>(other);
    return id() == sub.id() && isEnabled() == sub.isEnabled() && name() == sub.name() &&
           m_box == sub.m_box && m_text == sub.m_text && m_portSide == sub.m_portSide;
}

// For ".SUBCKT amp in out" the name becomes amp and the ports in and out, hence two terminals. The
// keyword matches in any case; comment lines starting with * are skipped.
void SubCircuit::parseText() {
    m_portNames.setSize(0);
    m_sourceNames.setSize(0);
    m_sourceLines.setSize(0);
    if (m_text.isEmpty()) return;
    const QStringList lines = m_text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('*'))) continue;
        if (line.left(7).toLower() == QLatin1String(".subckt")) {
            const QStringList words =
                line.mid(7).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // A definition without a name is ignored, leaving name and ports from an earlier one
            // in place.
            if (words.isEmpty()) continue;
            // With several definitions the last one is the one the instance line calls, so its
            // ports alone are the element's.
            setName(words.first());
            m_portNames.setSize(0);
            for (qsizetype k = 1; k < words.size(); ++k)
                m_portNames.append(words[k].toLocal8Bit());
            continue;
        }
        const QChar first = line.at(0).toLower();
        if (first == QLatin1Char('v') || first == QLatin1Char('i')) {
            m_sourceLines.append(line);
            m_sourceNames.append(firstWord(line));
        }
    }
    // Terminals are removed and added only at the end, so those that remain keep their index.
    // Going from 4 ports to 2 removes terminal 3, then 2.
    while (terminalCount(kElectrical) > portCount())
        removeTerminal(kElectrical, terminalCount(kElectrical) - 1);
    while (terminalCount(kElectrical) < portCount())
        addTerminal(kElectrical, -1, Vec3());
    // New terminals were created at the origin and get their real places only here.
    layoutTerminals();
}

QByteArray SubCircuit::portName(int i) const {
    return i >= 0 && i < portCount() ? m_portNames.at(i) : QByteArray();
}

void SubCircuit::setPortSide(int side) {
    m_portSide = side;
    layoutTerminals();
}

QString SubCircuit::sourceName(int i) const {
    return i >= 0 && i < sourceCount() ? m_sourceNames.at(i) : QString();
}

QString SubCircuit::sourceLine(int i) const {
    return i >= 0 && i < sourceCount() ? m_sourceLines.at(i) : QString();
}

bool SubCircuit::validate(QString& message) const {
    message = negativeSizeMessage(m_box.size);
    return message.isEmpty();
}

QString SubCircuit::circuitLine(const QStringList& nodeNames) const {
    if (nodeNames.size() != terminalCount(kBothDomains)) return QString();
    // The added line end separates the call from a text that may not end in one. With id 3, nodes
    // 5 and 0 and name amp the call reads "X3 5 0 amp"; the nodes must come in port order.
    QString line = m_text + QLatin1Char('\n') + QStringLiteral("X%1").arg(id());
    for (const QString& node : nodeNames)
        line += QLatin1Char(' ') + node;
    return line + QLatin1Char(' ') + name() + QLatin1Char('\n');
}

void SubCircuit::rememberDefaults(const SubCircuit& subcircuit) {
    defaults().thickness =
        subcircuit.m_box.rotatedThickness(documentPlane(subcircuit.documentId()));
    defaults().rotation = subcircuit.m_box.rotation;
}

void SubCircuit::resetDefaults() {
    const MEnv* env = MEnv::instance();
    const double thickness = env->getDouble(MEnv::SUBCIRCUIT_THICKNESS);
    // With a setting of 0 and layers from -2 to 3 the thickness is 3 - (-2) = 5.
    defaults().thickness =
        thickness > 0.0 ? thickness
                        : env->getDouble(MEnv::LAYER_DMAX) - env->getDouble(MEnv::LAYER_DMIN);
    defaults().rotation = Vec3();
}

void SubCircuit::layoutTerminals() {
    const QList<Vec3> positions = portPositions(m_box, m_portSide, terminalCount(kElectrical),
                                                MEnv::instance()->getDouble(MEnv::G_GRId_SIZE));
    for (int i = 0; i < positions.size(); ++i)
        setTerminalPosFlat(i, positions[i]);
}

double SubCircuit::flatThickness() const {
    return defaults().thickness;
}

bool SubCircuitFile::load(const QString& path) {
    QFile file(path);
    // Text mode turns CR LF into the plain line feed at which parseText splits. The old text is
    // cleared only after the file has opened, so a failed open keeps it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    m_text.clear();
    while (!file.atEnd())
        m_text += QString::fromLocal8Bit(file.readLine());
    return true;
}
