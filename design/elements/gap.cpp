/*
 * Holds what the gap kinds have in common: the model record with its card, the links to two
 * electrodes, and the region between them. setTargets stores the electrodes by type and id and
 * then calls the derived class's computeGapGeometry, which can use electrodes, clearGeometry and
 * placeTerminals from here. Type and id are the lasting link; the element pointers are a cache
 * that is looked up again when needed. New models start from defaults shared by the whole process,
 * and createGap hands out a gap only when its geometry could be computed.
 */
#include "design/elements/gap.h"

#include "design/elements/beam_gap.h"
#include "design/elements/element_documents.h"
#include "design/elements/element_support.h"
#include "design/elements/material_lookup.h"
#include "design/elements/rplate_gap.h"
#include "design/model/elem_types.h"
#include "design/model/geometry.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/netlist_value.h"
#include "design/model/variant_compat.h"

namespace {

// Values for new gap models until resetDefaults or rememberDefaults replaces them; -1 stands for
// no film material.
struct GapDefaults {
    int level = ModelGap::kLargeDeflection;
    int filmMaterial[2] = {-1, -1};
    QVariant relPerm = QVariant(1.0);
    QVariant adhesion = QVariant(0.0);
};

GapDefaults& defaults() {
    static GapDefaults d;
    return d;
}

// Permittivity, Young's modulus and resistivity of a surface film. A film that names no
// isotropic solid is the database's "SiO2", the material the model file records for it, so
// that a reopened model writes the same card; a thin oxide's values without that solid.
void filmValues(int material, double& permittivity, double& young, double& resistivity) {
    SolidValues solid;
    int oxide = 0;
    const bool known = findSolid(material, &solid) && solid.kind == SolidValues::kIsotropic;
    // The lookup by name runs only when the first one gave no isotropic solid, and it refills the
    // same solid, so the reads below take whichever lookup succeeded.
    if (known || (findSolidByName(QStringLiteral("SiO2"), &oxide, &solid) &&
                  solid.kind == SolidValues::kIsotropic)) {
        permittivity = solid.relPermittivity;
        young = solid.young;
        resistivity = solid.resistivity;
    } else {
        permittivity = 4.5;
        young = 7e10;
        resistivity = 0.0;
    }
}

} // namespace

// The variable and the capacitance formula have no remembered default: each new model starts with
// variable 0 and an empty formula.
ModelGap::ModelGap()
    : level(defaults().level),
      varType(0), filmMaterial{defaults().filmMaterial[0], defaults().filmMaterial[1]},
      relPerm(defaults().relPerm), adhesion(defaults().adhesion) {}

// Compares every field, including those the level does not write. Two level-3 models that differ
// only in adhesion are therefore unequal although their cards read the same apart from the index.
bool ModelGap::operator==(const ModelGap& other) const {
    return level == other.level && varType == other.varType && capFormula == other.capFormula &&
           filmMaterial[0] == other.filmMaterial[0] && filmMaterial[1] == other.filmMaterial[1] &&
           paramValuesEqual(relPerm, other.relPerm) && paramValuesEqual(adhesion, other.adhesion);
}

bool ModelGap::sameAs(const ModelCardRecord& other) const {
    const auto* model = dynamic_cast<const ModelGap*>(&other);
    return model && *this == *model;
}

QString ModelGap::modelCard(int index, bool formulas) const {
    QString card = QStringLiteral(".MODEL modelGap%1 GAP LEVEL=%2").arg(index).arg(level);
    if (level == kLargeDeflection) {
        double permittivity[2];
        double young[2];
        double resistivity[2];
        for (int i = 0; i < 2; ++i)
            filmValues(filmMaterial[i], permittivity[i], young[i], resistivity[i]);
        // The order is film of electrode 1, film of electrode 2, then the medium between them.
        card += QStringLiteral(" RELPERM=%1,%2,%3")
                    .arg(exactReal(permittivity[0]), exactReal(permittivity[1]),
                         netlistValueText(relPerm, UNIT_NONE_DASH, kRealValue, formulas));
        card += QStringLiteral(" FILMYOUNG=%1,%2").arg(exactReal(young[0]), exactReal(young[1]));
        card += QStringLiteral(" FILMRHO=%1,%2")
                    .arg(exactReal(resistivity[0]), exactReal(resistivity[1]));
        card += QStringLiteral(" ADHESION=") +
                netlistValueText(adhesion, UNIT_NONE_DASH, kRealValue, formulas);
    } else if (level == kUserDefined) {
        // The variable number becomes the first argument of the user's call: with varType 0,
        // "CAP(a,b)" is split after its bracket and written as "CAP(0,a,b)". The formula must
        // contain an opening bracket for this.
        const int open = capFormula.indexOf(QLatin1Char('('));
        card += QLatin1Char(' ') + capFormula.left(open + 1) + QString::number(varType) +
                QLatin1Char(',') + capFormula.mid(open + 1);
    } else {
        // The medium between the electrodes matters to these levels as much as to level 2.
        card += QStringLiteral(" RELPERM=") +
                netlistValueText(relPerm, UNIT_NONE_DASH, kRealValue, formulas);
    }
    return card + QLatin1Char('\n');
}

