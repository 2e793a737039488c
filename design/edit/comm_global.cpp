/*
 * Changes a global parameter or a mask layer by writing a complete stored copy over the live
 * object. Both commands work alike: the constructor copies the edited and the present values, then
 * execute() writes the former and undo() the latter through apply(). Because apply() looks the
 * object up by id each time, no pointer to it is kept between calls.
 */
#include "design/edit/comm_global.h"

#include "design/files/mask_layer.h"
#include "design/model/gvar_manager.h"

CommGVarProperty::CommGVarProperty(int id, const GVar* edited, bool executeNow)
    : m_id(id), m_new(std::make_unique<GVar>(*edited)) {
    // The present values must be copied before execute() overwrites them, or undo() would have
    // nothing to go back to.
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

CommMaskLayerProperty::CommMaskLayerProperty(int id, const MaskLayer* edited, bool executeNow)
    : m_id(id), m_new(std::make_unique<MaskLayer>(*edited)) {
    const MaskLayer* live = MaskLayerList::instance()->findById(id);
    m_old = std::make_unique<MaskLayer>(live ? *live : *edited);
    if (executeNow) execute();
}

CommMaskLayerProperty::~CommMaskLayerProperty() = default;

int CommMaskLayerProperty::apply(const MaskLayer& values) const {
    MaskLayer* live = MaskLayerList::instance()->findById(m_id);
    if (!live) return 0;
    *live = values;
    return 1;
}

int CommMaskLayerProperty::execute() {
    return apply(*m_new);
}

int CommMaskLayerProperty::undo() {
    return apply(*m_old);
}
