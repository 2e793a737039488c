/*
 * Implements three panels: a library of element kinds, a tree of loads and a table of global
 * parameters. The library only reports the kind that was clicked; the other two work on the
 * current document, which may be null, and rebuild their rows in refresh. Ids stored in the rows
 * lead from a click or an edit back to the element or parameter. Changes to an existing parameter
 * and deletions of loads placed through the frame go to the history as one macro, while the other
 * changes made here act on the model directly and mark it as modified.
 */
#include "design/app/docks.h"

#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/shell_services.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/element_kind.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The tree item type of a library entry: this plus its element type.
constexpr int kElementItem = 1000;

// Accepts a null document, so callers need to test only the frame.
ModelFrame* frameOf(PMCdata* document) { return document ? document->window() : nullptr; }

// Brings every element that names the parameter up to date, as one step with the parameter's
// own change.
void pushParameterStep(PMCdata* document, const GVar& edited) {
    const ModelEditCommands& commands = modelEditCommands();
    const int documentId = document ? document->id() : 0;
    CommMacro* macro = commands.createMacro(documentId);
    editServices().changeParameter(macro, edited, documentId);
    Ary1d<ElemBase*> copies;
    if (document) {
        ElemIterator walk(document->manager()->rootGroup());
        for (walk.first(); !walk.isDone(); walk.next()) {
            ElemBase* element = walk.current();
            // After a rename, edited carries the new name, so the elements picked here are those
            // whose formulas already name the new one.
            if (!element->paramsContain(edited.name())) continue;
            // The element in the model is left alone; its refreshed copy is what changeElements
            // gets.
            ElemBase* copy = element->clone();
            copy->refreshParameters();
            copies.append(copy);
        }
    }
    if (copies.size() > 0) editServices().changeElements(macro, copies, documentId);
    // The copies belong to this function and end here, so nothing may hold on to their pointers
    // after changeElements returns.
    for (int i = 0; i < copies.size(); ++i) delete copies.at(i);
    if (macro) {
        // A macro without children is deleted, so that the history gets no step that does nothing.
        if (commands.childCount(macro) > 0)
            commands.pushToHistory(macro);
        else
            commands.deleteMacro(macro);
    }
    if (ModelFrame* frame = frameOf(document)) frame->repaint();
}

// The picture of an element kind or load in the library and the load tree.
QIcon elementIcon(int type) {
    // An unknown type or a kind without a picture gives an empty icon, and the row then shows its
    // text alone.
    const ElementKind* kind = elementKind(type);
    if (!kind || !kind->icon) return QIcon();
    return QIcon(QStringLiteral(":/Korvath/Resources/%1.png").arg(QLatin1String(kind->icon)));
}

} // namespace

// ---------------------------------------------------------------- component library

LibraryTreeWidget::LibraryTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    connect(this, &QTreeWidget::itemClicked, this, &LibraryTreeWidget::selectItem);
}

// Can be called again to switch between the full and the structure-only library, because clear
// deletes the old items first.
void LibraryTreeWidget::init(bool structureOnly) {
    m_structureOnly = structureOnly;
    clear();
    setColumnCount(1);
    setHeaderHidden(true);
    // Headings get item type 0 and are enabled but not selectable; selectItem passes over them
    // because 0 lies below kElementItem.
    auto group = [](const char* text) {
        auto* item = new QTreeWidgetItem(0);
        item->setText(0, QCoreApplication::translate("LibraryTreeWidget", text));
        item->setFlags(Qt::ItemIsEnabled);
        return item;
    };
    // The element type travels in the item type: type 18 becomes 1018, and selectItem subtracts
    // the 1000 again. Qt leaves item types from 1000 upwards to applications.
    auto element = [](QTreeWidgetItem* parent, int type) {
        auto* item = new QTreeWidgetItem(parent, kElementItem + type);
        item->setText(0, elemTypeName(type));
        item->setIcon(0, elementIcon(type));
    };
    // The kinds in the library's order, each under its group and family.
    std::vector<const ElementKind*> kinds;
    for (const ElementKind* kind : elementKinds())
        if (kind->libraryGroup != ElementKind::LibraryGroup::None) kinds.push_back(kind);
    // The stable sort keeps kinds with the same libraryOrder in the order elementKinds gives them.
    std::stable_sort(kinds.begin(), kinds.end(), [](const ElementKind* a, const ElementKind* b) {
        return a->libraryOrder < b->libraryOrder;
    });
    const struct {
        ElementKind::LibraryGroup group;
        const char* name;
    } groups[] = {{ElementKind::LibraryGroup::Mems, QT_TR_NOOP("MEMS Components")},
                  {ElementKind::LibraryGroup::Electric, QT_TR_NOOP("Electric Components")}};
    for (const auto& g : groups) {
        // Leaving the loop is enough because the MEMS group comes first in the array; with another
        // order this would have to skip the group instead.
        if (structureOnly && g.group != ElementKind::LibraryGroup::Mems) break;
        QTreeWidgetItem* top = group(g.name);
        // Made anew for each group, so the same family name in two groups gives two headings. The
        // map only serves to find a heading; in the tree the families stand in the order their
        // first kind comes up.
        std::map<QString, QTreeWidgetItem*> families;
        for (const ElementKind* kind : kinds) {
            if (kind->libraryGroup != g.group) continue;
            QTreeWidgetItem* parent = top;
            if (kind->libraryFamily) {
                // A reference to the map's slot: a new name starts as null, and assigning the
                // heading to it lets the next kind of that family find it.
                QTreeWidgetItem*& family = families[QString::fromLatin1(kind->libraryFamily)];
                if (!family) {
                    family = group(kind->libraryFamily);
                    top->addChild(family);
                }
                parent = family;
            }
            element(parent, kind->type);
        }
        addTopLevelItem(top);
        expandAll();
    }
}

