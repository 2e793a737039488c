/*
 * Fills two pages from the selected beams, checks what the user typed and writes it back to the
 * same kind of list. Where the beams differ, a field shows a placeholder instead of a value, and
 * writing skips that placeholder so each beam keeps its own setting. The layer table works by row
 * position: combo boxes sit in cells, and their indexes are translated to ids through lists filled
 * in readElements, which therefore has to run before the boxes, slots and writeElements mean
 * anything. Changing a mask layer can change the material, which in turn decides whether a poling
 * direction is offered.
 */
#include "design/properties/tab_lbeam_pages.h"

#include "design/elements/lbeam.h"
#include "design/files/material_database.h"
#include "design/model/gvar_manager.h"
#include "design/properties/property_host.h"
#include "design/properties/validators.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>

#include <algorithm>

namespace {
QString lbeamText(const char* text) { return QCoreApplication::translate("TabLBeamProperty", text); }
QString layerText(const char* text) { return QCoreApplication::translate("TabLayerProperty", text); }

QString valueText(const QVariant& value) { return page_values::exactText(value); }
} // namespace

TabLBeamProperty::TabLBeamProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabProperty(parent, flags), m_pointManager(new Vector3DPropertyManager),
      m_pointFactory(new Vector3DEditorFactory), m_manager(new QtVariantPropertyManager),
      m_factory(new QtVariantEditorFactory) {
    // A manager's rows can only be edited in the browser once a factory is bound to that manager,
    // so both pairs are registered before the rows are added.
    browser()->setFactoryForManager(m_pointManager, m_pointFactory);
    browser()->setFactoryForManager(m_manager, m_factory);
    m_type = m_manager->addProperty(QtVariantPropertyManager::enumTypeId(), lbeamText("type"));
    m_start = m_pointManager->addProperty(lbeamText("Starting Point"));
    m_end = m_pointManager->addProperty(lbeamText("Terminal Point"));
    m_roll = m_manager->addProperty(QMetaType::QString, lbeamText("Rotation about long axis"));
    // The roll angle is for display only: it is disabled here and writeElements has no step for
    // it.
    m_roll->setEnabled(false);
    m_torsion = m_manager->addProperty(QMetaType::QString, lbeamText("Torsional constant"));
    for (QtProperty* row : {static_cast<QtProperty*>(m_type), m_start, m_end,
                            static_cast<QtProperty*>(m_roll), static_cast<QtProperty*>(m_torsion)})
        browser()->addProperty(row);
}

TabLBeamProperty::~TabLBeamProperty() {
    // The managers and factories are created without a parent, so they are released here, each
    // factory before the manager it serves.
    delete m_factory;
    delete m_manager;
    delete m_pointFactory;
    delete m_pointManager;
}

bool TabLBeamProperty::validate(QString& message) {
    // The checks short-circuit, so the message comes from the first row that fails, in the order
    // in which the rows are displayed.
    return checkVector3D(m_start, m_pointManager, message, false, true, nullptr) &&
           checkVector3D(m_end, m_pointManager, message, false, true, nullptr) &&
           checkValue(m_roll, message, false, true, nullptr) &&
           checkValue(m_torsion, message, true, true, nullptr);
}

void TabLBeamProperty::readElements(const Ary1d<ElemBase*>& elements) {
    if (elements.size() == 0) return;
    // An element that is not an LBeam yields -1, the same value used below for a mixed selection,
    // so both cases end up with a blank type.
    auto typeOf = [](const ElemBase* element) {
        auto* beam = dynamic_cast<const LBeam*>(element);
        return beam ? beam->beamType() : -1;
    };
    int type = typeOf(elements.at(0));
    for (int i = 1; i < elements.size(); ++i)
        if (typeOf(elements.at(i)) != type) type = -1;
    // The two real types take positions 0 and 1. For a mixed selection an empty third name is
    // added and chosen: beams of types 0 and 1 give type -1, three names and value 2, whose text
    // is empty. writeElements recognises that empty text and leaves the types alone.
    QStringList names = {ModelLBeam::typeName(0), ModelLBeam::typeName(1)};
    if (type != 0 && type != 1) names.append(QString());
    // The names must be set before the value, because the enum manager resets its value when the
    // names change and ignores an index beyond the list.
    m_type->setAttribute("enumNames", names);
    m_type->setValue(type == 0 || type == 1 ? type : 2);
    // Parameter 6 is left out, so list positions and parameter numbers part ways after 5: texts[6]
    // holds parameter 7 (roll) and texts[7] holds parameter 8 (torsion). The points start at
    // positions 0 and 3, which match their parameter numbers.
    const QStringList texts = page_values::collectParams(elements, {0, 1, 2, 3, 4, 5, 7, 8});
    page_values::showVector(m_pointManager, m_start, texts, 0);
    page_values::showVector(m_pointManager, m_end, texts, 3);
    m_roll->setValue(texts[6]);
    m_torsion->setValue(texts[7]);
}

