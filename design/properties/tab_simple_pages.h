/*
 * Declares the pages that show a few values shared by the selected elements. Each follows the same
 * cycle: readElements() fills the rows, validate() checks them, and writeElements() puts them back
 * into the elements.
 */
#pragma once

#include "design/properties/tab_property.h"

// "Display" page of the symbol elements and macromodels: centre, size and rotation of the box,
// plain numbers only.
class TabDisplayProperty : public TabProperty {
    Q_OBJECT
public:
    explicit TabDisplayProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabDisplayProperty() override;

    bool validate(QString& message) override;
    void readElements(const Ary1d<ElemBase*>& elements) override;
    void writeElements(Ary1d<ElemBase*>& elements) override;

    Vector3DPropertyManager* vectorManager() const { return m_manager; }
    QtProperty* centerProperty() const { return m_center; }
    QtProperty* sizeProperty() const { return m_size; }
    QtProperty* rotationProperty() const { return m_rotation; }

private:
    // Manager and factory are owned by the page and deleted in its destructor.
    Vector3DPropertyManager* m_manager;
    Vector3DEditorFactory* m_factory;
    // The three rows are created by m_manager, which also holds their texts; a row serves as the
    // key to its x, y and z.
    QtProperty* m_center;
    QtProperty* m_size;
    QtProperty* m_rotation;
};

// The one value (parameter 0) of a capacitor or resistor.
class TabValueProperty : public TabProperty {
    Q_OBJECT
public:
    bool validate(QString& message) override;
    void readElements(const Ary1d<ElemBase*>& elements) override;
    void writeElements(Ary1d<ElemBase*>& elements) override;

    QtVariantProperty* valueProperty() const { return m_value; }

protected:
    // Protected, so a page is created through a derived class that fixes the element type and
    // label.
    TabValueProperty(int elementType, const QString& label, QWidget* parent, Qt::WindowFlags flags);
    ~TabValueProperty() override;

private:
    // Compared with type() when reading.
    int m_elementType;
    QtVariantPropertyManager* m_manager;
    QtVariantEditorFactory* m_factory;
    QtVariantProperty* m_value;
};

class TabCapProperty : public TabValueProperty {
    Q_OBJECT
public:
    explicit TabCapProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};

class TabResProperty : public TabValueProperty {
    Q_OBJECT
public:
    explicit TabResProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};