// The lookup in elementKind makes sure that modeChanged is sent only for a type that exists.
void LibraryTreeWidget::selectItem(QTreeWidgetItem* item, int) {
    if (!item) return;
    if (item->type() >= kElementItem && elementKind(item->type() - kElementItem))
        emit modeChanged(item->type() - kElementItem);
}

// ---------------------------------------------------------------- load tree

ModelTreeWidget::ModelTreeWidget(QWidget* parent) : QWidget(parent) {
    m_model = new QStandardItemModel(this);
    m_layout = new QVBoxLayout(this);
    m_view = new QTreeView;
    m_layout->addWidget(m_view);
    m_view->setModel(m_model);
    m_view->setHeaderHidden(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click on a load kind adds a load of that kind instead of folding the kind away.
    m_view->setExpandsOnDoubleClick(false);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &ModelTreeWidget::OnPopUpMenu);
    // OnProperty has two overloads, so the one that takes an index has to be named explicitly.
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            qOverload<const QModelIndex&>(&ModelTreeWidget::OnProperty));
    connect(m_view, &QAbstractItemView::clicked, this, &ModelTreeWidget::OnDraw);
    // The rows for the load kinds are made once. refresh removes only their children, so the
    // pointers kept in m_roots stay usable as long as the model exists.
    for (const ElementKind* kind : elementKinds()) {
        if (!kind->loadPanelName) continue;
        auto* item = new QStandardItem(elementIcon(kind->type), tr(kind->loadPanelName));
        // The same role holds the element type in a top row and the element id in a row below it;
        // elementAt and OnDelete rely on that.
        item->setData(kind->type, kValueRole);
        m_model->invisibleRootItem()->appendRow(item);
        m_roots.emplace_back(kind->type, item);
    }
}

// A child that is deleted takes itself off its parent's list, so the base class does not delete
// these objects a second time.
ModelTreeWidget::~ModelTreeWidget() {
    delete m_model;
    delete m_layout;
    delete m_view;
}

// Null is allowed: refresh then leaves only the load kinds, and the slots do nothing to a model.
void ModelTreeWidget::setDocument(PMCdata* document) {
    m_document = document;
    refresh();
}

// Null means that the type has no row in this tree, which is how refresh passes over elements that
// are not listed here.
QStandardItem* ModelTreeWidget::rootOf(int type) const {
    for (const auto& [rootType, root] : m_roots)
        if (rootType == type) return root;
    return nullptr;
}

void ModelTreeWidget::appendRow(QStandardItem* parent, int id) {
    auto* item = new QStandardItem(QStringLiteral("%1").arg(id));
    item->setData(id, kValueRole);
    parent->appendRow(item);
}

void ModelTreeWidget::refresh() {
    for (const auto& [type, root] : m_roots)
        root->removeRows(0, root->rowCount());
    if (m_document) {
        ElemIterator walk(m_document->manager()->rootGroup());
        for (walk.first(); !walk.isDone(); walk.next())
            if (QStandardItem* root = rootOf(walk.current()->type()))
                appendRow(root, walk.current()->id());
    }
    m_view->expandAll();
}

