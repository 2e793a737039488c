/*
 * Implements three pages: the level, permittivity and formula of gaps, their surface films, and
 * the faces a pressure acts on. The two gap pages merge the selected gaps into shared values and
 * write back only what no longer stands for "multiple". The surface page instead works on a single
 * pressure, keeps a pointer to it and rebuilds its face list from the table. Its button hands over
 * to the picking tool and hides the dialog, after which setSurfaces can replace the rows.
 */
#include "design/properties/tab_gap_pages.h"

#include "design/elements/gap.h"
#include "design/elements/loads.h"
#include "design/files/material_database.h"
#include "design/model/document.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"
#include "design/properties/dlg_property.h"
#include "design/properties/property_host.h"
#include "design/properties/validators.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Marks gaps that differ in their variable; it is never written to a gap.
constexpr int kMixedVariable = 6;
constexpr int kUserDefined = 4;
constexpr int kPlates = 3;
// Element types and ids are stored in the type() of table items. Qt reserves values below
// QTableWidgetItem::UserType (1000) for itself, so the offset keeps zero and up clear of them: id
// 7 is stored as 1008.
constexpr int kItemTypeBase = 1001;

// Only success matters here; the value itself is dropped.
bool evaluates(const QString& text) {
    bool ok = false;
    GVarManager::instance()->evaluate(text, &ok);
    return ok;
}
} // namespace

TabGapProperty::TabGapProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabProperty(parent, flags), m_manager(new QtVariantPropertyManager),
      m_factory(new QtVariantEditorFactory) {
    auto tr = [](const char* t) { return QCoreApplication::translate("TabGapProperty", t); };
    browser()->setFactoryForManager(m_manager, m_factory);
    m_type = m_manager->addProperty(QtVariantPropertyManager::enumTypeId(), tr("Type"));
    m_permittivity = m_manager->addProperty(QMetaType::QString, tr("Relative permittivity between electrodes"));
    m_variable = m_manager->addProperty(QtVariantPropertyManager::enumTypeId(), tr("Variable"));
    m_formula = m_manager->addProperty(QMetaType::QString, tr("Capacitance Formula"));
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QtProperty* row : {static_cast<QtProperty*>(m_type), static_cast<QtProperty*>(m_permittivity),
                            static_cast<QtProperty*>(m_variable), static_cast<QtProperty*>(m_formula)})
        browser()->addProperty(row);
    // Connected after the rows exist, since the slot compares against m_type and changes the
    // visibility of the others.
    connect(m_manager, &QtVariantPropertyManager::valueChanged, this, &TabGapProperty::OnValueChanged);
}

// The connection is cut first, so nothing emitted while the manager is torn down can reach
// OnValueChanged on a half-destroyed page.
TabGapProperty::~TabGapProperty() {
    disconnect(m_manager, nullptr, this, nullptr);
    delete m_factory;
    delete m_manager;
}

// Translates the list position into a level code through m_levels. With {2, 1, 4}, item 2 gives
// level 4; a position outside the list gives 0, which writes no level.
int TabGapProperty::selectedLevel() const {
    const int index = m_type->value().toInt();
    return index >= 0 && index < m_levels.size() ? m_levels.at(index) : 0;
}

bool TabGapProperty::isRowShown(QtProperty* property) const {
    const QList<QtBrowserItem*> items = browser()->items(property);
    return !items.isEmpty() && browser()->isItemVisible(items.first());
}

// The variable and formula rows matter just for level 4 and are hidden for the others.
void TabGapProperty::showUserRows(bool shown) {
    for (QtProperty* row : {static_cast<QtProperty*>(m_variable), static_cast<QtProperty*>(m_formula)})
        for (QtBrowserItem* item : browser()->items(row)) browser()->setItemVisible(item, shown);
}

