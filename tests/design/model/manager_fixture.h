/*
 * Lets an ElemManager run in tests against small fakes of everything around it. ManagerTest
 * registers the fake kinds, builds the manager and installs the fakes as the process-wide
 * providers. The kinds create FakeElem objects through makeFake, and FakeClasses and FakeCommands
 * point back at the manager to look up live elements and nodes by type and id. A command first
 * writes a line to its macro's log and then, if asked to execute, changes the manager at once, so
 * a test can check both the commands and their effect. Golden-file helpers compare longer text
 * output.
 */
#pragma once

// Stand-ins for the neighbours of the element manager (element classes, editing commands,
// analysis records, model-file format) and a fixture that installs them around a fresh manager.

#include "design/model/analysis_records.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/geometry.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/model_file_format.h"
#include "design/model/netlist_value.h"
#include "design/model/node.h"
#include "design/model/view_mode.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Google Test finds PrintTo through argument-dependent lookup and uses it to show values in
// failure messages.
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// The quotes make an empty string or a trailing space visible in a failure message.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// The defaults let a parameter be written with its key alone, as in {"T"}. Unit and value type
// matter when netlistText turns the value into text.
struct ParamSpec {
    QString key;
    int unit = UNIT_M;
    int valueType = 6;
};

// One element class for every kind: a box (centre, size, rotation, optionally with a rectangular
// opening) or a line whose end points are terminals 0 and 1, with the few kind-specific members
// the manager's seams ask for.
class FakeElem : public ElemBase {
public:
    // A Line takes its geometry from terminals 0 and 1, so moving those terminals moves the line.
    // Its centre and extent play no part in its bounding box.
    enum Shape { Box, Line };

    // The base class is initialised before the members, so params.size() is read while params is
    // still filled. Only afterwards does specs take the contents over.
    FakeElem(int type, int documentId, int id, int mechanical, int electrical,
             std::vector<ParamSpec> params = {}, Shape shape = Box)
        : ElemBase(type, documentId, id, mechanical, electrical, static_cast<int>(params.size()),
                   1),
          specs(std::move(params)), shape(shape) {}
    FakeElem(const FakeElem&) = default;

    ElemBase* clone() const override { return new FakeElem(*this); }
    // The cast relies on the source being a FakeElem too. Only the fields listed here are carried
    // over, whereas clone copies every field through the copy constructor, so a new field needs
    // its own line here if assignment is to keep it.
    void assignFrom(const ElemBase& source) override {
        const auto& other = static_cast<const FakeElem&>(source);
        ElemBase::assignFrom(source);
        specs = other.specs;
        shape = other.shape;
        centre = other.centre;
        extent = other.extent;
        angles = other.angles;
        opening = other.opening;
        hasGeometry = other.hasGeometry;
        valid = other.valid;
        failure = other.failure;
        model = other.model;
        autoDiv = other.autoDiv;
        surfaces = other.surfaces;
        width = other.width;
        thickness = other.thickness;
        targetTypes[0] = other.targetTypes[0];
        targetTypes[1] = other.targetTypes[1];
        targetIds[0] = other.targetIds[0];
        targetIds[1] = other.targetIds[1];
    }
    bool equals(const ElemBase& other, int compareSelection) const override {
        return baseEquals(other, compareSelection);
    }

    int paramCount() const override { return static_cast<int>(specs.size()); }
    // An index outside the list gives an empty key, and paramUnit gives 0, instead of reading past
    // the end of specs.
    QString paramKey(int i) const override {
        return i >= 0 && i < paramCount() ? specs[i].key : QString();
    }
    int paramUnit(int i) const override { return i >= 0 && i < paramCount() ? specs[i].unit : 0; }

    // Terminals 0 and 1 must exist. makeFake sees to that by giving both line kinds two mechanical
    // terminals.
    void setEndPoints(const Vec3& a, const Vec3& b) override {
        setTerminalPosFlat(0, a);
        setTerminalPosFlat(1, b);
    }
    void endPoints(Vec3& a, Vec3& b) const override {
        a = terminalPosFlat(0);
        b = terminalPosFlat(1);
    }
    void setPosition(const Vec3& p) override { centre = p; }
    Vec3 position() const override { return centre; }
    void setSize(const Vec3& s) override { extent = s; }
    Vec3 size() const override { return extent; }
    void setRotation(const Vec3& r) override { angles = r; }
    Vec3 rotation() const override { return angles; }
    // The corners may come in any order. For (4, 0, 0) and (0, 2, 2) the centre is (2, 1, 1) and
    // the size (4, 2, 2). A line instead keeps the order, with the first corner as its start. The
    // rotation of a box is left as it was.
    void setFromBox(const Vec3& corner, const Vec3& opposite, int) override {
        if (shape == Line) {
            setEndPoints(corner, opposite);
            return;
        }
        centre = (corner + opposite) * 0.5;
        const Vec3 d = opposite - corner;
        extent = Vec3(std::fabs(d.x), std::fabs(d.y), std::fabs(d.z));
    }
    void boundingBox(Vec3& lo, Vec3& hi) const override {
        if (!hasGeometry) return ElemBase::boundingBox(lo, hi);
        if (shape == Line) {
            orderedCorners(terminalPosFlat(0), terminalPosFlat(1), lo, hi);
            return;
        }
        // A turned box reaches its extremes at its corners, so all eight are compared. Both limits
        // start from a real corner rather than from zero, or a box far from the origin would get a
        // range that stretches back to it.
        lo = hi = corner(0);
        for (int c = 1; c < 8; ++c) {
            const Vec3 p = corner(c);
            for (int axis = 0; axis < 3; ++axis) {
                lo[axis] = std::min(lo[axis], p[axis]);
                hi[axis] = std::max(hi[axis], p[axis]);
            }
        }
    }
    // The point is moved into the box's own frame, so the checks below can compare it with plain
    // half sizes. corner() turns a box with rotateXYZ, and here the angles are taken off in
    // reverse, z first, because turns about different axes cannot be swapped. Lines and loads
    // without geometry contain no point.
    bool contains(const Vec3& point) const override {
        if (shape == Line || !hasGeometry) return false;
        Vec3 p = point - centre;
        if (angles.z != 0.0) rotateAboutZ(-angles.z, p);
        if (angles.y != 0.0) rotateAboutY(-angles.y, p);
        if (angles.x != 0.0) rotateAboutX(-angles.x, p);
        // The margin of 1e-9 lets a point on a face count as inside in spite of rounding. With an
        // extent of 10, an axis accepts values up to 5 on either side of the centre.
        for (int axis = 0; axis < 3; ++axis)
            if (std::fabs(p[axis]) > extent[axis] * 0.5 + 1e-9) return false;
        // z is not looked at, so the opening runs through the whole thickness. The comparison is
        // strict: a point on the rim still belongs to the box, and an opening of zero width
        // removes nothing.
        const bool inOpening = std::fabs(p.x) < opening.x * 0.5 && std::fabs(p.y) < opening.y * 0.5;
        return !inOpening;
    }
    bool isRotated() const override { return angles != Vec3(); }

