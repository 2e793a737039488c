/*
 * Shows the mask layers as editable table rows and turns each accepted edit into one undoable
 * step. A row finds its layer through the type number of its name cell, which is 1001 plus the
 * layer id, or 0 while the row has no layer yet. Cell edits arrive through cellChanged and
 * material choices through a signal mapper, and both end in the two-argument OnUpdate. That method
 * checks the input and hands a changed copy or a new thickness to pushLayerStep. Code that fills
 * the table itself switches listen off first, so its own changes are not taken for edits.
 */
#include "design/app/docks.h"

#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/shell_services.h"
#include "design/files/mask_layer.h"
#include "design/files/material_database.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalMapper>

#include <cmath>
#include <optional>

namespace {

} // namespace

LayerTableWidget::LayerTableWidget(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(3);
    setHorizontalHeaderLabels({tr("Name"), tr("Material"), tr("Thickness")});
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->hide();
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_addAction = new QAction(tr("&Add Layer"), this);
    m_deleteAction = new QAction(tr("&Delete Layer"), this);
    m_mapper = new QSignalMapper(this);
    MaterialDatabase::instance()->solidIds(m_solidIds, 2);
    connect(m_addAction, &QAction::triggered, this, &LayerTableWidget::OnAdd);
    connect(m_deleteAction, &QAction::triggered, this, &LayerTableWidget::OnDelete);
}

LayerTableWidget::~LayerTableWidget() {
    // Deleting the actions here also removes them from their parent's child list, so the base
    // class destructor does not delete them again.
    delete m_addAction;
    delete m_deleteAction;
}

// Unique connections make a repeated listen(true) harmless: one edit still calls OnUpdate once.
void LayerTableWidget::listen(bool on) {
    if (on) {
        connect(this, &QTableWidget::cellChanged, this,
                qOverload<int, int>(&LayerTableWidget::OnUpdate), Qt::UniqueConnection);
        connect(m_mapper, &QSignalMapper::mappedInt, this,
                qOverload<int>(&LayerTableWidget::OnUpdate), Qt::UniqueConnection);
    } else {
        disconnect(this, &QTableWidget::cellChanged, this,
                   qOverload<int, int>(&LayerTableWidget::OnUpdate));
        disconnect(m_mapper, &QSignalMapper::mappedInt, this,
                   qOverload<int>(&LayerTableWidget::OnUpdate));
    }
}

void LayerTableWidget::attach(QAction* action) {
    addAction(action);
    verticalHeader()->addAction(action);
}

void LayerTableWidget::detach(QAction* action) {
    removeAction(action);
    verticalHeader()->removeAction(action);
}

// A material editor whose entry i designates the solid m_solidIds[i]; the ids are read again
// with the names, so no entry can point beyond them.
QComboBox* LayerTableWidget::materialEditor(int materialId, const QString& missing) {
    MaterialDatabase* db = MaterialDatabase::instance();
    // chosenMaterial() looks ids up by entry number, so ids and names must be read in the same
    // order.
    db->solidIds(m_solidIds, 2);
    QStringList names;
    db->solidNames(names, 2);
    auto* box = new QComboBox;
    for (int i = 0; i < names.size() && i < m_solidIds.size(); ++i) box->addItem(names.at(i));
    // An id that is not found, such as the -1 passed by OnAdd, leaves the first entry selected.
    int current = 0;
    for (int i = 0; i < m_solidIds.size(); ++i)
        if (m_solidIds.at(i) == materialId) current = i;
    // The extra entry comes last, past the end of m_solidIds when there is a name for each id.
    // With 4 solids it is entry 4, for which chosenMaterial() returns -1, so leaving it selected
    // changes no material.
    if (!missing.isEmpty()) {
        box->addItem(tr("%1 (not in the material database)").arg(missing));
        current = box->count() - 1;
    }
    // Selected before the signal is connected, so that building the editor does not count as a
    // choice by the user.
    if (box->count() > 0) box->setCurrentIndex(current);
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), m_mapper,
            qOverload<>(&QSignalMapper::map));
    return box;
}

// The mapper carries a single int, so row and column are packed as 3 * row + 1. The numbers go
// stale whenever rows are inserted or removed, so this must run again after each such change.
void LayerTableWidget::remap() {
    for (int row = 0; row < rowCount(); ++row)
        if (QWidget* box = cellWidget(row, 1)) m_mapper->setMapping(box, 3 * row + 1);
}

void LayerTableWidget::setDocument(PMCdata* document) {
    m_document = document;
    refresh();
}

