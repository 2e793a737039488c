// Every registered element kind through every step the program takes with an element: made,
// copied, assigned and compared; offered in the library and placed with its own tool; drawn;
// edited in its property dialog; written to a model file and read back; written into the
// netlist, which the built simulator reads. A kind whose descriptor leaves a step out fails here.

#include "design/app/app_fixture.h"
#include "design/element_description.h"

#include "design/app/docks.h"
#include "design/app/shell_services.h"
#include "design/app/view_canvas.h"
#include "design/edit/edit_operations.h"
#include "design/elements/anchor.h"
#include "design/elements/beam.h"
#include "design/elements/comb.h"
#include "design/elements/damper.h"
#include "design/elements/gap.h"
#include "design/elements/lbeam.h"
#include "design/elements/loads.h"
#include "design/elements/macromodel.h"
#include "design/elements/source.h"
#include "design/elements/subcircuit.h"
#include "design/files/material_database.h"
#include "design/model/variant_compat.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_group.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/node.h"
#include "design/properties/dlg_property.h"
#include "design/view/canvas_core.h"
#include "design/view/draw_sink.h"
#include "design/view/model_painter.h"
#include "design/view/mouse_act_tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <memory>

namespace {

std::string nameOf(const ElementKind& kind) {
    return elemTypeName(kind.type).toStdString() + " (" + std::to_string(kind.type) + ")";
}

// Every element below the group, depth first.
void collect(const ElemGroup& group, QList<ElemBase*>& out) {
    for (int i = 0; i < group.count(); ++i) {
        ElemBase* child = group.at(i);
        if (child->type() == ElemType::ELEM_GROUP)
            collect(static_cast<const ElemGroup&>(*child), out);
        else
            out.append(child);
    }
}

class ElementKinds : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNSIM_PROGRAM), path("tarnsim")));
        ASSERT_TRUE(start());
        // Materials and a gas beside the ones new elements take, to set every field off its
        // default with; their constants are ones the simulator takes.
        MaterialDatabase* db = MaterialDatabase::instance();
        struct Constants { const char* name; double density, young, poisson; };
        for (const Constants& c : {Constants{"Au", 19300, 79e9, 0.42},
                                   Constants{"SiO2", 2200, 70e9, 0.17},
                                   Constants{"Si3N4", 3100, 250e9, 0.23}}) {
            auto* solid = static_cast<IsoSolid*>(
                db->solidById(db->addSolid(QLatin1String(c.name), Solid::kIsotropic)));
            solid->setDensity(c.density);
            solid->setYoung(c.young);
            solid->setPoisson(c.poisson);
        }
        db->addGas(QStringLiteral("N2"));
        host = std::make_unique<FrameViewHost>(frame());
        canvas.setAnimationDelay(0);
        canvas.setFrame(host.get());
        canvas.setViewportSize(800, 600);
    }

    void TearDown() override {
        canvas.setTool(-1, 0);
        canvas.setFrame(nullptr);
        KorvathAppTest::TearDown();
    }

    PMCdata* document() const { return frame()->document(); }

    // An element added as a tool adds it: through the editing operations, with its nodes.
    ElemBase* placed(int type, const Vec3& a, const Vec3& b) {
        const ModelEditCommands& commands = modelEditCommands();
        CommMacro* macro = commands.createMacro(document()->id());
        ElemBase* element = pushPlaceElement(macro, a, b, type, document()->id());
        commands.pushToHistory(macro);
        return element;
    }

    // What the special tools work on: two facing beams (electrodes, a node for a force, faces
    // for a pressure, a carrier for what sits on a beam) and two capacitors to wire.
    void buildScene() {
        manager()->reset();
        beam1 = placed(ElemType::BEAM, Vec3(0, 0, 0), Vec3(100, 0, 0));
        beam2 = placed(ElemType::BEAM, Vec3(0, 30, 0), Vec3(100, 30, 0));
        cap1 = placed(ElemType::CAP, Vec3(0, -200, 0), Vec3(40, -160, 0));
        cap2 = placed(ElemType::CAP, Vec3(100, -200, 0), Vec3(140, -160, 0));
        ASSERT_TRUE(beam1 && beam2 && cap1 && cap2);
    }

    QList<ElemBase*> elementsOf(int type) const {
        QList<ElemBase*> all;
        QList<ElemBase*> found;
        collect(*manager()->rootGroup(), all);
        for (ElemBase* e : all)
            if (e->type() == type) found.append(e);
        return found;
    }

    // The library entry starts the kind's placing tool in the window.
    void chooseFromTheLibrary(const ElementKind& kind) {
        LibraryTreeWidget* tree = frame()->libraryTree();
        QTreeWidgetItem* entry = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->childCount() == 0 && (*it)->text(0) == elemTypeName(kind.type)) entry = *it;
        ASSERT_NE(entry, nullptr) << "the library offers no entry";
        EXPECT_FALSE(entry->icon(0).isNull()) << "the entry shows no picture";
        tree->selectItem(entry, 0);
        EXPECT_EQ(frame()->canvas()->toolMode(), CanvasView::kPart) << "no tool after the click";
        EXPECT_EQ(frame()->canvas()->toolElemKind(), kind.type);
        frame()->OnESelect();
    }

    // The Load panel's row of the kind shows its name and picture. Its Add starts the kind's
    // tool (null back), or makes one at once with its dialog open (that one back).
    ElemBase* addFromTheLoadPanel(const ElementKind& kind) {
        ModelTreeWidget* panel = frame()->loadTree();
        const QStandardItemModel* rows = panel->model();
        QModelIndex row;
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->index(r, 0).data(ModelTreeWidget::kValueRole).toInt() == kind.type)
                row = rows->index(r, 0);
        if (!row.isValid()) {
            ADD_FAILURE() << "the Load panel has no row for it";
            return nullptr;
        }
        EXPECT_EQ(row.data().toString(),
                  QCoreApplication::translate("ModelTreeWidget", kind.loadPanelName));
        EXPECT_FALSE(row.data(Qt::DecorationRole).value<QIcon>().isNull())
            << "the Load panel's row shows no picture";
        const int before = elementsOf(kind.type).size();
        panel->view()->setCurrentIndex(row);
        panel->OnAdd();
        if (kind.loadPanelPlaces) {
            EXPECT_EQ(frame()->canvas()->toolMode(), CanvasView::kPart)
                << "no tool after the Load panel's Add";
            EXPECT_EQ(frame()->canvas()->toolElemKind(), kind.type);
            frame()->OnESelect();
            return nullptr;
        }
        const QList<ElemBase*> after = elementsOf(kind.type);
        if (after.size() != before + 1) {
            ADD_FAILURE() << "the Load panel's Add made none";
            return nullptr;
        }
        EXPECT_NE(DlgPropertyManager::instance()->findDialog(after.last()), nullptr)
            << "the Load panel's Add opened no dialog";
        return after.last();
    }

    // Places one element with the kind's tool as a user does: a drag for the tools of boxes,
    // circles and lines, and the gestures of the special tools on the scene. The element of the
    // kind made (or given its faces) by the tool.
    ElemBase* placeWithTheTool(const ElementKind& kind) {
        canvas.setTool(MouseMode::PART, kind.type);
        MouseAct* tool = canvas.tool();
        if (!tool) {
            ADD_FAILURE() << "its tool was not made";
            return nullptr;
        }
        EXPECT_EQ(tool->mode(), MouseMode::PART);
        EXPECT_EQ(tool->elemKind(), kind.type) << "the tool places another kind";
        const int before = elementsOf(kind.type).size();
        ElemBase* made = nullptr;
        if (dynamic_cast<MouseActModelBox*>(tool) || dynamic_cast<MouseActModelCircle*>(tool)) {
            tool->press(200, 100);
            tool->move(240, 130);
            tool->release(240, 130);
        } else if (dynamic_cast<MouseActModelLine*>(tool)) {
            tool->press(200, 100);
            tool->move(260, 100);
            tool->release(260, 100);
        } else if (dynamic_cast<MouseActModelForce*>(tool)) {
            tool->press(100, 0);
            tool->move(100, 40);
            tool->release(100, 40);
            tool->finish();
        } else if (dynamic_cast<MouseActModelGap*>(tool)) {
            for (double y : {0.0, 30.0}) {
                tool->press(50, y);
                tool->release(50, y);
            }
        } else if (dynamic_cast<MouseActModelWire*>(tool)) {
            const Vec3 from = cap1->terminalPosFlat(1);
            const Vec3 to = cap2->terminalPosFlat(0);
            tool->press(from.x, from.y);
            tool->move(to.x, to.y);
            tool->release(to.x, to.y);
        } else if (dynamic_cast<MouseActModelPressure*>(tool)) {
            // The load comes from the Load panel with its dialog; the tool picks its faces.
            made = addFromTheLoadPanel(kind);
            if (!made) return nullptr;
            manager()->deselectAll();
            manager()->select(made);
            tool->press(50, 0);
            tool->release(50, 0);
            EXPECT_TRUE(tool->finish()) << "the picked faces did not reach the dialog";
            DlgProperty* dialog = DlgPropertyManager::instance()->findDialog(made);
            if (dialog) dialog->OnClickedOK();
            EXPECT_EQ(elementClasses().pressureSurfaceCount(*made), 1);
            canvas.setTool(-1, 0);
            return made;
        } else {
            ADD_FAILURE() << "a tool the walk cannot drive";
        }
        canvas.setTool(-1, 0);
        const QList<ElemBase*> after = elementsOf(kind.type);
        EXPECT_EQ(after.size(), before + 1) << "the tool placed nothing";
        return after.size() > before ? after.last() : made;
    }

    // A kind without a tool of its own: one made on others is added on the selected elements
    // (the context menu's Add), a load by the Load panel, any other by the manager.
    ElemBase* addWithoutATool(const ElementKind& kind) {
        if (kind.loadPanelName) return addFromTheLoadPanel(kind);
        if (!kind.madeOnOthers) return manager()->addElement(kind.type);
        manager()->deselectAll();
        manager()->select(beam1);
        frame()->OnItemAdd(kind.type);
        const QList<ElemBase*> made = elementsOf(kind.type);
        EXPECT_FALSE(made.isEmpty()) << "nothing added on the selected beam";
        return made.isEmpty() ? nullptr : made.last();
    }

    void cloneAssignCompare(const ElemBase& element) {
        std::unique_ptr<ElemBase> copy(cloneElement(&element));
        ASSERT_NE(copy, nullptr) << "no copy";
        EXPECT_EQ(copy->type(), element.type());
        EXPECT_TRUE(equalElements(copy.get(), &element, 1)) << "the copy differs";
        copy->setEnabled(!element.isEnabled());
        EXPECT_FALSE(equalElements(copy.get(), &element, 0)) << "a change goes unseen";
        assignElement(copy.get(), &element);
        EXPECT_TRUE(equalElements(copy.get(), &element, 0)) << "the assignment left a value out";
        copy->setName(element.name() + QStringLiteral("x"));
        EXPECT_FALSE(equalElements(copy.get(), &element, 0)) << "a new name goes unseen";
    }

    // Drawn both ways, selected and not, it leaves something that shows.
    void draw(const ElementKind& kind, ElemBase* element) {
        if (kind.layer == ElementKind::Layer::None) return;
        ASSERT_NE(kind.paint, nullptr) << "drawn in a layer without a painter";
        PaintContext context;
        context.manager = manager();
        context.displayMode = kind.layer == ElementKind::Layer::Circuit ? DisplayMode::CIRCUIT
                                                                        : DisplayMode::STRUCTURE_2D;
        const int selected = element->isSelected();
        for (const int drawnSelected : {0, 1}) {
            RecordingSink sink;
            ModelPainter painter(sink, context);
            element->setSelected(drawnSelected);
            painter.drawElement(element);
            EXPECT_TRUE(std::any_of(sink.shapes.begin(), sink.shapes.end(),
                                    [](const RecordingSink::Shape& s) {
                                        return s.colour.a > 0 && !s.vertices.empty();
                                    }))
                << (drawnSelected ? "selected, " : "") << "it draws nothing that shows";
        }
        element->setSelected(selected);
    }

    // The dialog opens on the element; OK keeps its values, or refuses them with a message (an
    // element its tool leaves empty) and changes nothing.
    void editInTheDialog(const ElementKind& kind, ElemBase* element) {
        if (!kind.createDialog) {
            EXPECT_FALSE(kind.propertyCommands) << "edited by commands but without a dialog";
            return;
        }
        const std::unique_ptr<ElemBase> before(element->clone());
        propertyServices().openProperty(document(), element);
        DlgProperty* dialog = DlgPropertyManager::instance()->findDialog(element);
        ASSERT_NE(dialog, nullptr) << "no dialog opened";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_GT(dialog->tabWidget()->count(), 0) << "the dialog has no page";
        dialog->OnClickedOK();
        if (!prompter.boxes.isEmpty()) dialog->reject();
        prompter.boxes.clear();
        ElemBase* live = manager()->findElement(element->type(), element->id());
        ASSERT_NE(live, nullptr);
        EXPECT_TRUE(equalElements(live, before.get(), 0)) << "OK changed the element\n"
                                                          << describe(*before) << "\n"
                                                          << describe(*live);
    }

    // Every field of the element off its default, to values its own check accepts: the kind's
    // own values first (a waveform's type resets its values), then every parameter, the name,
    // the box of a symbol, the materials, the layers and the damping. The second round gives
    // the values the first leaves out of the file (damping coefficients instead of air gaps,
    // another waveform and gap level). A reader or writer that drops a field then fails the
    // comparison after the file. The connections follow the new geometry, as a save derives
    // them.
    void setOffItsDefaults(const ElementKind& kind, ElemBase* e, int round) {
        MaterialDatabase* db = MaterialDatabase::instance();
        // A new element of the kind; for one made only on others, the element as it came.
        const std::unique_ptr<ElemBase> fresh(kind.create ? kind.create(document()->id(), -1)
                                                          : e->clone());
        if (auto* beam = dynamic_cast<Beam*>(e)) beam->setBeamType(round ? 1 : 2);
        if (auto* beam = dynamic_cast<LBeam*>(e)) {
            beam->setBeamType(round ? 1 : 2);
            if (round == 0) beam->appendLayer(db->solidIdByName(QStringLiteral("Au")), -1);
            for (int k = 0; k < beam->layerCount(); ++k) {
                beam->setLayerWidth(k, QVariant(QString::number(3 + k + round)));
                beam->setLayerThickness(k, QVariant(QString::number(0.5 + k + round)));
                beam->setLayerSidewallAngle(k, QVariant(QString::number(1 + k + round)));
                beam->setLayerPolingDir(k, (k + round) % 2);
            }
        }
        if (auto* anchor = dynamic_cast<Anchor*>(e)) anchor->setAutoDivValid(round == 0);
        if (auto* comb = dynamic_cast<Comb*>(e)) {
            comb->setRelPerm(QVariant(QString::number(2 + round)));
            comb->setFringeValid(round == 0);
        }
        if (auto* gap = dynamic_cast<Gap*>(e)) {
            if (gap->level() != ModelGap::kPlates)
                gap->setLevel(round ? ModelGap::kUserDefined : ModelGap::kLargeDeflection);
            gap->setRelPerm(QVariant(QString::number(2 + round)));
            gap->setAdhesion(QVariant(QString::number(0.001 * (1 + round))));
            gap->setFilmMaterial(0, db->solidIdByName(QStringLiteral("Si3N4")));
            gap->setFilmMaterial(1, db->solidIdByName(QStringLiteral("SiO2")));
            // The function of the user-defined level, which the file keeps with that level; the
            // simulator takes the function of the axial offset (variable 0) only.
            if (round == 1) gap->setCapFormula(QStringLiteral("PLY(1e-9,2e-4)"));
        }
        if (auto* source = dynamic_cast<Source*>(e))
            source->setSourceType(round ? Source::PULSE : Source::SIN);
        if (auto* load = dynamic_cast<Force*>(e)) load->setDirection(Vec3(1, 2, -3 - round));
        if (auto* load = dynamic_cast<Accel*>(e)) load->setDirection(Vec3(1, 0, -1 - round));
        if (auto* macro = dynamic_cast<Macromodel*>(e)) {
            macro->setFile(QStringLiteral("C:/models/m%1.mmacro").arg(round));
            macro->setModelName(QStringLiteral("MM%1").arg(round));
            macro->setTerminalNames(ElemBase::kMechanical, {QStringLiteral("m1")});
            macro->setTerminalNames(ElemBase::kElectrical,
                                    {QStringLiteral("e1"), QStringLiteral("e2")});
            macro->clearModes();
            macro->addMode(1, 1e-9, 1.5e5 + round, 0.01);
            macro->setContent(QStringLiteral(".SUBCKT MM%1 1 2 3\n.ENDS").arg(round));
        }
        if (auto* sub = dynamic_cast<SubCircuit*>(e)) {
            sub->setText(QStringLiteral(".subckt amp%1 in out\nR1 in out 1k\n.ends\n").arg(round));
            sub->parseText();
        }
        // Every parameter to the first of a few values next to it that the element takes.
        for (int i = 0; i < e->paramCount(); ++i) {
            const QVariant kept = e->param(i);
            // Second moments are given in m^4, where one is already far beyond any beam.
            const double scale = e->paramUnit(i) == UNIT_M4 ? 1e-24 : 1.0;
            const double v = e->paramValue(i) / scale;
            bool taken = false;
            for (const double unscaled : {v + 1 + round, v * 2 + round, v + 0.5, v / 2, v - 1}) {
                const double next = unscaled * scale;
                e->setParamValue(i, next, true);
                QString message;
                if ((taken = e->validate(message))) break;
                e->setParam(i, kept, true);
            }
            EXPECT_TRUE(taken) << "parameter " << e->paramKey(i).toStdString()
                               << " takes no value beside its default";
        }
        // What follows from the others follows them again: a beam's length from its ends, a
        // gap's width and shift from its electrodes.
        e->refreshParameters();
        if (kind.type == ElemType::GAP) elementClasses().computeGapGeometry(*e);
        if (kind.type != ElemType::WIRE && kind.type != ElemType::SUBCIRCUIT)
            e->setName(e->name() + QStringLiteral("_%1").arg(round));
        if (kind.circuitSymbol || kind.type == ElemType::MACROMODEL) {
            e->setPosition(e->position() + Vec3(5, 5 + round, 1));
            e->setSize(e->size() * 1.5);
            e->setRotation(Vec3(0, 0, 90 * (1 + round)));
        }
        // The anchor's dialog leaves its material alone: it holds what lies inside it.
        for (int k = 0; k < e->layerCount() && kind.type != ElemType::ANCHOR; ++k) {
            QList<int> others;
            for (int m = 0; m < db->solidCount(); ++m) {
                const Solid* solid = db->solidAt(m);
                if (solid->id() != e->material(k) &&
                    (kind.solids == 2 || solid->solidKind() == kind.solids))
                    others.append(solid->id());
            }
            // A piezoresistor's solids are cubic, and the database of the walk holds none.
            if (others.isEmpty() && kind.solids == 1) continue;
            ASSERT_FALSE(others.isEmpty()) << "no other material for layer " << k;
            e->setMaterial(k, others[(k + round) % others.size()]);
        }
        // The file holds the air gaps and pressure, or the coefficients, as the flag says; the
        // others stay as a new element has them.
        if (Damper* d = e->damper()) {
            const Damper* own = fresh->damper();
            d->setGas(db->gasIdByName(round ? QStringLiteral("N2") : QStringLiteral("Air")));
            d->setViscosValid(true);
            d->setDampCoefValid(round == 1);
            for (int k = 0; k < Damper::kSlots; ++k) {
                const bool face = !paramValuesEqual(own->airGap(k), QVariant(-1.0));
                d->setAirGap(k, round == 0 && face ? QVariant(QString::number(2 + k))
                                                   : own->airGap(k));
                d->setRf(k, round ? QVariant(QString::number(1e-6 * (1 + k))) : own->rf(k));
                d->setKf(k, round ? QVariant(QString::number(0.1 * (1 + k))) : own->kf(k));
            }
            d->setPressure(round ? own->pressure() : QVariant(QStringLiteral("50000")));
        }
        QString message;
        EXPECT_TRUE(e->validate(message)) << message.toStdString();
        EXPECT_FALSE(equalElements(e, fresh.get(), 0)) << "nothing is off its default";
        manager()->setNodesDirty(true);
        manager()->rebuildNodes(nullptr);
    }

    // The whole model comes back equal from its file, and a second save gives the same bytes.
    void writeAndReadBack(const ElementKind& kind) {
        ASSERT_NE(kind.fileTag, nullptr) << "no model-file tag";
        ASSERT_NE(kind.writeRecord, nullptr) << "no record writer";
        EXPECT_TRUE(kind.readRecord || kind.readPlacedRecord) << "no record reader";
        QList<ElemBase*> all;
        collect(*manager()->rootGroup(), all);
        // The classes' own copies, so that a fault of the program's copy dispatch shows here too.
        std::vector<std::unique_ptr<ElemBase>> before;
        for (ElemBase* e : all)
            before.emplace_back(e->clone());
        const int nodes = manager()->nodeCount();
        ASSERT_TRUE(manager()->saveModel(path("walk.net")));
        QString error;
        ASSERT_TRUE(manager()->loadModel(path("walk.net"), error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(manager()->nodeCount(), nodes);
        for (const auto& original : before) {
            const ElemBase* back = manager()->findElement(original->type(), original->id());
            ASSERT_NE(back, nullptr) << original->name().toStdString() << " was not read back";
            EXPECT_TRUE(equalElements(original.get(), back, 0))
                << original->name().toStdString() << " came back changed\n"
                << describe(*original) << "\n"
                << describe(*back);
            for (int k = 0; k < original->terminalCount(ElemBase::kBothDomains); ++k)
                EXPECT_EQ(back->terminalNodeFlat(k), original->terminalNodeFlat(k))
                    << original->name().toStdString() << " terminal " << k;
        }
        ASSERT_TRUE(manager()->saveModel(path("walk2.net")));
        EXPECT_EQ(readFile(path("walk2.net")), readFile(path("walk.net")));
    }

    // The element's card is in the netlist, and the built simulator reads the netlist of a model
    // that passes the checks before a run without a complaint.
    void writeTheNetlist(const ElementKind& kind, const QString& name) {
        ElemBase* walked = nullptr;
        for (ElemBase* e : elementsOf(kind.type))
            if (e->name() == name) walked = e;
        ASSERT_NE(walked, nullptr);
        manager()->rebuildNodes(nullptr);
        manager()->buildNetlist();
        const QString netlist = manager()->netlistText();
        QString invalid;
        if (manager()->validateElements(invalid) && manager()->unwrittenElements().isEmpty())
            runTheSimulator(netlist, kind, name);
        QStringList names;
        manager()->nodeNames(*walked, names);
        // Kinds that share a family's registry are written by the family's sections.
        if (!kindOf(kind.registryType()).netlistSections) {
            EXPECT_TRUE(walked->netlistText(names, -1, true).isEmpty())
                << "it has a card that no section of the netlist writes";
            return;
        }
        if (!kind.cardNeedsNodes) return;
        // Its card is what the netlist loses without it.
        manager()->removeElement(walked);
        manager()->buildNetlist();
        EXPECT_NE(manager()->netlistText(), netlist) << "its card is not in the netlist";
    }

    // A complaint about the walked element's own card says how tarnsim chose its device.
    void runTheSimulator(const QString& netlist, const ElementKind& kind, const QString& name) {
        ASSERT_TRUE(manager()->writeNetlistFile(path("walk.cir")));
        QProcess tarnsim;
        tarnsim.start(path("tarnsim"), {QStringLiteral("-b"), path("walk.cir"),
                                        QStringLiteral("-e"), path("walk.log")});
        ASSERT_TRUE(tarnsim.waitForFinished(30000));
        // tarnsim numbers the lines that are not blank.
        const QStringList deck = readFile(path("walk.cir")).split('\n', Qt::SkipEmptyParts);
        static const QRegularExpression lineNumber(QStringLiteral(" on line (\\d+)"));
        QStringList complaints;
        bool aboutItsCard = false;
        for (const QString& line : readFile(path("walk.log")).split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("Note: No "))) continue;
            complaints << line;
            const int at = lineNumber.match(line).captured(1).toInt() - 1;
            aboutItsCard |= at >= 0 && at < deck.size() &&
                            deck[at].startsWith(name + QLatin1Char(' '), Qt::CaseInsensitive);
        }
        EXPECT_TRUE(complaints.isEmpty())
            << complaints.join('\n').toStdString() << "\nin\n"
            << netlist.toStdString()
            << (aboutItsCard ? "\nabout the card of " + name.toStdString() +
                                   ": tarnsim takes the device from a card's first letters, so "
                                   "the prefix \"" +
                                   kind.prefix + "\" must begin with the card letter of its device"
                             : std::string());
    }

    std::unique_ptr<FrameViewHost> host;
    CanvasCore canvas;
    ElemBase* beam1 = nullptr;
    ElemBase* beam2 = nullptr;
    ElemBase* cap1 = nullptr;
    ElemBase* cap2 = nullptr;
};

