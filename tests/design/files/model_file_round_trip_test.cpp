#include "support/write_failures.h"

#include "model_file_fixture.h"

#include "design/elements/anchor.h"
#include "design/elements/beam.h"
#include "design/elements/circ_frame.h"
#include "design/elements/circ_rplate.h"
#include "design/elements/circuit_elements.h"
#include "design/elements/comb.h"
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

namespace {

class ModelFileRoundTripTest : public ModelFileTest {
protected:
    template <typename T> T* add(int type, ElemGroup* group = nullptr) {
        return static_cast<T*>(manager->addElement(type, -1, group));
    }

    // A document with one element or more of every kind, formulas, materials, dampers,
    // groups, nodes and a stored netlist.
    void buildDocument() {
        QString error;
        ASSERT_NE(GVarManager::instance()->add(QStringLiteral("w"), QStringLiteral("4"), error),
                  nullptr);
        MaterialDatabase* db = MaterialDatabase::instance();
        const int poly = db->solidIdByName(QStringLiteral("PolySi"));
        const int si = db->solidIdByName(QStringLiteral("Si"));

        auto* anchor = add<Anchor>(ElemType::ANCHOR);
        anchor->setFromBox(Vec3(-20, -20, 0), Vec3(0, 20, 0), 0);
        anchor->setRotation(Vec3(0, 0, 15));
        anchor->setAutoDivValid(false);

        auto* b1 = add<Beam>(ElemType::BEAM);
        b1->setFromBox(Vec3(0, 0, 0), Vec3(100, 0, 0), 0);
        b1->setParamText(7, QStringLiteral("w*2"), true);
        b1->setMaterial(0, si);
        b1->damper()->setAirGap(0, QVariant(2.0));
        b1->damper()->setGas(db->gasIdByName(QStringLiteral("Air")));
        b1->setBeamType(1);
        auto* b2 = add<Beam>(ElemType::BEAM);
        b2->setFromBox(Vec3(0, 30, 0), Vec3(100, 30, 0), 0);
        b2->damper()->setDampCoefValid(true);
        b2->damper()->setRf(2, QVariant(QStringLiteral("1e-6")));
        auto* resistor =
            static_cast<PResistor*>(manager->addPResistor(-1, ElemType::BEAM, b1->id()));
        ASSERT_NE(resistor, nullptr);
        resistor->setMaterial(0, si);
        ASSERT_NE(manager->addGap(-1, ElemType::BEAM, b1->id(), ElemType::BEAM, b2->id()), nullptr);

        ElemGroup* group = manager->addGroup(-1, nullptr);
        ElemGroup* inner = manager->addGroup(-1, group);
        auto* lbeam = add<LBeam>(ElemType::LBEAM, group);
        lbeam->appendLayer(db->solidIdByName(QStringLiteral("Au")), -1);
        lbeam->setLayerWidth(1, QVariant(QStringLiteral("w")));
        lbeam->setLayerThickness(1, QVariant(0.5));
        lbeam->setLayerPolingDir(0, 0);
        lbeam->setLayerPolingDir(1, 1);
        lbeam->setFromBox(Vec3(0, 100, 0), Vec3(100, 100, 0), 0);
        auto* rect = add<RectRPlate>(ElemType::RECT_RPLATE, inner);
        rect->setFromBox(Vec3(200, 0, -0.5), Vec3(260, 40, 0.5), 0);
        rect->setMaterial(0, poly);
        auto* rect2 = add<RectRPlate>(ElemType::RECT_RPLATE, inner);
        rect2->setFromBox(Vec3(200, 0, 4.5), Vec3(260, 40, 5.5), 0);
        ASSERT_NE(manager->addGap(-1, ElemType::RECT_RPLATE, rect->id(), ElemType::RECT_RPLATE,
                                  rect2->id()),
                  nullptr);
        add<CircRPlate>(ElemType::CIRC_RPLATE, group)
            ->setFromBox(Vec3(300, 0, 0), Vec3(340, 40, 0), 0);
        add<RectFrame>(ElemType::RECT_FRAME)->setFromBox(Vec3(400, 0, 0), Vec3(460, 40, 0), 0);
        add<CircFrame>(ElemType::CIRC_FRAME)->setFromBox(Vec3(500, 0, 0), Vec3(540, 40, 0), 0);
        add<EPlate>(ElemType::EPLATE)->setFromBox(Vec3(600, 0, 0), Vec3(660, 40, 0), 0);
        auto* comb = add<Comb>(ElemType::COMB);
        comb->setFromBox(Vec3(700, 0, 0), Vec3(800, 60, 0), 0);
        // Numbers the file's 15 digits keep exactly.
        comb->setParamValue(3, 9.5, true);
        comb->setFringeValid(true);

        auto* force = add<Force>(ElemType::FORCE);
        force->setFromBox(Vec3(100, 0, 0), Vec3(100, 0, -10), 0);
        force->setParamText(0, QStringLiteral("1e-6"), false);
        auto* pressure = add<Pressure>(ElemType::PRESSURE);
        pressure->setSourceType(Source::PULSE);
        for (int i = 0; i < 7; ++i)
            pressure->setParam(i, QVariant(QString::number(i + 1)), false);
        pressure->setSurfaceElementType(0, ElemType::RECT_RPLATE);
        pressure->setSurfaceElementId(0, rect->id());
        pressure->setSurfaceFace(0, 0);
        pressure->setSurfaceElementType(1, ElemType::BEAM);
        pressure->setSurfaceElementId(1, b2->id());
        pressure->setSurfaceFace(1, 5);
        auto* accel = add<Accel>(ElemType::ACCEL);
        accel->setSourceType(Source::SIN);
        accel->setParam(1, QVariant(QStringLiteral("w*9.8")), false);
        accel->setDirection(Vec3(0, 0, -1));

        auto* cap = add<Cap>(ElemType::CAP);
        cap->setFromBox(Vec3(0, -200, 0), Vec3(40, -160, 0), 0);
        cap->setParamText(0, QStringLiteral("1e-12"), false);
        auto* res = add<Res>(ElemType::RES);
        res->setFromBox(Vec3(60, -200, 0), Vec3(100, -180, 0), 0);
        res->setParamText(0, QStringLiteral("w*1k"), false);
        auto* vsrc = add<Vsrc>(ElemType::VSRC);
        vsrc->setFromBox(Vec3(120, -200, 0), Vec3(160, -160, 0), 1);
        vsrc->setSourceType(Source::FORMULA);
        vsrc->setParam(0, QVariant(QStringLiteral("sin(time)")), false);
        add<Gnd>(ElemType::GND)->setFromBox(Vec3(0, -300, 0), Vec3(40, -260, 0), 0);
        auto* sub = add<SubCircuit>(ElemType::SUBCIRCUIT);
        sub->setFromBox(Vec3(200, -200, 0), Vec3(300, -100, 0), 0);
        sub->setText(
            QStringLiteral(".subckt amp in out vdd\nVdd vdd 0 DC 5\nR1 in out 1k\n.ends\n"));
        sub->parseText();
        auto* macro = add<Macromodel>(ElemType::MACROMODEL);
        macro->setFromBox(Vec3(400, -200, 0), Vec3(500, -100, 0), 0);
        macro->setSize(Vec3(110, 110, 3));
        macro->setModelName(QStringLiteral("MM1"));
        macro->setFile(QStringLiteral("C:/models/mm1.mmacro"));
        macro->setTerminalNames(ElemBase::kMechanical,
                                {QStringLiteral("m1"), QStringLiteral("m2")});
        macro->setTerminalNames(ElemBase::kElectrical, {QStringLiteral("e1")});
        macro->addMode(1, 1e-9, 1.5e5, 0.01);
        macro->addMode(2, 2e-9, 3.25e5, 0.02);
        macro->setContent(QStringLiteral(".SUBCKT MM1 1 2 3\n.ENDS"));

        QList<const ElemBase*> all;
        collect(*manager->rootGroup(), all);
        for (const ElemBase* element : all)
            if (element->type() != ElemType::WIRE) connectAll(const_cast<ElemBase&>(*element));
        auto* wire = add<Wire>(ElemType::WIRE);
        for (int k = 0; k < 2; ++k) {
            const int node = (k == 0 ? static_cast<ElemBase*>(cap) : res)->terminalNodeFlat(0);
            wire->setTerminalNodeFlat(k, node);
            manager->findNode(node)->addConnection(ElemType::WIRE, wire->id());
        }
        manager->findNode(cap->terminalNodeFlat(1))->setProbe(1);
        manager->setNetlistEdited(true);
        manager->setNetlistText(QStringLiteral("* edited\n  V1 1 0 DC 1\nR1 1 0 1k"));
    }
};

TEST_F(ModelFileRoundTripTest, every_element_kind_comes_back_equal) {
    buildDocument();
    QList<const ElemBase*> before;
    collect(*manager->rootGroup(), before);
    ASSERT_GE(before.size(), 22);
    ASSERT_TRUE(manager->saveModel(path("model.net")));

    ElemManager* loaded = freshDocument();
    QString error;
    ASSERT_TRUE(loaded->loadModel(path("model.net"), error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());

    QList<const ElemBase*> after;
    collect(*loaded->rootGroup(), after);
    EXPECT_EQ(after.size(), before.size());
    for (const ElemBase* original : before) {
        const ElemBase* back = loaded->findElement(original->type(), original->id());
        ASSERT_NE(back, nullptr) << elemTypeName(original->type()).toStdString() << original->id();
        EXPECT_TRUE(equalElements(original, back, 0)) << describe(*original) << "\n"
                                                      << describe(*back);
        EXPECT_EQ(back->name(), original->name());
        for (int k = 0; k < original->terminalCount(ElemBase::kBothDomains); ++k)
            EXPECT_EQ(back->terminalNodeFlat(k), original->terminalNodeFlat(k))
                << elemTypeName(original->type()).toStdString() << " terminal " << k;
    }
    ASSERT_EQ(loaded->nodeCount(), manager->nodeCount());
    Ary1d<Node*> nodes;
    manager->nodes(nodes);
    for (int i = 0; i < nodes.size(); ++i) {
        const Node* original = nodes.at(i);
        const Node* back = loaded->findNode(original->id());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->type(), original->type());
        EXPECT_EQ(back->probe(), original->probe());
        EXPECT_EQ(back->position(), original->position());
        EXPECT_EQ(back->connectionCount(), original->connectionCount())
            << "node " << original->id();
    }
    EXPECT_TRUE(loaded->netlistEdited());
    EXPECT_EQ(loaded->netlistText(), QStringLiteral("* edited\n  V1 1 0 DC 1\nR1 1 0 1k\n"));
    ASSERT_NE(GVarManager::instance()->findByName(QStringLiteral("w")), nullptr);
    EXPECT_EQ(GVarManager::instance()->findByName(QStringLiteral("w"))->value(), 4.0);

    // Groups nest as they were saved.
    int groups = 0;
    for (int i = 0; i < loaded->rootGroup()->count(); ++i) {
        const ElemBase* child = loaded->rootGroup()->at(i);
        if (child->type() != ElemType::ELEM_GROUP) continue;
        ++groups;
        const auto& outer = static_cast<const ElemGroup&>(*child);
        int innerGroups = 0;
        for (int k = 0; k < outer.count(); ++k)
            innerGroups += outer.at(k)->type() == ElemType::ELEM_GROUP;
        EXPECT_EQ(innerGroups, 1);
    }
    EXPECT_EQ(groups, 1);

    // Saving what was read gives the same file.
    ASSERT_TRUE(loaded->saveModel(path("again.net")));
    EXPECT_TRUE(sameText(readFile(path("again.net")), readFile(path("model.net"))));
}

TEST_F(ModelFileRoundTripTest, empty_model_is_a_self_closing_root_group) {
    ASSERT_TRUE(manager->saveModel(path("empty.net")));
    EXPECT_TRUE(sameText(readFile(path("empty.net")),
                         QStringLiteral("** TYPE=TALV VER=2.0\n** \n** <Header netlist=0/>\n** \n"
                                        "** \n** <ElemGroup/>\n** END\n")));
    ElemManager* loaded = freshDocument();
    QString error;
    ASSERT_TRUE(loaded->loadModel(path("empty.net"), error)) << error.toStdString();
    EXPECT_EQ(loaded->rootGroup()->count(), 0);
    EXPECT_TRUE(loaded->netlistText().isEmpty());
    EXPECT_TRUE(loaded->nodesDirty());
}

// On a full disk the save fails and the old model file stays, however small the new one.
TEST_F(ModelFileRoundTripTest, a_save_on_a_full_disk_fails_and_keeps_the_old_file) {
    write_failures::FullDisk disk(dir.path().toStdString());
    const QString file = QString::fromStdString(disk.folder()) + QStringLiteral("/model.net");
    writeFile(file, QStringLiteral("** the previous model\n"));
    disk.fill();
    EXPECT_FALSE(manager->saveModel(file));
    disk.release();
    EXPECT_EQ(readFile(file), QStringLiteral("** the previous model\n"));
}

} // namespace