void TabLBeamProperty::writeElements(Ary1d<ElemBase*>& elements) {
    for (int i = 0; i < elements.size(); ++i) {
        ElemBase* element = elements.at(i);
        if (auto* beam = dynamic_cast<LBeam*>(element); beam && !m_type->valueText().isEmpty())
            beam->setBeamType(m_type->value().toInt());
        page_values::writeVector(element, 0, m_pointManager, m_start);
        page_values::writeVector(element, 3, m_pointManager, m_end);
        page_values::writeParam(element, 8, m_torsion->value().toString());
    }
}

TabLayerProperty::TabLayerProperty(QWidget* parent)
    : QTableWidget(parent), m_addAction(new QAction(layerText("&Add Layer"), this)),
      m_deleteAction(new QAction(layerText("&Delete Layer"), this)),
      m_detailAction(new QAction(layerText("Show Detailed Settings"), this)) {
    setColumnCount(6);
    setHorizontalHeaderLabels({layerText("Width"), layerText("Taper Angle"), layerText("Layer"),
                               layerText("Thickness"), layerText("Material"), layerText("Poling Direction")});
    // One contiguous block suits OnAddLayer and OnDeleteLayer, which look only at the first
    // selected range.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    horizontalHeader()->setSectionsClickable(false);
    m_detailAction->setCheckable(true);
    connect(m_addAction, &QAction::triggered, this, &TabLayerProperty::OnAddLayer);
    connect(m_deleteAction, &QAction::triggered, this, &TabLayerProperty::OnDeleteLayer);
    connect(m_detailAction, &QAction::toggled, this, &TabLayerProperty::OnDisplayDetail);
    // With this policy a right click lists the actions attached to the widget. The table and the
    // row header get theirs in showDeleteAction, while the column header offers only the detail
    // switch.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    verticalHeader()->setContextMenuPolicy(Qt::ActionsContextMenu);
    horizontalHeader()->setContextMenuPolicy(Qt::ActionsContextMenu);
    horizontalHeader()->addAction(m_detailAction);
}

QComboBox* TabLayerProperty::layerBox(int row) const { return qobject_cast<QComboBox*>(cellWidget(row, kLayer)); }
QComboBox* TabLayerProperty::materialBox(int row) const {
    return qobject_cast<QComboBox*>(cellWidget(row, kMaterial));
}
QComboBox* TabLayerProperty::polingBox(int row) const { return qobject_cast<QComboBox*>(cellWidget(row, kPoling)); }

// A cell that has no item reads as empty text, which checkCell then rejects as missing input.
QString TabLayerProperty::cellText(int row, int column) const {
    QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

// Returns -1 while the widget is not in the table, for instance before setCellWidget; the change
// slots ignore that row.
int TabLayerProperty::rowOf(QWidget* widget, int column) const {
    for (int row = 0; row < rowCount(); ++row)
        if (cellWidget(row, column) == widget) return row;
    return -1;
}

bool TabLayerProperty::isPiezoelectric(int materialId) const {
    // A negative id stands for no single material, so it counts as not piezoelectric without a
    // database lookup.
    const Solid* solid = materialId >= 0 ? MaterialDatabase::instance()->solidById(materialId) : nullptr;
    return solid && solid->hasD31();
}

// The box finds its row when it changes, so rows inserted or removed above it need no remapping.
QComboBox* TabLayerProperty::newMaterialBox() {
    auto* box = new QComboBox;
    // The id list ends with an extra -1, so one fewer name than ids is taken: ids {4, 9, -1} give
    // two entries. Filling comes before connect because adding the first item to an empty box
    // already changes its current index.
    box->addItems(m_materialNames.mid(0, m_materialIds.size() - 1));
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { OnChangeMaterial(rowOf(box, kMaterial)); });
    return box;
}

