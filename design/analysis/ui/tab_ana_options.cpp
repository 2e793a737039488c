/*
 * Shows one document's simulator options as editable rows and writes them back on request.
 * setDocument picks the record to edit, readOptions copies it into the rows, validate checks the
 * rows and writeOptions stores them. The rows sit in an array indexed by the property enumeration,
 * whose order also drives the range tests and the setter tables. Edits stay in the browser until
 * writeOptions runs, so validate belongs before it; OnReset, in contrast, changes the record at
 * once.
 */
#include "design/analysis/ui/tab_ana_options.h"

#include "design/analysis/sim_options.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"
#include "design/properties/browser/qt_editor_factory.h"
#include "design/properties/browser/qt_property.h"
#include "design/properties/browser/qt_tree_property_browser.h"
#include "design/properties/validators.h"

#include <cmath>

namespace {

// Works because the tolerances come first in the enumeration, from VNTOL at 0 to RELTOL at 6; a
// property inserted among them would count as a tolerance too.
bool isTolerance(int property) {
    return property <= TabAnaOptions::RELTOL;
}

bool isLimit(int property) {
    return property >= TabAnaOptions::ITL1 && property <= TabAnaOptions::ITL4;
}

} // namespace

TabAnaOptions::TabAnaOptions(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), variantManager(new QtVariantPropertyManager(this)),
      variantFactory(new QtVariantEditorFactory(this)),
      groupManager(new QtGroupPropertyManager(this)) {
    ui.setupUi(this);
    // Gives the value rows their editors. groupManager gets no factory, so the two group rows are
    // plain headings.
    ui.tabWidget->setFactoryForManager(variantManager, variantFactory);
    auto text = [&](Property which, const QString& label) {
        properties[which] = variantManager->addProperty(QMetaType::QString, label);
        return properties[which];
    };
    auto integer = [&](Property which, const QString& label) {
        properties[which] = variantManager->addProperty(QMetaType::Int, label);
        // The manager clamps values to this minimum, so a stored limit of 0 appears as 1.
        properties[which]->setAttribute("minimum", 1);
        return properties[which];
    };
    text(RELTOL, tr("Relative tolerance (RELTOL)"));
    absoluteGroup = groupManager->addProperty(tr("Absolute torelance"));
    absoluteGroup->addSubProperty(text(VNTOL, tr("Voltage (VNTOL)")));
    absoluteGroup->addSubProperty(text(ABSTOL, tr("Current (ABSTOL)")));
    absoluteGroup->addSubProperty(text(TDTOL, tr("Translational displacement")));
    absoluteGroup->addSubProperty(text(ADTOL, tr("Angular displacement")));
    absoluteGroup->addSubProperty(text(TVTOL, tr("Translational velocity")));
    absoluteGroup->addSubProperty(text(AVTOL, tr("Angular velocity")));
    limitGroup = groupManager->addProperty(tr("Maximum number of iterations in each step"));
    limitGroup->addSubProperty(integer(ITL1, tr("Initial step (ITL1)")));
    limitGroup->addSubProperty(integer(ITL2, tr("DC analysis (ITL2)")));
    limitGroup->addSubProperty(integer(ITL4, tr("Transient analysis (ITL4)")));
    properties[METHOD] = variantManager->addProperty(QtVariantPropertyManager::enumTypeId(),
                                                     tr("Numerical integration method"));
    for (QtProperty* top : {static_cast<QtProperty*>(properties[RELTOL]), absoluteGroup, limitGroup,
                            static_cast<QtProperty*>(properties[METHOD])})
        ui.tabWidget->addProperty(top);
}

void TabAnaOptions::setDocument(ElemManager* manager) {
    options = manager ? manager->simOptions() : nullptr;
    // A document without a record gets one loaded from the settings and attached to the manager,
    // so that later writes reach the document. With a null manager there is no record, and
    // reading, writing and resetting do nothing.
    if (manager && !options) {
        options = new SimOptions;
        options->loadFromSettings();
        manager->setSimOptions(options);
    }
    readOptions();
}

