/*
 * Edits the list of output quantities to save, one table row per record: element type, element id
 * and quantity as combo boxes, and the resulting name as text. A change in one box refills the
 * boxes to its right and rebuilds the name. The binding list runs parallel to the rows and holds
 * each row's record id, or -1 for a row not yet stored. Adding, deleting and editing touch only
 * the table until writeSaveData() updates the document's list.
 */
#include "design/analysis/ui/tab_out_parm.h"

#include "design/analysis/save_data.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalMapper>

TabOutParm::TabOutParm(QWidget* parent)
    : QTableWidget(parent), actionAdd(new QAction(tr("&Add a parameter"), this)),
      actionDelete(new QAction(tr("&Delete a parameter"), this)), mapper(new QSignalMapper(this)) {
    setColumnCount(4);
    setHorizontalHeaderLabels(
        {tr("Element type"), tr("Element id"), tr("Parameter Type"), tr("Parmemter Name")});
    horizontalHeader()->setSectionsClickable(false);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The header is a widget of its own, so it needs the policy, and later the actions, as well as
    // the table.
    verticalHeader()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(actionAdd, &QAction::triggered, this, &TabOutParm::OnAddParm);
    connect(actionDelete, &QAction::triggered, this, &TabOutParm::OnDeleteParm);
    connect(mapper, &QSignalMapper::mappedInt, this, &TabOutParm::OnEditCell);
}

TabOutParm::~TabOutParm() = default;

void TabOutParm::setDocument(ElemManager* elemManager) {
    manager = elemManager;
    list = manager ? manager->saveDataList() : nullptr;
    if (manager && !list) {
        list = new SaveDataList;
        manager->setSaveDataList(list);
    }
    types.clear();
    // Offers only kinds that have outputs and occur in the model, so the boxes never start from a
    // type without elements.
    for (const ElementKind* kind : elementKinds())
        if (manager && kind->outputs && manager->elementCount(kind->type) > 0) types << kind->type;
    if (types.isEmpty()) {
        setEnabled(false);
        // The contents only: the header labels stay for the next document.
        clearContents();
        setRowCount(0);
        // With no rows, bindings or pending removals, a later writeSaveData() leaves the
        // document's records as they are.
        binding.clear();
        removed.clear();
        return;
    }
    setEnabled(true);
    fillTable();
}

QTableWidgetItem* TabOutParm::nameItem(const QString& text) const {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::NoItemFlags);
    return item;
}

void TabOutParm::attach(QComboBox* box, int row, int column) {
    // Packs the cell into one integer: row 2, column 1 gives 9, which OnEditCell() splits again.
    // The code does not follow the box, so it must be set anew whenever rows shift.
    mapper->setMapping(box, 4 * row + column);
    connect(box, &QComboBox::currentIndexChanged, mapper, qOverload<>(&QSignalMapper::map));
}

void TabOutParm::fillTable() {
    clearContents();
    setRowCount(0);
    binding.clear();
    removed.clear();
    for (int i = 0; i < list->count(); ++i) {
        const SaveData* record = list->at(i);
        auto* typeBox = new QComboBox;
        auto* idBox = new QComboBox;
        auto* quantityBox = new QComboBox;
        // Each box depends on the choice before it, so the first failure ends the chain. A record
        // whose element or quantity is not in the model gets no row but stays in the list.
        if (!fillTypeBox(typeBox, record->elemType()) ||
            !fillIdBox(idBox, record->elemType(), record->elemId()) ||
            !fillQuantityBox(quantityBox, record->elemType(), record->elemId(),
                             record->paramType())) {
            // The boxes have no parent until setCellWidget() hands them to the table, so they are
            // deleted by hand here.
            delete typeBox;
            delete idBox;
            delete quantityBox;
            continue;
        }
        const int row = rowCount();
        insertRow(row);
        setCellWidget(row, 0, typeBox);
        setCellWidget(row, 1, idBox);
        setCellWidget(row, 2, quantityBox);
        setItem(row, 3, nameItem(record->paramName()));
        // Skipped records make row and list position differ: if the second of three is skipped,
        // the third lands in row 1. The id still finds it.
        binding << record->id();
        attach(typeBox, row, 0);
        attach(idBox, row, 1);
        attach(quantityBox, row, 2);
    }
    resizeColumnsToContents();
    // Adding an action that is already there moves it to the end instead of doubling it, so
    // repeated calls keep Add before Delete.
    QTableWidget::addAction(actionAdd);
    verticalHeader()->addAction(actionAdd);
    offerDelete(rowCount() > 0);
}

