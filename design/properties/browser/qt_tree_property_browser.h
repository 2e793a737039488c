#pragma once

#include "design/properties/browser/qt_editor_factory.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

// One place where a property is shown in a browser (a property shown under two parents has two).
class QtBrowserItem {
public:
    QtProperty* property() const { return m_property; }
    QtBrowserItem* parent() const { return m_parent; }
    QList<QtBrowserItem*> children() const { return m_children; }

private:
    friend class QtTreePropertyBrowser;
    QtProperty* m_property = nullptr;
    QtBrowserItem* m_parent = nullptr;
    QList<QtBrowserItem*> m_children;
    QTreeWidgetItem* m_treeItem = nullptr;
};

// A two-column tree (property name, value text) of the properties added to it, with their
// sub-properties. Editing a row asks the factory set for the row's manager for an editor.
class QtTreePropertyBrowser : public QWidget {
    Q_OBJECT
public:
    explicit QtTreePropertyBrowser(QWidget* parent = nullptr);
    ~QtTreePropertyBrowser() override;

    template <class Manager>
    void setFactoryForManager(Manager* manager, QtAbstractEditorFactory<Manager>* factory) {
        factory->addPropertyManager(manager);
        m_factories[manager] = factory;
        watchManager(manager);
    }

    QtBrowserItem* addProperty(QtProperty* property);
    void removeProperty(QtProperty* property);
    QList<QtProperty*> properties() const;
    QList<QtBrowserItem*> items(QtProperty* property) const { return m_items.value(property); }
    QList<QtBrowserItem*> topLevelItems() const { return m_topItems; }

    void setExpanded(QtBrowserItem* item, bool expanded);
    bool isExpanded(QtBrowserItem* item) const;
    bool isItemVisible(QtBrowserItem* item) const;
    void setItemVisible(QtBrowserItem* item, bool visible);
    QtBrowserItem* currentItem() const { return m_current; }
    void setCurrentItem(QtBrowserItem* item);
    // Makes the item current and opens its editor when its factory gives one.
    void editItem(QtBrowserItem* item);
    // The open editor, or null.
    QWidget* currentEditor() const { return m_editor; }
    QTreeWidget* treeWidget() const { return m_tree; }
    // Wide enough for every name and value as they stand.
    QSize sizeHint() const override;

private:
    void watchManager(QtAbstractPropertyManager* manager);
    QtBrowserItem* createItem(QtProperty* property, QtBrowserItem* parent, int position);
    void deleteItem(QtBrowserItem* item);
    void refresh(QtBrowserItem* item);
    void closeEditor();
    QtBrowserItem* itemOf(QTreeWidgetItem* treeItem) const;

    void onInserted(QtProperty* property, QtProperty* parent, QtProperty* after);
    void onRemoved(QtProperty* property, QtProperty* parent);
    void onChanged(QtProperty* property);
    void onDestroyed(QtProperty* property);

    QTreeWidget* m_tree;
    QList<QtBrowserItem*> m_topItems;
    QHash<QtProperty*, QList<QtBrowserItem*>> m_items;
    QHash<QtAbstractPropertyManager*, QtAbstractEditorFactoryBase*> m_factories;
    QList<QtAbstractPropertyManager*> m_managers;
    QtBrowserItem* m_current = nullptr;
    QWidget* m_editor = nullptr;
};
