/*
 * Mirrors a graph of properties as rows in a two-column QTreeWidget. Each place where a property
 * appears gets a QtBrowserItem paired with a QTreeWidgetItem, and m_items maps a property to all
 * its places, so one signal from a manager can update several rows. Watched managers drive the
 * rows: insertions build subtrees, removals and destructions delete them, and changes rewrite
 * their texts. One editor at most is open, in the value column of m_current, so the editor must be
 * closed before m_current moves on.
 */
#include "design/properties/browser/qt_tree_property_browser.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

#include <QVBoxLayout>
#include <algorithm>
#include <functional>

QtTreePropertyBrowser::QtTreePropertyBrowser(QWidget* parent)
    : QWidget(parent), m_tree(new QTreeWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Property"), tr("Value")});
    m_tree->setAlternatingRowColors(true);
    // The names are read whole; the values take the rest of the width.
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The editor opens on a double-click in either column, since the column argument is ignored.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* treeItem, int) { editItem(itemOf(treeItem)); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* treeItem, QTreeWidgetItem*) {
                QtBrowserItem* item = itemOf(treeItem);
                // The old editor has to close while m_current still names its row, because
                // closeEditor uses that row to find the widget. Setting m_current first would make
                // it clear the new row and leave the old editor in the tree.
                if (item != m_current) {
                    closeEditor();
                    m_current = item;
                }
            });
}

// The width is the sum of both column hints, the two frame edges and room for a vertical scroll
// bar, but not less than the base hint. With columns of 120 and 80, a frame of 1 and a bar of 15
// that gives 217; a base hint of 256 would win. The height is the base one.
QSize QtTreePropertyBrowser::sizeHint() const {
    // Reached through the base class, where the column hint is public.
    const QAbstractItemView* view = m_tree;
    const int columns = view->sizeHintForColumn(0) + view->sizeHintForColumn(1);
    const int width =
        columns + 2 * m_tree->frameWidth() + m_tree->verticalScrollBar()->sizeHint().width();
    return QSize(std::max(width, QWidget::sizeHint().width()), QWidget::sizeHint().height());
}

// Signals are cut first, so no manager can reach a browser that is half gone. The rows are deleted
// here, while m_tree still exists; as a child widget it goes later, in the QWidget destructor.
QtTreePropertyBrowser::~QtTreePropertyBrowser() {
    closeEditor();
    for (QtAbstractPropertyManager* manager : m_managers) disconnect(manager, nullptr, this, nullptr);
    for (QtBrowserItem* item : QList<QtBrowserItem*>(m_topItems)) deleteItem(item);
}

void QtTreePropertyBrowser::watchManager(QtAbstractPropertyManager* manager) {
    // Connecting twice would deliver each signal twice, and one insertion would then create two
    // rows.
    if (m_managers.contains(manager)) return;
    m_managers.append(manager);
    connect(manager, &QtAbstractPropertyManager::propertyInserted, this,
            &QtTreePropertyBrowser::onInserted);
    connect(manager, &QtAbstractPropertyManager::propertyRemoved, this,
            &QtTreePropertyBrowser::onRemoved);
    connect(manager, &QtAbstractPropertyManager::propertyChanged, this,
            &QtTreePropertyBrowser::onChanged);
    connect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
            &QtTreePropertyBrowser::onDestroyed);
    // The manager is being destroyed at this point, so its pointer serves only as a key to drop it
    // from the list and the factory map.
    connect(manager, &QObject::destroyed, this, [this, manager] {
        m_managers.removeOne(manager);
        m_factories.remove(manager);
    });
}

// Adding a property that is already at the top level returns its existing item; a new one goes to
// the end.
QtBrowserItem* QtTreePropertyBrowser::addProperty(QtProperty* property) {
    if (!property) return nullptr;
    for (QtBrowserItem* item : m_topItems)
        if (item->m_property == property) return item;
    watchManager(property->propertyManager());
    return createItem(property, nullptr, m_topItems.size());
}

// Affects top-level rows only: the same property shown beneath another one keeps that row. The
// loop runs over a copy because deleteItem shortens m_topItems.
void QtTreePropertyBrowser::removeProperty(QtProperty* property) {
    for (QtBrowserItem* item : QList<QtBrowserItem*>(m_topItems))
        if (item->m_property == property) deleteItem(item);
}

QList<QtProperty*> QtTreePropertyBrowser::properties() const {
    QList<QtProperty*> list;
    for (QtBrowserItem* item : m_topItems) list.append(item->m_property);
    return list;
}

// Builds the row and then, recursively, rows for the sub-properties the property has now; later
// ones arrive through onInserted. The position applies to both the item list and the tree, which
// keeps their orders equal.
QtBrowserItem* QtTreePropertyBrowser::createItem(QtProperty* property, QtBrowserItem* parent,
                                                 int position) {
    auto* item = new QtBrowserItem;
    item->m_property = property;
    item->m_parent = parent;
    item->m_treeItem = new QTreeWidgetItem;
    if (parent) {
        parent->m_children.insert(position, item);
        parent->m_treeItem->insertChild(position, item->m_treeItem);
    } else {
        m_topItems.insert(position, item);
        m_tree->insertTopLevelItem(position, item->m_treeItem);
    }
    m_items[property].append(item);
    refresh(item);
    // Expanding works only once the row belongs to a tree, so it follows the insertion.
    item->m_treeItem->setExpanded(true);
    const QList<QtProperty*> children = property->subProperties();
    for (int i = 0; i < children.size(); ++i) createItem(children.at(i), item, i);
    return item;
}

