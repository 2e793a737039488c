#pragma once

#include "design/properties/tab_rows_property.h"

// "Parameters" page of circular frames: centre, radii, thickness, rotation.
class TabCircFrameProperty : public TabRowsProperty {
    Q_OBJECT
public:
    explicit TabCircFrameProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    double outerRadiusValue() const { return value("Outer radius"); }
    double innerRadiusValue() const { return value("Inner radius"); }
    double thicknessValue() const { return value("Thickness"); }
};

// "Parameters" page of circular rigid plates, with the perforation group.
class TabCircRPlateProperty : public TabRowsProperty {
    Q_OBJECT
public:
    explicit TabCircRPlateProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    double radiusValue() const { return value("Radius"); }
    double thicknessValue() const { return value("Thickness"); }
};

// "Parameters" page of rectangular frames.
class TabRectFrameProperty : public TabRowsProperty {
    Q_OBJECT
public:
    explicit TabRectFrameProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    // X and Y of the size, Z the thickness.
    Vec3 innerSizeValue() const;
    Vec3 outerSizeValue() const;
};

// "Parameters" page of comb drives.
class TabCombProperty : public TabRowsProperty {
    Q_OBJECT
public:
    explicit TabCombProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    bool acceptsElement(const ElemBase* element) const override;
    void readExtra(const Ary1d<ElemBase*>& elements) override;
    void writeExtra(ElemBase* element) override;
    bool extraValidate(QString& message) override;
};

// "Parameters" page of piezoresistors.
class TabPResistorProperty : public TabRowsProperty {
    Q_OBJECT
public:
    explicit TabPResistorProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    bool extraValidate(QString& message) override;
};