QString ModelGap::levelName(int level) {
    switch (level) {
    case kSmallDeflection:
        return translated("ModelGap", "Between Beams / small deflection");
    case kLargeDeflection:
        return translated("ModelGap", "Between Beams / large deflection");
    case kPlates:
        return translated("ModelGap", "Between Rigid Plates");
    case kUserDefined:
        return translated("ModelGap", "Between Beams / User-defined");
    default:
        return QString();
    }
}

// If the database has no isotropic "Surface_film", the film defaults keep their previous values
// while the other defaults are still replaced.
void ModelGap::resetDefaults() {
    const MEnv* env = MEnv::instance();
    GapDefaults& d = defaults();
    d.level = env->getInt(MEnv::GAP_LEVEL);
    d.relPerm = QVariant(env->getDouble(MEnv::MAIN_RELPERM));
    d.adhesion = QVariant(env->getDouble(MEnv::GAP_ADHESION));
    int id = 0;
    SolidValues solid;
    if (findSolidByName(QStringLiteral("Surface_film"), &id, &solid) &&
        solid.kind == SolidValues::kIsotropic)
        d.filmMaterial[0] = d.filmMaterial[1] = id;
}

void ModelGap::rememberDefaults(const ModelGap& model) {
    GapDefaults& d = defaults();
    d.level = model.level;
    d.filmMaterial[0] = model.filmMaterial[0];
    d.filmMaterial[1] = model.filmMaterial[1];
    d.relPerm = model.relPerm;
    d.adhesion = model.adhesion;
}

int ModelGap::defaultLevel() {
    return defaults().level;
}

// The geometry cannot be computed here because computeGapGeometry is pure virtual at this level;
// setTargets does it once the derived object is complete.
Gap::Gap(int documentId, int id, int paramCount)
    : ElemBase(ElemType::GAP, documentId, id, 0, 2, paramCount, 0) {
    for (int i = 0; i < paramCount; ++i)
        setParam(i, QVariant(0.0), false);
}

// The electrode pointers are copied as they are, so both gaps refer to the same elements; a gap
// does not own its electrodes.
Gap& Gap::operator=(const Gap& other) {
    ElemBase::operator=(other);
    m_model = other.m_model;
    m_centre = other.m_centre;
    m_size = other.m_size;
    m_rotation = other.m_rotation;
    for (int i = 0; i < 2; ++i) {
        m_electrodeType[i] = other.m_electrodeType[i];
        m_electrodeId[i] = other.m_electrodeId[i];
        m_electrode[i] = other.m_electrode[i];
        m_facing[i] = other.m_facing[i];
    }
    for (int i = 0; i < 4; ++i)
        m_referencePoints[i] = other.m_referencePoints[i];
    return *this;
}

void Gap::assignFrom(const ElemBase& source) {
    *this = static_cast<const Gap&>(source);
}

// Electrodes are compared by type and id, not by pointer, because undo or redo may replace the
// element objects while the link stays the same.
bool Gap::equals(const ElemBase& other, int compareSelection) const {
    if (!baseEquals(other, compareSelection)) return false;
    const Gap& gap = static_cast<const Gap&>(other);
    if (!(m_model == gap.m_model) || m_centre != gap.m_centre || m_size != gap.m_size ||
        m_rotation != gap.m_rotation)
        return false;
    for (int i = 0; i < 2; ++i)
        if (m_electrodeType[i] != gap.m_electrodeType[i] ||
            m_electrodeId[i] != gap.m_electrodeId[i])
            return false;
    for (int i = 0; i < 4; ++i)
        if (m_referencePoints[i] != gap.m_referencePoints[i]) return false;
    return true;
}

int Gap::setTargets(int type1, int id1, int type2, int id2) {
    m_electrodeType[0] = type1;
    m_electrodeId[0] = id1;
    m_electrodeType[1] = type2;
    m_electrodeId[1] = id2;
    // Two zero types mean a gap without electrodes: the cached pointers are dropped and the
    // geometry is left as it is. Otherwise the null arguments make the derived class look up the
    // electrodes just stored.
    if (type1 == 0 && type2 == 0) {
        m_electrode[0] = m_electrode[1] = nullptr;
        return 0;
    }
    return computeGapGeometry(nullptr, nullptr);
}

void Gap::resolveTargets() {
    for (int i = 0; i < 2; ++i)
        m_electrode[i] = documentElement(documentId(), m_electrodeType[i], m_electrodeId[i]);
}

void Gap::targets(int& type1, int& id1, int& type2, int& id2) const {
    type1 = m_electrodeType[0];
    id1 = m_electrodeId[0];
    type2 = m_electrodeType[1];
    id2 = m_electrodeId[1];
}