    // The message is cleared on success, so no text from an earlier check stays behind.
    bool validate(QString& message) const override {
        message = valid ? QString() : failure;
        return valid;
    }

    // The four plate and frame kinds share one model name. A kind that is not listed gets an empty
    // name.
    QString modelName() const {
        switch (type()) {
        case ElemType::BEAM:
            return QStringLiteral("modelBeam");
        case ElemType::LBEAM:
            return QStringLiteral("modelLBeam");
        case ElemType::GAP:
            return QStringLiteral("modelGap");
        case ElemType::COMB:
            return QStringLiteral("modelComb");
        case ElemType::EPLATE:
            return QStringLiteral("modelEPlate");
        case ElemType::PRESISTOR:
            return QStringLiteral("modelPRes");
        case ElemType::RECT_RPLATE:
        case ElemType::CIRC_RPLATE:
        case ElemType::RECT_FRAME:
        case ElemType::CIRC_FRAME:
            return QStringLiteral("modelRPlate");
        default:
            return QString();
        }
    }

    // "<name> <nodes> [<model><index>] KEY=value ...", empty when a node name is missing.
    QString netlistText(const QStringList& names, int modelIndex, bool formulas) const override {
        // A macromodel gets three names per mechanical terminal.
        if (type() != ElemType::MACROMODEL && names.size() != terminalCount(kBothDomains))
            return QString();
        QString line = name();
        if (!names.isEmpty()) line += QLatin1Char(' ') + names.join(QLatin1Char(' '));
        // A negative index means that the card refers to no model. For a BEAM, index 3 adds
        // "modelBeam3".
        if (modelIndex >= 0) line += QStringLiteral(" %1%2").arg(modelName()).arg(modelIndex);
        // Parameters without a valid value are left out, so a card shows just what was set. The
        // text for key and value goes in with one two-argument arg() call, which keeps a percent
        // sign inside the key from being taken for a placeholder.
        for (int i = 0; i < paramCount(); ++i)
            if (param(i).isValid())
                line += QStringLiteral(" %1=%2").arg(
                    specs[i].key,
                    netlistValueText(param(i), specs[i].unit, specs[i].valueType, formulas));
        // The line break makes every written card non-empty, so an empty result can only mean a
        // refusal.
        return line + QLatin1Char('\n');
    }

    std::vector<ParamSpec> specs;
    Shape shape;
    Vec3 centre;
    Vec3 extent{10.0, 10.0, 2.0};
    Vec3 angles;
    Vec3 opening;
    // Loads without geometry keep the base answers (no box, never inside).
    bool hasGeometry = true;
    // A test clears valid and fills failure to make validate report that text.
    bool valid = true;
    QString failure;
    // This is the key that fakeRecord puts into the model card. While it is empty, the element has
    // no model record.
    QString model;
    bool autoDiv = false;
    int surfaces = 1;
    double width = 0.0;
    double thickness = 0.0;
    // These hold the type and id of the two elements a gap was made between, as createGap stores
    // them and gapTargets returns them. An id of -1 stands for no target yet.
    int targetTypes[2] = {0, 0};
    int targetIds[2] = {-1, -1};
    // setWireNetIndex stores the net here; -1 means that none has been set.
    int wireNet = -1;
    // Type and id of the surface arrive together through setPResistorSurface.
    int surfaceType = 0;
    int surfaceId = -1;
    int coefficientUpdates = 0;

private:
    // The three lowest bits of c choose the side on x, y and z. Corner 5 is binary 101, so it lies
    // at plus x, minus y and plus z. The turn comes before the centre is added, which makes the
    // box rotate about its own middle and not about the origin.
    Vec3 corner(int c) const {
        Vec3 p((c & 1 ? 0.5 : -0.5) * extent.x, (c & 2 ? 0.5 : -0.5) * extent.y,
               (c & 4 ? 0.5 : -0.5) * extent.z);
        rotateXYZ(angles, p);
        return p + centre;
    }
};

// The cast is unchecked. It holds because the fake kinds and createGap build nothing but FakeElem
// objects; a null pointer stays null.
inline FakeElem* fake(ElemBase* element) {
    return static_cast<FakeElem*>(element);
}

// A model card whose records are equal when their keys are.
class FakeRecord : public ModelCardRecord {
public:
    FakeRecord(QString name, QString key) : m_name(std::move(name)), m_key(std::move(key)) {}
    bool sameAs(const ModelCardRecord& other) const override {
        return m_key == static_cast<const FakeRecord&>(other).m_key;
    }
    // With the name modelBeam, index 2 and key k, the card reads ".MODEL modelBeam2 k". The
    // formulas flag has no effect here.
    QString modelCard(int index, bool) const override {
        return QStringLiteral(".MODEL %1%2 %3\n").arg(m_name).arg(index).arg(m_key);
    }

private:
    QString m_name;
    QString m_key;
};

// The position in this list is the parameter index, so reordering the keys changes what param(i)
// refers to. The vector size, the key list and the loop bound must stay equal. The last entry is
// an angle and therefore gets degrees in place of the default unit.
inline std::vector<ParamSpec> beamParams() {
    std::vector<ParamSpec> specs(12);
    const char* keys[] = {"SPOS_X", "SPOS_Y", "SPOS_Z", "EPOS_X", "EPOS_Y", "EPOS_Z",
                          "L",      "W",      "T",      "MAT",    "POLY",   "EULERANGLE,0"};
    for (int i = 0; i < 12; ++i)
        specs[i].key = QString::fromLatin1(keys[i]);
    specs[11].unit = UNIT_DEGREE;
    return specs;
}

