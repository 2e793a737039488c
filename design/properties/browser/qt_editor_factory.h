#pragma once

#include "design/properties/browser/qt_property.h"

#include <QSet>
#include <QWidget>

// Makes the editor widget of a property for the browser. A factory serves the managers added to
// it; the browser asks it for an editor when the user edits a row.
class QtAbstractEditorFactoryBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Null when the property cannot be edited here.
    virtual QWidget* createEditor(QtProperty* property, QWidget* parent) = 0;
    virtual void breakConnection(QtAbstractPropertyManager* manager) = 0;
};

template <class Manager>
class QtAbstractEditorFactory : public QtAbstractEditorFactoryBase {
public:
    using QtAbstractEditorFactoryBase::QtAbstractEditorFactoryBase;

    QWidget* createEditor(QtProperty* property, QWidget* parent) override {
        for (Manager* manager : m_managers)
            if (manager == property->propertyManager())
                return createEditor(manager, property, parent);
        return nullptr;
    }
    void addPropertyManager(Manager* manager) {
        if (!manager || m_managers.contains(manager)) return;
        m_managers.insert(manager);
        connectPropertyManager(manager);
        connect(manager, &QObject::destroyed, this, [this, manager] { m_managers.remove(manager); });
    }
    void removePropertyManager(Manager* manager) {
        if (!m_managers.remove(manager)) return;
        disconnect(manager, &QObject::destroyed, this, nullptr);
        disconnectPropertyManager(manager);
    }
    void breakConnection(QtAbstractPropertyManager* manager) override {
        for (Manager* known : QSet<Manager*>(m_managers))
            if (known == manager) removePropertyManager(known);
    }
    QSet<Manager*> propertyManagers() const { return m_managers; }

protected:
    virtual void connectPropertyManager(Manager* manager) = 0;
    virtual QWidget* createEditor(Manager* manager, QtProperty* property, QWidget* parent) = 0;
    virtual void disconnectPropertyManager(Manager* manager) = 0;

private:
    QSet<Manager*> m_managers;
};

// A line edit without input restriction for string properties.
class QtLineEditFactory : public QtAbstractEditorFactory<QtStringPropertyManager> {
    Q_OBJECT
public:
    using QtAbstractEditorFactory::QtAbstractEditorFactory;

protected:
    void connectPropertyManager(QtStringPropertyManager*) override {}
    QWidget* createEditor(QtStringPropertyManager* manager, QtProperty* property,
                          QWidget* parent) override;
    void disconnectPropertyManager(QtStringPropertyManager*) override {}
};

// Line edits for texts and numbers, a combo box for enumerations, a check box for flags.
class QtVariantEditorFactory : public QtAbstractEditorFactory<QtVariantPropertyManager> {
    Q_OBJECT
public:
    using QtAbstractEditorFactory::QtAbstractEditorFactory;

protected:
    void connectPropertyManager(QtVariantPropertyManager*) override {}
    QWidget* createEditor(QtVariantPropertyManager* manager, QtProperty* property,
                          QWidget* parent) override;
    void disconnectPropertyManager(QtVariantPropertyManager*) override {}
};
