/*
 * Assembles the simulator deck as one text: title, parameter block, three element sections,
 * analysis cards, the .SAVE card and .END. Each section picks its element kinds by a bit mask and
 * orders them; a kind then writes its own cards or goes through a shared path that merges equal
 * model records, so that several elements can refer to one model card by index. Ground marks are
 * rebuilt before the first section is written. Node names flow from the terminals into the cards
 * and, for the electromechanical section, into a list of ports.
 */
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/enum_names.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The index k passed to rawDataTypeFlag and rawVectorPattern runs from 0 to 11.
constexpr int kUnknownCount = 12;

// The kinds with a registry of their own whose cards go into the section, in netlist order.
std::vector<const ElementKind*> sectionKinds(int section) {
    std::vector<const ElementKind*> kinds;
    for (const ElementKind* kind : elementKinds())
        if (!kind->idFamily && (kind->netlistSections & section)) kinds.push_back(kind);
    // The sort is stable, so kinds with equal netlistOrder keep their elementKinds() order in the
    // deck.
    std::stable_sort(kinds.begin(), kinds.end(), [](const ElementKind* a, const ElementKind* b) {
        return a->netlistOrder < b->netlistOrder;
    });
    return kinds;
}

} // namespace

void ElemManager::buildNetlist() {
    // The building flag stays set until the whole text is assembled; only then is the edited flag
    // cleared.
    m_netlistBuilding = true;
    markGroundNets();
    m_netlistText.clear();
    m_netlistText += titleLine();
    m_netlistText += GVarManager::instance()->paramBlock();
    m_netlistText += mechanicalSection(true);
    QStringList ports;
    m_netlistText += electromechanicalSection(ports, true);
    m_netlistText += electricSection(true);
    m_netlistText += analysisText();
    m_netlistText += saveCard();
    m_netlistText += QStringLiteral(".END \n");
    m_netlistBuilding = false;
    m_netlistEdited = false;
}

// Stores the marks by node id, so groundMark() answers without walking a net. They describe the
// wiring at the time of this call and stay as they are until the next one. A GND element whose
// terminal has no node is skipped.
void ElemManager::markGroundNets() {
    m_groundMarks.clear();
    Ary1d<ElemBase*> wires;
    Ary1d<Node*> net;
    const Ary1d<ElemBase*>& gnds = registered(ElemType::GND);
    for (int i = 0; i < gnds.size(); ++i) {
        Node* node = findNode(gnds.at(i)->terminalNodeFlat(0));
        if (!node) continue;
        collectNet(node, wires, net);
        for (int k = 0; k < net.size(); ++k)
            m_groundMarks.set(net.at(k)->id());
    }
}

bool ElemManager::groundMark(int nodeId) const {
    return m_groundMarks.test(nodeId);
}

// Keeps names[i] aligned with terminal i by padding the gaps with null strings. Unnamed terminals
// at the end add nothing, so the list can be shorter than the terminal count: terminals named a,
// none, c, none give three entries.
void ElemManager::nodeNames(const ElemBase& element, QStringList& names) const {
    names.clear();
    for (int i = 0; i < element.terminalCount(ElemBase::kBothDomains); ++i) {
        const QString name = netlistNodeName(element.terminalNodeFlat(i));
        if (name.isEmpty()) continue;
        while (names.size() < i + 1)
            names.append(QString());
        names[i] = name;
    }
}

// Works in two passes, because an element card needs its model index before the model cards follow
// at the end. The first pass gives each element the index of the first equal record, or adds a new
// one: records A, B, A give indices 0, 1, 0 and two model cards. An element without a record keeps
// -1. With belongs set, elements it rejects get neither card nor ports.
QString ElemManager::sharedModelCards(const Ary1d<ElemBase*>& list,
                                      bool (*belongs)(const ElemBase&), bool formulas,
                                      QStringList* ports, ElementKind::Ports portNames) {
    std::vector<std::unique_ptr<ModelCardRecord>> records;
    std::vector<int> modelIndex(list.size(), -1);
    std::vector<bool> written(list.size(), false);
    for (int i = 0; i < list.size(); ++i) {
        if (belongs && !belongs(*list.at(i))) continue;
        written[i] = true;
        const ElementKind& kind = kindOf(list.at(i)->type());
        std::unique_ptr<ModelCardRecord> record =
            kind.modelRecord ? kind.modelRecord(*list.at(i)) : nullptr;
        if (!record) continue;
        for (std::size_t r = 0; r < records.size() && modelIndex[i] < 0; ++r)
            if (records[r]->sameAs(*record)) modelIndex[i] = static_cast<int>(r);
        if (modelIndex[i] < 0) {
            modelIndex[i] = static_cast<int>(records.size());
            records.push_back(std::move(record));
        }
    }
    QString text;
    QStringList names;
    for (int i = 0; i < list.size(); ++i) {
        if (!written[i]) continue;
        const ElemBase& element = *list.at(i);
        const ElementKind& kind = kindOf(element.type());
        nodeNames(element, names);
        text += kind.netlistCard ? kind.netlistCard(element, names, modelIndex[i], formulas)
                                 : element.netlistText(names, modelIndex[i], formulas);
        // Dropping the first terminalCount(kMechanical) names leaves the electrical ones only
        // because the flat terminal order puts the mechanical terminals first and nodeNames() pads
        // its gaps.
        if (!ports) continue;
        if (portNames == ElementKind::Ports::All)
            *ports += names;
        else if (portNames == ElementKind::Ports::Electrical)
            *ports += names.mid(element.terminalCount(ElemBase::kMechanical));
    }
    for (std::size_t r = 0; r < records.size(); ++r)
        text += records[r]->modelCard(static_cast<int>(r), formulas);
    return text;
}