// The stand-in of an element kind's class: a box or a line with the kind's terminals.
inline ElemBase* makeFake(int type, int documentId, int id) {
    switch (type) {
    case ElemType::BEAM:
        return new FakeElem(type, documentId, id, 2, 0, beamParams(), FakeElem::Line);
    case ElemType::LBEAM:
        return new FakeElem(type, documentId, id, 2, 0, {}, FakeElem::Line);
    case ElemType::COMB:
        return new FakeElem(type, documentId, id, 2, 2);
    case ElemType::PRESISTOR:
        return new FakeElem(type, documentId, id, 0, 2,
                            {{"T"}, {"W"}, {"L"}, {"POSI,0"}, {"POSI,1"}});
    case ElemType::FORCE:
        return new FakeElem(type, documentId, id, 1, 0);
    case ElemType::MACROMODEL:
        return new FakeElem(type, documentId, id, 1, 1);
    case ElemType::GND:
        return new FakeElem(type, documentId, id, 0, 1);
    case ElemType::CAP:
    case ElemType::RES:
        return new FakeElem(type, documentId, id, 0, 2, {{"V", UNIT_F, 6}});
    case ElemType::VSRC:
    case ElemType::SUBCIRCUIT:
    case ElemType::WIRE:
        return new FakeElem(type, documentId, id, 0, 2);
    case ElemType::PRESSURE:
    case ElemType::ACCEL: {
        auto* load = new FakeElem(type, documentId, id, 0, 0);
        // Without this, a load would answer with a box of the default extent around its centre.
        load->hasGeometry = false;
        return load;
    }
    default:
        return new FakeElem(type, documentId, id, 0, 0);
    }
}

// What the stand-in kinds record and call while a test runs.
struct FakeKindLog {
    // Types are added in the order of the reset calls, and a type that is reset twice appears
    // twice.
    std::vector<int> resets;
    std::function<void()> duringCard;
};

// A static inside an inline function is one object for the whole program, even when several test
// sources include this header. SetUp assigns an empty log to it, so entries do not carry over from
// one test to the next.
inline FakeKindLog& fakeKindLog() {
    static FakeKindLog log;
    return log;
}

// A kind stores a plain function pointer that receives only the document and element id. The type
// has to be part of the function itself, hence one instance for each kind.
template <int Type> ElemBase* createFake(int documentId, int id) {
    return makeFake(Type, documentId, id);
}

template <int Type> void resetFake() {
    fakeKindLog().resets.push_back(Type);
}

inline QString fakeCard(const ElemBase& element, const QStringList& names, int modelIndex,
                        bool formulas) {
    // The hook runs before the text is built, so a test can act in the middle of netlist writing.
    // The check is needed because calling an empty std::function throws.
    if (fakeKindLog().duringCard) fakeKindLog().duringCard();
    return element.netlistText(names, modelIndex, formulas);
}

// A model card whose records are equal when their keys are; none without a key.
std::unique_ptr<ModelCardRecord> fakeRecord(const ElemBase& element);