// Caches the given objects but leaves the stored types and ids alone, so a later resolveTargets
// returns to the document's own elements.
int Gap::computeWithElectrodes(ElemBase* first, ElemBase* second) {
    m_electrode[0] = first;
    m_electrode[1] = second;
    return computeGapGeometry(first, second);
}

// If either argument is null, both are replaced by the stored electrodes, so a single given
// electrode is not combined with one from the document. The result is false when one of them is
// still missing.
bool Gap::electrodes(ElemBase*& first, ElemBase*& second) {
    if (!first || !second) {
        // Cached pointers may name objects that undo or redo replaced.
        resolveTargets();
        first = m_electrode[0];
        second = m_electrode[1];
    }
    return first && second;
}

void Gap::clearGeometry() {
    m_centre = m_size = m_rotation = Vec3();
}

// m_centre and m_rotation must be set before this call. With the centre at the origin, no
// rotation, offset (0, 0, 1) and the first electrode at (0, 0, -5), the distances are 6 and 4, so
// the points are swapped and terminal 0 goes to (0, 0, -1). At equal distances terminal 0 keeps
// the plus side.
void Gap::placeTerminals(const Vec3& offset, const Vec3& firstPosition) {
    Vec3 turned = offset;
    rotateXYZ(m_rotation, turned);
    Vec3 plus = m_centre + turned;
    Vec3 minus = m_centre - turned;
    if ((minus - firstPosition).length() < (plus - firstPosition).length()) std::swap(plus, minus);
    setTerminalPos(kElectrical, 0, plus);
    setTerminalPos(kElectrical, 1, minus);
}

// Electrode names are built from the stored types and ids, so the text does not depend on the
// cached pointers.
QString Gap::cardStart(const QStringList& nodeNames, int modelIndex) const {
    if (nodeNames.size() != terminalCount(kBothDomains)) return QString();
    QString card = netlistName(*this);
    for (int i = 0; i < 2; ++i)
        card += QLatin1Char(' ') + netlistName(m_electrodeType[i], m_electrodeId[i]);
    for (const QString& node : nodeNames)
        card += QLatin1Char(' ') + node;
    return card + QStringLiteral(" modelGap%1").arg(modelIndex);
}

// A shift leaves size and rotation unchanged, so only the centre and the reference points follow.
void Gap::moveBy(const Vec3& d) {
    m_centre += d;
    for (Vec3& point : m_referencePoints)
        point += d;
}

Vec3 Gap::referencePoint(int i) const {
    return i >= 0 && i < 4 ? m_referencePoints[i] : Vec3();
}

void Gap::setFilmMaterial(int i, int id) {
    if (i == 0 || i == 1) m_model.filmMaterial[i] = id;
}

int Gap::filmMaterial(int i) const {
    return i == 0 || i == 1 ? m_model.filmMaterial[i] : -1;
}

void Gap::boundingBox(Vec3& min, Vec3& max) const {
    rotatedBoxBounds(m_centre, m_size, m_rotation, min, max);
}

// These two values live in the model and not in the parameter table, so they are added after the
// base class's fields.
void Gap::formulaFields(QList<FormulaField>& fields) const {
    ElemBase::formulaFields(fields);
    fields.append({translated("Gap", "relative permittivity"), m_model.relPerm});
    fields.append({translated("Gap", "adhesion energy"), m_model.adhesion});
}

// A permittivity that cannot be evaluated is rejected just like one that is too small.
bool Gap::validate(QString& message) const {
    message.clear();
    bool ok = false;
    const double permittivity = GVarManager::instance()->evaluateValue(m_model.relPerm, &ok);
    if (ok && permittivity > 1e-6) return true;
    message = translated("Gap", "relative permittivity must be positive");
    return false;
}

// Film thicknesses are found by this gap's own keys but read from the same index in other, so both
// gaps need the same parameter order. The loop stops at the shorter of the two tables.
void Gap::takeValuesOf(const Gap& other) {
    m_model = other.m_model;
    for (int i = 0; i < paramCount() && i < other.paramCount(); ++i)
        if (paramKey(i).startsWith(QLatin1String("T_FILM"))) setParam(i, other.param(i), true);
}

Gap* createGap(int type1, int id1, int type2, int id2, int documentId, int id) {
    Gap* gap = nullptr;
    if (type1 == ElemType::BEAM && type2 == ElemType::BEAM)
        gap = new BeamGap(documentId, id);
    else if (type1 == ElemType::RECT_RPLATE && type2 == ElemType::RECT_RPLATE)
        gap = new RPlateGap(documentId, id);
    if (!gap) return nullptr;
    // Overlapping or misaligned electrodes also end in null, and the unfinished gap is deleted
    // here because the caller never receives it.
    if (gap->setTargets(type1, id1, type2, id2) != 0) {
        delete gap;
        return nullptr;
    }
    return gap;
}

// The type check is what makes the downcast valid, and the virtual clone keeps the concrete gap
// class. The caller owns the copy.
Gap* cloneGap(const ElemBase& gap) {
    if (gap.type() != ElemType::GAP) return nullptr;
    return static_cast<Gap*>(gap.clone());
}
