/*
 * Keeps the anchor's centre and sizes in two forms: as parameters, which can hold formulas, and as
 * the plain vectors the geometry is computed from. parameterChanged carries a parameter into its
 * vector, while setPosition and setSize write both themselves, so a new setter has to keep the two
 * in step. The rotation and the material exist only as fields. New anchors start from defaults
 * shared by all documents, which resetDefaults and rememberDefaults fill.
 */
#include "design/elements/anchor.h"

#include "design/elements/element_documents.h"
#include "design/elements/element_support.h"
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/fuzzy.h"
#include "design/model/geometry.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/variant_compat.h"

namespace {

constexpr int kParams = 6;

// Only the thickness, the last parameter, and the flag are ever given new defaults; the centre and
// the other two sizes start at 0 for each new anchor.
struct AnchorDefaults {
    QVariant params[kParams] = {QVariant(0.0), QVariant(0.0), QVariant(0.0),
                                QVariant(0.0), QVariant(0.0), QVariant()};
    bool autoDiv = false;
};

AnchorDefaults& defaults() {
    static AnchorDefaults d;
    return d;
}

} // namespace

Anchor::Anchor(int documentId, int id)
    : ElemBase(ElemType::ANCHOR, documentId, id, 0, 0, kParams, 1),
      m_autoDivValid(defaults().autoDiv) {
    for (int i = 0; i < kParams; ++i)
        setParam(i, defaults().params[i], false);
    // A new anchor is put at the level of the working plane along the plane's normal, when the
    // document gives one. On the XY plane n is 2, so parameter 2 and m_centre.z take the level and
    // m_size.z takes the default thickness from parameter 5.
    const int n = planeNormalAxis(documentPlane(documentId));
    double level = 0.0;
    if (documentLevelCentre(documentId, &level)) {
        setParamValue(n, level, true);
        m_centre[n] = level;
    }
    m_size[n] = paramValue(n + 3);
}

// A field added to the class must be added here and in operator==; the copy constructor is
// defaulted and needs no change.
Anchor& Anchor::operator=(const Anchor& other) {
    ElemBase::operator=(other);
    m_autoDivValid = other.m_autoDivValid;
    m_materialId = other.m_materialId;
    m_size = other.m_size;
    m_centre = other.m_centre;
    m_rotation = other.m_rotation;
    return *this;
}

bool Anchor::operator==(const Anchor& other) const {
    if (id() != other.id() || isEnabled() != other.isEnabled() || name() != other.name())
        return false;
    for (int i = 0; i < kParams; ++i)
        if (!paramValuesEqual(param(i), other.param(i))) return false;
    if (layerCount() != other.layerCount()) return false;
    for (int i = 0; i < layerCount(); ++i)
        if (layerId(i) != other.layerId(i)) return false;
    if (m_autoDivValid != other.m_autoDivValid || m_materialId != other.m_materialId ||
        m_size != other.m_size || m_centre != other.m_centre || m_rotation != other.m_rotation)
        return false;
    // Terminals are compared in order, so two anchors that hold the same nodes in a different
    // order are not equal.
    const int count = terminalCount(kBothDomains);
    if (count != other.terminalCount(kBothDomains)) return false;
    for (int i = 0; i < count; ++i)
        if (terminalNodeFlat(i) != other.terminalNodeFlat(i)) return false;
    return true;
}

// The cast is unchecked: the source must be an Anchor. The same holds for equals, which also
// ignores its second argument, so a difference in selection never counts.
void Anchor::assignFrom(const ElemBase& source) {
    *this = static_cast<const Anchor&>(source);
}

bool Anchor::equals(const ElemBase& other, int) const {
    return *this == static_cast<const Anchor&>(other);
}

// The thickness is kept as the parameter itself and not as its value, so a formula stays a
// formula.
void Anchor::rememberDefaults(const Anchor& anchor) {
    defaults().params[5] = anchor.param(5);
    defaults().autoDiv = anchor.m_autoDivValid;
}