// Stand-ins for the program's element kinds: the parts of each descriptor that the manager
// reads, as the program's kinds have them, over the stand-in classes.
inline std::vector<ElementKind> fakeKinds() {
    using K = ElementKind;
    // Sets what the kinds have in common: type, prefix, domains and the two text functions. All
    // other fields keep the defaults of ElementKind, so the blocks below name only what differs
    // from those.
    auto kind = [](int type, const char* prefix, bool mechanical, bool electrical) {
        K k;
        k.type = type;
        k.prefix = prefix;
        k.mechanical = mechanical;
        k.electrical = electrical;
        k.netlistCard = fakeCard;
        k.modelRecord = fakeRecord;
        return k;
    };
    std::vector<K> kinds;
    K anchor = kind(ElemType::ANCHOR, "_Anchor", true, false);
    anchor.create = createFake<ElemType::ANCHOR>;
    anchor.resetDefaults = resetFake<ElemType::ANCHOR>;
    anchor.removableTerminals = K::RemovableTerminals::All;
    anchor.cardNeedsNodes = false;
    anchor.fixedEnd = true;
    anchor.carriesMechanicalWalk = false;
    anchor.structure = K::Structure::Start;
    kinds.push_back(anchor);
    // A beam between two ends, first in the walk over a structure.
    auto line = [&](K k, int netlistOrder, K::Pick pick) {
        // The kind comes in by value, so the caller's copy stays unchanged and the returned one is
        // what must be added to the list. Values set here replace those the caller gave to the
        // same fields.
        k.netlistSections = K::kMechanical;
        k.netlistOrder = netlistOrder;
        k.pick = pick;
        k.boxTake = K::BoxTake::Segment;
        k.placement = K::Placement::Ends;
        k.lineElement = true;
        k.needsFixedEnd = true;
        k.structure = K::Structure::Start;
        return k;
    };
    K beam = kind(ElemType::BEAM, "_Beam", true, false);
    beam.create = createFake<ElemType::BEAM>;
    beam.resetDefaults = resetFake<ElemType::BEAM>;
    kinds.push_back(line(beam, 10, K::Pick::Segment));
    // RECT_RPLATE passes family 0 and sets the mechanical section with order 30. The other three
    // pass RECT_RPLATE as their id family and leave section and order at the defaults.
    auto plate = [&](int type, ElemBase* (*create)(int, int), void (*reset)(), K::Pick pick,
                     int family, K::Structure structure, K::RemovableTerminals removable) {
        K k = kind(type, "_RPlate", true, false);
        k.create = create;
        k.resetDefaults = reset;
        k.idFamily = family;
        k.removableTerminals = removable;
        if (!family) {
            k.netlistSections = K::kMechanical;
            k.netlistOrder = 30;
        }
        k.pick = pick;
        k.rigidBody = true;
        k.needsFixedEnd = true;
        k.structure = structure;
        return k;
    };
    kinds.push_back(plate(ElemType::RECT_RPLATE, createFake<ElemType::RECT_RPLATE>,
                          resetFake<ElemType::RECT_RPLATE>, K::Pick::Solid, 0, K::Structure::Start,
                          K::RemovableTerminals::BeyondPlateNodes));
    K eplate = kind(ElemType::EPLATE, "_EPlate", true, false);
    eplate.create = createFake<ElemType::EPLATE>;
    eplate.resetDefaults = resetFake<ElemType::EPLATE>;
    eplate.netlistSections = K::kMechanical;
    eplate.netlistOrder = 40;
    eplate.needsFixedEnd = true;
    eplate.structure = K::Structure::Start;
    kinds.push_back(eplate);
    // There is no create function, because a gap cannot exist without its two target elements.
    // FakeClasses::createGap builds it instead.
    K gap = kind(ElemType::GAP, "_Gap", true, false);
    gap.madeOnOthers = true;
    gap.resetDefaults = resetFake<ElemType::GAP>;
    gap.wireRemoval = K::WireRemoval::AllNodes;
    gap.savedLast = true;
    gap.netlistSections = K::kElectromechanical;
    gap.netlistOrder = 20;
    gap.netlistPorts = K::Ports::All;
    gap.carriesMechanicalWalk = false;
    gap.numbersNets = true;
    kinds.push_back(gap);
    K force = kind(ElemType::FORCE, "_Force", false, false);
    force.create = createFake<ElemType::FORCE>;
    force.netlistSections = K::kMechanical;
    force.netlistOrder = 50;
    force.pick = K::Pick::Box;
    force.boxTake = K::BoxTake::Arrow;
    force.placement = K::Placement::Point;
    force.needsFixedEnd = true;
    kinds.push_back(force);
    K comb = kind(ElemType::COMB, "_Comb", true, false);
    comb.create = createFake<ElemType::COMB>;
    comb.resetDefaults = resetFake<ElemType::COMB>;
    comb.wireRemoval = K::WireRemoval::ElectricalNodes;
    comb.netlistSections = K::kElectromechanical;
    // Order numbers repeat between sections: 30 is also used by plates in the mechanical section
    // and by VSRC in the electric one. Within one section the kinds here have different numbers.
    comb.netlistOrder = 30;
    comb.netlistPorts = K::Ports::All;
    comb.needsFixedEnd = true;
    comb.carriesMechanicalWalk = false;
    comb.numbersNets = true;
    kinds.push_back(comb);
    K pressure = kind(ElemType::PRESSURE, "_VPressure", false, false);
    pressure.create = createFake<ElemType::PRESSURE>;
    pressure.netlistSections = K::kMechanical;
    pressure.netlistOrder = 60;
    // The fake pressure has no terminals, so there are no node names to wait for.
    pressure.cardNeedsNodes = false;
    pressure.selectedByAll = false;
    pressure.needsFixedEnd = true;
    kinds.push_back(pressure);
    K lbeam = kind(ElemType::LBEAM, "_LBeam", true, false);
    lbeam.create = createFake<ElemType::LBEAM>;
    lbeam.resetDefaults = resetFake<ElemType::LBEAM>;
    lbeam.wireRemoval = K::WireRemoval::ElectricalNodes;
    kinds.push_back(line(lbeam, 15, K::Pick::Shape));
    // SUBCIRCUIT uses the prefix X as well, so a prefix alone does not identify a kind. The fixed
    // terminal count check in netlistText is lifted for this type.
    K macromodel = kind(ElemType::MACROMODEL, "X", true, false);
    macromodel.create = createFake<ElemType::MACROMODEL>;
    macromodel.netlistSections = K::kElectromechanical;
    macromodel.netlistOrder = 50;
    macromodel.cardNeedsNodes = false;
    macromodel.fixedEnd = true;
    macromodel.carriesMechanicalWalk = false;
    macromodel.numbersNets = true;
    kinds.push_back(macromodel);
    kinds.push_back(plate(ElemType::CIRC_RPLATE, createFake<ElemType::CIRC_RPLATE>,
                          resetFake<ElemType::CIRC_RPLATE>, K::Pick::Shape, ElemType::RECT_RPLATE,
                          K::Structure::Member, K::RemovableTerminals::BeyondPlateNodes));
    kinds.push_back(plate(ElemType::RECT_FRAME, createFake<ElemType::RECT_FRAME>,
                          resetFake<ElemType::RECT_FRAME>, K::Pick::Frame, ElemType::RECT_RPLATE,
                          K::Structure::Member, K::RemovableTerminals::All));
    kinds.push_back(plate(ElemType::CIRC_FRAME, createFake<ElemType::CIRC_FRAME>,
                          resetFake<ElemType::CIRC_FRAME>, K::Pick::Shape, ElemType::RECT_RPLATE,
                          K::Structure::Member, K::RemovableTerminals::All));
    K accel = kind(ElemType::ACCEL, "_IAcceleration", false, false);
    accel.create = createFake<ElemType::ACCEL>;
    accel.netlistSections = K::kMechanical;
    accel.netlistOrder = 70;
    accel.cardNeedsNodes = false;
    // Pick, box selection and placement are all switched off, in line with the fake, which has no
    // geometry to hit or to place.
    accel.pick = K::Pick::None;
    accel.boxTake = K::BoxTake::None;
    accel.placement = K::Placement::None;
    accel.selectedByAll = false;
    kinds.push_back(accel);
    K presistor = kind(ElemType::PRESISTOR, "_PRes", true, true);
    presistor.create = createFake<ElemType::PRESISTOR>;
    presistor.madeOnOthers = true;
    presistor.netlistSections = K::kElectromechanical;
    presistor.netlistOrder = 40;
    presistor.netlistPorts = K::Ports::All;
    presistor.pick = K::Pick::Segment;
    presistor.boxTake = K::BoxTake::Segment;
    presistor.placement = K::Placement::Ends;
    presistor.numbersNets = true;
    kinds.push_back(presistor);
    // Order 0 means that the kind belongs to no netlist section. GND uses this, while CAP, RES,
    // VSRC and SUBCIRCUIT follow with 10 to 40.
    auto symbol = [&](int type, const char* prefix, int order) {
        K k = kind(type, prefix, false, true);
        k.netlistSections = order ? K::kElectric : 0;
        k.netlistOrder = order;
        k.circuitSymbol = true;
        return k;
    };
    K subcircuit = symbol(ElemType::SUBCIRCUIT, "X", 40);
    subcircuit.create = createFake<ElemType::SUBCIRCUIT>;
    subcircuit.resetDefaults = resetFake<ElemType::SUBCIRCUIT>;
    subcircuit.wireRemoval = K::WireRemoval::AllNodes;
    subcircuit.cardNeedsNodes = false;
    kinds.push_back(subcircuit);
    K gnd = symbol(ElemType::GND, "Gnd", 0);
    gnd.create = createFake<ElemType::GND>;
    gnd.cardNeedsNodes = false;
    kinds.push_back(gnd);
    K cap = symbol(ElemType::CAP, "C", 10);
    cap.create = createFake<ElemType::CAP>;
    cap.wireRemoval = K::WireRemoval::AllNodes;
    kinds.push_back(cap);
    K res = symbol(ElemType::RES, "R", 20);
    res.create = createFake<ElemType::RES>;
    res.wireRemoval = K::WireRemoval::AllNodes;
    kinds.push_back(res);
    K vsrc = symbol(ElemType::VSRC, "V", 30);
    vsrc.create = createFake<ElemType::VSRC>;
    vsrc.wireRemoval = K::WireRemoval::AllNodes;
    kinds.push_back(vsrc);
    // Neither domain flag is set, although the fake wire has two electrical terminals. The empty
    // prefix leaves wires without a name stem of their own.
    K wire = kind(ElemType::WIRE, "", false, false);
    wire.create = createFake<ElemType::WIRE>;
    wire.cardNeedsNodes = false;
    wire.pick = K::Pick::None;
    wire.boxTake = K::BoxTake::None;
    wire.placement = K::Placement::None;
    wire.selectedByAll = false;
    kinds.push_back(wire);
    return kinds;
}