QComboBox* TabLayerProperty::newLayerBox(const QString& lastItem) {
    auto* box = new QComboBox;
    box->addItems(m_layerNames.mid(0, m_layerIds.size() - 1));
    // The final item means "no mask layer" and lines up with the trailing -1 in m_layerIds. Its
    // text may vary, since rowLayerId goes by position and compares text only to detect the mixed
    // marker.
    box->addItem(lastItem);
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { OnChangeLayer(rowOf(box, kLayer)); });
    return box;
}

void TabLayerProperty::showDeleteAction(bool shown) {
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(verticalHeader())}) {
        // The presence tests let this run repeatedly without moving an action that is already
        // attached, which keeps Add ahead of Delete in the menu.
        if (!widget->actions().contains(m_addAction)) widget->addAction(m_addAction);
        if (shown && !widget->actions().contains(m_deleteAction)) widget->addAction(m_deleteAction);
        if (!shown) widget->removeAction(m_deleteAction);
    }
}

void TabLayerProperty::readElements(const Ary1d<ElemBase*>& elements) {
    if (elements.size() == 0) return;
    const ElemBase* first = elements.at(0);
    // The first beam supplies the starting values and the row count; the others are only compared
    // with it below.
    const int n = first->layerCount();
    QStringList widths, thicknesses, angles;
    QList<int> poling, materials, layers;
    for (int i = 0; i < n; ++i) {
        widths.append(valueText(first->layerWidth(i)));
        thicknesses.append(valueText(first->layerThickness(i)));
        angles.append(valueText(first->layerSidewallAngle(i)));
        poling.append(first->layerPolingDir(i));
        materials.append(first->material(i));
        layers.append(first->layerId(i));
    }
    setRowCount(n);
    const QString multiple = multipleValuesText();
    for (int e = 1; e < elements.size(); ++e) {
        const ElemBase* other = elements.at(e);
        // Beams with different layer counts cannot be matched row by row. The table is emptied and
        // disabled, and writeElements does nothing on a disabled table, so those beams stay as
        // they are.
        if (other->layerCount() != n) {
            clearContents();
            setEnabled(false);
            return;
        }
        for (int i = 0; i < n; ++i) {
            // Once a value has become the marker it stays so: with widths 5, 6 and 5, the second
            // beam sets the marker and the third differs from it again.
            if (valueText(other->layerWidth(i)) != widths[i]) widths[i] = multiple;
            if (valueText(other->layerThickness(i)) != thicknesses[i]) thicknesses[i] = multiple;
            if (valueText(other->layerSidewallAngle(i)) != angles[i]) angles[i] = multiple;
            if (other->layerPolingDir(i) != poling[i]) poling[i] = -1;
            if (other->material(i) != materials[i]) materials[i] = -1;
            // Mixed layers need a code of their own because -1 already means that a layer has no
            // mask layer.
            if (other->layerId(i) != layers[i]) layers[i] = kMixedLayers;
        }
    }
    MaterialDatabase::instance()->solidNames(m_materialNames, 0);
    MaterialDatabase::instance()->solidIds(m_materialIds, 0);
    // The closing -1 gives the "***" item, added after the real materials, an id to map to: with
    // three materials it sits at index 3, where writeElements finds -1 and keeps each beam's
    // material.
    m_materialIds.append(-1);
    const PropertyMaskLayers& maskLayers = propertyMaskLayers();
    maskLayers.names(m_layerNames);
    maskLayers.ids(m_layerIds);
    m_layerIds.append(-1);
    // The list always holds the closing -1, so a size of 1 means that no mask layers are defined,
    // and the column is hidden.
    const bool haveLayers = m_layerIds.size() > 1;
    setColumnHidden(kLayer, !haveLayers);
    for (int row = 0; row < n; ++row) {
        QString thickness = thicknesses[row];
        if (haveLayers) {
            QComboBox* box = newLayerBox(QString());
            // Choosing the stored item must not trigger OnChangeLayer, which would overwrite the
            // thickness and material just read from the beams.
            const QSignalBlocker block(box);
            // Different layers show "***", which keeps each beam's own layer.
            if (layers[row] == kMixedLayers) box->addItem(multiple);
            // With two mask layers, indexes 0 and 1 are real, 2 is the blank "none" item and 3 is
            // "***" when present. An id that is not in the list gives -1 and leaves the box
            // without a selection.
            const int position = layers[row] == kMixedLayers ? box->count() - 1
                                 : layers[row] == -1          ? m_layerIds.size() - 1
                                                              : m_layerIds.indexOf(layers[row]);
            box->setCurrentIndex(position);
            setCellWidget(row, kLayer, box);
            // A thickness that is just the mask layer's own variable is shown as the default text;
            // writeElements turns that text back into the variable. The range test keeps the
            // "none" and "***" positions from indexing past the names.
            if (position >= 0 && position < m_layerNames.size() &&
                thickness == maskThicknessVariable(m_layerNames.at(position)))
                thickness = defaultThicknessText();
        }
        setItem(row, kWidth, new QTableWidgetItem(widths[row]));
        setItem(row, kTaper, new QTableWidgetItem(angles[row]));
        setItem(row, kThickness, new QTableWidgetItem(thickness));
        QComboBox* material = newMaterialBox();
        {
            const QSignalBlocker block(material);
            if (materials[row] == -1) {
                material->addItem(multiple);
                material->setCurrentIndex(material->count() - 1);
            } else {
                material->setCurrentIndex(m_materialIds.indexOf(materials[row]));
            }
        }
        setCellWidget(row, kMaterial, material);
        // A layer tied to a mask layer takes its material from there, so the box is locked, as
        // OnChangeLayer does on a user change.
        if (layers[row] >= 0) material->setEnabled(false);
    }
    bool anyPiezo = false;
    // A first pass finds out whether the poling column is needed. Rows whose materials differ
    // between beams hold -1 here and therefore get the greyed cell.
    for (int row = 0; row < n; ++row) anyPiezo = anyPiezo || isPiezoelectric(materials[row]);
    for (int row = 0; row < n; ++row) {
        if (anyPiezo && isPiezoelectric(materials[row])) setPolingCell(row, poling[row]);
        else clearPolingCell(row);
    }
    setColumnHidden(kPoling, !anyPiezo);
    resizeColumnsToContents();
    // Must follow the row loop, since the visibility of the material column depends on the layer
    // boxes already being in place.
    OnDisplayDetail(m_detailAction->isChecked());
    updateRowLabels();
    showDeleteAction(n > 1);
}

