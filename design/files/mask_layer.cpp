/*
 * Keeps the process's mask layers in one shared list and stores each layer's thickness as a global
 * parameter instead of in the layer. A layer finds its parameter by a name built from its own, so
 * every thickness read or write goes through GVarManager. MaskLayerList checks names and hands out
 * ids and mask numbers before it creates a layer. Two small adapters pass the list on to the
 * element lookup and the model file records, and installMaskLayers() must run before either can
 * reach it.
 */
#include "design/files/mask_layer.h"

#include "design/files/model_file_records.h"
#include "design/model/elem_base.h"
#include "design/model/gvar_manager.h"

#include <algorithm>

QString thicknessVariableName(const QString& name) {
    if (name.isEmpty()) return QString();
    return QStringLiteral("$$T_%1$$").arg(name);
}

MaskLayer::MaskLayer(int id, const QString& name, int materialId, int maskNumber)
    : m_id(id), m_name(name), m_materialId(materialId),
      m_thicknessVariable(thicknessVariableName(name)), m_maskNumber(maskNumber) {
    QString ignored;
    // A refusal is no error here: when the parameter exists already, the layer takes over the
    // value it holds.
    GVarManager::instance()->add(m_thicknessVariable, QStringLiteral("0"), ignored);
}

void MaskLayer::setMaterialId(int id) {
    // A negative id leaves the missing name in place, so clearing the material does not lose what
    // the model file named.
    m_materialId = id;
    if (id >= 0) m_missingMaterial.clear();
}

void MaskLayer::setMissingMaterial(const QString& name) {
    m_missingMaterial = name;
    m_materialId = -1;
}

void MaskLayer::setName(const QString& name) {
    m_name = name;
    // Until the caller renames the parameter too, thickness() looks under the new name, and
    // setThicknessValue() would create a second parameter there.
    m_thicknessVariable = thicknessVariableName(name);
}

double MaskLayer::thickness() const {
    bool ok = false;
    const double value = GVarManager::instance()->evaluate(m_thicknessVariable, &ok);
    return ok ? value : 0.0;
}

void MaskLayer::setThicknessValue(double value) {
    GVarManager* gvars = GVarManager::instance();
    GVar* parameter = gvars->findByName(m_thicknessVariable);
    if (!parameter) {
        QString ignored;
        parameter = gvars->add(m_thicknessVariable, QStringLiteral("0"), ignored);
    }
    // Still null when the manager refuses the name, as for a layer without one.
    if (!parameter) return;
    // GVar has no value setter; assignment keeps the id and takes name, value and flag.
    *parameter = GVar(parameter->id(), parameter->name(), value);
}

// The formula is evaluated once and only its number is kept, so the thickness does not follow
// later changes to parameters named in the text.
void MaskLayer::setThickness(const QString& text) {
    bool ok = false;
    const double value = GVarManager::instance()->evaluate(text, &ok);
    if (ok) setThicknessValue(value);
}

namespace {
MaskLayerList* g_maskLayers = nullptr;
} // namespace

MaskLayerList* MaskLayerList::instance() {
    if (!g_maskLayers) g_maskLayers = new MaskLayerList;
    return g_maskLayers;
}

void MaskLayerList::destroyInstance() {
    delete g_maskLayers;
    // Reset so that the next instance() builds a fresh list, whose counters start over.
    g_maskLayers = nullptr;
}

MaskLayer* MaskLayerList::add(const QString& name, int materialId, int id, int maskNumber) {
    if (name.isEmpty() || containsName(name)) return nullptr;
    // The thickness lives in a parameter that formulas and the deck name; a layer name that
    // makes it one the simulator cannot take, or cannot tell from another, is refused.
    if (!GVarManager::instance()->nameProblem(thicknessVariableName(name)).isEmpty())
        return nullptr;
    if (id < 0) {
        id = ++m_lastId;
    } else {
        // Automatic ids continue above the highest given one: after a given id 7 the next is 8,
        // and a later given 3 does not lower it.
        m_lastId = std::max(m_lastId, id);
    }
    // -100 marks the anchor layer and is kept as given. In the other branch the maximum leaves the
    // counter alone for it: with the counter at 2, max(2, -100) stays 2 and the next automatic
    // number is 3.
    if (maskNumber < 0 && maskNumber != -100) {
        maskNumber = ++m_lastMaskNumber;
    } else {
        m_lastMaskNumber = std::max(m_lastMaskNumber, maskNumber);
    }
    m_layers.push_back(std::make_unique<MaskLayer>(id, name, materialId, maskNumber));
    return m_layers.back().get();
}