// The stand-in kinds, registered while it lives.
struct RegisteredFakeKinds {
    // The registry receives addresses inside the kinds vector. Members are initialised before the
    // constructor body runs, so the vector is complete by then although it is declared last.
    RegisteredFakeKinds() {
        for (const ElementKind& kind : kinds)
            registerElementKind(&kind);
    }
    // The body runs before the members are destroyed, so the registry is cleared while its
    // pointers still lead to living kinds.
    ~RegisteredFakeKinds() { clearElementKinds(); }
    // A copy would clear the registry in its own destructor while the first object still counts on
    // it.
    RegisteredFakeKinds(const RegisteredFakeKinds&) = delete;
    RegisteredFakeKinds& operator=(const RegisteredFakeKinds&) = delete;
    // Being const, the vector cannot grow and move its elements, which would leave the registered
    // addresses dangling.
    const std::vector<ElementKind> kinds = fakeKinds();
};

class FakeClasses : public ElementClasses {
public:
    // Only two beams or two rectangular plates can carry a gap; other pairs give null. The
    // geometry is computed before the gap is handed out, and if that fails the unique_ptr frees
    // it. On success the caller takes ownership.
    ElemBase* createGap(int typeA, int idA, int typeB, int idB, int documentId,
                        int id) const override {
        const bool beams = typeA == ElemType::BEAM && typeB == ElemType::BEAM;
        const bool plates = typeA == ElemType::RECT_RPLATE && typeB == ElemType::RECT_RPLATE;
        if (!beams && !plates) return nullptr;
        auto gap = std::make_unique<FakeElem>(ElemType::GAP, documentId, id, 0, 2);
        gap->targetTypes[0] = typeA;
        gap->targetIds[0] = idA;
        gap->targetTypes[1] = typeB;
        gap->targetIds[1] = idB;
        if (computeGapGeometry(*gap) != 0) return nullptr;
        return gap.release();
    }

    void gapTargets(const ElemBase& gap, int types[2], int ids[2]) const override {
        const auto& g = static_cast<const FakeElem&>(gap);
        for (int i = 0; i < 2; ++i) {
            types[i] = g.targetTypes[i];
            ids[i] = g.targetIds[i];
        }
    }

    // Two beams along x face each other over the overlap of their x ranges; the gap's terminals
    // sit on each beam at the middle of the overlap. No overlap: 2; beams on one line: 1.
    int computeGapGeometry(ElemBase& gap) const override {
        auto& g = static_cast<FakeElem&>(gap);
        if (!manager) return 2;
        ElemBase* e[2] = {manager->findElement(g.targetTypes[0], g.targetIds[0]),
                          manager->findElement(g.targetTypes[1], g.targetIds[1])};
        if (!e[0] || !e[1]) return 2;
        // For plates the terminals simply sit at the two plate positions. Looking at the first
        // target is enough for gaps from createGap, which accepts only pairs of the same type.
        if (e[0]->type() == ElemType::RECT_RPLATE) {
            for (int i = 0; i < 2; ++i)
                g.setTerminalPosFlat(i, e[i]->position());
            return 0;
        }
        Vec3 a[2];
        Vec3 b[2];
        for (int i = 0; i < 2; ++i)
            e[i]->endPoints(a[i], b[i]);
        // The overlap runs from the larger of the two left ends to the smaller of the two right
        // ends. Beams over 0..10 and 4..20 give 4..10, with the middle at 7. min and max inside
        // make the drawing direction of a beam irrelevant.
        const double lo = std::max(std::min(a[0].x, b[0].x), std::min(a[1].x, b[1].x));
        const double hi = std::min(std::max(a[0].x, b[0].x), std::max(a[1].x, b[1].x));
        // Beams that merely touch end to end have an overlap of zero and are refused. This comes
        // before the next check, so beams on one line but apart give 2, not 1.
        if (hi - lo <= 1e-9) return 2;
        if (std::fabs(a[0].y - a[1].y) < 1e-9 && std::fabs(a[0].z - a[1].z) < 1e-9) return 1;
        const double xc = (lo + hi) * 0.5;
        for (int i = 0; i < 2; ++i) {
            const Vec3 d = b[i] - a[i];
            // The factor is how far along the beam the middle lies. For a beam from x = 0 to 10
            // and a middle of 7 it is 0.7. d.x cannot be zero here, because the overlap test has
            // already shown that both beams extend along x.
            g.setTerminalPosFlat(i, a[i] + d * ((xc - a[i].x) / d.x));
        }
        g.centre = (g.terminalPosFlat(0) + g.terminalPosFlat(1)) * 0.5;
        return 0;
    }

    bool anchorAutoDivision(const ElemBase& anchor) const override {
        return static_cast<const FakeElem&>(anchor).autoDiv;
    }
    int pressureSurfaceCount(const ElemBase& pressure) const override {
        return static_cast<const FakeElem&>(pressure).surfaces;
    }
    // The extent serves as a direction here, not as a size, so its components may be negative to
    // point the arrow the other way.
    void forceArrow(const ElemBase& force, Vec3& from, Vec3& to) const override {
        const auto& f = static_cast<const FakeElem&>(force);
        from = f.centre;
        to = f.centre + f.extent;
    }
    void setPResistorSurface(ElemBase& presistor, int type, int id, int) const override {
        static_cast<FakeElem&>(presistor).surfaceType = type;
        static_cast<FakeElem&>(presistor).surfaceId = id;
    }
    void setWireNetIndex(ElemBase& wire, int netIndex) const override {
        static_cast<FakeElem&>(wire).wireNet = netIndex;
    }