// Adds only the row; the element has to exist already. A type without a top row is ignored.
void ModelTreeWidget::addLoad(int type, int id) {
    QStandardItem* root = rootOf(type);
    if (!root) return;
    appendRow(root, id);
    m_view->expand(root->index());
    // appendRow puts the new row last, so it is found at rowCount() - 1.
    m_view->setCurrentIndex(root->child(root->rowCount() - 1)->index());
}

// Works for rows below a load kind: id 3 under the row of type 7 looks up element 3 of type 7. A
// top row gives null, as does a row without stored numbers; the ok flags keep missing data from
// being read as 0.
ElemBase* ModelTreeWidget::elementAt(const QModelIndex& index) const {
    if (!m_document || !index.isValid() || !index.parent().isValid()) return nullptr;
    bool typeOk = false;
    bool idOk = false;
    const int type = index.parent().data(kValueRole).toInt(&typeOk);
    const int id = index.data(kValueRole).toInt(&idOk);
    if (!typeOk || !idOk) return nullptr;
    return m_document->manager()->findElement(type, id);
}

void ModelTreeWidget::OnPopUpMenu(const QPoint& position) {
    const QModelIndex index = m_view->indexAt(position);
    QMenu menu;
    // A click on empty space gives an invalid index, whose parent is invalid too, so Add is
    // offered there as well.
    if (!index.parent().isValid()) {
        menu.addAction(tr("Add"), this, &ModelTreeWidget::OnAdd);
    } else {
        menu.addAction(tr("Property"), this, qOverload<>(&ModelTreeWidget::OnProperty));
        menu.addAction(tr("Delete"), this, &ModelTreeWidget::OnDelete);
    }
    // exec returns only when the menu has closed, so a local menu is enough. The position is
    // relative to the viewport, not to the whole view.
    menu.exec(m_view->viewport()->mapToGlobal(position));
}

void ModelTreeWidget::OnAdd() {
    QStandardItem* current = m_model->itemFromIndex(m_view->currentIndex());
    if (!current || !m_document) return;
    const int type = current->data(kValueRole).toInt();
    // Comparing with the top row keeps load rows out: their stored number is an id, which may
    // happen to equal an element type.
    if (rootOf(type) != current) return;
    // Loads of these kinds are left to the frame's OnItemAdd and get no row here. The others are
    // created at once, shown in the tree and opened for editing.
    if (kindOf(type).loadPanelPlaces) {
        if (ModelFrame* frame = frameOf(m_document)) frame->OnItemAdd(type);
        return;
    }
    ElemManager* manager = m_document->manager();
    ElemBase* element = manager->addElement(type);
    if (!element) return;
    manager->setModified(true);
    appendRow(current, element->id());
    m_view->expand(current->index());
    m_view->setCurrentIndex(current->child(current->rowCount() - 1)->index());
    propertyServices().openProperty(m_document, element);
}

void ModelTreeWidget::OnDelete() {
    const QModelIndex index = m_view->currentIndex();
    if (!index.isValid() || !index.parent().isValid() || !m_document) return;
    bool typeOk = false;
    bool idOk = false;
    const int type = index.parent().data(kValueRole).toInt(&typeOk);
    const int id = index.data(kValueRole).toInt(&idOk);
    if (!typeOk || !idOk) return;
    ElemManager* manager = m_document->manager();
    if (ElemBase* element = manager->findElement(type, id)) {
        // Loads of these kinds are deleted through a macro that goes to the history. The others
        // are removed directly, without a history step, so the modified flag has to be set by
        // hand.
        if (kindOf(type).loadPanelPlaces) {
            const ModelEditCommands& commands = modelEditCommands();
            CommMacro* macro = commands.createMacro(m_document->id());
            editServices().deleteElementWithAttached(macro, element, m_document->id());
            if (macro) {
                if (commands.childCount(macro) > 0)
                    commands.pushToHistory(macro);
                else
                    commands.deleteMacro(macro);
            }
        } else {
            manager->removeElement(element);
            manager->setModified(true);
        }
    }
    // Also runs when no element was found, so a row whose element is already gone disappears too.
    m_model->removeRow(index.row(), index.parent());
    if (ModelFrame* frame = frameOf(m_document)) frame->repaint();
}

void ModelTreeWidget::OnProperty(const QModelIndex& index) {
    if (index.isValid() && !index.parent().isValid()) {
        // OnAdd works on the current row, so the row that was double-clicked has to become current
        // first.
        m_view->setCurrentIndex(index);
        OnAdd();
        return;
    }
    if (ElemBase* element = elementAt(index)) propertyServices().openProperty(m_document, element);
}

