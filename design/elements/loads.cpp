/*
 * Implements the load sources: a force at a point, an acceleration with only a direction, and a
 * pressure on element faces. The first two share LoadDirection, which keeps a vector for geometry
 * next to the phi and theta angles that go into the netlist. Force writes its line for one node,
 * while the other two extend the waveform text of Source. A pressure owns a growing list of
 * surfaces and writes only those that refer to an existing element.
 */
#include "design/elements/loads.h"

#include "design/elements/element_documents.h"
#include "design/elements/element_support.h"
#include "design/model/elem_types.h"
#include "design/model/menv.h"

#include <cmath>

namespace {

const double kPi = std::acos(-1.0);

double degrees(double radians) {
    return radians * 180.0 / kPi;
}

// The tolerance absorbs rounding residue, so a nearly axis-parallel vector takes the special
// branches of directionAngles.
bool isZero(double value) {
    return value > -1e-12 && value < 1e-12;
}

QString anglesText(double phi, double theta) {
    return QStringLiteral(" phi=%1 theta=%2").arg(exactReal(phi), exactReal(theta));
}

} // namespace

void directionAngles(const Vec3& d, double& phi, double& theta) {
    // Along the z axis phi has no meaning and is set to 0. A zero vector also ends up here and
    // gets theta 180.
    if (isZero(d.x) && isZero(d.y)) {
        phi = 0.0;
        theta = d.z > 0.0 ? 0.0 : 180.0;
        return;
    }
    // Handled apart because d.y / d.x would divide by about zero. Phi stays at 90 and theta
    // carries the sign: (0, -1, 1) gives phi 90 and theta -45.
    if (isZero(d.x)) {
        phi = 90.0;
        if (isZero(d.z))
            theta = d.y < 0.0 ? -90.0 : 90.0;
        else
            theta = degrees(std::atan2(d.y, d.z));
        return;
    }
    theta = degrees(std::acos(d.z / d.length()));
    phi = degrees(std::atan(d.y / d.x));
    // atan covers only the half plane with positive x, so negative x needs half a turn more. For
    // (-1, 1, 0) it yields -45, and adding 180 gives 135.
    if (d.x < 0.0) phi += d.y > 0.0 ? 180.0 : -180.0;
}

void LoadDirection::setDirection(const Vec3& direction) {
    m_direction = direction;
    directionAngles(m_direction, m_phi, m_theta);
}

void LoadDirection::angles(double& phi, double& theta) const {
    phi = m_phi;
    theta = m_theta;
}

// Leaves the vector untouched. setDirection recomputes both angles, so explicit angles must be set
// after it or they are lost.
void LoadDirection::setAngles(double phi, double theta) {
    m_phi = phi;
    m_theta = theta;
}

bool LoadDirection::sameDirection(const LoadDirection& other) const {
    return m_direction == other.m_direction && m_phi == other.m_phi && m_theta == other.m_theta;
}

Force::Force(int documentId, int id)
    : Source(ElemType::FORCE, documentId, id, 1, 0), LoadDirection(Vec3()) {}

Force& Force::operator=(const Force& other) {
    Source::operator=(other);
    LoadDirection::operator=(other);
    m_point = other.m_point;
    // The terminal has to follow the copied point, as it does in setApplicationPoint.
    setTerminalPosFlat(0, m_point);
    return *this;
}

void Force::assignFrom(const ElemBase& source) {
    *this = static_cast<const Force&>(source);
}

bool Force::equals(const ElemBase& other, int compareSelection) const {
    const auto& force = static_cast<const Force&>(other);
    return sourceEquals(force, compareSelection) && m_point == force.m_point &&
           sameDirection(force);
}

void Force::setApplicationPoint(const Vec3& point) {
    m_point = point;
    setTerminalPosFlat(0, m_point);
}

void Force::setFromBox(const Vec3& corner, const Vec3& oppositeCorner, int) {
    // The drag from the first to the opposite corner becomes the force vector, with the first
    // corner as its point of application.
    setDirection(oppositeCorner - corner);
    setApplicationPoint(corner);
}

void Force::boundingBox(Vec3& min, Vec3& max) const {
    const Vec3 tip = m_point + m_direction;
    const double half = MEnv::instance()->getDouble(MEnv::FORCE_HEAD_WIdTH) / 2.0;
    for (int axis = 0; axis < 3; ++axis) {
        min[axis] = std::min(m_point[axis], tip[axis]) - half;
        max[axis] = std::max(m_point[axis], tip[axis]) + half;
    }
}

QString Force::sourceLine(const QStringList& nodeNames) const {
    if (nodeNames.size() != 1) return QString();
    const QString prefix =
        sourceType() == FORMULA ? QStringLiteral("_Hforce") : QStringLiteral("_Force");
    return prefix + QString::number(id()) + QLatin1Char(' ') + nodeNames.first() +
           anglesText(m_phi, m_theta) + Source::waveformText() + QLatin1Char('\n');
}

Accel::Accel(int documentId, int id)
    : Source(ElemType::ACCEL, documentId, id, 0, 0), LoadDirection(Vec3(1.0, 0.0, 0.0)) {}

