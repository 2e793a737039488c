#include "design/properties/browser/qt_property.h"

QtProperty::QtProperty(QtAbstractPropertyManager* manager) : m_manager(manager) {}

QtProperty::~QtProperty() {
    for (QtProperty* parent : QList<QtProperty*>(m_parents)) parent->removeSubProperty(this);
    for (QtProperty* child : QList<QtProperty*>(m_children)) removeSubProperty(child);
    if (m_manager) m_manager->forget(this);
}

void QtProperty::setPropertyName(const QString& name) {
    if (m_name == name) return;
    m_name = name;
    propertyChanged();
}

void QtProperty::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    propertyChanged();
}

QString QtProperty::valueText() const { return m_manager ? m_manager->valueText(this) : QString(); }

void QtProperty::addSubProperty(QtProperty* property) {
    insertSubProperty(property, m_children.isEmpty() ? nullptr : m_children.last());
}

void QtProperty::insertSubProperty(QtProperty* property, QtProperty* after) {
    if (!property || property == this || m_children.contains(property)) return;
    const int position = after ? m_children.indexOf(after) + 1 : 0;
    m_children.insert(position, property);
    property->m_parents.append(this);
    if (m_manager) emit m_manager->propertyInserted(property, this, after);
}

void QtProperty::removeSubProperty(QtProperty* property) {
    if (!m_children.removeOne(property)) return;
    property->m_parents.removeOne(this);
    if (m_manager) emit m_manager->propertyRemoved(property, this);
}

void QtProperty::propertyChanged() {
    if (m_manager) emit m_manager->propertyChanged(this);
}

QtAbstractPropertyManager::QtAbstractPropertyManager(QObject* parent) : QObject(parent) {}

QtAbstractPropertyManager::~QtAbstractPropertyManager() { clear(); }

void QtAbstractPropertyManager::clear() {
    while (!m_properties.isEmpty()) delete *m_properties.begin();
}

QtProperty* QtAbstractPropertyManager::addProperty(const QString& name) {
    QtProperty* property = createProperty();
    property->m_name = name;
    m_properties.insert(property);
    initializeProperty(property);
    return property;
}

QString QtAbstractPropertyManager::valueText(const QtProperty*) const { return QString(); }

void QtAbstractPropertyManager::uninitializeProperty(QtProperty*) {}

QtProperty* QtAbstractPropertyManager::createProperty() { return new QtProperty(this); }

void QtAbstractPropertyManager::forget(QtProperty* property) {
    if (!m_properties.remove(property)) return;
    emit propertyDestroyed(property);
    uninitializeProperty(property);
}

void QtStringPropertyManager::setValue(QtProperty* property, const QString& value) {
    auto it = m_values.find(property);
    if (it == m_values.end() || *it == value) return;
    *it = value;
    emit propertyChanged(property);
    emit valueChanged(property, value);
}

QtVariantProperty::QtVariantProperty(QtVariantPropertyManager* manager)
    : QtProperty(manager), m_variantManager(manager) {}

QVariant QtVariantProperty::value() const { return m_variantManager->value(this); }
int QtVariantProperty::propertyType() const { return m_variantManager->propertyType(this); }
QVariant QtVariantProperty::attributeValue(const QString& attribute) const {
    return m_variantManager->attributeValue(this, attribute);
}
void QtVariantProperty::setValue(const QVariant& value) { m_variantManager->setValue(this, value); }
void QtVariantProperty::setAttribute(const QString& attribute, const QVariant& value) {
    m_variantManager->setAttribute(this, attribute, value);
}

int QtVariantPropertyManager::enumTypeId() { return QMetaType::User + 101; }
int QtVariantPropertyManager::groupTypeId() { return QMetaType::User + 102; }

namespace {
bool knownType(int type) {
    return type == QMetaType::QString || type == QMetaType::Int || type == QMetaType::Double ||
           type == QMetaType::Bool || type == QtVariantPropertyManager::enumTypeId() ||
           type == QtVariantPropertyManager::groupTypeId();
}
} // namespace

QtVariantProperty* QtVariantPropertyManager::addProperty(int propertyType, const QString& name) {
    if (!knownType(propertyType)) return nullptr;
    m_pendingType = propertyType;
    return static_cast<QtVariantProperty*>(QtAbstractPropertyManager::addProperty(name));
}

QtProperty* QtVariantPropertyManager::createProperty() { return new QtVariantProperty(this); }

void QtVariantPropertyManager::initializeProperty(QtProperty* property) {
    Data data;
    data.type = m_pendingType;
    if (data.type == QMetaType::QString) data.value = QString();
    else if (data.type == QMetaType::Int) data.value = 0;
    else if (data.type == QMetaType::Double) data.value = 0.0;
    else if (data.type == QMetaType::Bool) data.value = false;
    else if (data.type == enumTypeId()) data.value = -1;
    m_data.insert(property, data);
}

void QtVariantPropertyManager::uninitializeProperty(QtProperty* property) { m_data.remove(property); }

QtVariantProperty* QtVariantPropertyManager::variantProperty(const QtProperty* property) const {
    if (!m_data.contains(property)) return nullptr;
    return static_cast<QtVariantProperty*>(const_cast<QtProperty*>(property));
}

QVariant QtVariantPropertyManager::value(const QtProperty* property) const {
    return m_data.value(property).value;
}

int QtVariantPropertyManager::propertyType(const QtProperty* property) const {
    return m_data.value(property).type;
}

QVariant QtVariantPropertyManager::attributeValue(const QtProperty* property,
                                                  const QString& attribute) const {
    if (attribute == QLatin1String("enumNames")) return m_data.value(property).enumNames;
    return QVariant();
}

QString QtVariantPropertyManager::valueText(const QtProperty* property) const {
    auto it = m_data.find(property);
    if (it == m_data.end()) return QString();
    if (it->type == enumTypeId()) {
        const int index = it->value.toInt();
        return index >= 0 && index < it->enumNames.size() ? it->enumNames.at(index) : QString();
    }
    if (it->type == QMetaType::Bool) return it->value.toBool() ? "True" : "False";
    if (it->type == groupTypeId()) return QString();
    return it->value.toString();
}

void QtVariantPropertyManager::setValue(QtProperty* property, const QVariant& value) {
    auto it = m_data.find(property);
    if (it == m_data.end()) return;
    QVariant converted = value;
    if (it->type == enumTypeId()) {
        const int index = value.toInt();
        converted = index >= 0 && index < it->enumNames.size() ? index : -1;
    } else if (it->type != groupTypeId()) {
        if (!converted.convert(QMetaType(it->type))) return;
    }
    if (it->value == converted) return;
    it->value = converted;
    emit propertyChanged(property);
    emit valueChanged(property, converted);
}

void QtVariantPropertyManager::setAttribute(QtProperty* property, const QString& attribute,
                                            const QVariant& value) {
    auto it = m_data.find(property);
    if (it == m_data.end() || it->type != enumTypeId() || attribute != QLatin1String("enumNames"))
        return;
    it->enumNames = value.toStringList();
    const int selected = it->enumNames.isEmpty() ? -1 : 0;
    const bool changed = it->value.toInt() != selected;
    it->value = selected;
    emit propertyChanged(property);
    if (changed) emit valueChanged(property, selected);
}