TEST_F(ElementKinds, every_kind_walks_through_every_step) {
    ASSERT_FALSE(elementKinds().empty());
    std::size_t walked = 0;
    for (const ElementKind* kind : elementKinds()) {
        SCOPED_TRACE(nameOf(*kind));
        buildScene();
        ASSERT_FALSE(elemTypeName(kind->type).isEmpty()) << "no name";
        if (kind->libraryGroup != ElementKind::LibraryGroup::None) chooseFromTheLibrary(*kind);
        if (kind->loadPanelPlaces) addFromTheLoadPanel(*kind);
        if (kind->icon) {
            EXPECT_TRUE(QFile::exists(
                QStringLiteral(":/Korvath/Resources/%1.png").arg(QLatin1String(kind->icon))))
                << "its picture is not among the resources";
        }
        ElemBase* element = kind->createTool ? placeWithTheTool(*kind) : addWithoutATool(*kind);
        ASSERT_NE(element, nullptr);
        cloneAssignCompare(*element);
        draw(*kind, element);
        editInTheDialog(*kind, element);
        const int id = element->id();
        for (int round = 0; round < 2; ++round) {
            ElemBase* live = manager()->findElement(kind->type, id);
            ASSERT_NE(live, nullptr);
            setOffItsDefaults(*kind, live, round);
            writeAndReadBack(*kind);
            if (HasFatalFailure()) return;
        }
        const QString name = manager()->findElement(kind->type, id)->name();
        writeTheNetlist(*kind, name);
        if (HasFatalFailure()) return;
        ++walked;
    }
    EXPECT_EQ(walked, elementKinds().size());
}