bool TabLayerProperty::checkCell(int row, int column, const Validator* validator, QString& message) {
    const QString text = cellText(row, column);
    auto fail = [&](const QString& failure) {
        message = failure;
        setFocus();
        setCurrentCell(row, column);
        return false;
    };
    if (text.isEmpty()) return fail(layerText("Input a value."));
    // Both placeholders pass without evaluation, because writeElements either skips them or
    // replaces them.
    if (text == multipleValuesText() || text == defaultThicknessText()) return true;
    bool ok = false;
    // The text may be an expression or a variable, so its evaluated result is what gets
    // range-checked; writeElements stores the text itself.
    const double value = GVarManager::instance()->evaluate(text, &ok);
    if (!ok) return fail(layerText("Invalid value."));
    QString failure;
    if (validator && !validator->validate(value, failure)) return fail(failure);
    return true;
}

bool TabLayerProperty::validate(QString& message) {
    if (rowCount() == 0) {
        message = layerText("Please set at least one layer.");
        return false;
    }
    const DoubleValidator positive(1, 0.0, 0, 0.0);
    const DoubleValidator angle(1, -90.0, 2, 90.0);
    // Rows are checked from the top, thickness first, then width, then taper angle, and checking
    // stops at the first failure with that cell made current.
    for (int row = 0; row < rowCount(); ++row) {
        if (!checkCell(row, kThickness, &positive, message) || !checkCell(row, kWidth, &positive, message) ||
            !checkCell(row, kTaper, &angle, message))
            return false;
        QComboBox* material = materialBox(row);
        if (!material || material->currentText().isEmpty()) {
            message = layerText("Invalid material");
            setFocus();
            setCurrentCell(row, kMaterial);
            return false;
        }
    }
    return true;
}

