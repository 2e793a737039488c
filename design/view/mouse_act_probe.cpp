/*
 * Sets and clears probe marks on nodes, by a click on one node or a rubber band over several. A
 * press records the start point, moves draw the band, and the release picks click or box handling
 * by whether the pointer ended where it began. An electrical node stands for its net, so marking
 * it marks the nodes collectNet returns. The changes of one gesture share one macro, which enters
 * the history only if it holds commands.
 */
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_manager.h"
#include "design/model/enum_names.h"
#include "design/model/node.h"
#include "design/view/canvas_core.h"
#include "design/view/mouse_act_tools.h"
#include "design/view/view_host.h"

namespace {
constexpr int kKeyControl = 0x01000021;

// Edits a copy and hands it to the command, so the live node is not changed here directly and the
// change belongs to the macro.
void markNode(CommMacro* macro, const Node& node, int mark, int documentId) {
    Node edited(node);
    edited.setProbe(mark);
    modelEditCommands().nodeProperty(macro, edited, documentId, true);
}

// Ends the life of a macro: either the history receives it or it is deleted, so a gesture that
// changed nothing leaves no empty history entry. The macro must not be used afterwards.
void finishMacro(CommMacro* macro) {
    const ModelEditCommands& commands = modelEditCommands();
    if (!macro) return;
    if (commands.childCount(macro) > 0) commands.pushToHistory(macro);
    else commands.deleteMacro(macro);
}
} // namespace

MouseActProbe::MouseActProbe(PMCdata* document, CanvasCore* canvas) : MouseAct(document, canvas) {
    m_mode = PROBE;
}

void MouseActProbe::press(double x, double y) {
    m_pressed = true;
    m_pressX = m_endX = x;
    m_pressY = m_endY = y;
}

void MouseActProbe::removeBand() {
    if (!m_bandShown) return;
    m_bandShown = false;
    m_canvas->clearOverlay();
}

void MouseActProbe::drawRubberBand() {
    m_canvas->setOverlaySelectBox(to3D(m_pressX, m_pressY), to3D(m_endX, m_endY));
    m_canvas->redraw();
}

void MouseActProbe::move(double x, double y) {
    if (!m_pressed) {
        showPosition(x, y);
        return;
    }
    showDrag(m_pressX, m_pressY, x, y);
    m_endX = x;
    m_endY = y;
    drawRubberBand();
    m_bandShown = true;
}

void MouseActProbe::release(double x, double y) {
    if (!m_pressed) return;
    m_endX = x;
    m_endY = y;
    removeBand();
    m_pressed = false;
    // The comparison is exact, so the smallest movement makes a box. A click that hits no node
    // also goes to boxNodes, there with a box of zero extent.
    if (m_endX == m_pressX && m_endY == m_pressY &&
        manager()->pickNode(to3D(m_pressX, m_pressY), 0, 1.4)) {
        clickNode();
        return;
    }
    boxNodes();
}

void MouseActProbe::clickNode() {
    ElemManager* m = manager();
    // Picks with the same arguments as release, which calls this only after that pick found a
    // node; hence no null check.
    Node* node = m->pickNode(to3D(m_pressX, m_pressY), 0, 1.4);
    // Kept from before the toggle, because doubleClick puts this state back before it opens the
    // dialog.
    m_lastProbeState = node->probe();
    const int doc = m->documentId();
    CommMacro* macro = modelEditCommands().createMacro(doc);
    if (node->type() == Node::kElectrical) {
        const int r = m->netId(*node);
        if (Node* rep = r >= 0 ? m->findNode(r) : nullptr) {
            // The representative alone decides for the net: if it is marked, all nodes of the net
            // are cleared, even when some of them differed.
            const int mark = rep->probe() ? 0 : 1;
            Ary1d<ElemBase*> wires;
            Ary1d<Node*> net;
            m->collectNet(rep, wires, net);
            for (int i = 0; i < net.size(); ++i)
                markNode(macro, *net.at(i), mark, doc);
        }
    } else {
        markNode(macro, *node, node->probe() ? 0 : 1, doc);
    }
    finishMacro(macro);
    m_canvas->redraw();
}

void MouseActProbe::boxNodes() {
    ElemManager* m = manager();
    const Vec3 P = to3D(m_pressX, m_pressY), Q = to3D(m_endX, m_endY);
    Vec3 lo, hi;
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(P[k], Q[k]);
        hi[k] = std::max(P[k], Q[k]);
    }
    Ary1d<Node*> nodes;
    m->nodesInBox(nodes, lo, hi, 0);
    if (nodes.size() == 0) return;
    Ary1d<Node*> mechanical, representatives;
    for (int i = 0; i < nodes.size(); ++i) {
        Node* node = nodes.at(i);
        if (node->type() != Node::kElectrical) {
            mechanical.append(node);
            continue;
        }
        const int r = m->netId(*node);
        Node* rep = r >= 0 ? m->findNode(r) : nullptr;
        if (!rep) continue;
        // Several nodes in the box can belong to one net. Each net is kept once, since a second
        // toggle would cancel the first.
        bool known = false;
        for (int k = 0; k < representatives.size(); ++k)
            known = known || representatives.at(k) == rep;
        if (!known) representatives.append(rep);
    }
    const int doc = m->documentId();
    const bool toggle = m_canvas->lastKey() == kKeyControl;
    CommMacro* macro = modelEditCommands().createMacro(doc);
    for (int i = 0; i < mechanical.size(); ++i) {
        Node* node = mechanical.at(i);
        if (toggle) markNode(macro, *node, node->probe() ? 0 : 1, doc);
        else if (!node->probe()) markNode(macro, *node, 1, doc);
    }
    for (int i = 0; i < representatives.size(); ++i) {
        Node* rep = representatives.at(i);
        // Without Ctrl the box only adds marks, and nodes already marked get no command. With Ctrl
        // the net follows the inverse of its representative, so a mixed net ends up uniform.
        const int mark = toggle ? (rep->probe() ? 0 : 1) : 1;
        Ary1d<ElemBase*> wires;
        Ary1d<Node*> net;
        m->collectNet(rep, wires, net);
        for (int k = 0; k < net.size(); ++k)
            if (toggle || !net.at(k)->probe()) markNode(macro, *net.at(k), mark, doc);
    }
    finishMacro(macro);
    m_canvas->redraw();
}

void MouseActProbe::doubleClick(double x, double y) {
    Node* node = manager()->pickNode(to3D(x, y), 0, 1.4);
    if (!node || node->type() == Node::kElectrical) return;
    // The click that began the double click has toggled the mark, so the earlier state is restored
    // before the dialog sees the node.
    node->setProbe(m_lastProbeState);
    viewDialogs().runProbeDialog(m_document, node);
    m_canvas->redraw();
}

void MouseActProbe::contextMenu(int globalX, int globalY, double x, double y) {
    removeBand();
    m_pressX = x;
    m_pressY = y;
    const QString all = tr("Select All"), none = tr("Deselect All");
    const QString chosen =
        viewDialogs().runMenu({{all, {}, {}, false}, {none, {}, {}, false}}, globalX, globalY);
    ViewFrame* frame = m_canvas->frame();
    if (!frame) return;
    if (chosen == all) frame->OnPmSelectAllProbe();
    else if (chosen == none) frame->OnPmDeselectAllProbe();
}