// Values in SI units far below one, as MEMS devices have them, are set and kept however close
// they lie to the value before: only lengths and angles have a margin of their own.
TEST_F(ElementKinds, parameters_of_si_magnitude_take_small_changes) {
    const struct {
        int type;
        const char* key;
        double from, to;
    } rows[] = {
        {ElemType::CAP, "c", 1e-12, 2e-12},
        {ElemType::VSRC, "DC", 1e-6, 2e-6},
        {ElemType::FORCE, "DC", 1e-9, 2e-9},
        {ElemType::PRESSURE, "DC", 1e-7, 2e-7},
        {ElemType::ACCEL, "DC", 1e-7, 2e-7},
        {ElemType::BEAM, "TORSIONCONSTANT", 1e-24, 2e-24},
        {ElemType::LBEAM, "TORSIONCONSTANT", 1e-24, 3e-24},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(nameOf(kindOf(row.type)) + " " + row.key);
        const std::unique_ptr<ElemBase> element(kindOf(row.type).create(document()->id(), -1));
        int i = 0;
        while (i < element->paramCount() && element->paramKey(i) != QLatin1String(row.key))
            ++i;
        ASSERT_LT(i, element->paramCount()) << "no such parameter";
        element->setParamValue(i, row.from, false);
        element->setParamValue(i, row.to, false);
        EXPECT_EQ(element->paramValue(i), row.to);
    }
}

