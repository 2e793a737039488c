#pragma once

#include "design/model/ary1d.h"

#include <QDialog>
#include <QIcon>
#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QtProperty;
class QtTreePropertyBrowser;
class QtVariantEditorFactory;
class QtVariantPropertyManager;
class Solid;
class Vector3DEditorFactory;
class Vector3DPropertyManager;

// A 20 x 20 image filled with the solid's colour.
QIcon solidIcon(const Solid& solid);

// Asks for the name (and for solids the kind) of a new material; refuses an empty name and a
// name the database already holds in the page's family.
class DlgAddMaterial : public QDialog {
    Q_OBJECT

public:
    DlgAddMaterial(int kind, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    QString materialName() const;
    int solidKind() const;
    QLineEdit* nameEdit() const { return m_name; }
    QComboBox* typeBox() const { return m_type; }

public slots:
    void accept() override;

private:
    int m_kind;
    QLineEdit* m_name;
    QComboBox* m_type;
};

// The common page of the material database dialog: the family's materials as a tree beside the
// value rows of the selected one. Additions, removals and typed values wait on the page until
// apply() writes them.
class TabMaterial : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRootItem = 0;
    static constexpr int kNewItem = 1000;
    static constexpr int kStoredItem = 1001;

    TabMaterial(int kind, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabMaterial() override;

    virtual void refresh();
    virtual bool validate(QString& message) = 0;
    virtual void apply() = 0;
    virtual void addMaterial();
    virtual void removeMaterial();
    virtual void showMaterial(int id) = 0;

    QTreeWidget* tree() const { return m_tree; }
    QtTreePropertyBrowser* browser() const { return m_browser; }
    QAction* addAction() const { return m_addAction; }
    QAction* removeAction() const { return m_removeAction; }
    bool newPending() const { return m_newPending; }
    // The property's row shown, and (for an index >= 0) its sub-row of that index.
    bool isPropertyVisible(QtProperty* property) const;
    // The editor open in the browser, null when none.
    QWidget* currentEditor() const;
    QtProperty* editedProperty() const;

public slots:
    void OnSelected(QTreeWidgetItem* item);
    void OnAddMaterial() { addMaterial(); }
    void OnRemoveMaterial() { removeMaterial(); }

protected:
    // The rows to show, in browser order; the browser is rebuilt from them.
    void showRows(const QList<QtProperty*>& rows);
    void setPropertiesVisible(bool visible);
    void editProperty(QtProperty* property, int index);
    bool validatePositive(QtProperty* property, QString& message, bool emptyAllowed);
    bool validateNumber(QtProperty* property, QString& message, bool emptyAllowed);
    QtProperty* textRow(const QString& label);
    static QString text(QtProperty* property);
    void setText(QtProperty* property, const QString& text);
    static QString number(double value);
    double numberOf(QtProperty* property) const;
    QTreeWidgetItem* rootItem() const { return m_root; }
    // The current material item, null for none or the root.
    QTreeWidgetItem* currentMaterialItem() const;
    // Replaces the applied new item by a stored one and makes it current.
    void replaceNewItem(QTreeWidgetItem* item, int id, const QString& name, const QIcon& icon);

    QtTreePropertyBrowser* m_browser;
    QtVariantPropertyManager* m_variantManager;
    QtVariantEditorFactory* m_variantFactory;
    QTreeWidget* m_tree;
    QSplitter* m_splitter;
    QAction* m_addAction;
    QAction* m_removeAction;
    Ary1d<int> m_pendingDeletions;
    int m_kind;
    int m_newSolidKind = 0;
    bool m_newPending = false;

private:
    bool checkNumber(QtProperty* property, QString& message, bool emptyAllowed, bool positive);

    QTreeWidgetItem* m_root = nullptr;
    QList<QtProperty*> m_shownRows;
    bool m_rowsShown = false;
};

class TabSolid : public TabMaterial {
    Q_OBJECT

public:
    explicit TabSolid(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TabSolid() override;

    bool validate(QString& message) override;
    void apply() override;
    void showMaterial(int id) override;
    void createRows(int solidKind);

    QtProperty* density = nullptr;
    QtProperty* relPerm = nullptr;
    QtProperty* resistivity = nullptr;
    QtProperty* young = nullptr;
    QtProperty* poisson = nullptr;
    QtProperty* d31 = nullptr;
    QtProperty* piezoresistive = nullptr;
    QtProperty* stiffness = nullptr;
    // A group of the red, green, blue and alpha rows (0-255).
    QtProperty* color = nullptr;
    Vector3DPropertyManager* piezoManager() const { return m_piezoManager; }
    Vector3DPropertyManager* stiffnessManager() const { return m_stiffnessManager; }

private:
    bool validateVector(QtProperty* vector, Vector3DPropertyManager* manager, QString& message,
                        bool emptyAllowed);
    quint32 colorValue() const;
    void setColorValue(quint32 argb);

    Vector3DPropertyManager* m_piezoManager;
    Vector3DEditorFactory* m_piezoFactory;
    Vector3DPropertyManager* m_stiffnessManager;
    Vector3DEditorFactory* m_stiffnessFactory;
    int m_shownKind = 0;
};

class TabGas : public TabMaterial {
    Q_OBJECT

public:
    explicit TabGas(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    bool validate(QString& message) override;
    void apply() override;
    void showMaterial(int id) override;

    QtProperty* viscosity = nullptr;
    QtProperty* density = nullptr;
    QtProperty* meanPath = nullptr;

private:
    void createRows();
};

// Browses, adds, edits and removes the materials of the database on a solid and a gas page;
// OK and Apply validate both pages and write them.
class DlgMaterialManager : public QDialog {
    Q_OBJECT

public:
    explicit DlgMaterialManager(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void refresh();
    TabSolid* solidPage() const { return m_solid; }
    TabGas* gasPage() const { return m_gas; }
    QTabWidget* tabWidget() const { return m_tabs; }

public slots:
    void OnClickedOK();
    void OnClickedApply();

private:
    bool validateAndApply();

    QTabWidget* m_tabs;
    TabSolid* m_solid;
    TabGas* m_gas;
};