void LayerTableWidget::refresh() {
    listen(false);
    clearContents();
    setRowCount(0);
    MaskLayerList* layers = MaskLayerList::instance();
    Ary1d<int> ids;
    layers->ids(ids);
    // The row number comes from rowCount() and not from k, since an id without a layer is skipped
    // and must not leave a gap.
    for (int k = 0; k < ids.size(); ++k) {
        const MaskLayer* layer = layers->findById(ids.at(k));
        if (!layer) continue;
        const int row = rowCount();
        insertRow(row);
        // The item type is the only link from the row to its layer. Qt reserves types below 1000,
        // so layer 0 gets 1001 and layer 5 gets 1006.
        auto* name = new QTableWidgetItem(layer->name(), 1001 + layer->id());
        if (!layer->missingMaterial().isEmpty()) {
            // Marked until a material of the database is chosen for it.
            name->setForeground(Qt::red);
            name->setToolTip(tr("The material %1 is not in the material database.")
                                 .arg(layer->missingMaterial()));
        }
        setItem(row, 0, name);
        setItem(row, 2, new QTableWidgetItem(shortReal(layer->thickness()), 0));
        setCellWidget(row, 1, materialEditor(layer->materialId(), layer->missingMaterial()));
    }
    remap();
    resizeColumnsToContents();
    attach(m_addAction);
    listen(true);
}

void LayerTableWidget::showThickness(const QString& parameterName, double value) {
    QString name = parameterName;
    // The longer prefix must go first: "$$T_M1" becomes "M1", while removing "$$" first would
    // leave "T_M1", which matches no row of layer M1.
    name.remove(QStringLiteral("$$T_"));
    name.remove(QStringLiteral("$$"));
    for (int row = 0; row < rowCount(); ++row)
        if (item(row, 0) && item(row, 0)->text() == name) {
            // All the digits of the value: the edit that follows stores what the text reads as.
            if (QTableWidgetItem* cell = item(row, 2))
                cell->setText(exactReal(value));
            else
                setItem(row, 2, new QTableWidgetItem(exactReal(value), 0));
        }
}

void LayerTableWidget::OnAdd() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // Below the first selected range, or at the end without a selection: rows 1 to 2 selected give
    // row 3. The position concerns the table only, as the layer list is not told of it.
    const int row = ranges.isEmpty() ? rowCount() : ranges.first().bottomRow() + 1;
    listen(false);
    insertRow(row);
    // Type 0 marks a row without a layer. The layer is created in OnUpdate, once a name is
    // entered.
    setItem(row, 0, new QTableWidgetItem(QString(), 0));
    setItem(row, 2, new QTableWidgetItem(QString(), 0));
    setCellWidget(row, 1, materialEditor(-1));
    remap();
    resizeColumnsToContents();
    attach(m_deleteAction);
    listen(true);
}

void LayerTableWidget::OnDelete() {
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (item(row, 0) && item(row, 0)->isSelected()) rows.append(row);
    listen(false);
    // From the bottom up, because removing a row shifts those below it. With rows 1 and 3
    // selected, 3 goes first and 1 still means the same row.
    for (int i = rows.size() - 1; i >= 0; --i) {
        MaskLayerList::instance()->remove(item(rows.at(i), 0)->type() - 1001);
        removeRow(rows.at(i));
    }
    remap();
    if (rowCount() == 0) detach(m_deleteAction);
    listen(true);
}

// Unpacks the number set by remap(): 7 gives row 2, column 1.
void LayerTableWidget::OnUpdate(int number) { OnUpdate(number / 3, number % 3); }

int LayerTableWidget::chosenMaterial(int row) const {
    auto* box = qobject_cast<QComboBox*>(cellWidget(row, 1));
    // -1 stands for no usable choice: no editor in the cell, nothing selected, or the entry for a
    // missing material.
    if (!box || box->currentIndex() < 0 || box->currentIndex() >= m_solidIds.size()) return -1;
    return m_solidIds.at(box->currentIndex());
}

