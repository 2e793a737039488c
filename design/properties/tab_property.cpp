/*
 * Supplies the common machinery of property pages built on a tree property browser: checking typed
 * texts, merging values of several elements and writing them back. The check functions end in
 * checkText, which on failure sets a message and opens the editor of the faulty row.
 * TabMechElemProperty adds material and layer choices whose list positions are translated to ids
 * through parallel arrays; choosing a layer takes over the material and thickness.
 * TabRectMechElemProperty adds three vector rows. The page_values functions apply the "***" rule
 * to element parameters. A dialog reads elements into a page, validates it, and then writes.
 */
#include "design/properties/tab_property.h"

#include "design/elements/source.h"
#include "design/files/material_database.h"
#include "design/model/elem_base.h"
#include "design/model/element_kind.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"
#include "design/properties/property_host.h"
#include "design/properties/validators.h"

#include <QCoreApplication>
#include <QLocale>
#include <QVBoxLayout>

const QString& multipleValuesText() { return Source::multipleValuesText(); }
const QString& defaultThicknessText() { return Source::defaultValueText(); }

TabProperty::TabProperty(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_browser(new QtTreePropertyBrowser(this)),
      m_layout(new QVBoxLayout(this)) {
    m_layout->addWidget(m_browser);
}

TabProperty::~TabProperty() = default;

// An invalid text gives 0.0, which looks like a real value, so callers that care must pass ok and
// test it; a null ok is allowed.
QVariant TabProperty::toValue(const QString& text, bool isFormula, bool* ok) {
    bool valid = false;
    double value = 0.0;
    if (isFormula) value = GVarManager::instance()->evaluate(text, &valid);
    else value = text.toDouble(&valid);
    if (!valid) value = 0.0;
    if (ok) *ok = valid;
    return QVariant(value);
}

bool TabProperty::checkText(QtProperty* property, int index, const QString& text, QString& message,
                            bool allowEmpty, bool isFormula, const Validator* validator) {
    // Both marker texts pass before any parsing, because neither is a number or a formula; this
    // holds even where an empty text would be refused.
    if (text == multipleValuesText() || text == defaultThicknessText()) return true;
    if (!text.isEmpty()) {
        bool ok = false;
        const QVariant value = toValue(text, isFormula, &ok);
        if (!ok) {
            message = QCoreApplication::translate("TabProperty", "Invalid value.");
            // An index of -1 opens the property itself, 0 and up one of its child rows, so a
            // vector error leads to the exact component.
            editProperty(property, index);
            return false;
        }
        // The validator sees the evaluated number, not the typed formula, and writes its own
        // message when it refuses.
        if (validator && !validator->validate(value, message)) {
            editProperty(property, index);
            return false;
        }
        return true;
    }
    if (allowEmpty) return true;
    message = QCoreApplication::translate("TabProperty", "Input a value.");
    editProperty(property, index);
    return false;
}

bool TabProperty::checkValue(QtProperty* property, QString& message, bool allowEmpty,
                             bool isFormula, const Validator* validator) {
    return checkText(property, -1, property->valueText(), message, allowEmpty, isFormula, validator);
}

bool TabProperty::checkVector2D(QtProperty* property, Vector2DPropertyManager* manager,
                                QString& message, bool allowEmpty, bool isFormula,
                                const Validator* validator) {
    // The && stops at the first bad component, so only one message is set and only one editor
    // opens.
    return checkText(property, 0, manager->x(property), message, allowEmpty, isFormula, validator) &&
           checkText(property, 1, manager->y(property), message, allowEmpty, isFormula, validator);
}

bool TabProperty::checkVector3D(QtProperty* property, Vector3DPropertyManager* manager,
                                QString& message, bool allowEmpty, bool isFormula,
                                const Validator* validator) {
    return checkText(property, 0, manager->x(property), message, allowEmpty, isFormula, validator) &&
           checkText(property, 1, manager->y(property), message, allowEmpty, isFormula, validator) &&
           checkText(property, 2, manager->z(property), message, allowEmpty, isFormula, validator);
}

void TabProperty::setExpanded(QtProperty* property, bool expanded) {
    // A property that has not been added to the browser has no items, and the call then does
    // nothing.
    const QList<QtBrowserItem*> items = m_browser->items(property);
    if (!items.isEmpty()) m_browser->setExpanded(items.first(), expanded);
}

void TabProperty::editProperty(QtProperty* property, int index) {
    const QList<QtBrowserItem*> items = m_browser->items(property);
    // Opens an editor only when the property appears exactly once in the tree; with no item or
    // several there is no single row to edit.
    if (items.size() != 1) return;
    QtBrowserItem* item = items.first();
    if (index >= 0) {
        const QList<QtBrowserItem*> children = item->children();
        if (index >= children.size()) return;
        item = children.at(index);
    }
    m_browser->setFocus();
    m_browser->editItem(item);
}

// The manager and factory are created without a parent, so the destructor has to delete them.
TabMechElemProperty::TabMechElemProperty(QWidget* parent, Qt::WindowFlags flags,
                                         MaterialRows materialRows)
    : TabProperty(parent, flags), m_variantManager(new QtVariantPropertyManager),
      m_variantFactory(new QtVariantEditorFactory) {
    browser()->setFactoryForManager(m_variantManager, m_variantFactory);
    m_material = m_variantManager->addProperty(QtVariantPropertyManager::enumTypeId(),
                                               QCoreApplication::translate("TabMechElemProperty",
                                                                           "Matetrial"));
    m_layer = m_variantManager->addProperty(QtVariantPropertyManager::enumTypeId(),
                                            QCoreApplication::translate("TabMechElemProperty",
                                                                        "Layer"));
    if (materialRows == WithoutMaterialRows) {
        // Disabled, they stay so: reading and writing pass them by.
        m_material->setEnabled(false);
        m_layer->setEnabled(false);
        return;
    }
    browser()->addProperty(m_material);
    browser()->addProperty(m_layer);
}

TabMechElemProperty::~TabMechElemProperty() {
    // Deleting the manager could still emit signals. OnUpdateItem must not run by then, because it
    // calls setThicknessText, whose implementation went with the derived part of the object.
    disconnect(m_variantManager, nullptr, this, nullptr);
    delete m_variantFactory;
    delete m_variantManager;
}

int TabMechElemProperty::selectedLayerId() const {
    const int index = m_layer->value().toInt();
    // The choice stores a list position; the id stands at the same position in m_layerIds, so both
    // lists must be filled in the same order.
    return index >= 0 && index < m_layerIds.size() ? m_layerIds.at(index) : -1;
}

void TabMechElemProperty::readElements(const Ary1d<ElemBase*>& elements) {
    if (elements.size() == 0) return;
    if (m_material->isEnabled()) {
        int material = elements.at(0)->material(0);
        // -1 stands for differing materials, and once set it stays for the rest of the loop.
        for (int i = 1; i < elements.size(); ++i)
            if (elements.at(i)->material(0) != material) material = -1;
        const int kind = kindOf(elements.at(0)->type()).solids;
        QStringList names;
        MaterialDatabase::instance()->solidNames(names, kind);
        MaterialDatabase::instance()->solidIds(m_materialIds, kind);
        // The blank entry carries id -1, which writeElements does not store, so elements with
        // different materials keep them unless the user picks one.
        if (material == -1) {
            names.append(" ");
            m_materialIds.append(-1);
        }
        m_material->setAttribute("enumNames", names);
        const int position = m_materialIds.indexOf(material);
        // A material missing from the list for this kind is not found, and the choice is then not
        // set to it.
        if (position >= 0) m_material->setValue(position);
    }
    const PropertyMaskLayers& layers = propertyMaskLayers();
    Ary1d<int> ids;
    layers.ids(ids);
    // Without mask layers there is nothing to choose, so the row is disabled and OnUpdateItem is
    // not connected here.
    if (!m_layer->isEnabled() || ids.size() == 0) {
        m_layer->setEnabled(false);
        return;
    }
    int layer = elements.at(0)->layerId(0);
    for (int i = 1; i < elements.size(); ++i)
        if (elements.at(i)->layerId(0) != layer) layer = kMixedLayers;
    QStringList names;
    layers.names(names);
    // The blank entry means no mask layer. With layers 3 and 7 on differing elements the ids
    // become 3, 7, -1, -2, and the choice is set to position 3, the "***" entry.
    names.append(" ");
    ids.append(-1);
    if (layer == kMixedLayers) {
        names.append(multipleValuesText());
        ids.append(kMixedLayers);
    }
    // The ids are stored before the names and the value, because on a later read the connection
    // below already exists and OnUpdateItem looks ids up in this list.
    m_layerIds = ids;
    m_layer->setAttribute("enumNames", names);
    if (layer < 0) {
        m_layer->setValue(m_layerIds.indexOf(layer));
    } else {
        const int position = m_layerIds.indexOf(layer);
        if (position >= 0) m_layer->setValue(position);
        // An element on a mask layer takes its material from that layer, so the user may not
        // choose one separately.
        m_material->setEnabled(false);
    }
    m_layer->setEnabled(true);
    // Connected after the lists are filled, so the first read does not trigger OnUpdateItem. The
    // unique connection keeps repeated reads from running the slot several times per change.
    connect(m_variantManager, &QtVariantPropertyManager::valueChanged, this,
            &TabMechElemProperty::OnUpdateItem, Qt::UniqueConnection);
}

void TabMechElemProperty::OnUpdateItem(QtProperty* property, const QVariant&) {
    // The material choice belongs to the same manager, so the setValue on it below also arrives
    // here and must be ignored.
    if (property != m_layer) return;
    if (m_layer->valueText().isEmpty()) {
        m_material->setEnabled(true);
        return;
    }
    const PropertyMaskLayers& layers = propertyMaskLayers();
    const int id = selectedLayerId();
    if (layers.exists(id)) {
        m_material->setEnabled(false);
        const int position = m_materialIds.indexOf(layers.materialId(id));
        if (position >= 0) m_material->setValue(position);
        // A newly chosen layer also brings its thickness; thicknessToElement later turns this
        // marker into the layer's variable.
        setThicknessText(defaultThicknessText());
    } else {
        // A selection whose layer does not exist falls back to the blank entry, which enters this
        // slot again through the change signal. "***" is left standing, since it names no single
        // layer.
        if (id != kMixedLayers) m_layer->setValue(m_layerIds.indexOf(-1));
        m_material->setEnabled(true);
    }
}

void TabMechElemProperty::writeElements(Ary1d<ElemBase*>& elements) {
    if (!m_material->isEnabled() && !m_layer->isEnabled()) return;
    const int layerId = m_layer->valueText().isEmpty() ? -1 : selectedLayerId();
    for (int i = 0; i < elements.size(); ++i) {
        ElemBase* element = elements.at(i);
        // Left at "***", each element keeps its layer, and the layer its material.
        if (layerId != kMixedLayers) element->setLayerId(0, layerId);
        // An element on a layer gets no material of its own. If "***" was left for elements on
        // layer 3 and on none, the first is skipped and the second goes on to receive the chosen
        // material.
        if (element->layerId(0) >= 0 && (layerId >= 0 || layerId == kMixedLayers)) continue;
        if (m_material->valueText().isEmpty()) {
            element->setMaterial(0, 0);
            continue;
        }
        const int index = m_material->value().toInt();
        const int materialId = index >= 0 && index < m_materialIds.size() ? m_materialIds.at(index) : -1;
        if (materialId != -1) element->setMaterial(0, materialId);
    }
}

// The counterpart of thicknessToElement. Both depend on the layer currently selected, so the layer
// choice must be read before a thickness is converted for display.
QVariant TabMechElemProperty::thicknessToDisplay(const QVariant& value) const {
    const int id = selectedLayerId();
    const PropertyMaskLayers& layers = propertyMaskLayers();
    if (layers.exists(id) && value.toString() == layers.thicknessVariable(id))
        return defaultThicknessText();
    return value;
}

QString TabMechElemProperty::thicknessToElement(const QString& text) const {
    if (text != defaultThicknessText()) return text;
    const int id = selectedLayerId();
    const PropertyMaskLayers& layers = propertyMaskLayers();
    // Without an existing layer there is no variable to put in, and the marker text itself is
    // returned.
    return layers.exists(id) ? layers.thicknessVariable(id) : text;
}

TabRectMechElemProperty::TabRectMechElemProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabMechElemProperty(parent, flags), m_vectorManager(new Vector3DPropertyManager),
      m_vectorFactory(new Vector3DEditorFactory) {
    browser()->setFactoryForManager(m_vectorManager, m_vectorFactory);
    m_center = m_vectorManager->addProperty(
        QCoreApplication::translate("TabRectMechElemProperty", "Center"));
    m_size = m_vectorManager->addProperty(QCoreApplication::translate("TabRectMechElemProperty", "Size"));
    m_rotation = m_vectorManager->addProperty(
        QCoreApplication::translate("TabRectMechElemProperty", "Rotation"));
    browser()->addProperty(m_center);
    browser()->addProperty(m_size);
    browser()->addProperty(m_rotation);
    setExpanded(m_rotation, false);
}

// Runs before the base destructor, so the vector manager goes while the browser that shows its
// rows still exists.
TabRectMechElemProperty::~TabRectMechElemProperty() {
    delete m_vectorFactory;
    delete m_vectorManager;
}

bool TabRectMechElemProperty::validate(QString& message) {
    const DoubleValidator positive(1, 0.0, 0, 0.0);
    // All nine components must be filled in and may be formulas; only the size passes through the
    // extra validator. The first failure ends the checks, in the order the rows are shown.
    return checkVector3D(m_center, m_vectorManager, message, false, true, nullptr) &&
           checkVector3D(m_size, m_vectorManager, message, false, true, &positive) &&
           checkVector3D(m_rotation, m_vectorManager, message, false, true, nullptr);
}

namespace page_values {
QString paramText(const ElemBase* element, int index) {
    return variantText(element->param(index));
}

// Gives as few digits as still identify the number: 0.1 becomes "0.1", not a long run of digits,
// and parses back to the same double.
QString exactText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

QString exactText(const QVariant& value) {
    if (value.typeId() == QMetaType::Double) return exactText(value.toDouble());
    return value.toString();
}

QStringList collectParams(const Ary1d<ElemBase*>& elements, const QList<int>& indexes) {
    QStringList texts;
    if (elements.size() == 0) return texts;
    // The result runs parallel to indexes, so texts[k] belongs to parameter indexes[k]. Texts are
    // compared, not values: "5" and "5.0" count as different and become "***".
    for (int index : indexes) texts.append(paramText(elements.at(0), index));
    for (int e = 1; e < elements.size(); ++e)
        for (int k = 0; k < indexes.size(); ++k)
            if (texts[k] != multipleValuesText() && paramText(elements.at(e), indexes.at(k)) != texts[k])
                texts[k] = multipleValuesText();
    return texts;
}

void writeParam(ElemBase* element, int index, const QString& text) {
    if (text != multipleValuesText()) element->setParamText(index, text, true);
}

// The list must hold at least first + 3 texts, as collectParams returns for a matching list of
// indexes.
void showVector(Vector3DPropertyManager* manager, QtProperty* row, const QStringList& texts,
                int first) {
    manager->setX(row, texts[first]);
    manager->setY(row, texts[first + 1]);
    manager->setZ(row, texts[first + 2]);
}

void writeVector(ElemBase* element, int first, const Vector3DPropertyManager* manager,
                 const QtProperty* row) {
    // Each component is decided by itself: with "2", "***", "4" only the first and third
    // parameters are written.
    writeParam(element, first, manager->x(row));
    writeParam(element, first + 1, manager->y(row));
    writeParam(element, first + 2, manager->z(row));
}
} // namespace page_values