// The codes the model file fixes keep their names, netlist prefixes and networks.
TEST_F(ElementKinds, every_code_keeps_its_name_prefix_and_networks) {
    struct Row {
        int code;
        const char* prefix;
        const char* name;
        bool mechanical, electrical;
    };
    const Row rows[] = {
        {0, "", "Arbitary", false, false},
        {1, "_Anchor", "Anchor", true, false},
        {2, "_Beam", "Straight Beam", true, false},
        {3, "_RPlate", "Rectangular Rigid Plate", true, false},
        {4, "_EPlate", "Rectangular Elastic Plate", true, false},
        {5, "_Gap", "Electrostatic Gap", true, false},
        {6, "_Force", "Force Load", false, false},
        {7, "_Comb", "Comb", true, false},
        {8, "_VPressure", "Pressure Load", false, false},
        {9, "_LBeam", "Laminated Beam", true, false},
        {10, "X", "Macromodel", true, false},
        {11, "_RPlate", "Circular Rigid Plate", true, false},
        {12, "_RPlate", "Rectangular Frame", true, false},
        {13, "_RPlate", "Circular Frame", true, false},
        {14, "_IAcceleration", "Acceleration", false, false},
        {15, "_PRes", "Piezoresistor", true, true},
        {16, "X", "Subcircuit", false, true},
        {17, "Gnd", "Ground", false, true},
        {18, "C", "Capacitor", false, true},
        {19, "R", "Resistor", false, true},
        {20, "V", "Voltage Source", false, true},
        {21, "", "Wire", false, false},
        {22, "X", "Element Group", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(elemTypePrefix(r.code), QString::fromLatin1(r.prefix));
        EXPECT_EQ(elemTypeName(r.code), QString::fromLatin1(r.name));
        EXPECT_EQ(isMechanicalType(r.code), r.mechanical);
        EXPECT_EQ(isElectricalType(r.code), r.electrical);
    }
    for (int code : {-1, 1000}) {
        EXPECT_TRUE(elemTypePrefix(code).isEmpty());
        EXPECT_TRUE(elemTypeName(code).isEmpty());
        EXPECT_FALSE(isMechanicalType(code));
        EXPECT_FALSE(isElectricalType(code));
    }
}

// Every kind a file of design/kinds defines is on the one list of kinds, and every kind on it is
// registered: a kind left off the list would be a descriptor nothing ever asks.
TEST_F(ElementKinds, every_kind_defined_is_on_the_list_and_registered) {
    const QString folder = QStringLiteral(VELMORA_SOURCE_DIR "/design/kinds");
    QSet<QString> defined;
    static const QRegularExpression definition(
        QStringLiteral(R"(^extern const ElementKind (\w+)Kind\b)"),
        QRegularExpression::MultilineOption);
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
        QFile source(folder + QLatin1Char('/') + file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString text = QString::fromUtf8(source.readAll());
        for (const auto& match : definition.globalMatch(text))
            defined.insert(match.captured(1));
    }
    QFile list(folder + QStringLiteral("/element_kinds.cpp"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    static const QRegularExpression line(QStringLiteral(R"(^\s*KIND\((\w+)\))"),
                                         QRegularExpression::MultilineOption);
    QSet<QString> listed;
    for (const auto& match : line.globalMatch(QString::fromUtf8(list.readAll())))
        listed.insert(match.captured(1));
    EXPECT_FALSE(defined.isEmpty());
    for (const QString& kind : defined)
        EXPECT_TRUE(listed.contains(kind))
            << kind.toStdString() << "Kind is not listed in design/kinds/element_kinds.cpp";
    EXPECT_EQ(elementKinds().size(), static_cast<std::size_t>(listed.size()))
        << "a kind of the list was refused (its type code is another's)";
}

// The file tags name one kind each.
TEST_F(ElementKinds, every_file_tag_names_one_kind) {
    QSet<QString> tags;
    for (const ElementKind* kind : elementKinds()) {
        ASSERT_NE(kind->fileTag, nullptr) << nameOf(*kind);
        QStringList own = {QString::fromLatin1(kind->fileTag)};
        for (const char* other : kind->otherFileTags)
            if (other) own.append(QString::fromLatin1(other));
        for (const QString& tag : own) {
            EXPECT_FALSE(tags.contains(tag)) << tag.toStdString() << " of " << nameOf(*kind);
            tags.insert(tag);
        }
    }
}

} // namespace