    // Not owned. SetUp sets it once the manager exists, and while it is null computeGapGeometry
    // answers 2, so createGap gives no gap.
    ElemManager* manager = nullptr;
};

inline std::unique_ptr<ModelCardRecord> fakeRecord(const ElemBase& element) {
    const auto& e = static_cast<const FakeElem&>(element);
    if (e.model.isEmpty()) return nullptr;
    return std::make_unique<FakeRecord>(e.modelName(), e.model);
}

// The macro of the stand-in commands: a log line per command.
class CommMacro {
public:
    explicit CommMacro(int documentId) : documentId(documentId) {}
    int documentId;
    std::vector<std::string> log;
};

// Commands that act on the fixture's manager as the editing commands do, and log what they did.
class FakeCommands : public ModelEditCommands {
public:
    // The macro leaves as a raw pointer, and it must end in exactly one of pushToHistory or
    // deleteMacro. The counters are mutable because the interface is const; with them a test can
    // tell whether every created macro was pushed or deleted.
    CommMacro* createMacro(int documentId) const override {
        ++created;
        return new CommMacro(documentId);
    }
    int childCount(const CommMacro* macro) const override {
        return macro ? static_cast<int>(macro->log.size()) : 0;
    }
    // The history takes ownership, so a pushed macro must not be passed to deleteMacro later.
    void pushToHistory(CommMacro* macro) const override { history.emplace_back(macro); }
    void deleteMacro(CommMacro* macro) const override {
        ++deleted;
        delete macro;
    }

    // The line is logged even when nothing is to be executed. For the change itself, element and
    // node are looked up again by id, since the arguments may be copies and not the objects the
    // manager holds. If either is unknown, the model stays as it is.
    void connect(CommMacro* macro, ElemBase* element, int flatIndex, const Node& node, int,
                 bool executeNow, bool) const override {
        record(macro, "connect " + tag(*element) + " t" + std::to_string(flatIndex) + " n" +
                          std::to_string(node.id()));
        if (!executeNow) return;
        ElemBase* live = manager->findElement(element->type(), element->id());
        Node* target = manager->findNode(node.id());
        if (!live || !target) return;
        // An index within the present terminals fills that terminal. One beyond them adds a new
        // terminal, electrical if the node is, otherwise mechanical, at the node's position.
        if (flatIndex < live->terminalCount(ElemBase::kBothDomains))
            live->setTerminalNodeFlat(flatIndex, target->id());
        else
            live->addTerminal(target->type() == Node::kElectrical ? 2 : 1, target->id(),
                              target->position());
        // The link is stored on both sides, in the terminal and in the node. A node without a type
        // keeps none with its first connection and becomes mechanical once it has more than one.
        target->addConnection(live->type(), live->id());
        if (target->type() == Node::kNoType && target->connectionCount() > 1)
            target->setType(Node::kMechanical);
    }
    // A removable terminal disappears, while a fixed one stays and gets node -1. The node remains
    // in the manager even if this was its last connection; deleting it is a separate command.
    void disconnect(CommMacro* macro, ElemBase* element, int flatIndex, const Node& node, int,
                    bool executeNow, bool) const override {
        record(macro, "disconnect " + tag(*element) + " t" + std::to_string(flatIndex) + " n" +
                          std::to_string(node.id()));
        if (!executeNow) return;
        ElemBase* live = manager->findElement(element->type(), element->id());
        Node* target = manager->findNode(node.id());
        if (!live || !target) return;
        target->removeConnection(live->type(), live->id());
        if (live->isRemovableTerminal(flatIndex))
            live->removeTerminalOfNode(live->terminalDomain(flatIndex), target->id());
        else
            live->setTerminalNodeFlat(flatIndex, -1);
    }
    // The manager first creates a node under the given id, and the assignment then overwrites it
    // with the whole state of the passed node.
    void addNode(CommMacro* macro, const Node& node, int, bool executeNow) const override {
        record(macro, "add node n" + std::to_string(node.id()));
        if (!executeNow) return;
        Node* live = manager->addNode(node.id());
        *live = node;
    }
    void deleteNode(CommMacro* macro, const Node& node, int, bool executeNow) const override {
        record(macro, "delete node n" + std::to_string(node.id()));
        if (executeNow) manager->removeNode(manager->findNode(node.id()));
    }
    // The netlist is discarded because its text was built from the node's earlier state.
    void nodeProperty(CommMacro* macro, const Node& edited, int, bool executeNow) const override {
        record(macro, "node property n" + std::to_string(edited.id()));
        if (!executeNow) return;
        if (Node* live = manager->findNode(edited.id())) *live = edited;
        manager->discardNetlist();
    }
    void lineProperty(CommMacro* macro, int elementId, const ElemBase& edited, int,
                      bool executeNow) const override {
        record(macro,
               "line property " + std::to_string(edited.type()) + ":" + std::to_string(elementId));
        if (!executeNow) return;
        ElemBase* live = manager->findElement(edited.type(), elementId);
        assignElement(live, &edited);
        // An edited element ends up selected unless the BLOCK_SELECT setting is on.
        if (live && !MEnv::instance()->getInt(MEnv::BLOCK_SELECT)) manager->select(live);
    }
    ElemBase* addModel(CommMacro* macro, const Vec3& corner, const Vec3& opposite, int type, int,
                       bool executeNow) const override {
        record(macro, "add model " + std::to_string(type));
        if (!executeNow) return nullptr;
        ElemBase* element = manager->addElement(type);
        if (element) element->setFromBox(corner, opposite, 0);
        return element;
    }
    // Both elements are read for the log line, so they must not be null even when nothing is
    // executed.
    ElemBase* addGap(CommMacro* macro, ElemBase* a, ElemBase* b, int,
                     bool executeNow) const override {
        record(macro, "add gap " + tag(*a) + " " + tag(*b));
        if (!executeNow) return nullptr;
        return manager->addGap(-1, a->type(), a->id(), b->type(), b->id());
    }
    // When executed, this leaves three lines in the log, one for the wire and one for each
    // connect, because the joins go through the normal command. Without execution there is only
    // the first line, and the result is -1.
    int addWire(CommMacro* macro, const Node& a, const Node& b, int documentId,
                bool executeNow) const override {
        record(macro, "add wire n" + std::to_string(a.id()) + " n" + std::to_string(b.id()));
        if (!executeNow) return -1;
        ElemBase* wire = manager->addWire();
        wire->setTerminalPosFlat(0, a.position());
        wire->setTerminalPosFlat(1, b.position());
        connect(macro, wire, 0, a, documentId, true, false);
        connect(macro, wire, 1, b, documentId, true, false);
        return wire->id();
    }
    // Removes the element along with every node it touches, even nodes shared with others. If such
    // a node also joins a wire and a comb, the wire is deleted and the comb stays with its
    // terminal set to -1.
    void deleteWithOwnNodes(CommMacro* macro, ElemBase* element, int, bool executeNow,
                            bool) const override {
        record(macro, "delete with own nodes " + tag(*element));
        if (!executeNow) return;
        ElemBase* live = manager->findElement(element->type(), element->id());
        if (!live) return;
        for (int t = 0; t < live->terminalCount(ElemBase::kBothDomains); ++t) {
            Node* node = manager->findNode(live->terminalNodeFlat(t));
            if (!node) continue;
            // The loop walks a copy, because removing wires can change the connection list of the
            // live node.
            const Node before = *node;
            for (int c = 0; c < before.connectionCount(); ++c) {
                ElemBase* other =
                    manager->findElement(before.connectionType(c), before.connectionId(c));
                if (!other || other == live) continue;
                if (other->type() == ElemType::WIRE) {
                    manager->removeElement(other);
                    continue;
                }
                // Every terminal is checked, as an element may touch the same node with more than
                // one of them.
                for (int k = 0; k < other->terminalCount(ElemBase::kBothDomains); ++k)
                    if (other->terminalNodeFlat(k) == before.id())
                        other->setTerminalNodeFlat(k, -1);
            }
            manager->removeNode(node);
        }
        live->clearAttached();
        removeByType(live);
    }
    // Unlike deleteWithOwnNodes, this spares nodes that other elements still use. Attached
    // elements go first, each through deleteWithOwnNodes, which adds a log line of its own.
    void deleteElementWithAttached(CommMacro* macro, ElemBase* element, int,
                                   bool executeNow) const override {
        record(macro, "delete with attached " + tag(*element));
        if (!executeNow) return;
        ElemBase* live = manager->findElement(element->type(), element->id());
        if (!live) return;
        Ary1d<int> types;
        Ary1d<int> ids;
        // The types and ids are copied out before anything is deleted. Each attached element is
        // then looked up afresh, so one that has already gone along with an earlier one is
        // skipped.
        live->attachedElements(types, ids);
        for (int i = 0; i < types.size(); ++i)
            if (ElemBase* attached = manager->findElement(types.at(i), ids.at(i)))
                deleteWithOwnNodes(macro, attached, 0, true, false);
        for (int t = 0; t < live->terminalCount(ElemBase::kBothDomains); ++t) {
            Node* node = manager->findNode(live->terminalNodeFlat(t));
            if (!node) continue;
            // The element's own link has to go first, or the count below would never reach zero.
            node->removeConnection(live->type(), live->id());
            if (node->connectionCount() == 0) manager->removeNode(node);
        }
        live->clearAttached();
        removeByType(live);
    }

