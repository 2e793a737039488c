/*
 * Builds one design document holding elements of many kinds and ends by checking that no
 * registered kind is absent from it. Elements come first, with dampers, gaps and loads pointing at
 * earlier ones by type and id; then each terminal gets its own node; the wire comes last because
 * it borrows nodes the others already have. Formula texts rest on a variable in the global
 * variable manager, and material and gas ids come from the global material database. The gtest
 * assertions return only from the builder, so a test that calls it has to check for a fatal
 * failure itself.
 */
#pragma once

// A document with one element or more of every kind, formulas, materials, dampers, groups,
// nodes (every terminal on a node of its own at its place) and a stored netlist: the model of
// the model-file round trips, in the file layer and through the program's window.

#include "design/elements/anchor.h"
#include "design/elements/beam.h"
#include "design/elements/circ_frame.h"
#include "design/elements/circ_rplate.h"
#include "design/elements/circuit_elements.h"
#include "design/elements/comb.h"
#include "design/elements/damper.h"
#include "design/elements/eplate.h"
#include "design/elements/gap.h"
#include "design/elements/lbeam.h"
#include "design/elements/loads.h"
#include "design/elements/macromodel.h"
#include "design/elements/presistor.h"
#include "design/elements/rect_frame.h"
#include "design/elements/rect_rplate.h"
#include "design/elements/subcircuit.h"
#include "design/elements/vsrc.h"
#include "design/files/material_database.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"

#include <QList>

#include <algorithm>

#include <gtest/gtest.h>

// The materials of the beam of a cubic solid and of the second laminate layer.
struct EveryKindMaterials {
    int si;
    int au;
};

// Every element below the group, depth first, groups left out.
inline void collectElements(const ElemGroup& group, QList<const ElemBase*>& out) {
    // Appends without clearing, so the caller passes an empty list. The members of a group land
    // where the group stood among its siblings.
    for (int i = 0; i < group.count(); ++i) {
        const ElemBase* child = group.at(i);
        if (child->type() == ElemType::ELEM_GROUP)
            collectElements(static_cast<const ElemGroup&>(*child), out);
        else
            out.append(child);
    }
}

// Every terminal of the element on a new node at its position.
inline void connectEveryTerminal(ElemManager* manager, ElemBase& element) {
    // The flat index runs over the terminals of both domains, so one loop covers mechanical and
    // electrical ones alike.
    for (int i = 0; i < element.terminalCount(ElemBase::kBothDomains); ++i) {
        Node* node = manager->addNode();
        node->setPosition(element.terminalPosFlat(i));
        node->setType(element.terminalDomain(i));
        // The link is held on both sides: the node records the element's type and id, and the
        // element records the node's id. Setting one without the other would leave them
        // disagreeing.
        node->addConnection(element.type(), element.id());
        element.setTerminalNodeFlat(i, node->id());
    }
}

