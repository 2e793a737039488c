#pragma once

// A document with the element classes installed and the settings at their defaults, a main
// window stand-in, and edit commands that act on the model at once and log what they did.

#include "design/elements/element_documents.h"
#include "design/kinds/element_kinds.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_classes.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/node.h"
#include "design/model/view_mode.h"
#include "design/view/canvas_core.h"
#include "design/view/mouse_act.h"
#include "design/view/view_host.h"
#include "quiet_view_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The tests' own macro: the log of the commands put into it.
class CommMacro {
public:
    std::vector<std::string> log;
};

class FakeCommands : public ModelEditCommands {
public:
    // Hands out a raw pointer that must end in exactly one of two places: pushToHistory, whose
    // unique_ptr then owns it, or deleteMacro. A macro given to both would be freed twice.
    CommMacro* createMacro(int) const override { return new CommMacro; }
    // Counts log lines, so a macro whose only edit returned null, as addModel and addGap can,
    // still has 0 children.
    int childCount(const CommMacro* macro) const override {
        return static_cast<int>(macro->log.size());
    }
    void pushToHistory(CommMacro* macro) const override { history.emplace_back(macro); }
    void deleteMacro(CommMacro* macro) const override {
        ++deleted;
        delete macro;
    }
    void nodeProperty(CommMacro* macro, const Node& edited, int, bool) const override {
        // Overwrites the whole live node that has the same id. An id the manager does not know
        // changes nothing but is still logged.
        if (Node* live = manager->findNode(edited.id())) *live = edited;
        macro->log.push_back("node " + std::to_string(edited.id()));
    }
    ElemBase* addModel(CommMacro* macro, const Vec3& corner, const Vec3& opposite, int type,
                       int, bool) const override {
        // Recorded before the element exists, so corners also keeps the box of an add that then
        // returns null and logs nothing.
        corners.push_back({corner, opposite});
        ElemBase* e = manager->addElement(type);
        if (!e) return nullptr;
        e->setFromBox(corner, opposite, manager->workingPlane().planeIndex());
        // The new element is left selected, unlike one made by ViewTest::place.
        manager->select(e);
        macro->log.push_back("add " + std::to_string(type));
        return e;
    }

    ElemBase* addGap(CommMacro* macro, ElemBase* a, ElemBase* b, int, bool) const override {
        ElemBase* gap = manager->addGap(-1, a->type(), a->id(), b->type(), b->id());
        if (gap) macro->log.push_back("gap " + std::to_string(gap->id()));
        return gap;
    }
    int addWire(CommMacro* macro, const Node& a, const Node& b, int, bool) const override {
        ElemBase* wire = manager->addWire();
        wire->setTerminalNodeFlat(0, a.id());
        wire->setTerminalNodeFlat(1, b.id());
        // The wire holds its terminals by node id; this loop records the wire on the nodes as
        // well. It looks them up because a and b are const and may be copies, so both ids must
        // exist in the manager.
        for (const Node* n : {&a, &b})
            manager->findNode(n->id())->addConnection(ElemType::WIRE, wire->id());
        macro->log.push_back("wire " + std::to_string(wire->id()));
        return wire->id();
    }

    // Not owned. Must be set before the first edit, because each edit method goes through it;
    // SetUp does this.
    ElemManager* manager = nullptr;
    // Mutable, like the two fields below, because the overridden methods are const and yet have to
    // record.
    mutable std::vector<std::unique_ptr<CommMacro>> history;
    mutable int deleted = 0;
    mutable std::vector<std::pair<Vec3, Vec3>> corners;
};

// Also the model's source of the display mode, so picking follows the window's mode.
class FakeFrame : public QuietViewFrame, public ViewModeSource {
public:
    int displayMode() const override { return mode; }
    // Keeps the newest text for each index in status, and every text in order, without its index,
    // in statusLog.
    void setStatusText(int index, const QString& text) override {
        status[index] = text;
        statusLog.push_back(text);
    }
    void clearCadOutline() override { invoked.push_back("clearCadOutline"); }
    void addLoad(int type, int id) override { loads.push_back({type, id}); }
    void OnESelect() override {
        ++selects;
        // Returns the canvas to the selection tool as part of the slot. Without a canvas the call
        // is only counted.
        if (canvas) canvas->setTool(SELECT, 0);
    }
    void OnDisLoad() override { ++loadModes; }
    void OnPmMProperty() override { invoked.push_back("OnPmMProperty"); }
    void OnEDelete() override { invoked.push_back("OnEDelete"); }
    void OnPmMResize() override { invoked.push_back("OnPmMResize"); }
    void OnVRepaint() override { invoked.push_back("OnVRepaint"); }
    void OnItemAdd(int type) override { invoked.push_back("OnItemAdd " + std::to_string(type)); }
    void OnPmSelectAllPressure() override { invoked.push_back("OnPmSelectAllPressure"); }
    void OnPmDeselectAllPressure() override { invoked.push_back("OnPmDeselectAllPressure"); }
    void OnPmSelectAllProbe() override { ++probeAll; }
    void OnPmDeselectAllProbe() override { invoked.push_back("OnPmDeselectAllProbe"); }

