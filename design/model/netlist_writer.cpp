#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/enum_names.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kUnknownCount = 12;

bool withoutElectricalTerminals(const ElemBase& element) {
    return element.terminalCount(ElemBase::kElectrical) == 0;
}

bool withElectricalTerminals(const ElemBase& element) {
    return element.terminalCount(ElemBase::kElectrical) > 0;
}

// Laminated beams with piezo layers use the piezoelectric variant of the model.
void usePiezoModel(QString& card) {
    card.replace(QStringLiteral("modelLBeam"), QStringLiteral("modelLBeamPE"));
}

} // namespace

void ElemManager::buildNetlist() {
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

void ElemManager::markGroundNets() {
    m_groundMarks.clear();
    Ary1d<ElemBase*> wires;
    Ary1d<Node*> net;
    const Ary1d<ElemBase*>& gnds = m_registries[kGnds];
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

QString ElemManager::sharedModelSection(int registry, bool (*belongs)(const ElemBase&),
                                        bool formulas, QStringList* ports, PortNames portNames,
                                        bool piezoModels) {
    const ElementClasses& classes = elementClasses();
    const Ary1d<ElemBase*>& list = m_registries[registry];
    std::vector<std::unique_ptr<ModelCardRecord>> records;
    std::vector<int> modelIndex(list.size(), -1);
    std::vector<bool> written(list.size(), false);
    for (int i = 0; i < list.size(); ++i) {
        if (belongs && !belongs(*list.at(i))) continue;
        written[i] = true;
        std::unique_ptr<ModelCardRecord> record = classes.modelRecord(*list.at(i));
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
        nodeNames(element, names);
        QString card = element.netlistText(names, modelIndex[i], formulas);
        if (piezoModels) usePiezoModel(card);
        text += card;
        if (!ports) continue;
        if (portNames == PortNames::All)
            *ports += names;
        else if (portNames == PortNames::Electrical)
            *ports += names.mid(element.terminalCount(ElemBase::kMechanical));
    }
    for (std::size_t r = 0; r < records.size(); ++r) {
        QString card = records[r]->modelCard(static_cast<int>(r), formulas);
        if (piezoModels) usePiezoModel(card);
        text += card;
    }
    return text;
}

QString ElemManager::mechanicalSection(bool formulas) {
    QString text = QStringLiteral("**** Mechanical Elements ****\n");
    text += sharedModelSection(kBeams, nullptr, formulas, nullptr, PortNames::None, false);
    text += sharedModelSection(kLBeams, withoutElectricalTerminals, formulas, nullptr,
                               PortNames::None, false);
    text += sharedModelSection(kRPlates, nullptr, formulas, nullptr, PortNames::None, false);
    text += sharedModelSection(kEPlates, nullptr, formulas, nullptr, PortNames::None, false);
    QStringList names;
    for (int registry : {kForces, kPressures, kAccels}) {
        const Ary1d<ElemBase*>& list = m_registries[registry];
        for (int i = 0; i < list.size(); ++i) {
            nodeNames(*list.at(i), names);
            text += elementClasses().circuitCard(*list.at(i), names, formulas);
        }
    }
    return text + QLatin1Char('\n');
}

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
    text += sharedModelSection(kLBeams, withElectricalTerminals, formulas, &ports,
                               PortNames::Electrical, true);
    text += sharedModelSection(kGaps, nullptr, formulas, &ports, PortNames::All, false);
    text += sharedModelSection(kCombs, nullptr, formulas, &ports, PortNames::All, false);
    const Ary1d<ElemBase*>& presistors = m_registries[kPResistors];
    for (int i = 0; i < presistors.size(); ++i)
        elementClasses().updatePResistorCoefficients(*presistors.at(i));
    text += sharedModelSection(kPResistors, nullptr, formulas, &ports, PortNames::All, false);
    const Ary1d<ElemBase*>& macromodels = m_registries[kMacromodels];
    QStringList names;
    for (int i = 0; i < macromodels.size(); ++i) {
        macromodelNames(*macromodels.at(i), names, ports);
        text += macromodels.at(i)->netlistText(names, -1, true);
    }
    text += QLatin1Char('\n');
    std::sort(ports.begin(), ports.end());
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    ports.removeAll(QStringLiteral("0"));
    return text;
}

QString ElemManager::electricSection(bool formulas) {
    QString text = QStringLiteral("**** Electric Elements ****\n");
    QStringList names;
    for (int registry : {kCaps, kRess, kVsrcs}) {
        const Ary1d<ElemBase*>& list = m_registries[registry];
        for (int i = 0; i < list.size(); ++i) {
            nodeNames(*list.at(i), names);
            text += elementClasses().circuitCard(*list.at(i), names, formulas);
        }
    }
    const Ary1d<ElemBase*>& subcircuits = m_registries[kSubCircuits];
    for (int i = 0; i < subcircuits.size(); ++i) {
        if (i > 0) text += QLatin1Char('\n');
        // A subcircuit that touches nothing would only add an unconnected instance.
        if (isIsolated(*subcircuits.at(i))) continue;
        nodeNames(*subcircuits.at(i), names);
        text += elementClasses().circuitCard(*subcircuits.at(i), names, formulas);
    }
    return text + QLatin1Char('\n');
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
        for (int k = 0; k < kUnknownCount; ++k)
            if (probe == 1 || (probe & rawDataTypeFlag(k))) items += base + rawVectorPattern(k);
    }
    return items;
}

QString ElemManager::saveCard() const {
    const QString items = probeNodeItems() + outputParamItems();
    return QStringLiteral(".SAVE") + (items.isEmpty() ? QStringLiteral(" ALL") : items) +
           QLatin1Char('\n');
}