void Anchor::resetDefaults() {
    const MEnv* env = MEnv::instance();
    const double thickness = env->getDouble(MEnv::ANCHOR_THICKNESS);
    // A thickness that is not positive means the full span of the layers: with 0 set and layers
    // from 5 to 25, the default is 20.
    defaults().params[5] = QVariant(thickness > 0.0 ? thickness
                                                    : env->getDouble(MEnv::LAYER_DMAX) -
                                                          env->getDouble(MEnv::LAYER_DMIN));
    defaults().autoDiv = env->getInt(MEnv::ANCHOR_AUTODIV_VALId) == 1;
}

void Anchor::setMaterial(int, int materialId) {
    m_materialId = materialId;
}

int Anchor::material(int) const {
    return m_materialId;
}

void Anchor::parameterChanged(int i) {
    if (i >= 0 && i < 3)
        m_centre[i] = paramValue(i);
    else if (i >= 3 && i < 6)
        m_size[i - 3] = paramValue(i);
}

void Anchor::setPosition(const Vec3& position) {
    m_centre = position;
    for (int i = 0; i < 3; ++i)
        setParamValue(i, position[i], false);
}

void Anchor::setSize(const Vec3& size) {
    m_size = size;
    for (int i = 0; i < 3; ++i)
        setParamValue(i + 3, size[i], false);
}

// Corners (0,0,0) and (10,4,0) on the XY plane give the centre (5,2,0) and the sizes 10 and 4. The
// vectors are not written here: the parameters are set with true, which leaves the vectors to
// parameterChanged.
void Anchor::setFromBox(const Vec3& corner1, const Vec3& corner2, int plane) {
    for (int i = 0; i < 3; ++i)
        setParamValue(i, (corner1[i] + corner2[i]) / 2.0, true);
    const Vec3 extents = planeExtents(corner1, corner2, plane);
    setParamValue(3, extents.x, true);
    setParamValue(4, extents.y, true);
    double t = extents.z;
    // Two corners on one plane span no thickness, so the default takes its place, evaluated now
    // because it can be a formula. The centre stays on the plane, with half the thickness on
    // either side.
    if (t > -1e-6 && t < 1e-6) t = GVarManager::instance()->evaluateValue(defaults().params[5]);
    setParamValue(5, t, true);
    m_rotation = planeRotation(plane, m_rotation);
}

void Anchor::boundingBox(Vec3& min, Vec3& max) const {
    rotatedBoxBounds(m_centre, m_size, m_rotation, min, max);
}

// The point is brought into the anchor's own axes first, so the test is against an unrotated block
// about the origin.
bool Anchor::contains(const Vec3& point) const {
    return insideHalfSize(toLocal(point, m_centre, m_rotation), m_size);
}

bool Anchor::isRotated() const {
    return anyAngle(m_rotation);
}

void Anchor::formulaFields(QList<FormulaField>& fields) const {
    static const char* const labels[kParams] = {
        QT_TRANSLATE_NOOP("Anchor", "x coordinate of the centre"),
        QT_TRANSLATE_NOOP("Anchor", "y coordinate of the centre"),
        QT_TRANSLATE_NOOP("Anchor", "z coordinate of the centre"),
        QT_TRANSLATE_NOOP("Anchor", "size along x"),
        QT_TRANSLATE_NOOP("Anchor", "size along y"),
        QT_TRANSLATE_NOOP("Anchor", "thickness")};
    for (int i = 0; i < kParams; ++i)
        fields.append({translated("Anchor", labels[i]), param(i)});
}

// All sizes are checked before returning, so the message names each one that is zero or negative.
// The values are the evaluated ones, so a formula is judged by its result.
bool Anchor::validate(QString& message) const {
    message.clear();
    static const char* const texts[3] = {
        QT_TRANSLATE_NOOP("Anchor", "%1: Size(X): please enter a positive value.\n"),
        QT_TRANSLATE_NOOP("Anchor", "%1: Size(Y): please enter a positive value.\n"),
        QT_TRANSLATE_NOOP("Anchor", "%1: Size(Z): please enter a positive value.\n"),
    };
    for (int i = 0; i < 3; ++i)
        if (paramValue(i + 3) <= 0.0) message += translated("Anchor", texts[i]).arg(name());
    return message.isEmpty();
}