void TabOutParm::offerDelete(bool offered) {
    if (offered) {
        QTableWidget::addAction(actionDelete);
        verticalHeader()->addAction(actionDelete);
    } else {
        removeAction(actionDelete);
        verticalHeader()->removeAction(actionDelete);
    }
}

bool TabOutParm::fillTypeBox(QComboBox* box, int type) {
    if (types.isEmpty() || (type != ElemType::ARBITRARY && !types.contains(type))) return false;
    // Refilling changes the current index; unblocked, that signal would reach OnEditCell() in the
    // middle of the refill. The two fill functions below block it for the same reason.
    const QSignalBlocker blocker(box);
    box->clear();
    for (int offered : types)
        box->addItem(elemTypeName(offered));
    box->setCurrentIndex(type == ElemType::ARBITRARY ? 0 : types.indexOf(type));
    return true;
}

// A negative id asks for the first element of the type; any other id must exist. On failure the
// box keeps its old entries.
bool TabOutParm::fillIdBox(QComboBox* box, int type, int id) {
    const QList<int> ids = manager ? manager->elementIds(type) : QList<int>();
    if (ids.isEmpty() || (id >= 0 && !ids.contains(id))) return false;
    const QSignalBlocker blocker(box);
    box->clear();
    for (int value : ids)
        box->addItem(QString::number(value));
    box->setCurrentIndex(id >= 0 ? ids.indexOf(id) : 0);
    return true;
}

bool TabOutParm::fillQuantityBox(QComboBox* box, int type, int elemId, int index) {
    const ElemBase* element = manager ? manager->findElement(type, elemId) : nullptr;
    if (!element) return false;
    const int count = element->outputCount();
    if (count <= 0 || index < 0 || index >= count) return false;
    const QSignalBlocker blocker(box);
    box->clear();
    // One entry per output in order, so the box index is itself the quantity number that
    // rowQuantity() returns.
    for (int i = 0; i < count; ++i)
        box->addItem(element->outputLabel(i));
    box->setCurrentIndex(index);
    return true;
}

void TabOutParm::updateName(QTableWidgetItem* item, int type, int elemId, int index) {
    if (!item) return;
    if (index < 0) {
        item->setText(QString());
        return;
    }
    if (const ElemBase* element = manager ? manager->findElement(type, elemId) : nullptr)
        item->setText(element->outputExpression(index));
}

int TabOutParm::rowType(int row) const {
    const auto* box = qobject_cast<QComboBox*>(cellWidget(row, 0));
    const int index = box ? box->currentIndex() : -1;
    // Gives 0 if the box is missing or has no selection.
    return index >= 0 && index < types.size() ? types.at(index) : 0;
}

int TabOutParm::rowElemId(int row) const {
    const auto* box = qobject_cast<QComboBox*>(cellWidget(row, 1));
    return box ? box->currentText().toInt() : -1;
}

int TabOutParm::rowQuantity(int row) const {
    const auto* box = qobject_cast<QComboBox*>(cellWidget(row, 2));
    return box ? box->currentIndex() : -1;
}

void TabOutParm::OnEditCell(int code) {
    const int row = code / 4;
    const int column = code % 4;
    if (row < 0 || row >= rowCount()) return;
    auto* idBox = qobject_cast<QComboBox*>(cellWidget(row, 1));
    auto* quantityBox = qobject_cast<QComboBox*>(cellWidget(row, 2));
    // Works from left to right, since rowElemId() below reads the id box just refilled. A new type
    // selects its first element, and a new type or element selects quantity 0; a new quantity
    // changes the name alone.
    if (column == 0 && idBox) fillIdBox(idBox, rowType(row), -1);
    if ((column == 0 || column == 1) && quantityBox)
        fillQuantityBox(quantityBox, rowType(row), rowElemId(row), 0);
    updateName(item(row, 3), rowType(row), rowElemId(row), rowQuantity(row));
    resizeColumnsToContents();
}