    CanvasCore* canvas = nullptr;
    std::map<int, QString> status;
    std::vector<QString> statusLog;
    std::vector<std::pair<int, int>> loads;
    int selects = 0;
    int loadModes = 0;
    int probeAll = 0;
    // The other slots the view invoked, in order.
    std::vector<std::string> invoked;
};

// Replies do not depend on the question: set answer, choice or terminalChoice before the action
// that asks. The recorded element and node pointers are not owned.
class FakeDialogs : public QuietViewDialogs {
public:
    void openProperty(PMCdata*, ElemBase* element) override { opened.push_back(element); }
    void runProbeDialog(PMCdata*, Node* node) override { probed.push_back(node); }
    void warning(const QString& text) override { warnings.push_back(text); }
    int askYesNoCancel(QWidget*, const QString&, const QString& text) override {
        questions.push_back(text);
        return answer;
    }
    // Returns choice even if it is not among the entries, so a test that cares must look in menus.
    QString runMenu(const QList<MenuEntry>& entries, int, int) override {
        menus.push_back(entries);
        return choice;
    }
    int chooseTerminal(const QString& word, const Ary1d<ElemBase*>& elements,
                       const Ary1d<int>&) override {
        chooserWords.push_back(word);
        chooserSizes.push_back(elements.size());
        return terminalChoice;
    }
    bool setPressureSurfaces(ElemBase* pressure, const Ary1d<ElemBase*>& elements,
                             int face) override {
        // Only the latest call is kept, and success is always reported.
        surfacePressure = pressure;
        surfaceCount = elements.size();
        surfaceFace = face;
        return true;
    }

    std::vector<ElemBase*> opened;
    std::vector<Node*> probed;
    std::vector<QString> warnings;
    std::vector<QString> questions;
    std::vector<QList<MenuEntry>> menus;
    QString choice;
    int answer = 0;
    std::vector<QString> chooserWords;
    std::vector<int> chooserSizes;
    int terminalChoice = 0;
    ElemBase* surfacePressure = nullptr;
    // Starts at -1 so that no call at all can be told from a call with an empty element list,
    // which gives 0.
    int surfaceCount = -1;
    int surfaceFace = -1;
};

constexpr int kKeyAlt = 0x01000023;
constexpr int kKeyControl = 0x01000021;

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are a singleton that outlives each test, so they are reset here as well as
        // in TearDown.
        MEnv::instance()->setDefaults();
        GVarManager::instance()->clear();
        installElementKinds();
        setElementDocuments(&documents);
        document = documents.byId(0);
        manager = document->manager();
        manager->reset();
        commands.manager = manager;
        setModelEditCommands(&commands);
        setViewDialogs(&dialogs);
        setViewModeSource(&frame);
        // The frame gets its document, and below its canvas, before setFrame, so anything the
        // canvas asks of the frame from then on finds both in place.
        frame.doc = document;
        canvas = std::make_unique<CanvasCore>();
        canvas->setAnimationDelay(0);
        frame.canvas = canvas.get();
        canvas->setFrame(&frame);
        canvas->setViewportSize(400, 300);
    }

    void TearDown() override {
        canvas.reset();
        setViewDialogs(nullptr);
        setViewModeSource(nullptr);
        setModelEditCommands(nullptr);
        setElementDocuments(nullptr);
        MEnv::instance()->setDefaults();
    }

    // An element from two corners of the working plane, registered.
    ElemBase* place(int type, const Vec3& a, const Vec3& b) {
        // Goes straight to the manager: no macro, no log entry and no selection. The type must be
        // one addElement can create, because the result is used at once.
        ElemBase* e = manager->addElement(type);
        e->setFromBox(a, b, manager->workingPlane().planeIndex());
        return e;
    }

    Node* node(const Vec3& at, int type = Node::kMechanical) {
        Node* n = manager->addNode();
        n->setPosition(at);
        n->setType(type);
        return n;
    }

    // Owns the document; document and manager below are plain pointers obtained from it in SetUp.
    PMCdataList documents;
    PMCdata* document = nullptr;
    ElemManager* manager = nullptr;
    FakeCommands commands;
    FakeFrame frame;
    FakeDialogs dialogs;
    std::unique_ptr<CanvasCore> canvas;
};

// Compares each component with an absolute tolerance, and a difference equal to tol passes.
// Returning an AssertionResult lets EXPECT_TRUE print both vectors on failure.
inline ::testing::AssertionResult near(const Vec3& actual, const Vec3& expected,
                                       double tol = 1e-9) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(actual[i] - expected[i]) > tol)
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
    return ::testing::AssertionSuccess();
}
