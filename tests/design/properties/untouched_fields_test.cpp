// Several elements edited together: a field the user does not touch keeps each element's own
// value, on every page of every element kind.

#include "properties_fixture.h"

#include "design/elements/comb.h"
#include "design/elements/damper.h"
#include "design/elements/element_documents.h"
#include "design/elements/gap.h"
#include "design/elements/lbeam.h"
#include "design/elements/loads.h"
#include "design/elements/macromodel.h"
#include "design/elements/rplate.h"
#include "design/elements/source.h"
#include "design/elements/subcircuit.h"
#include "design/files/material_database.h"
#include "design/properties/element_dialogs.h"
#include "design/properties/mech_dialogs.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_beam_property.h"
#include "design/properties/tab_lbeam_pages.h"
#include "design/properties/tab_node.h"

#include <QComboBox>

#include <memory>
#include <vector>

namespace {

// The database is one shared instance, so the name is looked up first and added only when the
// lookup gives a negative id. Repeated SetUp() runs therefore get the same id back and don't pile
// up duplicates.
int solid(const char* name) {
    MaterialDatabase* db = MaterialDatabase::instance();
    const int id = db->solidIdByName(name);
    return id >= 0 ? id : db->addSolid(name, 0);
}

// Same lookup before adding as solid(), but against the separate list of gases.
int gas(const char* name) {
    MaterialDatabase* db = MaterialDatabase::instance();
    const int id = db->gasIdByName(name);
    return id >= 0 ? id : db->addGas(name);
}

// Every value a page shows, written out, so a failure says which one changed.
QString describe(const ElemBase* e) {
    QStringList parts;
    for (int i = 0; i < e->paramCount(); ++i) parts << e->param(i).toString();
    for (int i = 0; i < e->layerCount(); ++i)
        parts << QStringLiteral("layer%1=%2/%3").arg(i).arg(e->layerId(i)).arg(e->material(i));
    // Written apart from the layer loop, so an element whose layerCount() is 0 still shows its
    // material.
    parts << QStringLiteral("material=%1").arg(const_cast<ElemBase*>(e)->material(0));
    parts << cardText(e);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Builds pairs of elements whose fields differ, for dialogs that get both as targets. The
// differences matter: if the two agreed on a field, a dialog that copied one element's value to
// the other would go unnoticed.
class UntouchedFieldsTest : public PropertyTest {
protected:
    // The base fixture is set up first, and the materials are looked up before the layers that
    // refer to them. Layers 5 and 6 are the ids that differ() gives to the first and the second
    // element.
    void SetUp() override {
        PropertyTest::SetUp();
        silicon = solid("Silicon");
        poly = solid("Poly");
        air = gas("Air");
        nitrogen = gas("N2");
        layers.layers = {{5, "L1", silicon}, {6, "L2", poly}};
        useLayers();
        // Gaps find their electrodes through the document list.
        setElementDocuments(&documents);
        // Points into the documents member and owns nothing.
        doc = documents.byId(0);
    }
    // The list handed to setElementDocuments() is a member of this fixture, so the pointer is
    // taken back before the fixture and its list are destroyed.
    void TearDown() override {
        setElementDocuments(nullptr);
        PropertyTest::TearDown();
    }
    ElemBase* make(int type) { return doc->manager()->addElement(type); }
    // Four nodes at the corners of a unit square around the centre.
    static void spreadNodes(RPlate* plate) {
        plate->setNodeCount(4);
        // The low bit of i picks x and the next one y, which gives (-1,-1), (1,-1), (-1,1), (1,1):
        // row by row, not around the outline.
        for (int i = 0; i < 4; ++i) plate->setNodePosition(i, Vec3(i % 2 ? 1 : -1, i / 2 ? 1 : -1, 0));
    }

    // Gives the element values that differ from those of the other one made with another salt.
    void differ(ElemBase* e, int salt) {
        // Done ahead of the parameter loop, so paramCount() is read with the source type already
        // in place.
        if (auto* source = dynamic_cast<Source*>(e)) source->setSourceType(Source::SIN);
        if (auto* gap = dynamic_cast<Gap*>(e)) {
            gap->setRelPerm(QString::number(salt + 1));
            gap->setAdhesion(QString::number(salt * 0.5));
            // The two film materials are swapped between the gaps, so each film field differs as
            // well.
            gap->setFilmMaterial(0, salt == 1 ? silicon : poly);
            gap->setFilmMaterial(1, salt == 1 ? poly : silicon);
        }
        // Parameter i gets 1.25, 1.5, 1.75 and so on for salt 1 and exactly one more for salt 2,
        // so the same index never holds equal values in both elements.
        for (int i = 0; i < e->paramCount(); ++i)
            e->setParamText(i, QString::number(salt + 0.25 * (i + 1)), true);
        if (e->layerCount() > 0) e->setLayerId(0, salt == 1 ? 5 : 6);
        if (auto* lbeam = dynamic_cast<LBeam*>(e)) {
            lbeam->setBeamType(salt - 1);
            // The added layer refers to layer 6 in the first beam and has -1 for a layer id in the
            // second, so the pair mixes both forms. It is appended before the loop below so that
            // it gets its own width, thickness and angle.
            lbeam->appendLayer(salt == 1 ? poly : silicon, salt == 1 ? 6 : -1);
            for (int i = 0; i < lbeam->layerCount(); ++i) {
                lbeam->setLayerWidth(i, QString::number(salt + i + 1));
                lbeam->setLayerThickness(i, QString::number(salt + 0.5 * i + 1));
                lbeam->setLayerSidewallAngle(i, QString::number(salt * 3 + i));
            }
        }
        if (auto* comb = dynamic_cast<Comb*>(e)) {
            comb->setRelPerm(QString::number(salt + 2));
            comb->setFringeValid(salt == 1);
        }
        // Both forces have length 50, since 30 and 40 give 50, so only the direction tells them
        // apart.
        if (auto* force = dynamic_cast<Force*>(e))
            force->setDirection(salt == 1 ? Vec3(30, 40, 0) : Vec3(0, 0, -50));
        if (auto* accel = dynamic_cast<Accel*>(e))
            accel->setDirection(salt == 1 ? Vec3(1, 2, 0) : Vec3(0, 0, 3));
        // The y values, -0.2 * i, are the same in both plates while x and z depend on the salt.
        // Node 1 is at (0.1, -0.2, 0.01) in one and (0.2, -0.2, 0.02) in the other, so a page
        // meets shared and differing coordinates in one row.
        if (auto* plate = dynamic_cast<RPlate*>(e))
            for (int i = 0; i < plate->nodeCount(); ++i)
                plate->setNodePosition(i, Vec3(salt * 0.1 * i, -0.2 * i, 0.01 * salt));
        if (auto* subcircuit = dynamic_cast<SubCircuit*>(e)) {
            subcircuit->setText(QStringLiteral(".SUBCKT S%1 a b\nR1 a b %1\n.ENDS\n").arg(salt));
            // setText() is followed by an explicit parse, so the comparison covers the parsed
            // subcircuit and not just its text.
            subcircuit->parseText();
        }
        if (auto* macromodel = dynamic_cast<Macromodel*>(e))
            macromodel->addMode(1, salt * 1e-9, salt * 1e5, 0.01 * salt);
        if (Damper* damper = e->damper()) {
            damper->setViscosValid(true);
            damper->setDampCoefValid(false);
            damper->setGas(salt == 1 ? air : nitrogen);
            damper->setPressure(QString::number(salt * 1000));
            // For index 0 the air gaps are 2 and 3, Rf 10 and 20, Kf 20 and 40. The six entries
            // within one element differ too, so a mix-up of indexes shows.
            for (int i = 0; i < 6; ++i) {
                damper->setAirGap(i, QString::number(salt + i + 1));
                damper->setRf(i, QString::number(salt * 10 + i));
                damper->setKf(i, QString::number(salt * 20 + i));
            }
        }
        // A material is set directly only where the first layer still has a negative id after the
        // steps above; anchors are left out.
        if (e->type() != ElemType::ANCHOR && e->layerCount() > 0 && e->layerId(0) < 0)
            e->setMaterial(0, salt == 1 ? silicon : poly);
        // Gaps and piezoresistors are made on beams by pair(), so they get no size or position of
        // their own here.
        if (e->type() == ElemType::GAP || e->type() == ElemType::PRESISTOR) return;
        // The two beam kinds skip the size but still get the position below. Others become (15, 9,
        // 3) and (25, 15, 4).
        if (e->type() != ElemType::BEAM && e->type() != ElemType::LBEAM)
            e->setSize(Vec3(10 * salt + 5, 6 * salt + 3, salt + 2));
        e->setPosition(Vec3(10 * salt, -5 * salt, salt));
    }

    // Two elements of the type, each with its own values.
    std::vector<ElemBase*> pair(int type) {
        ElemManager* m = doc->manager();
        std::vector<ElemBase*> made;
        // The salts are 1 and 2, which the "salt == 1" choices in differ() rely on to give two
        // different results.
        for (int salt = 1; salt <= 2; ++salt) {
            ElemBase* e = nullptr;
            if (type == ElemType::GAP) {
                ElemBase* a = make(ElemType::BEAM);
                ElemBase* b = make(ElemType::BEAM);
                // Each gap gets two parallel beams 10 apart: y = 40 and 50 for the first, 80 and
                // 90 for the second, so the gaps share no electrode.
                a->setEndPoints(Vec3(0, 40 * salt, 0), Vec3(100, 40 * salt, 0));
                b->setEndPoints(Vec3(0, 40 * salt + 10, 0), Vec3(100, 40 * salt + 10, 0));
                e = m->addGap(-1, a->type(), a->id(), b->type(), b->id());
            } else if (type == ElemType::PRESISTOR) {
                ElemBase* beam = make(ElemType::BEAM);
                e = m->addPResistor(-1, ElemType::BEAM, beam->id());
            } else {
                e = make(type);
            }
            // An empty result makes the caller's size check fail, and its trace names the element
            // kind.
            if (!e) return {};
            differ(e, salt);
            made.push_back(e);
        }
        return made;
    }

    PMCdataList documents;
    PMCdata* doc = nullptr;
    int silicon = -1, poly = -1, air = -1, nitrogen = -1;
};

TEST_F(UntouchedFieldsTest, an_untouched_dialog_of_several_elements_keeps_every_value_of_each) {
    // Walks the type numbers from ANCHOR to VSRC, so a kind numbered in between is covered without
    // being listed here.
    for (int type = ElemType::ANCHOR; type <= ElemType::VSRC; ++type) {
        SCOPED_TRACE(elemTypeName(type).toStdString());
        // Starts each kind with an emptied manager, so beams made for gaps don't stay around for
        // the next one.
        doc->manager()->reset();
        const std::vector<ElemBase*> elements = pair(type);
        ASSERT_EQ(elements.size(), 2u);
        std::vector<std::unique_ptr<ElemBase>> before;
        Ary1d<ElemBase*> targets;
        for (ElemBase* e : elements) {
            // The copies are taken before the dialog sees the elements. They belong to this test,
            // while the elements stay with the manager.
            before.emplace_back(cloneElement(e));
            targets.append(e);
        }
        std::unique_ptr<DlgProperty> dialog(createPropertyDialog(type));
        ASSERT_NE(dialog, nullptr);
        dialog->setTargets(doc, targets);
        dialog->OnClickedOK();
        EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join(' ').toStdString();
        host.boxes.clear();
        for (size_t i = 0; i < elements.size(); ++i) {
            EXPECT_TRUE(equalElements(before[i].get(), elements[i], 0))
                << "element " << i << "\n  before " << describe(before[i].get()).toStdString()
                << "\n  after  " << describe(elements[i]).toStdString();
        }
        // Pressing OK with nothing edited must not report a change either, even if the values
        // would come out equal.
        EXPECT_EQ(host.changeCalls, 0);
        host.changeCalls = 0;
    }
}

// Here each element is the dialog's single target. Writing back the shortened text of a field
// would lose digits, for example turning 0.1 + 0.2, stored as 0.30000000000000004, into 0.3.
TEST_F(UntouchedFieldsTest, an_untouched_dialog_keeps_reals_to_their_last_digit) {
    ElemManager* m = doc->manager();
    // Values as a turn or a drag leaves them: reals with more digits than a page shows.
    const double odd = 86.60254037844386;
    ElemBase* beam = make(ElemType::BEAM);
    beam->setParamText(7, QStringLiteral("2"), true);
    beam->setParamText(8, QStringLiteral("1"), true);
    beam->setEndPoints(Vec3(0.1 + 0.2, odd, 0), Vec3(odd, -odd / 3, 0));
    beam->damper()->setRf(0, 1.0 / 3.0);
    ElemBase* plate = make(ElemType::RECT_RPLATE);
    plate->setFromBox(Vec3(0, 0, 0), Vec3(odd, 20, 0), 0);
    plate->setSize(Vec3(odd, 20, 2));
    plate->setPosition(Vec3(odd, 0.1 + 0.2, 0));
    spreadNodes(static_cast<RPlate*>(plate));
    // Overrides one of the corners with x = odd / 7 and y = 1 / 3, neither of which has a short
    // decimal form.
    static_cast<RPlate*>(plate)->setNodePosition(1, Vec3(odd / 7, 1.0 / 3.0, 0));
    ElemBase* vsrc = make(ElemType::VSRC);
    vsrc->setPosition(Vec3(0.1 + 0.2, odd, 0));
    auto* macromodel = static_cast<Macromodel*>(make(ElemType::MACROMODEL));
    macromodel->setSize(Vec3(40, 20, 2));
    macromodel->addMode(1, 1.234567891e-9, 2.0 / 3.0 * 1e6, 0.0123456789);
    // The cast is needed because a braced list in a range-for must hold one type, and macromodel
    // is a Macromodel pointer.
    for (ElemBase* e : {beam, plate, vsrc, static_cast<ElemBase*>(macromodel)}) {
        SCOPED_TRACE(elemTypeName(e->type()).toStdString());
        const std::unique_ptr<ElemBase> before(cloneElement(e));
        std::unique_ptr<DlgProperty> dialog(createPropertyDialog(e->type()));
        dialog->setTarget(doc, e);
        dialog->OnClickedOK();
        EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join(' ').toStdString();
        host.boxes.clear();
        EXPECT_TRUE(equalElements(before.get(), e, 0))
            << "\n  before " << describe(before.get()).toStdString() << "\n  after  "
            << describe(e).toStdString();
    }
    EXPECT_EQ(macromodel->mode(0).modalMass, 1.234567891e-9);
    // The manager must still find the same object under its id: the dialog edits the element in
    // place.
    EXPECT_EQ(m->findElement(ElemType::BEAM, beam->id()), beam);
}

TEST_F(UntouchedFieldsTest, the_node_page_warns_about_two_nodes_at_one_point_written_differently) {
    auto* plate = static_cast<RPlate*>(make(ElemType::RECT_RPLATE));
    plate->setFromBox(Vec3(-50, -50, 0), Vec3(50, 50, 0), 0);
    plate->setSize(Vec3(100, 100, 2));
    // Separates the nodes first, so the coincidence comes from the typed rows alone.
    spreadNodes(plate);
    std::unique_ptr<DlgProperty> dialog(createPropertyDialog(plate->type()));
    dialog->setTarget(doc, plate);
    auto* nodes = static_cast<DlgRectRPlateProperty*>(dialog.get())->nodePage();
    ASSERT_GE(nodes->table()->rowCount(), 2);
    // "1" and "1.0" differ as text but are the same number, so the warning must come from
    // comparing values.
    const QStringList first = {"1", "0", "0"};
    const QStringList second = {"1.0", "0", "0"};
    // The coordinates are in columns 1 to 3, hence k + 1.
    for (int k = 0; k < 3; ++k) {
        nodes->table()->item(0, k + 1)->setText(first[k]);
        nodes->table()->item(1, k + 1)->setText(second[k]);
    }
    dialog->OnClickedOK();
    ASSERT_EQ(host.boxes.size(), 1);
    // Table rows count from 0 and the message from 1, so rows 0 and 1 are nodes 1 and 2.
    EXPECT_TRUE(host.boxes.first().startsWith(QStringLiteral("Warning: Nodes 1 and 2 of ")))
        << host.boxes.first().toStdString();
    // A warning, not a refusal: the positions are written as typed.
    EXPECT_EQ(plate->nodePosition(1), Vec3(1, 0, 0));
}
