/*
 * Declares the two pages on which laminated beams are edited, one for overall parameters and one
 * for the layer stack. Both follow the same cycle: readElements shows the selection, validate
 * reports the first problem, and writeElements stores the result. In the layer table, the layer
 * and material slots respond to combo box changes and adjust dependent cells and columns, while
 * the add and delete slots alter only the table until it is written.
 */
#pragma once

#include "design/properties/tab_property.h"

#include <QTableWidget>

class QComboBox;

// "Parameters" page of laminated beams: type, end points, roll angle (shown only), torsion.
class TabLBeamProperty : public TabProperty {
    Q_OBJECT
public:
    explicit TabLBeamProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabLBeamProperty() override;

    bool validate(QString& message) override;
    void readElements(const Ary1d<ElemBase*>& elements) override;
    void writeElements(Ary1d<ElemBase*>& elements) override;

    QtVariantProperty* typeProperty() const { return m_type; }
    QtVariantProperty* torsionProperty() const { return m_torsion; }
    Vector3DPropertyManager* pointManager() const { return m_pointManager; }
    QtProperty* startProperty() const { return m_start; }
    QtProperty* endProperty() const { return m_end; }

private:
    // These raw pointers are owned by the page and deleted in its destructor.
    Vector3DPropertyManager* m_pointManager;
    Vector3DEditorFactory* m_pointFactory;
    QtVariantPropertyManager* m_manager;
    QtVariantEditorFactory* m_factory;
    QtVariantProperty* m_type;
    QtProperty* m_start;
    QtProperty* m_end;
    QtVariantProperty* m_roll;
    QtVariantProperty* m_torsion;
};

// "Layers" page of laminated beams: one row per layer, top first, with width, taper angle,
// mask layer, thickness, material and, for piezoelectric materials, the poling direction.
class TabLayerProperty : public QTableWidget {
    Q_OBJECT
public:
    // The values are column indexes, so their order must match the header labels set in the
    // constructor.
    enum Column { kWidth, kTaper, kLayer, kThickness, kMaterial, kPoling };

    explicit TabLayerProperty(QWidget* parent = nullptr);

    void readElements(const Ary1d<ElemBase*>& elements);
    bool validate(QString& message);
    void writeElements(Ary1d<ElemBase*>& elements);

    bool checkCell(int row, int column, const class Validator* validator, QString& message);
    // Values 0 and 1 select a direction; a negative value shows the marker for beams that differ.
    void setPolingCell(int row, int value);
    void clearPolingCell(int row);
    void updateRowLabels();

    QAction* addLayerAction() const { return m_addAction; }
    QAction* deleteLayerAction() const { return m_deleteAction; }
    QAction* detailAction() const { return m_detailAction; }
    QComboBox* layerBox(int row) const;
    QComboBox* materialBox(int row) const;
    QComboBox* polingBox(int row) const;

public slots:
    void OnAddLayer();
    void OnDeleteLayer();
    void OnChangeLayer(int row);
    void OnChangeMaterial(int row);
    void OnDisplayDetail(bool shown);

private:
    QComboBox* newMaterialBox();
    QComboBox* newLayerBox(const QString& lastItem);
    // The mask layer chosen in the row: -1 none, kMixedLayers for "***" (each beam its own).
    int rowLayerId(int row) const;
    // Kept distinct from -1, which means no mask layer, because writing treats the two
    // differently.
    static constexpr int kMixedLayers = -2;
    int rowOf(QWidget* cellWidget, int column) const;
    bool isPiezoelectric(int materialId) const;
    void showDeleteAction(bool shown);
    QString cellText(int row, int column) const;

    QStringList m_materialNames;
    // Runs parallel to m_materialNames, with one closing -1 that has no name of its own; a box
    // index is translated to an id through this list.
    Ary1d<int> m_materialIds;
    QStringList m_layerNames;
    // Built the same way, so its size is the number of mask layers plus one.
    Ary1d<int> m_layerIds;
    QAction* m_addAction;
    QAction* m_deleteAction;
    QAction* m_detailAction;
};
