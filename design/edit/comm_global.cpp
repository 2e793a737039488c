#include "design/edit/comm_global.h"

#include "design/model/gvar_manager.h"

namespace {

MaskLayerRecords* g_layers = nullptr;

} // namespace

CommGVarProperty::CommGVarProperty(int id, const GVar* edited, bool executeNow)
    : m_id(id), m_new(std::make_unique<GVar>(*edited)) {
    const GVar* live = GVarManager::instance()->findById(id);
    m_old = std::make_unique<GVar>(live ? *live : *edited);
    if (executeNow) execute();
}

CommGVarProperty::~CommGVarProperty() = default;

int CommGVarProperty::apply(const GVar& values) const {
    GVar* live = GVarManager::instance()->findById(m_id);
    if (!live) return 0;
    *live = values;
    return 1;
}

int CommGVarProperty::execute() {
    return apply(*m_new);
}

int CommGVarProperty::undo() {
    return apply(*m_old);
}

void setMaskLayerRecords(MaskLayerRecords* records) {
    g_layers = records;
}

MaskLayerRecords* maskLayerRecords() {
    return g_layers;
}

CommMaskLayerProperty::CommMaskLayerProperty(int id, const QVariant& edited, bool executeNow)
    : m_id(id), m_new(edited) {
    if (g_layers) m_old = g_layers->values(id);
    if (executeNow) execute();
}

int CommMaskLayerProperty::apply(const QVariant& values) const {
    if (!g_layers || !values.isValid()) return 0;
    return g_layers->setValues(m_id, values) ? 1 : 0;
}

int CommMaskLayerProperty::execute() {
    return apply(m_new);
}

int CommMaskLayerProperty::undo() {
    return apply(m_old);
}