void TabLayerProperty::writeElements(Ary1d<ElemBase*>& elements) {
    if (rowCount() == 0 || !isEnabled()) return;
    const QString multiple = multipleValuesText();
    for (int e = 0; e < elements.size(); ++e) {
        ElemBase* element = elements.at(e);
        // Taken before the row loop, because appendLayer makes the count grow while the rows are
        // being written.
        const int existing = element->layerCount();
        for (int i = 0; i < rowCount(); ++i) {
            QComboBox* material = materialBox(i);
            const int materialIndex = material ? material->currentIndex() : -1;
            const int materialId =
                materialIndex >= 0 && materialIndex < m_materialIds.size() ? m_materialIds.at(materialIndex) : -1;
            const int layerId = isColumnHidden(kLayer) ? -1 : rowLayerId(i);
            int poling = -1;
            // Index 2 is the "***" item, so only 0 and 1 count as a choice; poling otherwise stays
            // -1 and is not written.
            if (!isColumnHidden(kPoling) && polingBox(i) && polingBox(i)->currentIndex() < 2)
                poling = polingBox(i)->currentIndex();
            if (i < existing) {
                // The layer link goes first, since the next test reads it back from the beam. In a
                // mixed row each beam's own link then decides whether the material chosen here
                // applies to it.
                if (layerId != kMixedLayers) element->setLayerId(i, layerId);
                if (element->layerId(i) == -1)
                    element->setMaterial(i, materialId == -1 ? element->material(i) : materialId);
            } else {
                element->appendLayer(materialId, layerId);
            }
            if (cellText(i, kWidth) != multiple) element->setLayerWidth(i, cellText(i, kWidth));
            QString thickness = cellText(i, kThickness);
            // "(default)" without a mask layer to take it from: the layer keeps its thickness.
            if (thickness == defaultThicknessText())
                thickness = propertyMaskLayers().exists(layerId)
                                ? propertyMaskLayers().thicknessVariable(layerId)
                                : multiple;
            if (thickness != multiple) element->setLayerThickness(i, thickness);
            if (cellText(i, kTaper) != multiple) element->setLayerSidewallAngle(i, cellText(i, kTaper));
            if (poling >= 0) element->setLayerPolingDir(i, poling);
        }
        // Surplus layers are removed from the end so that the remaining indexes stay valid: with 5
        // layers and 3 rows, layer 4 goes first, then layer 3.
        for (int i = element->layerCount() - 1; i >= rowCount(); --i) element->deleteLayer(i);
    }
}

void TabLayerProperty::OnAddLayer() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // The new row goes directly below the selected block, or at the end when nothing is selected:
    // rows 0 to 1 selected give row 2.
    const int row = ranges.isEmpty() ? rowCount() : ranges.first().bottomRow() + 1;
    insertRow(row);
    // Width and taper angle are copied from the row above, but thickness starts empty, so validate
    // refuses the page until it is filled in.
    setItem(row, kThickness, new QTableWidgetItem(QString()));
    setItem(row, kWidth, new QTableWidgetItem(row > 0 ? cellText(row - 1, kWidth) : QString()));
    setItem(row, kTaper, new QTableWidgetItem(row > 0 ? cellText(row - 1, kTaper) : QString()));
    QComboBox* material = newMaterialBox();
    {
        const QSignalBlocker block(material);
        material->setCurrentIndex(0);
    }
    setCellWidget(row, kMaterial, material);
    if (m_layerIds.size() > 1) {
        QComboBox* layer = newLayerBox("---");
        const QSignalBlocker block(layer);
        layer->setCurrentIndex(0);
        setCellWidget(row, kLayer, layer);
    }
    clearPolingCell(row);
    clearSelection();
    selectRow(row);
    updateRowLabels();
    showDeleteAction(true);
}

void TabLayerProperty::OnDeleteLayer() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return;
    const int top = ranges.first().topRow();
    const int bottom = ranges.first().bottomRow();
    // At least one layer must remain, so a block that covers the whole table is refused outright
    // rather than partly deleted.
    if (top == 0 && bottom >= rowCount() - 1) {
        propertyHost().critical(this, layerText("Delete Error"), layerText("Failed to delete all the rows."));
        return;
    }
    // Going from bottom to top keeps the row numbers still to be removed from shifting.
    for (int row = bottom; row >= top; --row) removeRow(row);
    updateRowLabels();
    if (rowCount() < 2) showDeleteAction(false);
}

int TabLayerProperty::rowLayerId(int row) const {
    const QComboBox* box = layerBox(row);
    if (!box) return -1;
    const int index = box->currentIndex();
    // Positions from the closing -1 onwards are not real mask layers; the text tells "***", which
    // keeps each beam's layer, from the "none" item.
    if (index >= m_layerIds.size() - 1) return box->currentText() == multipleValuesText() ? kMixedLayers : -1;
    return index >= 0 ? m_layerIds.at(index) : -1;
}