void LayerTableWidget::OnUpdate(int row, int column) {
    QTableWidgetItem* nameItem = item(row, 0);
    if (!nameItem) return;
    MaskLayerList* layers = MaskLayerList::instance();
    MaskLayer* layer = layers->findById(nameItem->type() - 1001);
    resizeColumnToContents(column);
    // A negative thickness means that the thickness was not edited.
    double thickness = -1.0;
    bool edited = false;
    std::optional<MaskLayer> copy;
    // Edits go into a copy. The live layer stays as it is, so pushLayerStep can compare the two
    // and record the change.
    if (layer) copy = *layer;
    if (column == 0) {
        const QString text = nameItem->text();
        if (text.isEmpty()) return;
        if (!layer) {
            // A new layer goes straight into the list and not through pushLayerStep, so no macro
            // is created for it here.
            MaskLayer* added = layers->add(text, 1, -1, -1);
            if (!added) {
                korvath::critical(this, tr("error"), tr("Failed to add material (%1).").arg(text));
                return;
            }
            listen(false);
            // An item's type is fixed when it is constructed, so the name cell is replaced to
            // carry the new id. The table deletes the old item, and nameItem must not be used
            // after this.
            setItem(row, 0, new QTableWidgetItem(added->name(), 1001 + added->id()));
            // Material and thickness may have been entered before the name. They were refused
            // then, but the cells kept them, so they are applied now.
            const int material = chosenMaterial(row);
            if (material >= 0) added->setMaterialId(material);
            if (item(row, 2) && !item(row, 2)->text().isEmpty())
                added->setThickness(item(row, 2)->text());
            if (item(row, 2)) item(row, 2)->setText(shortReal(added->thickness()));
            listen(true);
            if (m_document && m_document->window()) m_document->window()->repaint();
            return;
        }
        if (layer->name() == text) return;
        if (layers->containsName(text)) {
            korvath::critical(this, tr("error"),
                              tr("%1 exists. You cannot change the variable name.").arg(text));
            return;
        }
        // Renaming a layer also renames its thickness variable, so the new variable name is
        // checked too. The id of the layer's own variable goes along, or -1 when it has none.
        const GVar* own = GVarManager::instance()->findByName(layer->thicknessVariable());
        const QString problem = GVarManager::instance()->nameProblem(
            thicknessVariableName(text), own ? own->id() : -1);
        if (!problem.isEmpty()) {
            korvath::critical(this, tr("error"), problem);
            return;
        }
        copy->setName(text);
        edited = true;
    } else if (column == 2) {
        if (!layer) {
            korvath::critical(this, tr("error"), tr("Please input the layer name firstly"));
            return;
        }
        bool ok = false;
        const double value = item(row, 2) ? item(row, 2)->text().toDouble(&ok) : 0.0;
        if (!ok || !std::isfinite(value) || value == layer->thickness()) return;
        thickness = value;
    } else if (column == 1) {
        if (!layer) {
            korvath::critical(this, tr("error"), tr("Please input the layer name firstly"));
            return;
        }
        const int material = chosenMaterial(row);
        if (material < 0 || material == layer->materialId()) return;
        copy->setMaterialId(material);
        edited = true;
    } else {
        return;
    }
    pushLayerStep(*layer, edited ? &*copy : nullptr, thickness);
}

// Collects the whole edit in one macro, so that a single undo takes back the layer, its variable
// and the dependent elements together. Without a document the id is 0 and no elements are visited.
void LayerTableWidget::pushLayerStep(const MaskLayer& live, const MaskLayer* edited,
                                     double thickness) {
    const ModelEditCommands& commands = modelEditCommands();
    const int documentId = m_document ? m_document->id() : 0;
    EditServices& edit = editServices();
    CommMacro* macro = commands.createMacro(documentId);
    GVarManager* parameters = GVarManager::instance();
    if (edited) {
        if (edited->name() != live.name())
            if (const GVar* variable = parameters->findByName(live.thicknessVariable())) {
                // Id and value are kept and only the name changes, so this remains the same
                // variable.
                GVar renamed(*variable);
                renamed.setName(edited->thicknessVariable());
                edit.changeParameter(macro, renamed, documentId);
            }
        edit.changeMaskLayer(macro, *edited, documentId);
    }
    // Skips the -1.0 of an edit that leaves the thickness alone, and any value up to 1e-6.
    if (thickness > 1e-6)
        if (const GVar* variable = parameters->findByName(live.thicknessVariable())) {
            const GVar changed(variable->id(), variable->name(), thickness);
            edit.changeParameter(macro, changed, documentId);
            Ary1d<ElemBase*> copies;
            if (m_document) {
                ElemIterator walk(m_document->manager()->rootGroup());
                for (walk.first(); !walk.isDone(); walk.next()) {
                    // Only elements that use the changed parameter are cloned. The clones are
                    // refreshed, not the live elements, and they belong to this method, which
                    // deletes them after the call.
                    if (!walk.current()->paramsContain(changed.name())) continue;
                    ElemBase* copy = walk.current()->clone();
                    copy->refreshParameters();
                    copies.append(copy);
                }
            }
            if (copies.size() > 0) edit.changeElements(macro, copies, documentId);
            for (int i = 0; i < copies.size(); ++i) delete copies.at(i);
        }
    // An edit that recorded nothing must not leave an empty step in the history.
    if (macro) {
        if (commands.childCount(macro) > 0)
            commands.pushToHistory(macro);
        else
            commands.deleteMacro(macro);
    }
    if (m_document && m_document->window()) m_document->window()->repaint();
}
