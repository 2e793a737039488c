#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class QtAbstractPropertyManager;

// One row of a property browser: a name, an enabled flag, sub-properties and a value that its
// manager knows. Properties are created only by their manager and are deleted with it.
class QtProperty {
public:
    virtual ~QtProperty();

    QList<QtProperty*> subProperties() const { return m_children; }
    QtAbstractPropertyManager* propertyManager() const { return m_manager; }
    QString propertyName() const { return m_name; }
    void setPropertyName(const QString& name);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QString valueText() const;

    void addSubProperty(QtProperty* property);
    // After null inserts first.
    void insertSubProperty(QtProperty* property, QtProperty* after);
    void removeSubProperty(QtProperty* property);

protected:
    explicit QtProperty(QtAbstractPropertyManager* manager);
    void propertyChanged();

private:
    friend class QtAbstractPropertyManager;

    QtAbstractPropertyManager* m_manager;
    QString m_name;
    bool m_enabled = true;
    QList<QtProperty*> m_children;
    QList<QtProperty*> m_parents;
};

// Creates and owns properties and answers their value texts. Subclasses keep the values; a
// subclass that uninitialises properties calls clear() in its own destructor.
class QtAbstractPropertyManager : public QObject {
    Q_OBJECT
public:
    explicit QtAbstractPropertyManager(QObject* parent = nullptr);
    ~QtAbstractPropertyManager() override;

    QSet<QtProperty*> properties() const { return m_properties; }
    void clear();
    QtProperty* addProperty(const QString& name = QString());

    virtual QString valueText(const QtProperty* property) const;

signals:
    void propertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after);
    void propertyChanged(QtProperty* property);
    void propertyRemoved(QtProperty* property, QtProperty* parent);
    void propertyDestroyed(QtProperty* property);

protected:
    virtual void initializeProperty(QtProperty* property) = 0;
    virtual void uninitializeProperty(QtProperty* property);
    virtual QtProperty* createProperty();

private:
    friend class QtProperty;
    void forget(QtProperty* property);

    QSet<QtProperty*> m_properties;
};

// Plain text values.
class QtStringPropertyManager : public QtAbstractPropertyManager {
    Q_OBJECT
public:
    using QtAbstractPropertyManager::QtAbstractPropertyManager;
    ~QtStringPropertyManager() override { clear(); }

    QString value(const QtProperty* property) const { return m_values.value(property); }
    QString valueText(const QtProperty* property) const override { return value(property); }

public slots:
    void setValue(QtProperty* property, const QString& value);

signals:
    void valueChanged(QtProperty* property, const QString& value);

protected:
    void initializeProperty(QtProperty* property) override { m_values[property] = QString(); }
    void uninitializeProperty(QtProperty* property) override { m_values.remove(property); }

private:
    QMap<const QtProperty*, QString> m_values;
};

// Headings that hold sub-properties and no value.
class QtGroupPropertyManager : public QtAbstractPropertyManager {
    Q_OBJECT
public:
    using QtAbstractPropertyManager::QtAbstractPropertyManager;

protected:
    void initializeProperty(QtProperty*) override {}
};

class QtVariantPropertyManager;

// A property of the variant manager, with its type, value and attributes.
class QtVariantProperty : public QtProperty {
public:
    QVariant value() const;
    int propertyType() const;
    QVariant attributeValue(const QString& attribute) const;
    void setValue(const QVariant& value);
    void setAttribute(const QString& attribute, const QVariant& value);

protected:
    explicit QtVariantProperty(QtVariantPropertyManager* manager);

private:
    friend class QtVariantPropertyManager;
    QtVariantPropertyManager* m_variantManager;
};

// Values of several types in one manager: QString, int, double, bool, and enumerations (an int
// index into the "enumNames" attribute, -1 for none).
class QtVariantPropertyManager : public QtAbstractPropertyManager {
    Q_OBJECT
public:
    using QtAbstractPropertyManager::QtAbstractPropertyManager;
    ~QtVariantPropertyManager() override { clear(); }

    static int enumTypeId();
    static int groupTypeId();

    // Null for a type the manager cannot hold.
    QtVariantProperty* addProperty(int propertyType, const QString& name = QString());
    QtVariantProperty* variantProperty(const QtProperty* property) const;
    QVariant value(const QtProperty* property) const;
    int propertyType(const QtProperty* property) const;
    QVariant attributeValue(const QtProperty* property, const QString& attribute) const;
    QString valueText(const QtProperty* property) const override;

public slots:
    void setValue(QtProperty* property, const QVariant& value);
    // "enumNames" replaces the names and selects the first one (none when empty).
    void setAttribute(QtProperty* property, const QString& attribute, const QVariant& value);

signals:
    void valueChanged(QtProperty* property, const QVariant& value);

protected:
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;
    QtProperty* createProperty() override;

private:
    struct Data {
        int type = 0;
        QVariant value;
        QStringList enumNames;
    };
    QMap<const QtProperty*, Data> m_data;
    int m_pendingType = 0;
};