void ModelTreeWidget::OnProperty() { OnProperty(m_view->currentIndex()); }

void ModelTreeWidget::OnDraw(const QModelIndex& index) {
    ModelFrame* frame = frameOf(m_document);
    if (frame) frame->OnESelect();
    ElemBase* element = elementAt(index);
    // elementAt returns null without a document, so m_document can be used from here on.
    if (!element) return;
    // Clears the earlier selection first, so that the clicked load does not just join it;
    // OnDisLoad follows once the load is selected.
    m_document->manager()->deselectAll();
    m_document->manager()->select(element);
    if (frame) frame->OnDisLoad();
}

// ---------------------------------------------------------------- global parameters

GVarTableWidget::GVarTableWidget(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(2);
    setHorizontalHeaderLabels({tr("Name"), tr("Value")});
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // With this policy the context menu consists of the widget's own actions, so attach and detach
    // decide what it offers.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_addAction = new QAction(tr("&Add Global Parameter"), this);
    m_deleteAction = new QAction(tr("&Delete Global Parameter"), this);
    connect(m_addAction, &QAction::triggered, this, &GVarTableWidget::OnAdd);
    connect(m_deleteAction, &QAction::triggered, this, &GVarTableWidget::OnDelete);
}

GVarTableWidget::~GVarTableWidget() {
    delete m_addAction;
    delete m_deleteAction;
}

// Qt moves an action that the widget already has instead of listing it twice, so calling this
// again from refresh or OnAdd does no harm.
void GVarTableWidget::attach(QAction* action) {
    addAction(action);
    verticalHeader()->addAction(action);
}

void GVarTableWidget::detach(QAction* action) {
    removeAction(action);
    verticalHeader()->removeAction(action);
}

void GVarTableWidget::setDocument(PMCdata* document) {
    m_document = document;
    refresh();
}

void GVarTableWidget::refresh() {
    // Filling the cells emits cellChanged too; while connected, OnUpdate would take every new cell
    // for an edit by the user.
    disconnect(this, &QTableWidget::cellChanged, this, &GVarTableWidget::OnUpdate);
    clearContents();
    const QList<GVar*> parameters = GVarManager::instance()->list(true);
    setRowCount(parameters.size());
    for (int row = 0; row < parameters.size(); ++row) {
        const GVar* parameter = parameters.at(row);
        // Both cells carry the parameter's id in their item type: id 4 is stored as 1005, and
        // OnUpdate and OnDelete subtract 1001 again.
        setItem(row, 0, new QTableWidgetItem(parameter->name(), 1001 + parameter->id()));
        setItem(row, 1,
                new QTableWidgetItem(shortReal(parameter->value()), 1001 + parameter->id()));
    }
    connect(this, &QTableWidget::cellChanged, this, &GVarTableWidget::OnUpdate);
    attach(m_addAction);
    if (rowCount() > 0) attach(m_deleteAction);
}

// OnUpdate stays connected here on purpose of the call: a changed text runs through it like a
// typed value. A name that is not in the table changes nothing.
void GVarTableWidget::showValue(const QString& name, double value) {
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* nameItem = item(row, 0);
        if (!nameItem || nameItem->text() != name) continue;
        // All the digits of the value: the edit that follows stores what the text reads as.
        if (QTableWidgetItem* valueItem = item(row, 1)) valueItem->setText(exactReal(value));
        return;
    }
}

// The row goes below the first selected range, so with rows 1 to 3 selected it becomes row 4;
// without a selection it goes to the end. No parameter exists yet: item type 0 marks the row as
// new, and OnUpdate creates the parameter once a name is typed.
void GVarTableWidget::OnAdd() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    const int row = ranges.isEmpty() ? rowCount() : ranges.first().bottomRow() + 1;
    disconnect(this, &QTableWidget::cellChanged, this, &GVarTableWidget::OnUpdate);
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(QString(), 0));
    setItem(row, 1, new QTableWidgetItem(QString(), 0));
    connect(this, &QTableWidget::cellChanged, this, &GVarTableWidget::OnUpdate);
    attach(m_deleteAction);
}

