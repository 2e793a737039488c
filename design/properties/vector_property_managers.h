/*
 * Declares managers for two- and three-component text vectors and the factories that edit them.
 * The base class does the storage and bookkeeping; a subclass supplies its labels, its signals and
 * the choice of signal in emitComponentChanged. Reads and writes by x() or setX() go by component
 * index, while editors work on the inner string manager, whose changes come back through the
 * private slots. A factory therefore serves a vector manager by attaching its line edits to
 * componentManager().
 */
#pragma once

#include "design/properties/browser/qt_editor_factory.h"

#include <QMap>
#include <QStringList>
#include <QVector>

// Vectors of two or three text components: each component may hold a number, a formula over
// global parameters, "***" or "(default)", so components are strings. Each component exists
// twice: a string property of the inner component manager holds the text, and a property of
// this manager with the same name, a sub-property of the vector, is what the browser shows.
class VectorPropertyManagerBase : public QtAbstractPropertyManager {
    Q_OBJECT
public:
    ~VectorPropertyManagerBase() override;

    // Text of component i of a vector of this manager; empty for anything else.
    QString component(const QtProperty* vector, int i) const;
    // Does nothing for a property that is no vector of this manager, an index out of range or a
    // destroyed component.
    void setComponent(QtProperty* vector, int i, const QString& text);
    // For a shown sub-property its component string property; for a component string property
    // the property itself; else null.
    QtProperty* componentProperty(QtProperty* property) const;
    QtStringPropertyManager* componentManager() const { return m_componentManager; }

    QString valueText(const QtProperty* property) const override;

protected:
    // The number of labels fixes the number of components of each vector.
    VectorPropertyManagerBase(const QStringList& labels, QObject* parent);
    // Runs inside addProperty, for vectors and for the shown rows alike.
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;
    // Called by setComponent with an index already checked, after the text is stored.
    virtual void emitComponentChanged(QtProperty* vector, int i, const QString& text) = 0;

private slots:
    void slotValueChanged(QtProperty* component, const QString& text);
    void slotPropertyDestroyed(QtProperty* component);

private:
    // True while initializeProperty builds a vector, whose shown rows are themselves properties of
    // this manager.
    bool m_busy = false;
    QtStringPropertyManager* m_componentManager;
    QStringList m_labels;
    // Entries sit in label order; one becomes null when its component is destroyed on its own.
    QMap<const QtProperty*, QVector<QtProperty*>> m_vectorToComponents;
    QMap<const QtProperty*, QtProperty*> m_componentToVector;
    // This map and the next mirror each other, so an entry leaves both together.
    QMap<const QtProperty*, QtProperty*> m_shownToComponent;
    QMap<const QtProperty*, QtProperty*> m_componentToShown;
};

class Vector2DPropertyManager : public VectorPropertyManagerBase {
    Q_OBJECT
public:
    explicit Vector2DPropertyManager(QObject* parent = nullptr);
    Vector2DPropertyManager(const QString& xLabel, const QString& yLabel, QObject* parent = nullptr);
    // clear() has to run here: deleting the properties calls the virtual uninitializeProperty,
    // which no longer reaches the vector classes once the framework's base destructor is running.
    ~Vector2DPropertyManager() override { clear(); }

    QString x(const QtProperty* vector) const { return component(vector, 0); }
    QString y(const QtProperty* vector) const { return component(vector, 1); }

public slots:
    void setX(QtProperty* vector, const QString& text) { setComponent(vector, 0, text); }
    // The variant overload stores toString(), so a number such as 2.5 arrives as the text "2.5".
    void setX(QtProperty* vector, const QVariant& value) { setComponent(vector, 0, value.toString()); }
    void setY(QtProperty* vector, const QString& text) { setComponent(vector, 1, text); }
    void setY(QtProperty* vector, const QVariant& value) { setComponent(vector, 1, value.toString()); }

signals:
    // Emitted on every setX call that finds its component, even when the text stays the same.
    void xChanged(QtProperty* vector, QString text);
    void yChanged(QtProperty* vector, QString text);

protected:
    void emitComponentChanged(QtProperty* vector, int i, const QString& text) override;
};

class Vector3DPropertyManager : public VectorPropertyManagerBase {
    Q_OBJECT
public:
    explicit Vector3DPropertyManager(QObject* parent = nullptr);
    Vector3DPropertyManager(const QString& xLabel, const QString& yLabel, const QString& zLabel,
                            QObject* parent = nullptr);
    ~Vector3DPropertyManager() override { clear(); }

    QString x(const QtProperty* vector) const { return component(vector, 0); }
    QString y(const QtProperty* vector) const { return component(vector, 1); }
    QString z(const QtProperty* vector) const { return component(vector, 2); }

public slots:
    void setX(QtProperty* vector, const QString& text) { setComponent(vector, 0, text); }
    void setX(QtProperty* vector, const QVariant& value) { setComponent(vector, 0, value.toString()); }
    void setY(QtProperty* vector, const QString& text) { setComponent(vector, 1, text); }
    void setY(QtProperty* vector, const QVariant& value) { setComponent(vector, 1, value.toString()); }
    void setZ(QtProperty* vector, const QString& text) { setComponent(vector, 2, text); }
    void setZ(QtProperty* vector, const QVariant& value) { setComponent(vector, 2, value.toString()); }

signals:
    void xChanged(QtProperty* vector, QString text);
    void yChanged(QtProperty* vector, QString text);
    void zChanged(QtProperty* vector, QString text);

protected:
    void emitComponentChanged(QtProperty* vector, int i, const QString& text) override;
};

// Line edits for the component rows; a vector row itself gets no editor.
template <class Manager>
class VectorEditorFactory : public QtAbstractEditorFactory<Manager> {
public:
    explicit VectorEditorFactory(QObject* parent)
        : QtAbstractEditorFactory<Manager>(parent), m_lineEditFactory(new QtLineEditFactory(this)) {}
    ~VectorEditorFactory() override { delete m_lineEditFactory; }

protected:
    void connectPropertyManager(Manager* manager) override {
        // The texts belong to the inner manager, so the line edits are bound there and not to the
        // vector manager.
        m_lineEditFactory->addPropertyManager(manager->componentManager());
    }
    void disconnectPropertyManager(Manager* manager) override {
        m_lineEditFactory->removePropertyManager(manager->componentManager());
    }
    QWidget* createEditor(Manager* manager, QtProperty* property, QWidget* parent) override {
        QtProperty* component = manager->componentProperty(property);
        // The base pointer gives access to the two-argument createEditor, which the three-argument
        // overload declared in factory classes hides.
        QtAbstractEditorFactoryBase* lineEdits = m_lineEditFactory;
        return component ? lineEdits->createEditor(component, parent) : nullptr;
    }

private:
    QtLineEditFactory* m_lineEditFactory;
};

class Vector2DEditorFactory : public VectorEditorFactory<Vector2DPropertyManager> {
public:
    explicit Vector2DEditorFactory(QObject* parent = nullptr) : VectorEditorFactory(parent) {}
};

class Vector3DEditorFactory : public VectorEditorFactory<Vector3DPropertyManager> {
public:
    explicit Vector3DEditorFactory(QObject* parent = nullptr) : VectorEditorFactory(parent) {}
};