void Accel::assignFrom(const ElemBase& source) {
    *this = static_cast<const Accel&>(source);
}

bool Accel::equals(const ElemBase& other, int compareSelection) const {
    const auto& accel = static_cast<const Accel&>(other);
    return sourceEquals(accel, compareSelection) && sameDirection(accel);
}

// The call to Source::waveformText is qualified because an unqualified one would call this
// override again. A formula source yields no text here.
QString Accel::waveformText() const {
    if (sourceType() == FORMULA) return QString();
    return netlistName(*this) + anglesText(m_phi, m_theta) + Source::waveformText() +
           QLatin1Char('\n');
}

Pressure::Pressure(int documentId, int id) : Source(ElemType::PRESSURE, documentId, id, 0, 0) {}

// The surfaces are held by unique_ptr, which cannot be copied, so each one is cloned and the two
// pressures share none.
Pressure::Pressure(const Pressure& other) : Source(other) {
    for (const auto& surface : other.m_surfaces)
        m_surfaces.push_back(std::make_unique<Surface>(*surface));
}

Pressure& Pressure::operator=(const Pressure& other) {
    if (this == &other) return *this;
    Source::operator=(other);
    // Matching the count first makes each index of the other list valid in this one.
    setSurfaceCount(other.surfaceCount());
    for (int i = 0; i < surfaceCount(); ++i)
        *m_surfaces[i] = *other.m_surfaces[i];
    return *this;
}

void Pressure::assignFrom(const ElemBase& source) {
    *this = static_cast<const Pressure&>(source);
}

bool Pressure::equals(const ElemBase& other, int compareSelection) const {
    const auto& pressure = static_cast<const Pressure&>(other);
    if (!sourceEquals(pressure, compareSelection)) return false;
    if (surfaceCount() != pressure.surfaceCount()) return false;
    for (int i = 0; i < surfaceCount(); ++i)
        if (*m_surfaces[i] != *pressure.m_surfaces[i]) return false;
    return true;
}

const Surface* Pressure::surfaceAt(int i) const {
    return i >= 0 && i < surfaceCount() ? m_surfaces[i].get() : nullptr;
}

// An index outside the list gives type 0, whereas the id and face getters answer -1.
int Pressure::surfaceElementType(int i) const {
    const Surface* surface = surfaceAt(i);
    return surface ? surface->elementType : 0;
}

int Pressure::surfaceElementId(int i) const {
    const Surface* surface = surfaceAt(i);
    return surface ? surface->elementId : -1;
}

int Pressure::surfaceFace(int i) const {
    const Surface* surface = surfaceAt(i);
    return surface ? surface->face : -1;
}

// Shrinking drops surfaces from the end and growing adds default ones. A negative count is treated
// as 0.
void Pressure::setSurfaceCount(int count) {
    if (count < 0) count = 0;
    if (count < surfaceCount()) m_surfaces.resize(count);
    while (surfaceCount() < count)
        m_surfaces.push_back(std::make_unique<Surface>());
}

// Writing past the end extends the list, so setting surface 3 of an empty pressure creates four.
// The index must not be negative, which the three setters check beforehand.
Surface& Pressure::grownSurface(int i) {
    if (i >= surfaceCount()) setSurfaceCount(i + 1);
    return *m_surfaces[i];
}

void Pressure::setSurfaceElementType(int i, int type) {
    if (i >= 0) grownSurface(i).elementType = type;
}

void Pressure::setSurfaceElementId(int i, int id) {
    if (i >= 0) grownSurface(i).elementId = id;
}

void Pressure::setSurfaceFace(int i, int face) {
    if (i >= 0) grownSurface(i).face = face;
}

// A surface counts only if its face is 0 to 5 and the document still has the element it names, so
// the result can change when elements are removed.
bool Pressure::surfaceLoadable(int i) const {
    if (i < 0 || i >= surfaceCount()) return false;
    const Surface& surface = *m_surfaces[i];
    return surface.face >= 0 && surface.face < 6 &&
           documentElement(documentId(), surface.elementType, surface.elementId);
}

int Pressure::loadableSurfaceCount() const {
    int count = 0;
    for (int i = 0; i < surfaceCount(); ++i) count += surfaceLoadable(i);
    return count;
}

QString Pressure::waveformText() const {
    QString names;
    QString faces;
    for (int i = 0; i < surfaceCount(); ++i) {
        if (!surfaceLoadable(i)) continue;
        const Surface& surface = *m_surfaces[i];
        // Both lists grow together, so one test serves both: the first entry is preceded by '='
        // and later ones by ',', as in ename=A,B.
        const QLatin1Char separator(names.isEmpty() ? '=' : ',');
        names += separator + netlistName(surface.elementType, surface.elementId);
        faces += separator + surfaceFaceKeyword(surface.face);
    }
    // Without a face to act on there is no card; the network check reports the pressure.
    if (names.isEmpty()) return QString();
    return netlistName(*this) + QStringLiteral(" ename") + names + QStringLiteral(" surface") +
           faces + Source::waveformText() + QLatin1Char('\n');
}
