/*
 * Builds the damping page and moves damper values through it. readDampers merges the dampers into
 * one value per row, with markers where they differ, and then sets the check box and radio
 * buttons, whose slots decide which groups show. validate and writeDampers follow the same buttons
 * and row visibility, so a row hidden while reading is neither checked nor written. The gas list
 * and its ids are filled together while reading and must stay parallel until writing.
 */
#include "design/properties/tab_damping.h"

#include "design/elements/damper.h"
#include "design/files/material_database.h"
#include "design/model/gvar_manager.h"
#include "design/properties/tab_property.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// TabDampingClass has no Q_OBJECT and so no tr of its own; this gives setupUi the same translation
// context as the page. Inside TabDamping the member tr is found first.
QString tr(const char* text) { return QCoreApplication::translate("TabDamping", text); }

QString valueText(const QVariant& value) { return page_values::exactText(value); }

// The position is the index handed to airGap and setAirGap, so reordering the labels would attach
// them to other faces.
const char* const kAirGapLabels[6] = {"- Z direction", "+ Z direction", "- Y direction",
                                      "+ Y direction", "- X direction", "+ X direction"};
// Shared by the resistance and spring rows. The three linear axes must come before the three
// rotational ones, because the units are chosen by i >= 3.
const char* const kAxisLabels[6] = {"X  (Length Direction)",   "Y  (Width Direction)",
                                    "Z  (Thickness Direction)", "PX (About the X Axis)",
                                    "PY (About the Y Axis)",    "PZ (About the Z Axis)"};
} // namespace

void TabDampingClass::setupUi(QWidget* page) {
    if (page->objectName().isEmpty()) page->setObjectName("TabDampingClass");
    page->resize(474, 588);
    verticalLayout = new QVBoxLayout(page);
    cbIsValid = new QCheckBox(tr("Damping"), page);
    cbIsValid->setObjectName("cbIsValid");
    verticalLayout->addWidget(cbIsValid);
    horizontalLayout = new QHBoxLayout;
    rbApplyModel = new QRadioButton(tr("Applying a damping model"), page);
    rbApplyModel->setObjectName("rbApplyModel");
    rbSpecifyCoeffs = new QRadioButton(tr("Specifying damping coefficients"), page);
    rbSpecifyCoeffs->setObjectName("rbSpecifyCoeffs");
    // The group makes the two radio buttons exclusive. Both start unchecked, and that state is
    // kept when the dampers disagree about the mode.
    auto* group = new QButtonGroup(page);
    group->addButton(rbApplyModel);
    group->addButton(rbSpecifyCoeffs);
    horizontalLayout->addWidget(rbApplyModel);
    horizontalLayout->addWidget(rbSpecifyCoeffs);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addSpacing(18);
    propBrowser = new QtTreePropertyBrowser(page);
    propBrowser->setObjectName("propBrowser");
    verticalLayout->addWidget(propBrowser);
}

