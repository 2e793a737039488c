#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"
#include "design/model/variant_compat.h"

#include <memory>
#include <vector>

namespace {

// A gap on the element: the other electrode, whether the element is the gap's first one, and
// the gap as it was, with its nodes.
struct Partner {
    int type;
    int id;
    bool elementFirst;
    std::unique_ptr<ElemBase> gap;
};

// The stored values of one end point of a line element, invalid where it keeps none.
struct EndFormulas {
    QVariant axis[3];
};

EndFormulas endFormulas(const ElemBase& element, int end) {
    EndFormulas out;
    for (int c = 0; c < 3; ++c)
        out.axis[c] = element.param(element.endPointParam(end, c));
    return out;
}

bool isFormula(const QVariant& value) {
    if (!value.isValid()) return false;
    bool isNumber = false;
    variantText(value).toDouble(&isNumber);
    return !isNumber && !variantText(value).isEmpty();
}

// Gives each coordinate of an end of the element the first formula among the candidates that
// evaluates to the coordinate it has now, so that a formula-driven model stays formula-driven.
void adoptFormulas(ElemBase& element, int end, const std::vector<EndFormulas>& candidates) {
    for (int c = 0; c < 3; ++c) {
        const int param = element.endPointParam(end, c);
        if (param < 0) continue;
        const double value = element.paramValue(param);
        for (const EndFormulas& candidate : candidates) {
            const QVariant& formula = candidate.axis[c];
            bool ok = false;
            if (!isFormula(formula)) continue;
            const double given = GVarManager::instance()->evaluateValue(formula, &ok);
            if (!ok || !fuzzyEqual(given, value, 1e-6)) continue;
            element.setParam(param, formula, false);
            break;
        }
    }
}

} // namespace

