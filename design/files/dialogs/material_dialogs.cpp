/*
 * Lets the user browse and edit the solids and gases of MaterialDatabase, one tab per kind. The
 * base tab keeps a tree whose item types encode database ids, and selecting an item fills a shared
 * set of property rows through showMaterial. Additions and removals wait in the tab until apply()
 * carries them out, together with the rows of the selected material. refresh() has to run before a
 * tab is used, since it creates the root item; it also drops pending changes. The manager dialog
 * validates both tabs before it applies either.
 */
#include "design/files/dialogs/material_dialogs.h"

#include "design/files/dialogs/files_prompter.h"
#include "design/files/material_database.h"
#include "design/properties/browser/qt_editor_factory.h"
#include "design/properties/browser/qt_property.h"
#include "design/properties/browser/qt_tree_property_browser.h"
#include "design/properties/vector_property_managers.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Texts translated under the name of the form or class they belong to.
struct DlgAddMaterialClass {
    Q_DECLARE_TR_FUNCTIONS(DlgAddMaterialClass)
};

QIcon filledIcon(const QColor& colour) {
    QPixmap pixmap(20, 20);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

// fromRgba keeps the alpha channel, which the plain QColor constructor from a QRgb would ignore.
QIcon solidIcon(const Solid& solid) { return filledIcon(QColor::fromRgba(solid.color())); }

// ---- DlgAddMaterial ----

DlgAddMaterial::DlgAddMaterial(int kind, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_kind(kind), m_name(new QLineEdit(this)),
      m_type(new QComboBox(this)) {
    setObjectName(QStringLiteral("DlgAddMaterialClass"));
    resize(400, 119);
    setWindowIcon(QIcon(QStringLiteral(":/Korvath/Resources/idr_main.png")));
    m_name->setObjectName(QStringLiteral("editMatName"));
    m_type->setObjectName(QStringLiteral("comboType"));
    auto* nameLabel = new QLabel(DlgAddMaterialClass::tr("Material Name"), this);
    nameLabel->setObjectName(QStringLiteral("lblMatName"));
    auto* typeLabel = new QLabel(DlgAddMaterialClass::tr("Type"), this);
    typeLabel->setObjectName(QStringLiteral("lblType"));
    auto* grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(typeLabel, 1, 0);
    grid->addWidget(m_type, 1, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addStretch();
    auto* ok = new QPushButton(DlgAddMaterialClass::tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(DlgAddMaterialClass::tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("hboxLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &DlgAddMaterial::accept);
    connect(cancel, &QPushButton::clicked, this, &DlgAddMaterial::reject);
    // A gas has no kind to choose, so the type row is hidden and the combo box stays empty;
    // solidKind() is then -1, a value TabGas does not use.
    if (kind == Material::kGas) {
        typeLabel->hide();
        m_type->hide();
        setWindowTitle(tr("Add Gas"));
    } else {
        // solidKind() returns the row index as the kind, so the rows must be added in the order of
        // the constants' values.
        for (int solidKind : {Solid::kIsotropic, Solid::kCubic})
            m_type->addItem(QIcon(), Solid::kindName(solidKind));
        m_type->setCurrentIndex(0);
        setWindowTitle(tr("Add Solid"));
    }
}

QString DlgAddMaterial::materialName() const { return m_name->text(); }
int DlgAddMaterial::solidKind() const { return m_type->currentIndex(); }

// Closes the dialog only with a name that is filled in and not yet used for this kind of material.
// After either message the dialog stays open with its input, and rejection is left to the Cancel
// button.
void DlgAddMaterial::accept() {
    const QString name = materialName();
    if (name.isEmpty()) {
        filesCritical(this, tr("Error"), tr("Input material Name."));
        return;
    }
    // This asks the database, where a material removed in the tab remains until apply(), so its
    // name still counts as taken here. A second unsaved material cannot clash, because the tab
    // permits one at a time.
    if (MaterialDatabase::instance()->nameExists(name, m_kind)) {
        filesCritical(this, tr("Duplicate material"), tr("%1 has already been registered.").arg(name));
        return;
    }
    QDialog::accept();
}

// ---- TabMaterial ----

TabMaterial::TabMaterial(int kind, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_browser(new QtTreePropertyBrowser),
      m_variantManager(new QtVariantPropertyManager(this)),
      m_variantFactory(new QtVariantEditorFactory(this)), m_tree(new QTreeWidget),
      m_splitter(new QSplitter(Qt::Horizontal)),
      m_addAction(new QAction(tr("&Add Material"), this)),
      m_removeAction(new QAction(tr("&Remove Material"), this)), m_kind(kind) {
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    // With this policy the context menu consists of the actions attached to the tree, which
    // OnSelected exchanges for each selection.
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The factory supplies the editors for properties of this manager; without the pairing the
    // rows could be shown but not edited.
    m_browser->setFactoryForManager(m_variantManager, m_variantFactory);
    m_browser->treeWidget()->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_browser->treeWidget()->setHeaderHidden(true);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_browser);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_splitter);
    connect(m_addAction, &QAction::triggered, this, &TabMaterial::OnAddMaterial);
    connect(m_removeAction, &QAction::triggered, this, &TabMaterial::OnRemoveMaterial);
    // Selection by mouse, keyboard or setCurrentItem all arrives here, so code that changes the
    // current item must have its state ready beforehand.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnSelected(current); });
}

// The splitter owns the tree and the browser, so one delete takes both. The managers, including
// those TabSolid adds, are children of the tab and go later, in the QWidget base destructor.
TabMaterial::~TabMaterial() {
    // The browser goes before the managers it watches.
    delete m_splitter;
}

// Six significant digits, with an exponent where that is shorter: 2330 stays 2330 and 169000000000
// becomes 1.69e+11. numberOf() reads both forms back.
QString TabMaterial::number(double value) { return QStringLiteral("%1").arg(value, 0, 'g', 6); }

QtProperty* TabMaterial::textRow(const QString& label) {
    return m_variantManager->addProperty(QMetaType::QString, label);
}

// Accepts null because the row pointers stay null until the first material is shown.
QString TabMaterial::text(QtProperty* property) {
    return property ? property->valueText() : QString();
}

void TabMaterial::setText(QtProperty* property, const QString& value) {
    if (property) m_variantManager->setValue(property, value);
}

// Empty or unreadable text gives 0, so an optional field left blank is stored as 0. Required
// fields are to be checked by validate() first.
double TabMaterial::numberOf(QtProperty* property) const {
    return text(property).toDouble();
}

// Replaces the browser's content with the given rows, in their order, with grouped rows collapsed.
// Removing a property from the browser does not destroy it: it stays with its manager and keeps
// its value, so the same rows can be shown again for another material.
void TabMaterial::showRows(const QList<QtProperty*>& rows) {
    for (QtProperty* p : m_browser->properties()) m_browser->removeProperty(p);
    for (QtProperty* p : rows) {
        QtBrowserItem* item = m_browser->addProperty(p);
        if (!p->subProperties().isEmpty()) m_browser->setExpanded(item, false);
    }
    // Remembered so that setPropertiesVisible(true) can bring back the same rows after they were
    // hidden.
    m_shownRows = rows;
    m_rowsShown = true;
    m_browser->treeWidget()->setHeaderHidden(false);
}

// Hiding empties the browser but leaves m_shownRows as it is. The validators skip rows that are
// not in the browser, so hidden rows also stop being checked.
void TabMaterial::setPropertiesVisible(bool visible) {
    if (visible) {
        showRows(m_shownRows);
        return;
    }
    for (QtProperty* p : m_browser->properties()) m_browser->removeProperty(p);
    m_rowsShown = false;
    m_browser->treeWidget()->setHeaderHidden(true);
}

// Visible means present in the browser, even if scrolled out of view. Null counts as not visible,
// which lets validators run before the rows exist.
bool TabMaterial::isPropertyVisible(QtProperty* property) const {
    return property && !m_browser->items(property).isEmpty();
}

QWidget* TabMaterial::currentEditor() const { return m_browser->currentEditor(); }

QtProperty* TabMaterial::editedProperty() const {
    return m_browser->currentItem() ? m_browser->currentItem()->property() : nullptr;
}

// Opens the editor of a row, or of one of its children when index is 0 or more: index 2 on the
// stiffness row edits c_44. A row that is not shown or an index past the last child does nothing.
void TabMaterial::editProperty(QtProperty* property, int index) {
    const QList<QtBrowserItem*> items = m_browser->items(property);
    if (items.isEmpty()) return;
    QtBrowserItem* item = items.first();
    if (index >= 0) {
        const QList<QtBrowserItem*> children = item->children();
        if (index >= children.size()) return;
        item = children[index];
    }
    m_browser->setFocus();
    m_browser->editItem(item);
}

// Common part of the two validators below. It writes message only on failure and then opens the
// editor on the offending row, so the user lands where the correction is needed.
bool TabMaterial::checkNumber(QtProperty* property, QString& message, bool emptyAllowed,
                              bool positive) {
    // Rows that do not belong to the selected kind pass unchecked; a cubic solid, for instance,
    // has no Young modulus row to fill in.
    if (!isPropertyVisible(property)) return true;
    const QString value = text(property);
    bool ok = true;
    if (value.isEmpty()) {
        if (emptyAllowed) return true;
        message = tr("Please input a value.");
        ok = false;
    } else {
        bool isNumber = false;
        const double v = value.toDouble(&isNumber);
        if (!isNumber) {
            message = tr("Invalid value.");
            ok = false;
        } else if (positive && v < 0.0) {
            // The test is for values below zero, so 0 itself is accepted.
            message = tr("Please input a positive value.");
            ok = false;
        }
    }
    if (!ok) editProperty(property, -1);
    return ok;
}

bool TabMaterial::validatePositive(QtProperty* property, QString& message, bool emptyAllowed) {
    return checkNumber(property, message, emptyAllowed, true);
}

bool TabMaterial::validateNumber(QtProperty* property, QString& message, bool emptyAllowed) {
    return checkNumber(property, message, emptyAllowed, false);
}

// Rebuilds the tree from the database and forgets whatever was not applied. The root item is
// created on the first call and reused afterwards, with its children deleted.
void TabMaterial::refresh() {
    if (!m_root) {
        m_root = new QTreeWidgetItem(kRootItem);
        m_root->setText(0, Material::kindName(m_kind));
        m_root->setIcon(0, QIcon(QStringLiteral(":/Korvath/Resources/database.png")));
        m_tree->addTopLevelItem(m_root);
    } else {
        // The root becomes current first, so that no selection handler runs on an item that is
        // being deleted.
        m_tree->setCurrentItem(m_root);
        while (m_root->childCount() > 0) delete m_root->takeChild(m_root->childCount() - 1);
    }
    m_pendingDeletions.resize(0);
    m_newSolidKind = 0;
    m_newPending = false;
    MaterialDatabase* db = MaterialDatabase::instance();
    QStringList names;
    Ary1d<int> ids;
    db->namesOfKind(m_kind, names);
    db->idsOfKind(m_kind, ids);
    // Names and ids are two parallel lists matched by position; the double bound guards against
    // lists of different length.
    for (int i = 0; i < ids.size() && i < names.size(); ++i) {
        // The id travels in the item type: id 7 is stored as kStoredItem + 7 and recovered by
        // subtraction. The code relies on kNewItem lying below kStoredItem, so that an unsaved
        // item gives a negative id.
        auto* item = new QTreeWidgetItem(kStoredItem + ids.at(i));
        item->setText(0, names[i]);
        if (m_kind == Material::kSolid)
            if (const Solid* solid = db->solidById(ids.at(i))) item->setIcon(0, solidIcon(*solid));
        m_root->addChild(item);
    }
    m_tree->expandAll();
    m_tree->setCurrentItem(m_root);
    // The root may already be current, in which case setCurrentItem sends no signal. The direct
    // call makes sure that the add action is enabled again now that m_newPending is false.
    OnSelected(m_root);
}

// Offers adding on the root and removing on a material, and shows the property rows only for a
// material. Null arrives when the tree loses its current item and is ignored.
void TabMaterial::OnSelected(QTreeWidgetItem* item) {
    if (!item) return;
    m_tree->removeAction(m_addAction);
    m_tree->removeAction(m_removeAction);
    if (item->type() == kRootItem) {
        setPropertiesVisible(false);
        // One unsaved material at a time: m_newSolidKind and m_newPending have room for just one.
        m_addAction->setEnabled(!m_newPending);
        m_tree->addAction(m_addAction);
        return;
    }
    m_tree->addAction(m_removeAction);
    showMaterial(item->type() - kStoredItem);
    setPropertiesVisible(true);
}

// Asks for name and kind and puts an unsaved item in the tree. The database is not touched until
// apply(), and cancelling the dialog leaves the tab unchanged.
void TabMaterial::addMaterial() {
    if (m_newPending) return;
    DlgAddMaterial dialog(m_kind, this);
    if (filesPrompter().exec(dialog) != QDialog::Accepted) return;
    auto* item = new QTreeWidgetItem(kNewItem);
    item->setText(0, dialog.materialName());
    item->setBackground(0, Qt::red);
    m_root->addChild(item);
    // Both members must be set before the item is selected, because the selection calls
    // showMaterial, which takes the kind of an unsaved solid from m_newSolidKind.
    m_newSolidKind = dialog.solidKind();
    m_newPending = true;
    m_tree->setCurrentItem(item);
}

// Takes the current material out of the tree. An unsaved one is simply dropped, while a stored one
// has its id queued for apply(), so refresh() before that brings it back.
void TabMaterial::removeMaterial() {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || item == m_root) return;
    if (item->type() == kNewItem)
        m_newPending = false;
    else
        m_pendingDeletions.append(item->type() - kStoredItem);
    // Moving to the root while the item still exists lets OnSelected run on valid items.
    // m_newPending is already cleared by then, so the add action comes back enabled.
    m_tree->setCurrentItem(m_root);
    delete m_root->takeChild(m_root->indexOfChild(item));
}

// Null when nothing or the root is selected; apply() then carries out the removals and stores no
// values.
QTreeWidgetItem* TabMaterial::currentMaterialItem() const {
    QTreeWidgetItem* item = m_tree->currentItem();
    return item && item != m_root ? item : nullptr;
}

// Exchanges the unsaved item for one that carries the new database id. The caller must have
// written the values to the database already and must not use item afterwards, since it is deleted
// here.
void TabMaterial::replaceNewItem(QTreeWidgetItem* item, int id, const QString& name,
                                 const QIcon& icon) {
    // The type of a QTreeWidgetItem is fixed at construction, so the existing item cannot be
    // turned into a stored one.
    auto* stored = new QTreeWidgetItem(kStoredItem + id);
    stored->setText(0, name);
    stored->setIcon(0, icon);
    m_root->addChild(stored);
    m_newPending = false;
    // Selecting the replacement shows the values just stored.
    m_tree->setCurrentItem(stored);
    delete m_root->takeChild(m_root->indexOfChild(item));
}

// ---- TabSolid ----

TabSolid::TabSolid(QWidget* parent, Qt::WindowFlags flags)
    : TabMaterial(Material::kSolid, parent, flags),
      m_piezoManager(new Vector3DPropertyManager(QStringLiteral("pi_11"), QStringLiteral("pi_12"),
                                                 QStringLiteral("pi_44"), this)),
      m_piezoFactory(new Vector3DEditorFactory(this)),
      m_stiffnessManager(new Vector3DPropertyManager(QStringLiteral("c_11"), QStringLiteral("c_12"),
                                                     QStringLiteral("c_44"), this)),
      m_stiffnessFactory(new Vector3DEditorFactory(this)) {
    // Each vector manager needs its own factory, since the one for the variant manager handles
    // only that manager's properties.
    m_browser->setFactoryForManager(m_piezoManager, m_piezoFactory);
    m_browser->setFactoryForManager(m_stiffnessManager, m_stiffnessFactory);
}

TabSolid::~TabSolid() = default;

// Creates the rows on the first call, then shows the subset for the kind. Isotropic solids get
// Young modulus and Poisson's ratio, cubic ones the two coefficient vectors; the rest is common.
// Rows of the other kind keep their old texts out of sight, where neither validate() nor apply()
// uses them.
void TabSolid::createRows(int solidKind) {
    if (!density) {
        density = textRow(tr("Density [kg/m^3]"));
        young = textRow(tr("Young modulus [Pa]"));
        poisson = textRow(tr("Poisson's ratio"));
        d31 = textRow(tr("Piezoelectric constant d_31 [m/V]"));
        piezoresistive = m_piezoManager->addProperty(tr("Piezoresistive coefficients [/Pa]"));
        stiffness = m_stiffnessManager->addProperty(tr("Stiffness coefficients [Pa]"));
        relPerm = textRow(tr("Relative permittivity"));
        resistivity = textRow(tr("Resistivity") + QStringLiteral(" [Ohm*cm]"));
        color = m_variantManager->addProperty(QtVariantPropertyManager::groupTypeId(), tr("Color"));
        // The order of the channels matters: colorValue() and setColorValue() address them by
        // index 0 to 3.
        for (const char* channel :
             {QT_TR_NOOP("Red"), QT_TR_NOOP("Green"), QT_TR_NOOP("Blue"), QT_TR_NOOP("Alpha")})
            color->addSubProperty(
                m_variantManager->addProperty(QMetaType::Int, tr(channel)));
        setColorValue(0xff000000u);
    }
    m_shownKind = solidKind;
    QList<QtProperty*> rows{density};
    if (solidKind == Solid::kIsotropic) rows << young << poisson;
    rows << d31;
    if (solidKind == Solid::kCubic) rows << piezoresistive << stiffness;
    rows << relPerm << resistivity << color;
    showRows(rows);
}

// The channel rows accept any integer, so each is clamped before QColor sees it: 300 becomes 255
// and -5 becomes 0.
quint32 TabSolid::colorValue() const {
    const QList<QtProperty*> channels = color->subProperties();
    auto channel = [&](int i) {
        return std::clamp(m_variantManager->value(channels[i]).toInt(), 0, 255);
    };
    return QColor(channel(0), channel(1), channel(2), channel(3)).rgba();
}

// Splits the packed value into the four channel rows: 0x80ff0000 gives red 255, green 0, blue 0
// and alpha 128.
void TabSolid::setColorValue(quint32 argb) {
    const QColor c = QColor::fromRgba(argb);
    const QList<QtProperty*> channels = color->subProperties();
    const int values[4] = {c.red(), c.green(), c.blue(), c.alpha()};
    for (int i = 0; i < 4; ++i) m_variantManager->setValue(channels[i], values[i]);
}

// Fills the rows from the database. A negative id means the unsaved solid, whose kind comes from
// m_newSolidKind and whose text fields start blank; an id the database does not know is shown
// blank as well.
void TabSolid::showMaterial(int id) {
    MaterialDatabase* db = MaterialDatabase::instance();
    const Solid* solid = id >= 0 ? db->solidById(id) : nullptr;
    const int kind = id < 0 ? m_newSolidKind : (solid ? solid->solidKind() : 0);
    createRows(kind);
    if (!solid) {
        for (QtProperty* p : {density, relPerm, resistivity, d31, young, poisson}) setText(p, {});
        for (int i = 0; i < 3; ++i) {
            m_piezoManager->setComponent(piezoresistive, i, {});
            m_stiffnessManager->setComponent(stiffness, i, {});
        }
        return;
    }
    setText(density, number(solid->density()));
    // Zero stands for not given and is shown as an empty field, the counterpart of numberOf()
    // turning an empty field into 0.
    setText(relPerm, solid->relPerm() > 0.0 ? number(solid->relPerm()) : QString());
    setText(resistivity, number(solid->resistivity()));
    // Here 0 can be a real value, so a separate flag records whether the constant was given.
    setText(d31, solid->hasD31() ? number(solid->d31()) : QString());
    setColorValue(solid->color());
    if (kind == Solid::kIsotropic) {
        const auto* iso = static_cast<const IsoSolid*>(solid);
        setText(young, number(iso->young()));
        setText(poisson, number(iso->poisson()));
    } else {
        const auto* cubic = static_cast<const CubicSolid*>(solid);
        for (int i = 0; i < 3; ++i) {
            m_piezoManager->setComponent(piezoresistive, i, number(cubic->piezoCoefficient(i)));
            m_stiffnessManager->setComponent(stiffness, i, number(cubic->stiffness(i)));
        }
    }
}

// Checks the three components in turn and opens the editor on the first bad one. Only the form is
// tested, so negative coefficients pass. With emptyAllowed an empty first component accepts the
// vector as a whole; otherwise all three are required.
bool TabSolid::validateVector(QtProperty* vector, Vector3DPropertyManager* manager,
                              QString& message, bool emptyAllowed) {
    if (!isPropertyVisible(vector)) return true;
    for (int i = 0; i < 3; ++i) {
        const QString value = manager->component(vector, i);
        bool failed = false;
        if (value.isEmpty()) {
            if (i == 0 && emptyAllowed) return true;
            message = tr("Please input a value.");
            failed = true;
        } else {
            bool ok = false;
            value.toDouble(&ok);
            if (!ok) {
                message = tr("Invalid value.");
                failed = true;
            }
        }
        if (failed) {
            editProperty(vector, i);
            return false;
        }
    }
    return true;
}

// The chain stops at the first failure, so there is one message and one open editor. Before any
// solid has been selected there are no rows and nothing to check.
bool TabSolid::validate(QString& message) {
    if (!density) return true;
    return validatePositive(density, message, false) &&
           validatePositive(relPerm, message, true) &&
           validatePositive(resistivity, message, true) &&
           validatePositive(young, message, false) &&
           validatePositive(poisson, message, true) && validateNumber(d31, message, true) &&
           validateVector(piezoresistive, m_piezoManager, message, false) &&
           validateVector(stiffness, m_stiffnessManager, message, false);
}

// Writes the tab to the database: first the queued removals, then the values of the selected
// solid, which is added if it is new. Call it after validate(), because unreadable text would be
// stored as 0.
void TabSolid::apply() {
    MaterialDatabase* db = MaterialDatabase::instance();
    for (int i = 0; i < m_pendingDeletions.size(); ++i) db->removeSolid(m_pendingDeletions.at(i));
    // Emptied at once so that a second Apply does not remove the same ids again.
    m_pendingDeletions.resize(0);
    QTreeWidgetItem* item = currentMaterialItem();
    if (!item || !density) return;
    const bool isNew = item->type() == kNewItem;
    const int id = isNew ? db->addSolid(item->text(0), m_newSolidKind) : item->type() - kStoredItem;
    // If the solid could not be added, its item stays in the tree as unsaved.
    if (id < 0) return;
    Solid* solid = db->solidById(id);
    if (!solid) return;
    solid->setDensity(numberOf(density));
    solid->setRelPerm(numberOf(relPerm));
    solid->setResistivity(numberOf(resistivity));
    if (text(d31).isEmpty()) {
        solid->setHasD31(false);
    } else {
        solid->setHasD31(true);
        solid->setD31(numberOf(d31));
    }
    solid->setColor(colorValue());
    // The icon shows the colour, so it is renewed after setColor.
    item->setIcon(0, solidIcon(*solid));
    if (solid->solidKind() == Solid::kIsotropic) {
        auto* iso = static_cast<IsoSolid*>(solid);
        iso->setYoung(numberOf(young));
        iso->setPoisson(numberOf(poisson));
    } else {
        auto* cubic = static_cast<CubicSolid*>(solid);
        for (int i = 0; i < 3; ++i) {
            cubic->setPiezoCoefficient(i, m_piezoManager->component(piezoresistive, i).toDouble());
            cubic->setStiffness(i, m_stiffnessManager->component(stiffness, i).toDouble());
        }
    }
    // This must stay last: it selects the new item, which refills the rows from the database and
    // would overwrite typed values not yet stored.
    if (isNew) replaceNewItem(item, id, solid->name(), solidIcon(*solid));
}

// ---- TabGas ----

TabGas::TabGas(QWidget* parent, Qt::WindowFlags flags)
    : TabMaterial(Material::kGas, parent, flags) {}

void TabGas::createRows() {
    if (!viscosity) {
        viscosity = textRow(tr("Viscosity [Pa*s]"));
        meanPath = textRow(tr("Mean free path at 1 atm [m]"));
        density = textRow(tr("Density at 1 atm [kg/m^3]"));
    }
    showRows({viscosity, meanPath, density});
}

// An unsaved gas and an id without a gas both lead to a null pointer and so to blank fields.
void TabGas::showMaterial(int id) {
    createRows();
    const Gas* gas = id >= 0 ? MaterialDatabase::instance()->gasById(id) : nullptr;
    setText(viscosity, gas ? number(gas->viscosity()) : QString());
    setText(meanPath, gas ? number(gas->meanPath()) : QString());
    setText(density, gas ? number(gas->density()) : QString());
}

// All three values are required. No check for missing rows is needed, since null properties count
// as not visible and pass.
bool TabGas::validate(QString& message) {
    return validatePositive(viscosity, message, false) &&
           validatePositive(meanPath, message, false) && validatePositive(density, message, false);
}

// Follows the same order as TabSolid::apply(), but gathers the values in a temporary Gas and
// copies them to the stored one.
void TabGas::apply() {
    MaterialDatabase* db = MaterialDatabase::instance();
    for (int i = 0; i < m_pendingDeletions.size(); ++i) db->removeGas(m_pendingDeletions.at(i));
    m_pendingDeletions.resize(0);
    QTreeWidgetItem* item = currentMaterialItem();
    if (!item || !viscosity) return;
    Gas working(item->text(0), -1);
    working.setViscosity(numberOf(viscosity));
    working.setMeanPath(numberOf(meanPath));
    working.setDensity(numberOf(density));
    int id = item->type() - kStoredItem;
    // Negative only for the unsaved item, whose type lies below kStoredItem.
    if (id < 0) {
        id = db->addGas(working.name());
        if (id < 0) return;
        // The values go in before replaceNewItem, which selects the new item and reads them back
        // into the rows.
        if (Gas* gas = db->gasById(id)) gas->copyValues(working);
        replaceNewItem(item, id, working.name(), QIcon());
        return;
    }
    if (Gas* gas = db->gasById(id)) gas->copyValues(working);
}

// ---- DlgMaterialManager ----

DlgMaterialManager::DlgMaterialManager(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_tabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("DlgPropertyClass"));
    resize(502, 379);
    setWindowIcon(QIcon(QStringLiteral(":/Korvath/Resources/idr_main.png")));
    setWindowTitle(tr("Material Database"));
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* applyButton = new QPushButton(tr("Apply"), this);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(applyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &DlgMaterialManager::OnClickedOK);
    connect(cancel, &QPushButton::clicked, this, &DlgMaterialManager::reject);
    connect(applyButton, &QPushButton::clicked, this, &DlgMaterialManager::OnClickedApply);
    m_solid = new TabSolid(this);
    m_gas = new TabGas(this);
    // validateAndApply() switches to these tabs by index, 0 for solids and 1 for gases, so the
    // order must be kept. The tabs are still empty here; refresh() fills them.
    m_tabs->addTab(m_solid, tr("Solid"));
    m_tabs->addTab(m_gas, tr("Gas"));
}

void DlgMaterialManager::refresh() {
    m_solid->refresh();
    m_gas->refresh();
}

// Validates both tabs before either is applied, so a bad gas value also keeps the solids from
// being stored. On failure the tab concerned comes to the front, which brings the row opened for
// editing into view, and a box shows the message.
bool DlgMaterialManager::validateAndApply() {
    QString message;
    bool ok = m_solid->validate(message);
    if (!ok) {
        m_tabs->setCurrentIndex(0);
    } else {
        ok = m_gas->validate(message);
        if (!ok) m_tabs->setCurrentIndex(1);
    }
    if (!ok) {
        filesCritical(this, tr("Invalid Parameters"), message);
        return false;
    }
    m_solid->apply();
    m_gas->apply();
    return true;
}

// The dialog stays open when validation fails. Cancel merely closes it and does not take back what
// an earlier Apply stored.
void DlgMaterialManager::OnClickedOK() {
    if (validateAndApply()) accept();
}

void DlgMaterialManager::OnClickedApply() { validateAndApply(); }
