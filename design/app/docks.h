#pragma once

#include "design/model/ary1d.h"

#include <QModelIndex>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include <utility>
#include <vector>

class ElemBase;
class MaskLayer;
class PMCdata;
class QComboBox;
class QSignalMapper;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QVBoxLayout;

// The element kinds the user can place, in groups; a click on a kind emits its type code.
class LibraryTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit LibraryTreeWidget(QWidget* parent = nullptr);
    // Rebuilds the tree; with structureOnly only the MEMS components.
    void init(bool structureOnly);

signals:
    void modeChanged(int type);

public slots:
    void selectItem(QTreeWidgetItem* item, int column);

private:
    bool m_structureOnly = false;
};

// The loads of the document under three fixed roots: point loads, pressures, accelerations.
class ModelTreeWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kValueRole = Qt::UserRole + 1;

    explicit ModelTreeWidget(QWidget* parent = nullptr);
    ~ModelTreeWidget() override;

    void setDocument(PMCdata* document);
    void refresh();
    void addLoad(int type, int id);
    QStandardItemModel* model() const { return m_model; }
    QTreeView* view() const { return m_view; }

public slots:
    void OnPopUpMenu(const QPoint& position);
    void OnAdd();
    void OnDelete();
    // The property dialog of the load at the index; on a load kind, adds a load of that kind.
    void OnProperty(const QModelIndex& index);
    void OnProperty();
    void OnDraw(const QModelIndex& index);

private:
    QStandardItem* rootOf(int type) const;
    ElemBase* elementAt(const QModelIndex& index) const;
    void appendRow(QStandardItem* parent, int id);

    PMCdata* m_document = nullptr;
    QStandardItemModel* m_model;
    QTreeView* m_view;
    QVBoxLayout* m_layout;
    // The rows of the load kinds, by type code.
    std::vector<std::pair<int, QStandardItem*>> m_roots;
};

// The user's global parameters: name and value; renames and value changes are undo steps.
class GVarTableWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit GVarTableWidget(QWidget* parent = nullptr);
    ~GVarTableWidget() override;

    void setDocument(PMCdata* document);
    void refresh();
    void showValue(const QString& name, double value);

public slots:
    void OnAdd();
    void OnDelete();
    void OnUpdate(int row, int column);

private:
    void attach(QAction* action);
    void detach(QAction* action);
    // Asks, naming the elements whose formulas use the parameter, whether it may go (the
    // question ends with `action`); true at once when no element uses it.
    bool mayLose(const QString& name, const QString& action);

    QAction* m_addAction;
    QAction* m_deleteAction;
    PMCdata* m_document = nullptr;
};

// The mask layers with name, material and thickness; renames, materials and thicknesses are
// undo steps, adding and deleting act on the list directly.
class LayerTableWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit LayerTableWidget(QWidget* parent = nullptr);
    ~LayerTableWidget() override;

    void setDocument(PMCdata* document);
    void refresh();
    void showThickness(const QString& parameterName, double value);

public slots:
    void OnAdd();
    void OnDelete();
    void OnUpdate(int number);
    void OnUpdate(int row, int column);

private:
    void listen(bool on);
    void attach(QAction* action);
    void detach(QAction* action);
    // The combo of the solids, on materialId; a missing material (a name the database lacks)
    // is its last entry, chosen, and designates no solid.
    QComboBox* materialEditor(int materialId, const QString& missing = QString());
    void remap();
    int chosenMaterial(int row) const;
    void pushLayerStep(const MaskLayer& live, const MaskLayer* edited, double thickness);

    PMCdata* m_document = nullptr;
    QAction* m_addAction;
    QAction* m_deleteAction;
    QSignalMapper* m_mapper;
    Ary1d<int> m_solidIds;
};
