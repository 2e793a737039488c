/*
 * Declares the beam page, which keeps its rows in three kinds of property manager: the inherited
 * variant manager for single values, one for points and two for pairs. The overrides are the steps
 * a dialog drives, and the accessors expose the rows and managers behind them.
 */
#pragma once

#include "design/properties/tab_property.h"

// "Parameters" page of straight beams: type, end points, section, taper, roll angle (shown
// only) and torsional constant.
class TabBeamProperty : public TabMechElemProperty {
    Q_OBJECT
public:
    explicit TabBeamProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabBeamProperty() override;

    bool validate(QString& message) override;
    void readElements(const Ary1d<ElemBase*>& elements) override;
    void writeElements(Ary1d<ElemBase*>& elements) override;
    // Replaces the thickness half of the Size row and leaves the width as it is.
    void setThicknessText(const QString& text) override;

    // The accessors hand out pointers that stay owned by the page or its managers; callers must
    // not delete them or use them after the page is gone.
    QtVariantProperty* typeProperty() const { return m_type; }
    QtVariantProperty* torsionProperty() const { return m_torsion; }
    QtVariantProperty* rollProperty() const { return m_roll; }
    Vector3DPropertyManager* pointManager() const { return m_pointManager; }
    Vector2DPropertyManager* sizeManager() const { return m_sizeManager; }
    Vector2DPropertyManager* taperManager() const { return m_taperManager; }
    QtProperty* startProperty() const { return m_start; }
    QtProperty* endProperty() const { return m_end; }
    QtProperty* sizeProperty() const { return m_size; }
    QtProperty* taperProperty() const { return m_taper; }

private:
    // Created in the constructor's initializer list and deleted in the destructor.
    Vector3DPropertyManager* m_pointManager;
    Vector3DEditorFactory* m_pointFactory;
    Vector2DPropertyManager* m_sizeManager;
    Vector2DEditorFactory* m_sizeFactory;
    Vector2DPropertyManager* m_taperManager;
    Vector2DEditorFactory* m_taperFactory;
    // Rows made by the inherited variant manager.
    QtVariantProperty* m_type;
    QtVariantProperty* m_torsion;
    QtVariantProperty* m_roll;
    // Rows of the point, size and taper managers; their values are read through the manager, not
    // from the property itself.
    QtProperty* m_start;
    QtProperty* m_end;
    QtProperty* m_size;
    QtProperty* m_taper;
};