bool MaskLayerList::remove(int id) {
    const int i = indexOfId(id);
    if (i < 0) return false;
    // Must come before the erase, since the parameter's name is read from the layer.
    GVarManager::instance()->removeByName(m_layers[i]->thicknessVariable());
    m_layers.erase(m_layers.begin() + i);
    return true;
}

void MaskLayerList::clear() {
    m_layers.clear();
    m_lastId = -1;
}

MaskLayer* MaskLayerList::findById(int id) const {
    const int i = indexOfId(id);
    return i < 0 ? nullptr : m_layers[i].get();
}

int MaskLayerList::indexOfId(int id) const {
    if (id < 0) return -1;
    for (int i = 0; i < count(); ++i)
        if (m_layers[i]->id() == id) return i;
    return -1;
}

bool MaskLayerList::containsName(const QString& name) const {
    return std::any_of(m_layers.begin(), m_layers.end(),
                       [&](const auto& layer) { return layer->name() == name; });
}

// Replaces what the caller's array held; the ids come in order of adding, not sorted.
void MaskLayerList::ids(Ary1d<int>& out) const {
    out.resize(0);
    for (const auto& layer : m_layers) out.append(layer->id());
}

void MaskLayerList::idList(QList<int>& out) const {
    out.clear();
    for (const auto& layer : m_layers) out.append(layer->id());
}

void MaskLayerList::names(QStringList& out) const {
    out.clear();
    for (const auto& layer : m_layers) out.append(layer->name());
}

namespace {

class ListLookup : public MaskLayerLookup {
public:
    bool findLayer(int maskLayerId, int* materialId) const override {
        const MaskLayer* layer = MaskLayerList::instance()->findById(maskLayerId);
        if (!layer) return false;
        if (materialId) *materialId = layer->materialId();
        return true;
    }
};

class ListStore : public MaskLayerStore {
public:
    QList<MaskLayerValues> layers() const override {
        QList<MaskLayerValues> out;
        const MaskLayerList* list = MaskLayerList::instance();
        for (int i = 0; i < list->count(); ++i) {
            const MaskLayer* layer = list->at(i);
            out.append({layer->id(), layer->name(), layer->materialId(),
                        layer->thicknessVariable(), layer->missingMaterial()});
        }
        // Records go out by id whatever the order of adding: layers added as 5, 2 are listed as 2,
        // 5.
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return a.id < b.id;
        });
        return out;
    }
    bool add(const QString& name, int materialId, int id, const QString& thicknessVariable,
             const QString& missingMaterial) override {
        // The record carries no mask number, so -1 asks for the next automatic one.
        MaskLayer* layer = MaskLayerList::instance()->add(name, materialId, id, -1);
        if (!layer) return false;
        // The text is evaluated, not adopted as a name: the value ends up in the parameter named
        // after the layer. If it does not evaluate, that parameter keeps its value.
        layer->setThickness(thicknessVariable);
        // The check matters because setMissingMaterial() sets the material to -1 even for an empty
        // name, which would wipe the id just given.
        if (!missingMaterial.isEmpty()) layer->setMissingMaterial(missingMaterial);
        return true;
    }
};

} // namespace

void installMaskLayers() {
    // Static because only the addresses are handed over. Both objects hold no state and ask for
    // the list at each call, so they stay usable after destroyInstance().
    static const ListLookup lookup;
    static ListStore store;
    setMaskLayerLookup(&lookup);
    setMaskLayerStore(&store);
}