// Elements that are not gaps are ignored, and without a single gap the page stays as it was.
// Differing levels become 0, differing variables kMixedVariable, and differing permittivities or
// formulas the multiple-values text.
void TabGapProperty::readElements(const Ary1d<ElemBase*>& elements) {
    QList<const Gap*> gaps;
    for (int i = 0; i < elements.size(); ++i)
        if (auto* gap = dynamic_cast<const Gap*>(elements.at(i))) gaps.append(gap);
    if (gaps.isEmpty()) return;
    int level = gaps.first()->level();
    QVariant permittivity = gaps.first()->relPerm();
    int variable = gaps.first()->varType();
    QString formula = gaps.first()->capFormula();
    for (int i = 1; i < gaps.size(); ++i) {
        if (gaps[i]->level() != level) level = 0;
        if (gaps[i]->relPerm() != permittivity) permittivity = multipleValuesText();
        if (gaps[i]->varType() != variable) variable = kMixedVariable;
        if (gaps[i]->capFormula() != formula) formula = multipleValuesText();
    }
    // Plates (3) cannot be turned into another level, so they are offered alone. Levels 1, 2 and 4
    // may change among themselves. A mixed selection lists all four plus 0, so its current item is
    // index 4.
    m_levels = level == 0 ? QList<int>{2, 1, 4, 3, 0} : level == kPlates ? QList<int>{3} : QList<int>{2, 1, 4};
    QStringList names;
    for (int code : m_levels) names.append(ModelGap::levelName(code));
    m_type->setAttribute("enumNames", names);
    // m_levels must be filled before this: the value change runs OnValueChanged, which looks the
    // level up there.
    m_type->setValue(m_levels.indexOf(level));
    m_permittivity->setValue(page_values::exactText(permittivity));
    QStringList variables = {QCoreApplication::translate("TabGapProperty", "X (length direction)")};
    // A mixed variable adds a blank second item and selects it; writeElements sees the empty text
    // and keeps each gap's own variable.
    if (variable == kMixedVariable) variables.append(QString());
    m_variable->setAttribute("enumNames", variables);
    m_variable->setValue(variable == kMixedVariable ? 1 : variable);
    m_formula->setValue(formula);
    // Called directly as well, because setting a value that is already current need not signal a
    // change.
    showUserRows(level == kUserDefined);
}

void TabGapProperty::OnValueChanged(QtProperty* property, const QVariant&) {
    if (property == m_type) showUserRows(selectedLevel() == kUserDefined);
}

bool TabGapProperty::validate(QString& message) {
    const DoubleValidator atLeastZero(3, 0.0, 0, 0.0);
    if (!checkValue(m_permittivity, message, false, true, &atLeastZero)) return false;
    // The formula is required only while level 4 is chosen, the one case in which it is visible
    // and written.
    if (selectedLevel() == kUserDefined && m_formula->valueText().isEmpty()) {
        message = QCoreApplication::translate("TabGapProperty", "Input a formula.");
        editProperty(m_formula, -1);
        return false;
    }
    return true;
}

void TabGapProperty::writeElements(Ary1d<ElemBase*>& elements) {
    const int level = selectedLevel();
    for (int i = 0; i < elements.size(); ++i) {
        auto* gap = dynamic_cast<Gap*>(elements.at(i));
        if (!gap) continue;
        const int own = gap->level();
        // A plate gap in a mixed selection keeps its level whatever is chosen. With level 4
        // selected, gaps of level 1 and 2 become 4 while a gap of level 3 stays 3.
        if (level != 0 && level != kPlates && (own == 1 || own == 2 || own == kUserDefined))
            gap->setLevel(level);
        if (m_permittivity->valueText() != multipleValuesText()) gap->setRelPerm(m_permittivity->valueText());
        // The variable and formula stay untouched unless the selected level is the user-defined
        // one.
        if (level != kUserDefined) continue;
        if (!m_variable->valueText().isEmpty()) gap->setVarType(m_variable->value().toInt());
        if (m_formula->valueText() != multipleValuesText()) gap->setCapFormula(m_formula->valueText());
    }
}