// Builds four groups in one browser, though the radio slots show just two at a time. Index i means
// the same thing in the row arrays, the label tables and the damper's accessors.
TabDamping::TabDamping(QWidget* parent)
    : QWidget(parent), m_manager(new QtVariantPropertyManager), m_factory(new QtVariantEditorFactory),
      m_groupManager(new QtGroupPropertyManager) {
    form.setupUi(this);
    form.propBrowser->setFactoryForManager(m_manager, m_factory);
    const int text = QMetaType::QString;
    m_fluidGroup = m_groupManager->addProperty(tr("Ambient Fluid"));
    m_fluid = m_manager->addProperty(QtVariantPropertyManager::enumTypeId(), tr("Fluid Name"));
    m_pressure = m_manager->addProperty(text, tr("Pressure") + " [Pa]");
    m_fluidGroup->addSubProperty(m_fluid);
    m_fluidGroup->addSubProperty(m_pressure);
    m_airGapGroup = m_groupManager->addProperty(tr("Airgap"));
    m_resistanceGroup = m_groupManager->addProperty(tr("Mechanical Resistance"));
    m_springGroup = m_groupManager->addProperty(tr("Spring Coefficients"));
    for (int i = 0; i < 6; ++i) {
        m_airGaps[i] = m_manager->addProperty(text, tr(kAirGapLabels[i]));
        m_airGapGroup->addSubProperty(m_airGaps[i]);
        // Indexes 0 to 2 are translations and 3 to 5 rotations: row 1 gets "[N s/m]" and "[N/m]",
        // row 4 gets "[N s/rad]" and "[N/rad]".
        const bool rotational = i >= 3;
        m_resistances[i] =
            m_manager->addProperty(text, tr(kAxisLabels[i]) + (rotational ? " [N s/rad]" : " [N s/m]"));
        m_resistanceGroup->addSubProperty(m_resistances[i]);
        m_springs[i] = m_manager->addProperty(text, tr(kAxisLabels[i]) + (rotational ? " [N/rad]" : " [N/m]"));
        m_springGroup->addSubProperty(m_springs[i]);
    }
    for (QtProperty* group : {m_fluidGroup, m_airGapGroup, m_resistanceGroup, m_springGroup})
        form.propBrowser->addProperty(group);
    // The signal is clicked, not toggled, so changing a button by setChecked runs no slot;
    // readDampers relies on click() or calls the slot itself.
    connect(form.rbApplyModel, &QRadioButton::clicked, this, &TabDamping::OnClickedApplyModel);
    connect(form.rbSpecifyCoeffs, &QRadioButton::clicked, this, &TabDamping::OnClickedSpecifyCoeffs);
    connect(form.cbIsValid, &QCheckBox::clicked, this, &TabDamping::OnClickedCheckBox);
}

// The browser is a child widget and would otherwise outlive the managers until the QWidget
// destructor runs. Deleting it first means it never holds rows whose manager is gone.
TabDamping::~TabDamping() {
    delete form.propBrowser;
    delete m_factory;
    delete m_manager;
    delete m_groupManager;
}

void TabDamping::showGroup(QtProperty* group, bool shown) {
    for (QtBrowserItem* item : form.propBrowser->items(group)) form.propBrowser->setItemVisible(item, shown);
}

void TabDamping::showRow(QtProperty* property, bool shown) {
    for (QtBrowserItem* item : form.propBrowser->items(property))
        form.propBrowser->setItemVisible(item, shown);
}

// A property without an item in the browser counts as hidden.
bool TabDamping::isRowShown(QtProperty* property) const {
    const QList<QtBrowserItem*> items = form.propBrowser->items(property);
    return !items.isEmpty() && form.propBrowser->isItemVisible(items.first());
}