void TabOutParm::OnAddParm() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // The new row goes below the first selected range, or at the end without a selection.
    const int row = ranges.isEmpty() ? rowCount() : ranges.first().bottomRow() + 1;
    insertRow(row);
    // Rows below move down one place: their mapper codes follow them.
    for (int below = row + 1; below < rowCount(); ++below)
        for (int column = 0; column < 3; ++column)
            if (QWidget* box = cellWidget(below, column))
                mapper->setMapping(box, 4 * below + column);
    // Keeps binding in step with the rows; -1 marks a row that has no record yet.
    binding.insert(row, -1);
    auto* typeBox = new QComboBox;
    // Nested because rowType() and rowElemId() read the boxes already placed in the row. If a step
    // fails, the row stays with fewer cells and writeSaveData() passes over it.
    if (fillTypeBox(typeBox, 0)) {
        setCellWidget(row, 0, typeBox);
        attach(typeBox, row, 0);
        auto* idBox = new QComboBox;
        if (fillIdBox(idBox, rowType(row), -1)) {
            setCellWidget(row, 1, idBox);
            attach(idBox, row, 1);
            auto* quantityBox = new QComboBox;
            if (fillQuantityBox(quantityBox, rowType(row), rowElemId(row), 0)) {
                quantityBox->setCurrentIndex(0);
                setCellWidget(row, 2, quantityBox);
                attach(quantityBox, row, 2);
                setItem(row, 3, nameItem(QString()));
                updateName(item(row, 3), rowType(row), rowElemId(row), 0);
            } else {
                delete quantityBox;
            }
        } else {
            delete idBox;
        }
    } else {
        delete typeBox;
    }
    resizeColumnsToContents();
    offerDelete(true);
}

void TabOutParm::OnDeleteParm() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return;
    const QTableWidgetSelectionRange range = ranges.first();
    // From the bottom up, so that removing a row does not shift those still to go.
    for (int row = range.bottomRow(); row >= range.topRow(); --row) {
        removeRow(row);
        if (row < binding.size()) {
            // Rows with a record are only noted for removal; rows never stored just vanish.
            if (binding.at(row) >= 0) removed << binding.at(row);
            binding.removeAt(row);
        }
    }
    // The rows below moved up: after deleting rows 1 and 2, the former row 3 is row 1 and its
    // first code goes from 12 to 4.
    for (int row = range.topRow(); row < rowCount(); ++row)
        for (int column = 0; column < 3; ++column)
            if (QWidget* box = cellWidget(row, column)) mapper->setMapping(box, 4 * row + column);
    if (rowCount() == 0) offerDelete(false);
}

void TabOutParm::writeSaveData() {
    if (!list) return;
    for (int row = 0; row < rowCount() && row < binding.size(); ++row) {
        if (!cellWidget(row, 0) || !cellWidget(row, 1) || !cellWidget(row, 2) || !item(row, 3))
            continue;
        const int type = rowType(row);
        const int elemId = rowElemId(row);
        const int quantity = rowQuantity(row);
        const QString name = item(row, 3)->text();
        if (binding.at(row) >= 0) {
            // Looked up by id, as list positions need not match rows. A record no longer in the
            // list is skipped.
            const int index = list->indexOf(binding.at(row));
            if (index < 0) continue;
            SaveData* record = list->at(index);
            record->setElemType(type);
            record->setElemId(elemId);
            record->setParamType(quantity);
            record->setParamName(name);
        } else {
            // Keeps the new record's id, so a second call updates that record instead of adding
            // another.
            binding[row] = list->add(type, elemId, quantity, -1, name)->id();
        }
    }
    for (int id : removed)
        list->remove(id);
    // Cleared so that the next call does not ask for the same removals again.
    removed.clear();
}
