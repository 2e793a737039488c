/*
 * Sets up and tears down the state that the undo tests share, and turns the whole model into one
 * sorted text. A test builds commands into a macro, hands it to push(), and compares snapshot()
 * texts taken before the step and after its undo. The history and the installed editing commands
 * are global, so TearDown takes down what SetUp put in place.
 */
#pragma once

// The element fixture with the editing commands installed and an empty undo history, and a
// snapshot of a whole document (elements, nodes and netlist) to compare before and after.

#include "design/edit/comm_base.h"
#include "design/edit/edit_commands_impl.h"
#include "design/elements/element_fixture.h"
#include "design/model/elem_group.h"

#include <QStringList>

#include <algorithm>
#include <string>

class EditTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        installEditCommands();
        CommManager::destroyInstance();
        doc = documents.byId(0)->id();
    }

    void TearDown() override {
        // The history goes before the observer, the editing commands and the base fixture's model,
        // so its commands are dropped while what they work on is still there.
        CommManager::destroyInstance();
        CommManager::setActionObserver(nullptr);
        setModelEditCommands(nullptr);
        ElementTest::TearDown();
    }

    // Every element with its values, terminals and attachments, every node with its connections
    // and the netlist lines; sorted, since a re-created element joins the end of its registry.
    std::string snapshot() {
        QStringList lines;
        for (int type = 1; type < ElemType::ELEM_GROUP; ++type) {
            // Of these four types only RECT_RPLATE is asked for its ids. The text line takes
            // e->type() and not the loop's type, so it names the element's own kind.
            if (type == ElemType::RECT_RPLATE || type == ElemType::CIRC_RPLATE ||
                type == ElemType::RECT_FRAME || type == ElemType::CIRC_FRAME) {
                if (type != ElemType::RECT_RPLATE) continue;
            }
            const QList<int> ids = manager->elementIds(type);
            for (int id : ids) {
                const ElemBase* e = manager->findElement(type, id);
                if (!e) continue;
                QString line =
                    QStringLiteral("E %1 %2 %3 |").arg(e->type()).arg(e->id()).arg(e->name());
                for (int p = 0; p < e->paramCount(); ++p)
                    line += QLatin1Char(' ') + e->param(p).toString();
                line += QStringLiteral(" | T");
                for (int t = 0; t < e->terminalCount(3); ++t) {
                    const Vec3 pos = e->terminalPosFlat(t);
                    // arg() writes a double with six significant digits, so 100.00001 reads as 100
                    // and a rounding rest left by an undo does not make two snapshots differ.
                    line += QStringLiteral(" %1@%2,%3,%4")
                                .arg(e->terminalNodeFlat(t))
                                .arg(pos.x)
                                .arg(pos.y)
                                .arg(pos.z);
                }
                Ary1d<int> types;
                Ary1d<int> attached;
                e->attachedElements(types, attached);
                QStringList att;
                for (int a = 0; a < types.size(); ++a)
                    att << QStringLiteral("%1:%2").arg(types.at(a)).arg(attached.at(a));
                // The order of attachment does not count, only which elements are attached.
                att.sort();
                line += QStringLiteral(" | A ") + att.join(QLatin1Char(' '));
                lines << line;
            }
        }
        Ary1d<Node*> nodes;
        manager->nodes(nodes);
        for (int i = 0; i < nodes.size(); ++i) {
            const Node* n = nodes.at(i);
            QStringList conns;
            for (int c = 0; c < n->connectionCount(); ++c)
                conns << QStringLiteral("%1:%2").arg(n->connectionType(c)).arg(n->connectionId(c));
            conns.sort();
            lines << QStringLiteral("N %1 %2 %3,%4,%5 P%6 | %7")
                         .arg(n->id())
                         .arg(n->type())
                         .arg(n->position().x)
                         .arg(n->position().y)
                         .arg(n->position().z)
                         .arg(n->probe())
                         .arg(conns.join(QLatin1Char(' ')));
        }
        // The netlist is built into the manager's own text, which is emptied again below, so
        // taking a snapshot leaves no netlist text behind. Its lines are sorted as well, so a
        // change in card order alone goes unnoticed.
        manager->buildNetlist();
        QStringList netlist = manager->netlistText().split(QLatin1Char('\n'));
        netlist.sort();
        lines << netlist;
        manager->setNetlistText(QString());
        lines.sort();
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    // Pushes the macro when it holds commands (as every caller does), else deletes it.
    void push(CommMacro* macro) {
        // The caller must not touch the macro after this call: an empty one is already deleted, a
        // filled one belongs to the history.
        if (macro->count() > 0)
            CommManager::instance()->addCommand(macro);
        else
            delete macro;
    }

    CommManager& history() { return *CommManager::instance(); }

    int doc = 0;
};