// Starts from the first damper and replaces a value by a marker as soon as another damper differs:
// -1 for the flags and the gas, the multiple-values text for the rest. A null first damper leaves
// the page untouched, while later nulls are skipped.
void TabDamping::readDampers(Ary1d<Damper*> dampers) {
    if (dampers.size() == 0 || !dampers.at(0)) return;
    const Damper* first = dampers.at(0);
    int viscous = first->viscosValid() ? 1 : 0;
    int coefficients = first->dampCoefValid() ? 1 : 0;
    int gas = first->gas();
    QVariant pressure = first->pressure();
    QVariant airGaps[6], rf[6], kf[6];
    for (int i = 0; i < 6; ++i) {
        airGaps[i] = first->airGap(i);
        rf[i] = first->rf(i);
        kf[i] = first->kf(i);
    }
    const QVariant multiple = multipleValuesText();
    for (int d = 1; d < dampers.size(); ++d) {
        const Damper* other = dampers.at(d);
        if (!other) continue;
        // A marker sticks: with gases 3, 5, 3 the value becomes -1 at the second damper, and the
        // third cannot bring 3 back.
        if (other->gas() != gas) gas = -1;
        if (other->pressure() != pressure) pressure = multiple;
        for (int i = 0; i < 6; ++i) {
            if (other->airGap(i) != airGaps[i]) airGaps[i] = multiple;
            if (other->rf(i) != rf[i]) rf[i] = multiple;
            if (other->kf(i) != kf[i]) kf[i] = multiple;
        }
        if ((other->viscosValid() ? 1 : 0) != viscous) viscous = -1;
        if ((other->dampCoefValid() ? 1 : 0) != coefficients) coefficients = -1;
    }

    QStringList names;
    MaterialDatabase::instance()->gasNames(names);
    MaterialDatabase::instance()->gasIds(m_gasIds);
    int selected = m_gasIds.indexOf(gas);
    // A mixed or unknown gas gets a blank entry with id -1. It is appended to both lists so that
    // the index in the row still finds the right id; with 4 gases it is item 4.
    if (selected < 0 || gas == -1) {
        names.append(" ");
        m_gasIds.append(-1);
        selected = m_gasIds.size() - 1;
    }
    m_fluid->setAttribute("enumNames", names);
    m_fluid->setValue(selected);
    m_pressure->setValue(valueText(pressure));

    for (int i = 0; i < 6; ++i) {
        bool isNumber = false;
        const double gap = airGaps[i].toString().toDouble(&isNumber);
        const bool numeric = isNumber && airGaps[i] != multiple;
        // A negative gap hides its row and a gap of 0 shows as a blank one; a gap of 2 is shown
        // with its value. Text that is not a plain number, such as a variable name, stays visible
        // as it is.
        showRow(m_airGaps[i], !(numeric && gap < 0));
        m_airGaps[i]->setValue(numeric && gap == 0 ? QString() : valueText(airGaps[i]));
        // -1 marks a coefficient whose row is hidden. It may be held as a number or as text, and
        // text is matched exactly, so "-1" hides the row but "-1.0" does not.
        const bool rfMarker = rf[i].typeId() != QMetaType::QString ? rf[i].toDouble() == -1.0
                                                                    : rf[i].toString() == "-1";
        const bool kfMarker = kf[i].typeId() != QMetaType::QString ? kf[i].toDouble() == -1.0
                                                                    : kf[i].toString() == "-1";
        showRow(m_resistances[i], !rfMarker);
        showRow(m_springs[i], !kfMarker);
        m_resistances[i]->setValue(valueText(rf[i]));
        m_springs[i]->setValue(valueText(kf[i]));
    }

    // click() both checks the button and runs its slot, which shows the matching groups. When the
    // dampers disagree, neither button is clicked, and writeDampers then leaves mode and
    // coefficients alone.
    if (coefficients == -1) {
        form.propBrowser->setEnabled(false);
    } else if (coefficients == 1) {
        form.rbSpecifyCoeffs->click();
    } else {
        form.rbApplyModel->click();
    }
    if (viscous == -1) {
        // The third state stands for dampers that differ; while it lasts, writeDampers skips every
        // damper.
        form.cbIsValid->setTristate(true);
        form.cbIsValid->setCheckState(Qt::PartiallyChecked);
        form.rbApplyModel->setEnabled(false);
        form.rbSpecifyCoeffs->setEnabled(false);
        form.propBrowser->setEnabled(false);
    } else {
        form.cbIsValid->setChecked(viscous == 1);
        // setChecked does not emit clicked, so the enabling has to be done by a direct call.
        OnClickedCheckBox(viscous == 1);
    }
}

// Sets the message, opens the editor on the offending row and returns false, so that a check can
// end with "return fail(...)".
bool TabDamping::fail(QtProperty* property, QString& message, const char* text) {
    message = tr(text);
    const QList<QtBrowserItem*> items = form.propBrowser->items(property);
    if (!items.isEmpty()) {
        form.propBrowser->setFocus();
        form.propBrowser->editItem(items.first());
    }
    return false;
}

