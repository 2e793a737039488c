#pragma once

#include <QDialog>
#include <QStringList>

class LayoutDocument;
class MaskLayer;
class QAction;
class QComboBox;
class QPushButton;
class QTableWidget;
class SideLayoutViewer;
class TopLayoutViewer;

// The layer stack of a layout before it becomes a model: one table row per film with its
// material, thickness and layer height, beside a top and a side preview. Thickness and height
// edits take effect at once; materials on OK. Cancel takes the layout's films out of the
// mask-layer list again.
class DlgLayoutSettings : public QDialog {
    Q_OBJECT

public:
    DlgLayoutSettings(LayoutDocument* layout, QWidget* parent = nullptr,
                      Qt::WindowFlags flags = {});
    ~DlgLayoutSettings() override;

    QTableWidget* layerTable() const { return m_table; }
    TopLayoutViewer* topView() const { return m_topView; }
    SideLayoutViewer* sideView() const { return m_sideView; }
    QAction* addAboveAction() const { return m_addAbove; }
    QAction* deleteAction() const { return m_delete; }
    QAction* toAnchorAction() const { return m_toAnchor; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

public slots:
    void updateLayer(int row, int column);
    void accept() override;
    void reject() override;
    void OnAddAbove();
    void OnDelete();
    void OnToAnchor();

private:
    void buildForm();
    void fillTable();
    void writeRow(int row, MaskLayer* film, QColor colour, bool heightShown);
    QComboBox* materialBox(int materialId) const;
    // The bottom row of the first selected range, -1 without one.
    int selectedRow();
    MaskLayer* filmOfRow(int row) const;
    void connectCells(bool on);

    LayoutDocument* m_layout;
    QStringList m_materialNames;
    QAction* m_addAbove = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_toAnchor = nullptr;
    TopLayoutViewer* m_topView = nullptr;
    SideLayoutViewer* m_sideView = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