// The film table has a fixed shape: one row for each of the two electrodes, with name, thickness
// and material.
void TabSurfaceFilmClass::setupUi(QWidget* page) {
    page->resize(400, 206);
    auto* verticalLayout = new QVBoxLayout(page);
    filmTable = new QTableWidget(2, 3, page);
    filmTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    verticalLayout->addWidget(filmTable);
    horizontalLayout = new QHBoxLayout;
    lblAdhesion = new QLabel(QCoreApplication::translate("TabSurfaceFilmClass", "Adhesion Energy [J/m^2]"), page);
    editAdhesion = new QLineEdit(page);
    horizontalLayout->addWidget(lblAdhesion);
    horizontalLayout->addWidget(editAdhesion);
    horizontalLayout->addItem(new QSpacerItem(108, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 60, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

TabSurfaceFilm::TabSurfaceFilm(QWidget* parent) : QWidget(parent) {
    form.setupUi(this);
    auto tr = [](const char* t) { return QCoreApplication::translate("TabSurfaceFilm", t); };
    form.filmTable->setHorizontalHeaderLabels({tr("Electrode Name"), tr("Thickness"), tr("Material")});
    form.filmTable->verticalHeader()->hide();
}

// Shows the two films of the selected gaps, row 0 for the first electrode and row 1 for the
// second. The electrode names are given just for a single gap, since several gaps have different
// targets.
void TabSurfaceFilm::readElements(Ary1d<ElemBase*> elements) {
    QList<const Gap*> gaps;
    for (int i = 0; i < elements.size(); ++i)
        if (auto* gap = dynamic_cast<const Gap*>(elements.at(i))) gaps.append(gap);
    if (gaps.isEmpty()) return;
    QString names[2] = {multipleValuesText(), multipleValuesText()};
    if (gaps.size() == 1) {
        int type1 = 0, id1 = 0, type2 = 0, id2 = 0;
        gaps.first()->targets(type1, id1, type2, id2);
        names[0] = elemTypePrefix(type1) + QString::number(id1);
        names[1] = elemTypePrefix(type2) + QString::number(id2);
    }
    // Parameters 2 and 3 hold the two film thicknesses, so row k is always parameter 2 + k.
    QVariant thickness[2] = {gaps.first()->param(2), gaps.first()->param(3)};
    int materials[2] = {gaps.first()->filmMaterial(0), gaps.first()->filmMaterial(1)};
    QVariant adhesion = gaps.first()->adhesion();
    for (int i = 1; i < gaps.size(); ++i) {
        for (int k = 0; k < 2; ++k) {
            if (gaps[i]->param(2 + k) != thickness[k]) thickness[k] = multipleValuesText();
            // -1 marks differing materials and sticks, because the value is never set back to an
            // id.
            if (gaps[i]->filmMaterial(k) != materials[k]) materials[k] = -1;
        }
        if (gaps[i]->adhesion() != adhesion) adhesion = multipleValuesText();
    }
    QStringList materialNames;
    MaterialDatabase::instance()->namesOfKind(0, materialNames);
    MaterialDatabase::instance()->idsOfKind(0, m_materialIds);
    // One extra entry serves both rows. It goes on the names and the ids alike so that positions
    // match: with ids {5, 9, -1}, material 9 is item 1 and a mixed row takes item 2.
    if (materials[0] < 0 || materials[1] < 0) {
        materialNames.append(multipleValuesText());
        m_materialIds.append(-1);
    }
    for (int row = 0; row < 2; ++row) {
        auto* name = new QTableWidgetItem(names[row]);
        // No flags at all makes the name cell neither editable nor selectable.
        name->setFlags(Qt::NoItemFlags);
        form.filmTable->setItem(row, 0, name);
        form.filmTable->setItem(row, 1, new QTableWidgetItem(thickness[row].toString() == multipleValuesText()
                                                                   ? multipleValuesText()
                                                                   : variantText(thickness[row])));
        // The table takes ownership of the items and combo boxes. Reading again replaces them, so
        // no pointer to them is kept and the other methods fetch them from the cells.
        auto* box = new QComboBox;
        box->addItems(materialNames);
        box->setCurrentIndex(materials[row] < 0 ? materialNames.size() - 1 : m_materialIds.indexOf(materials[row]));
        form.filmTable->setCellWidget(row, 2, box);
    }
    form.filmTable->resizeColumnsToContents();
    form.filmTable->resizeRowsToContents();
    form.editAdhesion->setText(page_values::exactText(adhesion));
}

// Each thickness and the adhesion energy must either still show the multiple-values text or be an
// expression that evaluates. Empty input gets its own message, and focus moves to the field at
// fault.
bool TabSurfaceFilm::validate(QString& message) {
    auto tr = [](const char* t) { return QCoreApplication::translate("TabSurfaceFilm", t); };
    for (int row = 0; row < 2; ++row) {
        QTableWidgetItem* item = form.filmTable->item(row, 1);
        const QString text = item ? item->text() : QString();
        if (text == multipleValuesText()) continue;
        if (!text.isEmpty() && evaluates(text)) continue;
        message = text.isEmpty() ? tr("Input thickness.") : tr("Invalid value.");
        form.filmTable->setFocus();
        if (item) form.filmTable->setCurrentItem(item);
        return false;
    }
    const QString adhesion = form.editAdhesion->text();
    if (adhesion == multipleValuesText() || (!adhesion.isEmpty() && evaluates(adhesion))) return true;
    message = adhesion.isEmpty() ? tr("Input adhesion energy.") : tr("Invalid value.");
    form.editAdhesion->setFocus();
    form.editAdhesion->selectAll();
    return false;
}

void TabSurfaceFilm::writeElements(Ary1d<ElemBase*> elements) {
    for (int i = 0; i < elements.size(); ++i) {
        auto* gap = dynamic_cast<Gap*>(elements.at(i));
        if (!gap) continue;
        for (int row = 0; row < 2; ++row) {
            QTableWidgetItem* item = form.filmTable->item(row, 1);
            const QString text = item ? item->text() : QString();
            // The thickness is written only to gaps of level 2; materials and adhesion go to a gap
            // of any level.
            if (text != multipleValuesText() && gap->level() == 2) gap->setParamText(2 + row, text, true);
            auto* box = qobject_cast<QComboBox*>(form.filmTable->cellWidget(row, 2));
            const int index = box ? box->currentIndex() : -1;
            // The "multiple" entry carries id -1, and so does a missing box or a position outside
            // the list; in these cases the gap keeps its material.
            const int id = index >= 0 && index < m_materialIds.size() ? m_materialIds.at(index) : -1;
            if (id >= 0) gap->setFilmMaterial(row, id);
        }
        if (form.editAdhesion->text() != multipleValuesText()) gap->setAdhesion(form.editAdhesion->text());
    }
}

void TabSurfaceClass::setupUi(QWidget* page) {
    page->resize(559, 301);
    gridLayout = new QGridLayout(page);
    selectBtn = new QPushButton(QCoreApplication::translate("TabSurfaceClass", "Select Surfaces"), page);
    gridLayout->addWidget(selectBtn, 0, 0);
    gridLayout->addItem(new QSpacerItem(443, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    surfTable = new QTableWidget(0, 3, page);
    gridLayout->addWidget(surfTable, 1, 0, 1, 2);
}

TabSurface::TabSurface(QWidget* parent) : QWidget(parent) {
    form.setupUi(this);
    auto tr = [](const char* t) { return QCoreApplication::translate("TabSurface", t); };
    form.surfTable->setHorizontalHeaderLabels({tr("Element Type"), tr("Element Id"), tr("Surface Type")});
    form.surfTable->verticalHeader()->hide();
    QHeaderView* header = form.surfTable->horizontalHeader();
    header->setContextMenuPolicy(Qt::ActionsContextMenu);
    // One table pairs each menu text with its slot, so a new command needs just one more entry.
    // QT_TR_NOOP marks the text for translation and the tr lambda translates it when the action is
    // made.
    const struct {
        const char* text;
        void (TabSurface::*slot)();
    } actions[] = {{QT_TR_NOOP("All Surfaces to +Z"), &TabSurface::OnAllPlusZ}, {QT_TR_NOOP("All Surfaces to -Z"), &TabSurface::OnAllMinusZ},
                   {QT_TR_NOOP("All Surfaces to +Y"), &TabSurface::OnAllPlusY}, {QT_TR_NOOP("All Surfaces to -Y"), &TabSurface::OnAllMinusY},
                   {QT_TR_NOOP("All Surfaces to +X"), &TabSurface::OnAllPlusX}, {QT_TR_NOOP("All Surfaces to -X"), &TabSurface::OnAllMinusX},
                   {QT_TR_NOOP("Delete All"), &TabSurface::OnDeleteAll}};
    for (const auto& entry : actions) {
        auto* action = new QAction(tr(entry.text), this);
        connect(action, &QAction::triggered, this, entry.slot);
        // With ActionsContextMenu the header shows its own action list on a right click, so adding
        // the action here is enough to build the menu.
        header->addAction(action);
    }
    connect(form.selectBtn, &QPushButton::clicked, this, &TabSurface::OnSelectSurfaces);
}

// The type and id travel in the item's type(), which is fixed at construction, so writeElements
// does not have to parse the displayed text.
void TabSurface::addRow(int type, int id, int face) {
    QTableWidget* table = form.surfTable;
    const int row = table->rowCount();
    table->insertRow(row);
    auto* typeItem = new QTableWidgetItem(elemTypeName(type), type + kItemTypeBase);
    // Enabled without the editable flag: the user can change the face but not which element a row
    // refers to.
    typeItem->setFlags(Qt::ItemIsEnabled);
    auto* idItem = new QTableWidgetItem(QString::number(id), id + kItemTypeBase);
    idItem->setFlags(Qt::ItemIsEnabled);
    table->setItem(row, 0, typeItem);
    table->setItem(row, 1, idItem);
    auto* box = new QComboBox;
    // The position in this list is the face number stored in the pressure, from 0 for +Z to 5 for
    // -X. The order must not change.
    box->addItems({"+Z", "-Z", "+Y", "-Y", "+X", "-X"});
    box->setCurrentIndex(face);
    table->setCellWidget(row, 2, box);
}

// Accepts exactly one element, and it must be a pressure; the type test is what makes the
// static_cast below valid. For any other selection the page does not attach to an element.
void TabSurface::readElements(PMCdata* document, Ary1d<ElemBase*> elements) {
    if (elements.size() != 1 || !elements.at(0) || elements.at(0)->type() != ElemType::PRESSURE)
        return;
    m_document = document;
    m_pressure = elements.at(0);
    auto* pressure = static_cast<Pressure*>(m_pressure);
    // The document and pressure are already stored at this point, so picking surfaces also works
    // for a pressure that has none yet.
    if (pressure->surfaceCount() == 0) return;
    // Clears earlier rows so that reading twice does not list each surface twice.
    form.surfTable->setRowCount(0);
    for (int i = 0; i < pressure->surfaceCount(); ++i)
        addRow(pressure->surfaceElementType(i), pressure->surfaceElementId(i), pressure->surfaceFace(i));
}

// Replaces the whole list with the picked elements, all with the same face; the pressure itself
// changes only in writeElements. Null entries are skipped.
void TabSurface::setSurfaces(Ary1d<ElemBase*> picked, int face) {
    if (!m_pressure) return;
    form.surfTable->setRowCount(0);
    for (int i = 0; i < picked.size(); ++i)
        if (picked.at(i)) addRow(picked.at(i)->type(), picked.at(i)->id(), face);
}

void TabSurface::writeElements() {
    if (!m_pressure) return;
    auto* pressure = static_cast<Pressure*>(m_pressure);
    QTableWidget* table = form.surfTable;
    // The count is set before the surfaces are filled in by index, and it also drops surfaces
    // whose rows were deleted. An empty table leaves the pressure with none.
    pressure->setSurfaceCount(table->rowCount());
    for (int i = 0; i < table->rowCount(); ++i) {
        // Takes the offset off again: a stored 1008 gives id 7.
        pressure->setSurfaceElementType(i, table->item(i, 0)->type() - kItemTypeBase);
        pressure->setSurfaceElementId(i, table->item(i, 1)->type() - kItemTypeBase);
        auto* box = qobject_cast<QComboBox*>(table->cellWidget(i, 2));
        pressure->setSurfaceFace(i, box ? box->currentIndex() : 0);
    }
}

// Changes the combo boxes only; the pressure follows when writeElements runs.
void TabSurface::setAllFaces(int face) {
    for (int i = 0; i < form.surfTable->rowCount(); ++i)
        if (auto* box = qobject_cast<QComboBox*>(form.surfTable->cellWidget(i, 2))) box->setCurrentIndex(face);
}

void TabSurface::OnDeleteAll() { form.surfTable->setRowCount(0); }

void TabSurface::OnSelectSurfaces() {
    if (!m_document || !m_pressure || !m_document->manager()) return;
    ElemManager* manager = m_document->manager();
    // The selection holds the live pressure: the working copy dies with the dialog.
    ElemBase* live = manager->findElement(m_pressure->type(), m_pressure->id());
    if (!live) return;
    propertyHost().startSurfacePicking(m_document);
    manager->select(live);
    QTableWidget* table = form.surfTable;
    // Selects the elements already listed along with the pressure. Rows whose element is no longer
    // in the document are passed over.
    for (int i = 0; i < table->rowCount(); ++i)
        if (ElemBase* element = manager->findElement(table->item(i, 0)->type() - kItemTypeBase,
                                                     table->item(i, 1)->type() - kItemTypeBase))
            manager->select(element);
    // The dialog is hidden and not closed, because it holds this page and its rows, which must
    // still be there when the picked surfaces come back.
    if (DlgProperty* dialog = DlgPropertyManager::instance()->findDialog(m_pressure)) dialog->hide();
}
