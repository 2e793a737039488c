/*
 * Keeps vectors of text components for a property browser, with two properties behind each
 * component: one holding the text in the inner string manager, one shown under the vector. Four
 * maps tie vectors, components and shown rows together, and they must change in step. Creating a
 * vector fills them, a component's change is passed on to its shown row and its vector, and
 * destruction from either side empties them. The 2D and 3D managers add the labels and their own
 * change signals.
 */
#include "design/properties/vector_property_managers.h"

#include <QCoreApplication>

VectorPropertyManagerBase::VectorPropertyManagerBase(const QStringList& labels, QObject* parent)
    : QtAbstractPropertyManager(parent), m_componentManager(new QtStringPropertyManager(this)),
      m_labels(labels) {
    connect(m_componentManager, &QtStringPropertyManager::valueChanged, this,
            &VectorPropertyManagerBase::slotValueChanged);
    connect(m_componentManager, &QtAbstractPropertyManager::propertyDestroyed, this,
            &VectorPropertyManagerBase::slotPropertyDestroyed);
}

// Cuts off the inner manager before the maps are destroyed, so that nothing it emits during its
// own teardown reaches slots that use them.
VectorPropertyManagerBase::~VectorPropertyManagerBase() {
    disconnect(m_componentManager, nullptr, this, nullptr);
}

QString VectorPropertyManagerBase::component(const QtProperty* vector, int i) const {
    auto it = m_vectorToComponents.find(vector);
    if (it == m_vectorToComponents.end() || i < 0 || i >= it->size() || !it->at(i)) return QString();
    return m_componentManager->value(it->at(i));
}

void VectorPropertyManagerBase::setComponent(QtProperty* vector, int i, const QString& text) {
    auto it = m_vectorToComponents.find(vector);
    if (it == m_vectorToComponents.end() || i < 0 || i >= it->size() || !it->at(i)) return;
    // The text is stored first, so a listener to xChanged or its siblings already reads the new
    // value. An edit made straight on the component manager skips this method and only emits
    // propertyChanged.
    m_componentManager->setValue(it->at(i), text);
    emitComponentChanged(vector, i, text);
}

QtProperty* VectorPropertyManagerBase::componentProperty(QtProperty* property) const {
    if (QtProperty* component = m_shownToComponent.value(property)) return component;
    if (m_componentToVector.contains(property)) return property;
    return nullptr;
}

QString VectorPropertyManagerBase::valueText(const QtProperty* property) const {
    if (QtProperty* component = m_shownToComponent.value(property))
        return m_componentManager->value(component);
    auto it = m_vectorToComponents.find(property);
    if (it == m_vectorToComponents.end()) return QString();
    // A new vector of two components reads "(0, 0)"; a destroyed component leaves an empty place
    // between the commas.
    QStringList texts;
    for (int i = 0; i < it->size(); ++i) texts.append(component(property, i));
    return "(" + texts.join(", ") + ")";
}

void VectorPropertyManagerBase::initializeProperty(QtProperty* vector) {
    // The addProperty call below comes back into this method for the shown row. Without the flag
    // that row would be treated as a vector and get components of its own, without end.
    if (m_busy) return;
    m_busy = true;
    QVector<QtProperty*> components;
    for (const QString& label : m_labels) {
        QtProperty* component = m_componentManager->addProperty(label);
        // Set before the component enters the maps, so slotValueChanged finds no vector and
        // announces nothing.
        m_componentManager->setValue(component, "0");
        components.append(component);
        m_componentToVector.insert(component, vector);
    }
    m_vectorToComponents.insert(vector, components);
    for (QtProperty* component : components) {
        QtProperty* shown = addProperty(component->propertyName());
        vector->addSubProperty(shown);
        m_shownToComponent.insert(shown, component);
        m_componentToShown.insert(component, shown);
    }
    m_busy = false;
}

void VectorPropertyManagerBase::uninitializeProperty(QtProperty* vector) {
    auto it = m_vectorToComponents.find(vector);
    if (it == m_vectorToComponents.end()) {
        // A shown sub-property going away on its own.
        if (QtProperty* component = m_shownToComponent.take(vector)) m_componentToShown.remove(component);
        return;
    }
    // Copied and erased up front; each map entry is likewise removed before its property is
    // deleted, because the delete calls back into this method or slotPropertyDestroyed, which then
    // find nothing left to do.
    const QVector<QtProperty*> components = *it;
    m_vectorToComponents.erase(it);
    for (QtProperty* component : components) {
        if (!component) continue;
        if (QtProperty* shown = m_componentToShown.take(component)) {
            m_shownToComponent.remove(shown);
            delete shown;
        }
        m_componentToVector.remove(component);
        delete component;
    }
}

void VectorPropertyManagerBase::slotValueChanged(QtProperty* component, const QString&) {
    if (QtProperty* shown = m_componentToShown.value(component)) emit propertyChanged(shown);
    if (QtProperty* vector = m_componentToVector.value(component)) emit propertyChanged(vector);
}

// Does its work when a component goes away by itself. The entry is set to null rather than
// removed, so the other components keep their index.
void VectorPropertyManagerBase::slotPropertyDestroyed(QtProperty* component) {
    if (QtProperty* vector = m_componentToVector.take(component)) {
        auto it = m_vectorToComponents.find(vector);
        if (it != m_vectorToComponents.end())
            for (QtProperty*& entry : *it)
                if (entry == component) entry = nullptr;
    }
    if (QtProperty* shown = m_componentToShown.take(component)) {
        m_shownToComponent.remove(shown);
        delete shown;
    }
}

Vector2DPropertyManager::Vector2DPropertyManager(QObject* parent)
    : Vector2DPropertyManager(QCoreApplication::translate("Vector2DPropertyManager", "X"),
                              QCoreApplication::translate("Vector2DPropertyManager", "Y"), parent) {}

Vector2DPropertyManager::Vector2DPropertyManager(const QString& xLabel, const QString& yLabel,
                                                 QObject* parent)
    : VectorPropertyManagerBase({xLabel, yLabel}, parent) {}

void Vector2DPropertyManager::emitComponentChanged(QtProperty* vector, int i, const QString& text) {
    // setComponent has already checked the index, so anything but 0 is Y here.
    if (i == 0) emit xChanged(vector, text);
    else emit yChanged(vector, text);
}

Vector3DPropertyManager::Vector3DPropertyManager(QObject* parent)
    : Vector3DPropertyManager(QCoreApplication::translate("Vector3DPropertyManager", "X"),
                              QCoreApplication::translate("Vector3DPropertyManager", "Y"),
                              QCoreApplication::translate("Vector3DPropertyManager", "Z"), parent) {}

Vector3DPropertyManager::Vector3DPropertyManager(const QString& xLabel, const QString& yLabel,
                                                 const QString& zLabel, QObject* parent)
    : VectorPropertyManagerBase({xLabel, yLabel, zLabel}, parent) {}

void Vector3DPropertyManager::emitComponentChanged(QtProperty* vector, int i, const QString& text) {
    if (i == 0) emit xChanged(vector, text);
    else if (i == 1) emit yChanged(vector, text);
    else emit zChanged(vector, text);
}