bool TabDamping::validate(QString& message) {
    // With damping switched off no row will be written, so none needs to be valid.
    if (form.cbIsValid->checkState() == Qt::Unchecked) return true;
    message.clear();
    const GVarManager* variables = GVarManager::instance();
    const QString multiple = multipleValuesText();
    // Accepts the multiple-values text untouched, since it will not be written. Other text goes
    // through the variable manager, so expressions count by their result: 0 passes and -2 is
    // refused.
    auto nonNegative = [&](QtVariantProperty* row) {
        const QString text = row->valueText();
        if (text == multiple) return true;
        bool ok = false;
        const double value = variables->evaluate(text, &ok);
        if (!ok) return fail(row, message, "Invalid value.");
        if (value < 0) return fail(row, message, "Negative value is invalid.");
        return true;
    };
    if (form.rbApplyModel->isChecked()) {
        if (!nonNegative(m_pressure)) return false;
        for (QtVariantProperty* row : m_airGaps) {
            const QString text = row->valueText();
            // A blank gap is allowed because readDampers shows a gap of 0 that way. An entered gap
            // must be above zero: 0.5 passes, while a typed 0 is refused.
            if (!isRowShown(row) || text.isEmpty() || text == multiple) continue;
            bool ok = false;
            const double value = variables->evaluate(text, &ok);
            if (!ok) return fail(row, message, "Invalid value.");
            if (value <= 0) return fail(row, message, "Non-positive value is invalid.");
        }
        return true;
    }
    for (QtVariantProperty* row : m_resistances)
        if (isRowShown(row) && !nonNegative(row)) return false;
    for (QtVariantProperty* row : m_springs)
        if (isRowShown(row) && !nonNegative(row)) return false;
    return true;
}

void TabDamping::writeDampers(Ary1d<Damper*> dampers) {
    const QString multiple = multipleValuesText();
    for (int d = 0; d < dampers.size(); ++d) {
        Damper* damper = dampers.at(d);
        // A partly checked box means the dampers differ and the user has not decided, so nothing
        // at all is written.
        if (!damper || form.cbIsValid->checkState() == Qt::PartiallyChecked) continue;
        damper->setViscosValid(form.cbIsValid->isChecked());
        // Switching damping off changes just the flag; the gas, pressure, gaps and coefficients
        // keep their values for later.
        if (!damper->viscosValid()) continue;
        const bool coefficients = form.rbSpecifyCoeffs->isChecked();
        // Neither button is checked when the dampers had different modes and the user chose none;
        // each then keeps its own mode and values.
        if (!coefficients && !form.rbApplyModel->isChecked()) continue;
        damper->setDampCoefValid(coefficients);
        if (coefficients) {
            for (int i = 0; i < 6; ++i) {
                // Hidden rows keep their -1 marker in the damper, and rows with the
                // multiple-values text keep each damper's own value.
                if (isRowShown(m_resistances[i]) && m_resistances[i]->valueText() != multiple)
                    damper->setRf(i, m_resistances[i]->valueText());
                if (isRowShown(m_springs[i]) && m_springs[i]->valueText() != multiple)
                    damper->setKf(i, m_springs[i]->valueText());
            }
            continue;
        }
        if (!m_fluid->valueText().isEmpty()) {
            const int index = m_fluid->value().toInt();
            // The row holds a list position, not a gas id. The blank entry maps to -1, so the
            // damper's gas is kept.
            const int gas = index >= 0 && index < m_gasIds.size() ? m_gasIds.at(index) : -1;
            if (gas >= 0) damper->setGas(gas);
        }
        if (m_pressure->valueText() != multiple) damper->setPressure(m_pressure->valueText());
        for (int i = 0; i < 6; ++i)
            if (isRowShown(m_airGaps[i]) && m_airGaps[i]->valueText() != multiple)
                damper->setAirGap(i, m_airGaps[i]->valueText());
    }
}

// Also called by readDampers, because a state set in code does not emit clicked.
void TabDamping::OnClickedCheckBox(bool checked) {
    form.rbApplyModel->setEnabled(checked);
    form.rbSpecifyCoeffs->setEnabled(checked);
    form.propBrowser->setEnabled(checked);
}

// Switches whole groups and leaves the visibility set for single rows by readDampers to showRow.
void TabDamping::OnClickedApplyModel() {
    showGroup(m_fluidGroup, true);
    showGroup(m_airGapGroup, true);
    showGroup(m_resistanceGroup, false);
    showGroup(m_springGroup, false);
}

void TabDamping::OnClickedSpecifyCoeffs() {
    showGroup(m_fluidGroup, false);
    showGroup(m_airGapGroup, false);
    showGroup(m_resistanceGroup, true);
    showGroup(m_springGroup, true);
}