int ElemManager::splitLineElement(CommMacro* macro, ElemBase* element, const Vec3& point,
                                  int& newElementId, bool executeNow, bool alsoApply, int nodeId,
                                  const ElemBase* meeting, int meetingEnd) {
    const ModelEditCommands& commands = modelEditCommands();
    const ElementClasses& classes = elementClasses();
    const int type = element->type();
    const int elementId = element->id();
    const Vec3 p0 = element->terminalPosFlat(0);
    const Vec3 p1 = element->terminalPosFlat(1);
    const EndFormulas start = endFormulas(*element, 0);
    const EndFormulas end = endFormulas(*element, 1);
    // The cut's candidates: the point that meets it first, then the element's own ends.
    std::vector<EndFormulas> atCut;
    if (meeting) {
        for (int e = 0; e < 2; ++e)
            if (meetingEnd < 0 || meetingEnd == e) atCut.push_back(endFormulas(*meeting, e));
    }
    atCut.push_back(start);
    atCut.push_back(end);

    Ary1d<int> gapIds;
    element->attachedIds(ElemType::GAP, gapIds);
    std::vector<Partner> partners;
    for (int i = 0; i < gapIds.size(); ++i) {
        const ElemBase* gap = findGap(gapIds.at(i));
        if (!gap) continue;
        int types[2];
        int ids[2];
        classes.gapTargets(*gap, types, ids);
        const int k = types[0] == type && ids[0] == elementId ? 1 : 0;
        partners.push_back({types[k], ids[k], k == 1, std::unique_ptr<ElemBase>(gap->clone())});
    }

    const int endNodeId =
        findNode(element->terminalNodeFlat(1)) ? element->terminalNodeFlat(1) : -1;
    if (const Node* endNode = findNode(endNodeId))
        commands.disconnect(macro, element, 1, *endNode, m_documentId, executeNow, alsoApply);

    {
        const std::unique_ptr<ElemBase> shortened(element->clone());
        shortened->setEndPoints(p0, point);
        adoptFormulas(*shortened, 0, {start});
        adoptFormulas(*shortened, 1, atCut);
        commands.lineProperty(macro, elementId, *shortened, m_documentId, executeNow);
    }

    ElemBase* piece = commands.addModel(macro, point, p1, type, m_documentId, executeNow);
    if (!piece) {
        newElementId = -1;
        return nodeId;
    }
    // The piece is the element's second half with every value of it (formulas, material,
    // damping, layers), under its own name and without the element's nodes and attachments.
    const QString pieceName = piece->name();
    assignElement(piece, element);
    piece->setName(pieceName);
    piece->clearAttached();
    piece->setTerminalNodeFlat(0, -1);
    piece->setTerminalNodeFlat(1, -1);
    piece->setSelected(0);
    piece->setEndPoints(point, p1);
    adoptFormulas(*piece, 0, atCut);
    adoptFormulas(*piece, 1, {end});
    const int pieceId = piece->id();
    commands.lineProperty(macro, pieceId, *piece, m_documentId, executeNow);

    // The gaps follow the electrode the user drew: each stays on the first piece where that
    // still faces its partner, and the second piece that faces it gets the gap's values and
    // nodes, so its wires drive both pieces alike.
    for (const Partner& partner : partners) {
        ElemBase* gap = findGap(partner.gap->id());
        ElemBase* other = findElement(partner.type, partner.id);
        const std::unique_ptr<ElemBase> trial(
            kindOf(partner.type).lineElement
                ? classes.createGap(type, pieceId, partner.type, partner.id, m_documentId, -1)
                : nullptr);
        const bool pieceFaces = other && trial;
        if (gap && classes.computeGapGeometry(*gap) >= 1) {
            // Off the first piece: its nodes (and the wires on them) go to the second one's gap.
            if (pieceFaces) {
                for (int t = 0; t < gap->terminalCount(ElemBase::kBothDomains); ++t)
                    if (const Node* node = findNode(gap->terminalNodeFlat(t)))
                        commands.disconnect(macro, gap, t, *node, m_documentId, executeNow, false);
            }
            commands.deleteWithOwnNodes(macro, findGap(partner.gap->id()), m_documentId,
                                        executeNow, false);
        } else if (gap) {
            moveGapNodesToTerminals(macro, *gap, executeNow);
        }
        if (!pieceFaces) continue;
        // The electrodes in the order of the gap the user drew: its films and nodes are per
        // electrode.
        ElemBase* cut = findElement(type, pieceId);
        ElemBase* added =
            commands.addGap(macro, partner.elementFirst ? cut : other,
                            partner.elementFirst ? other : cut, m_documentId, executeNow);
        if (!added) continue;
        const std::unique_ptr<ElemBase> values(added->clone());
        classes.takeGapValues(*values, *partner.gap);
        commands.elementProperty(macro, *values, m_documentId, executeNow);
        added = findGap(values->id());
        for (int t = 0; added && t < added->terminalCount(ElemBase::kBothDomains); ++t)
            if (const Node* node = findNode(partner.gap->terminalNodeFlat(t)))
                commands.connect(macro, added, t, *node, m_documentId, executeNow, alsoApply);
    }

    // A given node that no longer exists is treated like none: the cut gets a node of its own.
    int cutId = findNode(nodeId) ? nodeId : -1;
    if (cutId < 0) {
        const std::unique_ptr<Node> node(newMechanicalNode(point));
        cutId = node->id();
        commands.addNode(macro, *node, m_documentId, executeNow);
    }
    piece = findElement(type, pieceId);
    element = findElement(type, elementId);
    const Node* cut = findNode(cutId);
    if (!piece || !element || !cut) {
        newElementId = pieceId;
        return cutId;
    }
    if (const Node* endNode = findNode(endNodeId))
        commands.connect(macro, piece, 1, *endNode, m_documentId, executeNow, alsoApply);
    commands.connect(macro, element, 1, *cut, m_documentId, executeNow, alsoApply);
    commands.connect(macro, piece, 0, *cut, m_documentId, executeNow, alsoApply);
    commands.nodeProperty(macro, Node(*cut), m_documentId, executeNow);
    newElementId = pieceId;
    return cutId;
}