// Deletes children first, then unlinks the item from its parent and from m_items before freeing
// it. Deleting the tree row can make the tree choose a new current row and call itemOf through the
// signal; by then the dying item can no longer be found.
void QtTreePropertyBrowser::deleteItem(QtBrowserItem* item) {
    for (QtBrowserItem* child : QList<QtBrowserItem*>(item->m_children)) deleteItem(child);
    if (m_current == item) {
        closeEditor();
        m_current = nullptr;
    }
    if (item->m_parent) item->m_parent->m_children.removeOne(item);
    else m_topItems.removeOne(item);
    QList<QtBrowserItem*>& list = m_items[item->m_property];
    list.removeOne(item);
    // The reference into the map is not used after this removal, which may end the list it refers
    // to.
    if (list.isEmpty()) m_items.remove(item->m_property);
    delete item->m_treeItem;
    delete item;
}

// A row is shown enabled only if its property and all ancestors are. The walk upwards stops at the
// first disabled one: an enabled row under an enabled parent with a disabled grandparent ends up
// disabled.
void QtTreePropertyBrowser::refresh(QtBrowserItem* item) {
    QTreeWidgetItem* treeItem = item->m_treeItem;
    treeItem->setText(0, item->m_property->propertyName());
    treeItem->setText(1, item->m_property->valueText());
    bool enabled = item->m_property->isEnabled();
    for (QtBrowserItem* up = item->m_parent; up && enabled; up = up->m_parent)
        enabled = up->m_property->isEnabled();
    treeItem->setDisabled(!enabled);
}

// Searches all items, so the cost grows with the number of rows; null gives null.
QtBrowserItem* QtTreePropertyBrowser::itemOf(QTreeWidgetItem* treeItem) const {
    if (!treeItem) return nullptr;
    for (const QList<QtBrowserItem*>& list : m_items)
        for (QtBrowserItem* item : list)
            if (item->m_treeItem == treeItem) return item;
    return nullptr;
}

void QtTreePropertyBrowser::setExpanded(QtBrowserItem* item, bool expanded) {
    if (item) item->m_treeItem->setExpanded(expanded);
}

bool QtTreePropertyBrowser::isExpanded(QtBrowserItem* item) const {
    return item && item->m_treeItem->isExpanded();
}

bool QtTreePropertyBrowser::isItemVisible(QtBrowserItem* item) const {
    return item && !item->m_treeItem->isHidden();
}

void QtTreePropertyBrowser::setItemVisible(QtBrowserItem* item, bool visible) {
    if (item) item->m_treeItem->setHidden(!visible);
}

void QtTreePropertyBrowser::setCurrentItem(QtBrowserItem* item) {
    if (item) m_tree->setCurrentItem(item->m_treeItem, 1);
    m_current = item;
}

// Selecting a different row closes the old editor through the current-item signal. The explicit
// closeEditor covers editing the same row again, where no such signal comes. Without a factory for
// the manager, or when it returns no editor, the row is just made current.
void QtTreePropertyBrowser::editItem(QtBrowserItem* item) {
    if (!item) return;
    setCurrentItem(item);
    closeEditor();
    if (!item->m_property->isEnabled()) return;
    QtAbstractEditorFactoryBase* factory = m_factories.value(item->m_property->propertyManager());
    if (!factory) return;
    m_editor = factory->createEditor(item->m_property, m_tree->viewport());
    if (!m_editor) return;
    // The tree takes ownership of the editor here, which is why closeEditor normally hands it back
    // through removeItemWidget.
    m_tree->setItemWidget(item->m_treeItem, 1, m_editor);
    m_editor->setFocus();
}

void QtTreePropertyBrowser::closeEditor() {
    if (!m_editor) return;
    QWidget* editor = m_editor;
    // Cleared before the widget goes, so a nested call returns at once. With a current row the
    // tree disposes of the widget; without one it is deleted directly.
    m_editor = nullptr;
    if (m_current) m_tree->removeItemWidget(m_current->m_treeItem, 1);
    else delete editor;
}

// Adds a row under every place where the parent is shown. Among children A, B and C, an insertion
// after B matches at index 1 and gives position 2; a null predecessor matches nothing and gives 0.
void QtTreePropertyBrowser::onInserted(QtProperty* property, QtProperty* parent, QtProperty* after) {
    for (QtBrowserItem* parentItem : m_items.value(parent)) {
        int position = 0;
        for (int i = 0; i < parentItem->m_children.size(); ++i)
            if (parentItem->m_children.at(i)->m_property == after) position = i + 1;
        createItem(property, parentItem, position);
    }
}

// Only rows directly under this parent go; the property's rows elsewhere stay.
void QtTreePropertyBrowser::onRemoved(QtProperty* property, QtProperty* parent) {
    for (QtBrowserItem* parentItem : m_items.value(parent))
        for (QtBrowserItem* child : QList<QtBrowserItem*>(parentItem->m_children))
            if (child->m_property == property) deleteItem(child);
}

// Descendants are refreshed as well, because their enabled look depends on their ancestors.
void QtTreePropertyBrowser::onChanged(QtProperty* property) {
    for (QtBrowserItem* item : m_items.value(property)) {
        refresh(item);
        std::function<void(QtBrowserItem*)> down = [&](QtBrowserItem* at) {
            for (QtBrowserItem* child : at->m_children) {
                refresh(child);
                down(child);
            }
        };
        down(item);
    }
}

void QtTreePropertyBrowser::onDestroyed(QtProperty* property) {
    for (QtBrowserItem* item : QList<QtBrowserItem*>(m_items.value(property))) deleteItem(item);
}