// Asks only if elements use the name; without users or without a document it returns true at once.
// With 13 users the message names ten and adds "and 3 more".
bool GVarTableWidget::mayLose(const QString& name, const QString& action) {
    const QStringList users =
        m_document ? m_document->manager()->elementsUsing(name) : QStringList();
    if (users.isEmpty()) return true;
    constexpr int kNamed = 10;
    QString list = QStringList(users.mid(0, kNamed)).join(QStringLiteral(", "));
    if (users.size() > kNamed) list = tr("%1 and %2 more").arg(list).arg(users.size() - kNamed);
    const QString text = tr("%1 is used by these elements: %2.").arg(name, list) +
                         QStringLiteral("\n") + tr("Their formulas will no longer evaluate.") +
                         QStringLiteral("\n") + action;
    return korvath::question(this, tr("Velmora"), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void GVarTableWidget::OnDelete() {
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (item(row, 0) && item(row, 0)->isSelected()) rows.append(row);
    // Goes from the bottom up, because removing a row moves those below it: if row 2 went first,
    // row 5 would have become row 4.
    for (int i = rows.size() - 1; i >= 0; --i) {
        const int id = item(rows.at(i), 0)->type() - 1001;
        // A row that never got a name has no parameter and is removed without a question. A
        // refusal keeps only the row it was asked for; the loop goes on with the rest.
        if (const GVar* parameter = GVarManager::instance()->findById(id))
            if (!mayLose(parameter->name(), tr("Delete %1 all the same?").arg(parameter->name())))
                continue;
        // The parameters are saved with the model: without one it is another model.
        if (GVarManager::instance()->findById(id) && m_document)
            m_document->manager()->setModified(true);
        GVarManager::instance()->removeById(id);
        removeRow(rows.at(i));
    }
    if (rowCount() == 0) detach(m_deleteAction);
}

void GVarTableWidget::OnUpdate(int row, int column) {
    QTableWidgetItem* cell = item(row, column);
    // Emptying a cell is not taken as an edit, so the parameter keeps its name and value.
    if (!cell || cell->text().isEmpty()) return;
    GVarManager* parameters = GVarManager::instance();
    const QString text = cell->text();
    // Null for a row made by OnAdd that has no parameter yet; the code below uses this to tell a
    // new parameter from a change.
    GVar* parameter = parameters->findById(cell->type() - 1001);
    if (column == 0) {
        if (!parameter) {
            QString error;
            GVar* added = parameters->add(text, QStringLiteral("0"), error);
            if (!added) {
                korvath::critical(this, tr("error"), error);
                return;
            }
            if (m_document) m_document->manager()->setModified(true);
            disconnect(this, &QTableWidget::cellChanged, this, &GVarTableWidget::OnUpdate);
            // Both items are replaced because an item's type is fixed when it is made, and the new
            // parameter's id is known only now.
            setItem(row, 0, new QTableWidgetItem(added->name(), 1001 + added->id()));
            setItem(row, 1, new QTableWidgetItem(shortReal(added->value()), 1001 + added->id()));
            connect(this, &QTableWidget::cellChanged, this, &GVarTableWidget::OnUpdate);
            return;
        }
        if (parameter->name() == text) return;
        if (parameters->contains(text)) {
            korvath::critical(this, tr("error"),
                              tr("%1 exists. You cannot change the variable name.").arg(text));
            return;
        }
        const QString problem = parameters->nameProblem(text, parameter->id());
        if (!problem.isEmpty()) {
            korvath::critical(this, tr("error"), problem);
            return;
        }
        if (!mayLose(parameter->name(),
                     tr("Rename %1 to %2 all the same?").arg(parameter->name(), text))) {
            // Disconnected so that putting the old name back does not count as another edit.
            disconnect(this, &QTableWidget::cellChanged, this, &GVarTableWidget::OnUpdate);
            cell->setText(parameter->name());
            connect(this, &QTableWidget::cellChanged, this, &GVarTableWidget::OnUpdate);
            return;
        }
        // The change is made on a copy; the stored parameter is left to pushParameterStep, which
        // makes the change part of a history step.
        GVar edited(*parameter);
        edited.setName(text);
        pushParameterStep(m_document, edited);
        return;
    }
    // A value typed before the name has no parameter to go to, so it is refused.
    if (!parameter) {
        korvath::critical(this, tr("error"), tr("Please input the variable name firstly."));
        return;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        korvath::critical(this, tr("error"), tr("invalid value."));
        return;
    }
    // Only the same double is no change: a value typed with more digits is kept as typed.
    if (value == parameter->value()) return;
    GVar edited(parameter->id(), parameter->name(), value);
    pushParameterStep(m_document, edited);
}