    // Every command of every macro, in order (the history first, then open macros).
    std::vector<std::string> allCommands() const {
        std::vector<std::string> out;
        for (const auto& macro : history)
            out.insert(out.end(), macro->log.begin(), macro->log.end());
        return out;
    }

    ElemManager* manager = nullptr;
    // Holds the pushed macros in the order in which they arrived and frees them with the fixture.
    // allCommands joins their logs.
    mutable std::vector<std::unique_ptr<CommMacro>> history;
    mutable int created = 0;
    mutable int deleted = 0;

private:
    // Gives type and id as "type:id", so joining terminal 0 of element 5 of type 3 to node 12 is
    // logged as "connect 3:5 t0 n12".
    static std::string tag(const ElemBase& e) {
        return std::to_string(e.type()) + ":" + std::to_string(e.id());
    }
    // A null macro is allowed: the command can still execute and just leaves no log line.
    static void record(CommMacro* macro, const std::string& line) {
        if (macro) macro->log.push_back(line);
    }
    void removeByType(ElemBase* element) const { manager->removeElement(element); }
};

// The analysis setup's records as far as the model sees them.
class Analyze {
public:
    explicit Analyze(QString lines) : lines(std::move(lines)) { ++alive; }
    ~Analyze() { --alive; }
    QString lines;
    // Counts the objects now in existence, so a test can see whether the manager released those it
    // was given. The fixture does not reset it, so the count runs on through all tests of the
    // process.
    static inline int alive = 0;
};

class SimOptions {
public:
    explicit SimOptions(QString card) : card(std::move(card)) { ++alive; }
    ~SimOptions() { --alive; }
    QString card;
    static inline int alive = 0;
};

class SaveDataList {
public:
    SaveDataList() { ++alive; }
    ~SaveDataList() { --alive; }
    // Ids start at 0, because lastId begins at -1 and is raised before use. It never goes down, so
    // an id is not given out again after its output was removed.
    void add(int elementType, int elementId, const QString& name) {
        outputs.push_back({++lastId, elementType, elementId, name});
    }
    std::vector<OutputParameter> outputs;
    int lastId = -1;
    static inline int alive = 0;
};

class FakeRecords : public AnalysisRecords {
public:
    void destroy(Analyze* analysis) const override { delete analysis; }
    QString controlLines(const Analyze& analysis) const override { return analysis.lines; }
    void destroy(SimOptions* options) const override { delete options; }
    QString optionsCard(const SimOptions& options) const override { return options.card; }
    void refreshOptionDefaults() const override { ++refreshes; }
    void destroy(SaveDataList* list) const override { delete list; }
    int outputCount(const SaveDataList& list) const override {
        return static_cast<int>(list.outputs.size());
    }
    // The index is not checked and must be below outputCount.
    OutputParameter output(const SaveDataList& list, int i) const override {
        return list.outputs[i];
    }
    // The last output moves into the freed place, so the order changes: removing id 1 from 0, 1,
    // 2, 3 leaves 0, 3, 2. A caller that walks by index has to look at the same index again after
    // a removal. An unknown id changes nothing.
    void removeOutput(SaveDataList& list, int id) const override {
        for (std::size_t i = 0; i < list.outputs.size(); ++i) {
            if (list.outputs[i].id != id) continue;
            list.outputs[i] = list.outputs.back();
            list.outputs.pop_back();
            return;
        }
    }
    mutable int refreshes = 0;
};

