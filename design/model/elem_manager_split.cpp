#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/node.h"

#include <memory>
#include <vector>

namespace {

// The beam parameter that rolls the cross-section about the long axis ("EULERANGLE,0").
constexpr int kBeamRollParam = 11;

struct Partner {
    int type;
    int id;
};

} // namespace

int ElemManager::splitLineElement(CommMacro* macro, ElemBase* element, const Vec3& point,
                                  int& newElementId, bool executeNow, bool alsoApply, int nodeId) {
    const ModelEditCommands& commands = modelEditCommands();
    const ElementClasses& classes = elementClasses();
    const int type = element->type();
    const int elementId = element->id();
    const Vec3 p0 = element->terminalPosFlat(0);
    const Vec3 p1 = element->terminalPosFlat(1);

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
        partners.push_back({types[k], ids[k]});
    }

    const int endNodeId =
        findNode(element->terminalNodeFlat(1)) ? element->terminalNodeFlat(1) : -1;
    if (const Node* endNode = findNode(endNodeId))
        commands.disconnect(macro, element, 1, *endNode, m_documentId, executeNow, alsoApply);

    {
        const std::unique_ptr<ElemBase> shortened(element->clone());
        shortened->setEndPoints(p0, point);
        commands.lineProperty(macro, elementId, *shortened, m_documentId, executeNow);
    }

    for (int i = 0; i < gapIds.size(); ++i) {
        ElemBase* gap = findGap(gapIds.at(i));
        if (!gap) continue;
        if (classes.computeGapGeometry(*gap) >= 1) {
            commands.deleteWithOwnNodes(macro, gap, m_documentId, executeNow, false);
            continue;
        }
        for (int t = 0; t < gap->terminalCount(ElemBase::kBothDomains); ++t) {
            const Node* node = findNode(gap->terminalNodeFlat(t));
            if (!node || node->position() == gap->terminalPosFlat(t)) continue;
            Node moved = *node;
            moved.setPosition(gap->terminalPosFlat(t));
            commands.nodeProperty(macro, moved, m_documentId, executeNow);
        }
    }

    ElemBase* piece = commands.addModel(macro, point, p1, type, m_documentId, executeNow);
    if (!piece) {
        newElementId = -1;
        return nodeId;
    }
    if (type == ElemType::BEAM) {
        piece->setEndPoints(point, p1);
        classes.copyBeamCrossSection(*piece, *element);
        piece->setParamValue(kBeamRollParam, element->paramValue(kBeamRollParam), true);
    } else {
        assignElement(piece, element);
        piece->setTerminalNodeFlat(0, -1);
        piece->setTerminalNodeFlat(1, -1);
        piece->setSelected(0);
        piece->setEndPoints(point, p1);
    }
    const int pieceId = piece->id();
    commands.lineProperty(macro, pieceId, *piece, m_documentId, executeNow);

    for (const Partner& partner : partners) {
        if (!kindOf(partner.type).lineElement) continue;
        ElemBase* other = findElement(partner.type, partner.id);
        const std::unique_ptr<ElemBase> trial(
            classes.createGap(type, pieceId, partner.type, partner.id, m_documentId, -1));
        if (other && trial) commands.addGap(macro, other, piece, m_documentId, executeNow);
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