void TabAnaOptions::readOptions() {
    if (!options) return;
    // Listed in enumeration order, because the loop below uses the property number as the index: 0
    // is VNTOL, 6 is RELTOL.
    const double tolerances[] = {options->vntol(), options->absTol(), options->tdTol(),
                                 options->adTol(), options->tvTol(),  options->avTol(),
                                 options->relTol()};
    for (int i = VNTOL; i <= RELTOL; ++i)
        properties[i]->setValue(exactReal(tolerances[i]));
    properties[ITL1]->setValue(static_cast<int>(std::lround(options->itl1())));
    properties[ITL2]->setValue(static_cast<int>(std::lround(options->itl2())));
    properties[ITL4]->setValue(static_cast<int>(std::lround(options->itl4())));
    // The names go in before the value: setting them resets the selection, and an index without a
    // name is not accepted.
    properties[METHOD]->setAttribute("enumNames", QStringList{tr("Gear"), tr("Trapezoidal")});
    properties[METHOD]->setValue(options->method() == 0 ? 0 : 1);
}

void TabAnaOptions::editProperty(QtProperty* property) {
    const QList<QtBrowserItem*> items = ui.tabWidget->items(property);
    if (items.size() != 1) return;
    ui.tabWidget->setFocus();
    ui.tabWidget->editItem(items.first());
}

// Stops at the first row that fails, opens its editor and leaves the reason in message. METHOD
// lies past ITL4 and is not checked.
bool TabAnaOptions::validate(QString& message) {
    for (int i = VNTOL; i <= ITL4; ++i) {
        const QVariant value = properties[i]->value();
        bool passed = true;
        if (isTolerance(i)) {
            const QString text = value.toString().trimmed();
            bool ok = false;
            const double number = GVarManager::instance()->evaluate(text, &ok);
            // Tested before ok, so that an empty field asks for a value instead of being called
            // invalid.
            if (text.isEmpty()) {
                message = tr("Input a value.");
                passed = false;
            } else if (!ok) {
                message = tr("Invalid value");
                passed = false;
            } else {
                passed = DoubleValidator(1, 0, 0, 0).validate(number, message);
            }
        } else if (isLimit(i)) {
            bool ok = false;
            const int number = value.toInt(&ok);
            if (!ok) {
                message = tr("Invalid value.");
                passed = false;
            } else {
                passed = IntValidator(1, 0, 0, 0).validate(number, message);
            }
        }
        if (!passed) {
            editProperty(properties[i]);
            return false;
        }
    }
    return true;
}

void TabAnaOptions::writeOptions() {
    if (!options) return;
    void (SimOptions::*tolerances[])(double) = {
        &SimOptions::setVntol, &SimOptions::setAbsTol, &SimOptions::setTdTol, &SimOptions::setAdTol,
        &SimOptions::setTvTol, &SimOptions::setAvTol,  &SimOptions::setRelTol};
    for (int i = VNTOL; i <= RELTOL; ++i) {
        bool ok = false;
        const double value =
            GVarManager::instance()->evaluate(properties[i]->value().toString().trimmed(), &ok);
        // A text that does not evaluate leaves the record's previous value in place.
        if (ok) (options->*tolerances[i])(value);
    }
    void (SimOptions::*limits[])(double) = {&SimOptions::setItl1, &SimOptions::setItl2,
                                            &SimOptions::setItl4};
    for (int i = ITL1; i <= ITL4; ++i) {
        bool ok = false;
        const int value = properties[i]->value().toInt(&ok);
        // The setter table starts at ITL1, so ITL4, number 9, picks entry 9 - 7 = 2.
        if (ok) (options->*limits[i - ITL1])(value);
    }
    const int method = properties[METHOD]->value().toInt();
    options->setMethod(method < 0 ? 0 : method);
    options->updateDefaultFlag();
}

void TabAnaOptions::OnReset() {
    if (!options) return;
    options->resetToDefaults();
    readOptions();
}