class FixedViewMode : public ViewModeSource {
public:
    int displayMode() const override { return mode; }
    // The installed source is this object itself, so a test can change the mode midway and the
    // next query returns the new one.
    int mode = DisplayMode::STRUCTURE_3D;
};

// Text "golden" files live beside the tests; dates are normalised so files stay comparable, and
// a mismatch shows the differing lines. VELMORA_UPDATE_GOLDEN=1 rewrites the file instead.
inline QString normalizedForGolden(QString text) {
    // The time is optional, and so are its seconds, so all these forms shrink to the same
    // placeholder. Being static, the expression is compiled only once.
    static const QRegularExpression date(
        QStringLiteral(R"(\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2})?)?)"));
    text.replace(date, QStringLiteral("<date>"));
    return text;
}

inline void expectMatchesGolden(const QString& actual, const QString& goldenName) {
    const QString path = QStringLiteral(VELMORA_TEST_DATA "/golden/") + goldenName;
    // In update mode the text is written as it is, dates included, and nothing is compared. That
    // does no harm later, since both sides are normalised when they are read for comparison.
    if (qEnvironmentVariableIntValue("VELMORA_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text)) << path.toStdString();
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    // A failed ASSERT leaves only this helper. The test that called it is marked as failed but
    // goes on running.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << "missing " << path.toStdString();
    const QStringList want = normalizedForGolden(QString::fromUtf8(in.readAll())).split('\n');
    const QStringList got = normalizedForGolden(actual).split('\n');
    QString diff;
    // The loop runs to the longer text, and an end marker fills in for lines the shorter one
    // lacks. Lines are compared by number, so one inserted line makes the following ones differ
    // too. A missing final line break also shows, because split yields an empty last line for it.
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want[i] : QStringLiteral("<end>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<end>");
        if (w != g)
            diff += QStringLiteral("line %1\n  want: %2\n  got:  %3\n").arg(i + 1).arg(w, g);
    }
    EXPECT_TRUE(diff.isEmpty()) << goldenName.toStdString() << " differs:\n" << diff.toStdString();
}

// A fresh manager of document 7 with every neighbour stood in for, and default settings.
class ManagerTest : public ::testing::Test {
public:
    // The settings, variables and kind log are shared by the whole process, so they are cleared
    // before anything reads them. The kinds are registered before the manager is built, and the
    // fakes get its address before they are installed.
    void SetUp() override {
        MEnv::instance()->setDefaults();
        GVarManager::instance()->clear();
        fakeKindLog() = FakeKindLog();
        kinds = std::make_unique<RegisteredFakeKinds>();
        m = std::make_unique<ElemManager>(kDocument);
        classes.manager = m.get();
        commands.manager = m.get();
        setElementClasses(&classes);
        setModelEditCommands(&commands);
        setAnalysisRecords(&records);
        setViewModeSource(&view);
    }
    // The manager goes first, while kinds, commands and records are still installed, so calls made
    // during its destruction still find them. Clearing the providers afterwards keeps them from
    // pointing at a dead fixture.
    void TearDown() override {
        m.reset();
        kinds.reset();
        setElementClasses(nullptr);
        setModelEditCommands(nullptr);
        setAnalysisRecords(nullptr);
        setViewModeSource(nullptr);
        GVarManager::instance()->clear();
        MEnv::instance()->setDefaults();
    }

    FakeElem* beam(const Vec3& a, const Vec3& b, ElemGroup* group = nullptr) {
        FakeElem* e = fake(m->addBeam(-1, group));
        e->setEndPoints(a, b);
        return e;
    }
    // Each layer adds an electrical terminal without a node to the two mechanical ones, so layers
    // = 3 gives five terminals. They are all placed at the start point.
    FakeElem* lbeam(const Vec3& a, const Vec3& b, int layers = 0) {
        FakeElem* e = fake(m->addLBeam());
        for (int i = 0; i < layers; ++i)
            e->addTerminal(ElemBase::kElectrical, -1, a);
        e->setEndPoints(a, b);
        return e;
    }
    FakeElem* box(int type, const Vec3& centre, const Vec3& size = Vec3(10, 10, 2)) {
        FakeElem* e = fake(m->addElement(type));
        e->centre = centre;
        e->extent = size;
        return e;
    }
    // A node registered with the manager and joined to the element's flat terminal.
    Node* attach(ElemBase* element, int flatIndex, Node* node) {
        // Both sides of the link are written, as the commands read it from either end. This
        // bypasses FakeCommands, so the setup of a test leaves no trace in the logs.
        element->setTerminalNodeFlat(flatIndex, node->id());
        node->addConnection(element->type(), element->id());
        return node;
    }
    Node* node(int type, const Vec3& position = Vec3(), int id = -1) {
        Node* n = m->addNode(id);
        n->setType(type);
        n->setPosition(position);
        return n;
    }
    // A node at the terminal's position, joined to the terminal.
    Node* nodeAt(ElemBase* element, int flatIndex, int type = Node::kMechanical) {
        // The position is read at the time of the call, so the element must have its final place
        // before its nodes are made. beam and lbeam set the end points before they return.
        return attach(element, flatIndex, node(type, element->terminalPosFlat(flatIndex)));
    }
    // A wire between two electrical nodes.
    ElemBase* wire(Node* a, Node* b) {
        // Only the links are set here; unlike FakeCommands::addWire, the terminal positions are
        // not copied from the nodes.
        ElemBase* w = m->addWire();
        attach(w, 0, a);
        attach(w, 1, b);
        return w;
    }

    static constexpr int kDocument = 7;
    std::unique_ptr<RegisteredFakeKinds> kinds;
    FakeClasses classes;
    FakeCommands commands;
    FakeRecords records;
    FixedViewMode view;
    // Declared last, so it is destroyed before the fakes and kinds above even if TearDown has not
    // released it.
    std::unique_ptr<ElemManager> m;
};