QString ElemManager::sectionCards(int section, bool formulas, QStringList* ports) {
    QString text;
    for (const ElementKind* kind : sectionKinds(section)) {
        const Ary1d<ElemBase*>& list = registered(kind->type);
        text += kind->sectionCards
                    ? kind->sectionCards(*this, section, list, formulas, ports)
                    : sharedModelCards(list, nullptr, formulas, ports, kind->netlistPorts);
    }
    return text;
}

QString ElemManager::mechanicalSection(bool formulas) {
    return QStringLiteral("**** Mechanical Elements ****\n") +
           sectionCards(ElementKind::kMechanical, formulas, nullptr) + QLatin1Char('\n');
}

// Unlike nodeNames(), closes up over unnamed terminals, so a position in names is not a terminal
// index. names is emptied first, but ports is only appended to, which lets a caller collect over
// several elements.
void ElemManager::macromodelNames(const ElemBase& element, QStringList& names,
                                  QStringList& ports) const {
    names.clear();
    for (int i = 0; i < element.terminalCount(ElemBase::kBothDomains); ++i) {
        const QString name = netlistNodeName(element.terminalNodeFlat(i));
        if (name.isEmpty()) continue;
        // A mechanical node's name carries all its unknowns into the subcircuit.
        names.append(name);
        if (element.terminalDomain(i) == ElemBase::kElectrical) ports.append(name);
    }
}

QString ElemManager::electromechanicalSection(QStringList& ports, bool formulas) {
    ports.clear();
    QString text = QStringLiteral("**** Electromechanical Elements ****\n");
    text += sectionCards(ElementKind::kElectromechanical, formulas, &ports);
    text += QLatin1Char('\n');
    // std::unique drops only adjacent duplicates, hence the sort before it: n3, 0, n3 ends as the
    // single port n3. Node 0 is the simulator's global ground and needs no port.
    std::sort(ports.begin(), ports.end());
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    ports.removeAll(QStringLiteral("0"));
    return text;
}

QString ElemManager::electricSection(bool formulas) {
    return QStringLiteral("**** Electric Elements ****\n") +
           sectionCards(ElementKind::kElectric, formulas, nullptr) + QLatin1Char('\n');
}

QString ElemManager::probeNodeItems() const {
    QString items;
    for (int i = 0; i < m_nodes.size(); ++i) {
        const Node* node = m_nodes.at(i);
        const int probe = node->probe();
        if (probe <= 0) continue;
        if (node->type() == Node::kElectrical) {
            // A net is saved once, under its smallest node id; a grounded net not at all.
            const int net = netId(*node);
            if (net >= 0 && net == node->id()) items += QStringLiteral(" n%1").arg(node->id());
            continue;
        }
        if (node->type() != Node::kMechanical && node->type() != Node::kNoType) continue;
        const QString base = QStringLiteral(" n%1").arg(node->id());
        // Probe value 1 selects all 12 vectors, another positive value those whose flag bit it
        // contains. A node without a type is treated like a mechanical one.
        for (int k = 0; k < kUnknownCount; ++k)
            if (probe == 1 || (probe & rawDataTypeFlag(k))) items += base + rawVectorPattern(k);
    }
    return items;
}

QString ElemManager::saveCard() const {
    // The node items bring their own leading space, so they follow .SAVE directly; with no items
    // at all the card asks for ALL.
    const QString items = probeNodeItems() + outputParamItems();
    return QStringLiteral(".SAVE") + (items.isEmpty() ? QStringLiteral(" ALL") : items) +
           QLatin1Char('\n');
}