void TabLayerProperty::OnChangeLayer(int row) {
    if (row < 0 || row >= rowCount()) return;
    QComboBox* layer = layerBox(row);
    QComboBox* material = materialBox(row);
    // The slot can run for a row that is only partly filled, so the cells it touches are checked
    // first.
    if (!layer || !material || !item(row, kThickness)) return;
    const int id = rowLayerId(row);
    if (id >= 0) {
        material->setEnabled(false);
        if (!m_detailAction->isChecked()) setColumnHidden(kMaterial, true);
        if (propertyMaskLayers().exists(id)) {
            const int position = m_materialIds.indexOf(propertyMaskLayers().materialId(id));
            // Signals are not blocked here on purpose of the chain: a changed index runs
            // OnChangeMaterial, which updates the poling cell. A material missing from the list
            // falls back to the first entry.
            material->setCurrentIndex(position >= 0 ? position : 0);
            item(row, kThickness)->setText(defaultThicknessText());
        }
    } else {
        material->setEnabled(true);
        setColumnHidden(kMaterial, false);
    }
}

void TabLayerProperty::OnChangeMaterial(int row) {
    if (row < 0 || row >= rowCount() || !materialBox(row)) return;
    const int index = materialBox(row)->currentIndex();
    const int id = index >= 0 && index < m_materialIds.size() ? m_materialIds.at(index) : -1;
    // A newly chosen piezoelectric material starts with direction 0, replacing an earlier choice
    // in that row.
    if (isPiezoelectric(id)) setPolingCell(row, 0);
    else clearPolingCell(row);
}

void TabLayerProperty::OnDisplayDetail(bool shown) {
    setColumnHidden(kTaper, !shown);
    const bool haveLayers = m_layerIds.size() > 1;
    // Without mask layers there is nothing to take a thickness from, so that column stays visible
    // whatever the switch says.
    if (!haveLayers) {
        setColumnHidden(kThickness, false);
        return;
    }
    setColumnHidden(kThickness, !shown);
    bool anyWithoutLayer = false;
    // A row without one definite mask layer, "***" included, needs its material visible, so a
    // single such row keeps the whole column shown even with details off.
    for (int row = 0; row < rowCount(); ++row)
        if (layerBox(row) && rowLayerId(row) < 0) anyWithoutLayer = true;
    setColumnHidden(kMaterial, !(anyWithoutLayer || shown));
}

void TabLayerProperty::setPolingCell(int row, int value) {
    // takeItem hands over ownership of the greyed placeholder, so it is deleted here; deleting
    // null is harmless when there was none.
    delete takeItem(row, kPoling);
    QComboBox* box = polingBox(row);
    if (!box) {
        box = new QComboBox;
        box->addItems({"2 -> 1", "1 -> 2"});
        setCellWidget(row, kPoling, box);
    }
    if (value < 0) {
        // The third item is added only for a mixed value and only once, so a box holding a
        // definite direction keeps two entries.
        if (box->count() == 2) box->addItem(multipleValuesText());
        box->setCurrentIndex(2);
    } else {
        box->setCurrentIndex(value);
    }
    setColumnHidden(kPoling, false);
}

void TabLayerProperty::clearPolingCell(int row) {
    removeCellWidget(row, kPoling);
    if (!item(row, kPoling)) {
        auto* empty = new QTableWidgetItem;
        // Without flags the placeholder can be neither selected nor edited, which marks the row as
        // having no poling direction.
        empty->setFlags(Qt::NoItemFlags);
        empty->setBackground(QColor("whitesmoke"));
        setItem(row, kPoling, empty);
    }
    bool any = false;
    // The column disappears with the last poling box, so this scan has to come after the box of
    // this row has been removed.
    for (int r = 0; r < rowCount(); ++r) any = any || polingBox(r);
    if (!any) setColumnHidden(kPoling, true);
}

void TabLayerProperty::updateRowLabels() {
    QStringList labels;
    for (int row = 0; row < rowCount(); ++row) {
        // The top label takes precedence, so a single row reads "1 (Top)"; three rows read "1
        // (Top)", "2" and "3 (Bottom)".
        if (row == 0) labels.append(layerText("1 (Top)"));
        else if (row == rowCount() - 1) labels.append(layerText("%1 (Bottom)").arg(rowCount()));
        else labels.append(QString::number(row + 1));
    }
    setVerticalHeaderLabels(labels);
}