// The ASSERT macros used here need a function returning void, so the model is left in the manager
// instead of being returned. The material database must already know PolySi and Air.
inline void buildEveryKindModel(ElemManager* manager, const EveryKindMaterials& materials) {
    auto add = [manager](int type, ElemGroup* group = nullptr) {
        // The second argument is -1 in each call, and later links read id() from the returned
        // element instead of assuming a value.
        return manager->addElement(type, -1, group);
    };
    QString error;
    // Registered before any element because later texts use it. With w = 4, "w*2" comes to 8 and
    // "w*9.8" to 39.2.
    ASSERT_NE(GVarManager::instance()->add(QStringLiteral("w"), QStringLiteral("4"), error),
              nullptr);
    MaterialDatabase* db = MaterialDatabase::instance();
    const int poly = db->solidIdByName(QStringLiteral("PolySi"));
    const int si = materials.si;

    // The static_cast is unchecked, here and below: the kind given to add must match the class it
    // is cast to.
    auto* anchor = static_cast<Anchor*>(add(ElemType::ANCHOR));
    anchor->setFromBox(Vec3(-20, -20, 0), Vec3(0, 20, 0), 0);
    anchor->setRotation(Vec3(0, 0, 15));
    anchor->setAutoDivValid(false);

    auto* b1 = static_cast<Beam*>(add(ElemType::BEAM));
    b1->setFromBox(Vec3(0, 0, 0), Vec3(100, 0, 0), 0);
    b1->setParamText(Beam::kW, QStringLiteral("w*2"), true);
    b1->setMaterial(0, si);
    // The two beams fill their dampers differently: the first by an air gap and a gas, the second
    // by the damping coefficient flag and a value given as text. Both forms are thus in the model.
    b1->damper()->setAirGap(0, QVariant(2.0));
    b1->damper()->setGas(db->gasIdByName(QStringLiteral("Air")));
    b1->setBeamType(1);
    auto* b2 = static_cast<Beam*>(add(ElemType::BEAM));
    b2->setFromBox(Vec3(0, 30, 0), Vec3(100, 30, 0), 0);
    b2->damper()->setDampCoefValid(true);
    b2->damper()->setRf(2, QVariant(QStringLiteral("1e-6")));
    // The resistor and the gap name their beams by type and id, so the beams have to exist first.
    auto* resistor = static_cast<PResistor*>(manager->addPResistor(-1, ElemType::BEAM, b1->id()));
    ASSERT_NE(resistor, nullptr);
    resistor->setMaterial(0, si);
    ASSERT_NE(manager->addGap(-1, ElemType::BEAM, b1->id(), ElemType::BEAM, b2->id()), nullptr);

    ElemGroup* group = manager->addGroup(-1, nullptr);
    // Nested in the first group, so collectElements has to recurse twice to reach the plates.
    ElemGroup* inner = manager->addGroup(-1, group);
    auto* lbeam = static_cast<LBeam*>(add(ElemType::LBEAM, group));
    // The appended layer is index 1, beside the layer 0 the element already has; the calls for
    // layer 1 must come after this one.
    lbeam->appendLayer(materials.au, -1);
    lbeam->setLayerWidth(1, QVariant(QStringLiteral("w")));
    lbeam->setLayerThickness(1, QVariant(0.5));
    lbeam->setLayerPolingDir(0, 0);
    lbeam->setLayerPolingDir(1, 1);
    lbeam->setFromBox(Vec3(0, 100, 0), Vec3(100, 100, 0), 0);
    auto* rect = static_cast<RectRPlate*>(add(ElemType::RECT_RPLATE, inner));
    rect->setFromBox(Vec3(200, 0, -0.5), Vec3(260, 40, 0.5), 0);
    rect->setMaterial(0, poly);
    auto* rect2 = static_cast<RectRPlate*>(add(ElemType::RECT_RPLATE, inner));
    // Same 60 by 40 footprint as the first plate but higher: the first ends at z = 0.5 and this
    // one starts at 4.5, which leaves 4 between them for the gap.
    rect2->setFromBox(Vec3(200, 0, 4.5), Vec3(260, 40, 5.5), 0);
    ASSERT_NE(
        manager->addGap(-1, ElemType::RECT_RPLATE, rect->id(), ElemType::RECT_RPLATE, rect2->id()),
        nullptr);
    static_cast<CircRPlate*>(add(ElemType::CIRC_RPLATE, group))
        ->setFromBox(Vec3(300, 0, 0), Vec3(340, 40, 0), 0);
    static_cast<RectFrame*>(add(ElemType::RECT_FRAME))
        ->setFromBox(Vec3(400, 0, 0), Vec3(460, 40, 0), 0);
    static_cast<CircFrame*>(add(ElemType::CIRC_FRAME))
        ->setFromBox(Vec3(500, 0, 0), Vec3(540, 40, 0), 0);
    static_cast<EPlate*>(add(ElemType::EPLATE))->setFromBox(Vec3(600, 0, 0), Vec3(660, 40, 0), 0);
    auto* comb = static_cast<Comb*>(add(ElemType::COMB));
    comb->setFromBox(Vec3(700, 0, 0), Vec3(800, 60, 0), 0);
    // Numbers the file's 15 digits keep exactly.
    comb->setParamValue(Comb::kW, 9.5, true);
    comb->setFringeValid(true);

    auto* force = static_cast<Force*>(add(ElemType::FORCE));
    force->setFromBox(Vec3(100, 0, 0), Vec3(100, 0, -10), 0);
    force->setParamText(0, QStringLiteral("1e-6"), false);
    auto* pressure = static_cast<Pressure*>(add(ElemType::PRESSURE));
    pressure->setSourceType(Source::PULSE);
    // Seven different values, 1 to 7, so that parameters swapped or shifted in a round trip would
    // show.
    for (int i = 0; i < 7; ++i)
        pressure->setParam(i, QVariant(QString::number(i + 1)), false);
    // One surface lies on a plate inside the nested group and the other on a beam outside any
    // group, so references across group levels are covered.
    pressure->setSurfaceElementType(0, ElemType::RECT_RPLATE);
    pressure->setSurfaceElementId(0, rect->id());
    pressure->setSurfaceFace(0, 0);
    pressure->setSurfaceElementType(1, ElemType::BEAM);
    pressure->setSurfaceElementId(1, b2->id());
    pressure->setSurfaceFace(1, 5);
    auto* accel = static_cast<Accel*>(add(ElemType::ACCEL));
    accel->setSourceType(Source::SIN);
    accel->setParam(1, QVariant(QStringLiteral("w*9.8")), false);
    accel->setDirection(Vec3(0, 0, -1));

    auto* cap = static_cast<Cap*>(add(ElemType::CAP));
    cap->setFromBox(Vec3(0, -200, 0), Vec3(40, -160, 0), 0);
    cap->setParamText(0, QStringLiteral("1e-12"), false);
    auto* res = static_cast<Res*>(add(ElemType::RES));
    res->setFromBox(Vec3(60, -200, 0), Vec3(100, -180, 0), 0);
    res->setParamText(0, QStringLiteral("w*1k"), false);
    auto* vsrc = static_cast<Vsrc*>(add(ElemType::VSRC));
    vsrc->setFromBox(Vec3(120, -200, 0), Vec3(160, -160, 0), 1);
    // Together with the pulse pressure and the sine acceleration this gives the model three
    // different source types.
    vsrc->setSourceType(Source::FORMULA);
    vsrc->setParam(0, QVariant(QStringLiteral("sin(time)")), false);
    static_cast<Gnd*>(add(ElemType::GND))->setFromBox(Vec3(0, -300, 0), Vec3(40, -260, 0), 0);
    auto* sub = static_cast<SubCircuit*>(add(ElemType::SUBCIRCUIT));
    sub->setFromBox(Vec3(200, -200, 0), Vec3(300, -100, 0), 0);
    sub->setText(QStringLiteral(".subckt amp in out vdd\nVdd vdd 0 DC 5\nR1 in out 1k\n.ends\n"));
    // Parsed before the terminals are connected below, so that loop sees the subcircuit as the
    // text defines it.
    sub->parseText();
    auto* macro = static_cast<Macromodel*>(add(ElemType::MACROMODEL));
    macro->setFromBox(Vec3(400, -200, 0), Vec3(500, -100, 0), 0);
    // Differs from the 100 by 100 box set just before, so the size cannot be mistaken for one
    // taken from the box.
    macro->setSize(Vec3(110, 110, 3));
    macro->setModelName(QStringLiteral("MM1"));
    macro->setFile(QStringLiteral("C:/models/mm1.mmacro"));
    // Two mechanical names and one electrical name make three, as many as the pins on the .SUBCKT
    // line set below.
    macro->setTerminalNames(ElemBase::kMechanical, {QStringLiteral("m1"), QStringLiteral("m2")});
    macro->setTerminalNames(ElemBase::kElectrical, {QStringLiteral("e1")});
    macro->addMode(1, 1e-9, 1.5e5, 0.01);
    macro->addMode(2, 2e-9, 3.25e5, 0.02);
    macro->setContent(QStringLiteral(".SUBCKT MM1 1 2 3\n.ENDS"));

    // The loop adds nodes but no elements, so this list stays complete while it runs. The
    // const_cast only undoes the const that collectElements puts on its results.
    QList<const ElemBase*> all;
    collectElements(*manager->rootGroup(), all);
    for (const ElemBase* element : all)
        if (element->type() != ElemType::WIRE)
            connectEveryTerminal(manager, const_cast<ElemBase&>(*element));
    auto* wire = static_cast<Wire*>(add(ElemType::WIRE));
    for (int k = 0; k < 2; ++k) {
        // The wire gets no nodes of its own: end 0 takes the capacitor's first node and end 1 the
        // resistor's, and each node then records the wire as a further connection. The cast gives
        // both branches of the conditional a common type.
        const int node = (k == 0 ? static_cast<ElemBase*>(cap) : res)->terminalNodeFlat(0);
        wire->setTerminalNodeFlat(k, node);
        manager->findNode(node)->addConnection(ElemType::WIRE, wire->id());
    }
    manager->findNode(cap->terminalNodeFlat(1))->setProbe(1);
    manager->setNetlistEdited(true);
    // The text has a line with leading blanks and no final newline, details a careless round trip
    // would lose.
    manager->setNetlistText(QStringLiteral("* edited\n  V1 1 0 DC 1\nR1 1 0 1k"));

    // A registered kind left out above fails every test of this model.
    QList<const ElemBase*> built;
    // Collected afresh because the earlier list was taken before the wire was added.
    collectElements(*manager->rootGroup(), built);
    for (const ElementKind* kind : elementKinds())
        EXPECT_TRUE(std::any_of(built.begin(), built.end(),
                                [kind](const ElemBase* e) { return e->type() == kind->type; }))
            << elemTypeName(kind->type).toStdString() << " (" << kind->type
            << ") has no element in the model of every kind: add one to buildEveryKindModel";
}
