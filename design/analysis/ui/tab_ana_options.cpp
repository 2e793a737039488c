#include "design/analysis/ui/tab_ana_options.h"

#include "design/analysis/number_text.h"
#include "design/analysis/sim_options.h"
#include "design/analysis/ui/range_validators.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>

#include <cmath>

namespace {

bool isTolerance(int property) {
    return property <= TabAnaOptions::RELTOL;
}

bool isLimit(int property) {
    return property >= TabAnaOptions::ITL1 && property <= TabAnaOptions::ITL4;
}

// The integer a limit's text holds; false when it holds none.
bool limitValue(const QString& text, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

TabAnaOptions::TabAnaOptions(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    ui.setupUi(this);
    QTreeWidget* tree = ui.tabWidget;
    tree->setColumnCount(2);
    tree->setHeaderLabels({tr("Property"), tr("Value")});
    tree->setEditTriggers(QAbstractItemView::AllEditTriggers);
    auto valueItem = [&](QTreeWidgetItem* parentItem, const QString& label) {
        auto* item = parentItem ? new QTreeWidgetItem(parentItem, {label})
                                : new QTreeWidgetItem(tree, {label});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        return item;
    };
    items[RELTOL] = valueItem(nullptr, tr("Relative tolerance (RELTOL)"));
    auto* absolute = new QTreeWidgetItem(tree, {tr("Absolute torelance")});
    items[VNTOL] = valueItem(absolute, tr("Voltage (VNTOL)"));
    items[ABSTOL] = valueItem(absolute, tr("Current (ABSTOL)"));
    items[TDTOL] = valueItem(absolute, tr("Translational displacement"));
    items[ADTOL] = valueItem(absolute, tr("Angular displacement"));
    items[TVTOL] = valueItem(absolute, tr("Translational velocity"));
    items[AVTOL] = valueItem(absolute, tr("Angular velocity"));
    auto* limits = new QTreeWidgetItem(tree, {tr("Maximum number of iterations in each step")});
    items[ITL1] = valueItem(limits, tr("Initial step (ITL1)"));
    items[ITL2] = valueItem(limits, tr("DC analysis (ITL2)"));
    items[ITL4] = valueItem(limits, tr("Transient analysis (ITL4)"));
    items[METHOD] = new QTreeWidgetItem(tree, {tr("Numerical integration method")});
    method = new QComboBox(tree);
    tree->setItemWidget(items[METHOD], 1, method);
    // Groups carry no value: only their own column can be selected or edited.
    for (QTreeWidgetItem* group : {absolute, limits}) {
        group->setFlags(Qt::ItemIsEnabled);
        group->setFirstColumnSpanned(true);
    }
    tree->expandAll();
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

QString TabAnaOptions::propertyText(Property property) const {
    if (property == METHOD) return method->currentText();
    return items[property]->text(1);
}

void TabAnaOptions::setPropertyText(Property property, const QString& text) {
    if (property == METHOD) return;
    items[property]->setText(1, text);
}

void TabAnaOptions::setDocument(ElemManager* manager) {
    options = manager ? manager->simOptions() : nullptr;
    if (manager && !options) {
        options = new SimOptions;
        options->loadFromSettings();
        manager->setSimOptions(options);
    }
    readOptions();
}

void TabAnaOptions::readOptions() {
    if (!options) return;
    const double tolerances[] = {options->vntol(), options->absTol(), options->tdTol(),
                                 options->adTol(), options->tvTol(),  options->avTol(),
                                 options->relTol()};
    for (int i = VNTOL; i <= RELTOL; ++i) items[i]->setText(1, generalText(tolerances[i]));
    items[ITL1]->setText(1, QString::number(std::lround(options->itl1())));
    items[ITL2]->setText(1, QString::number(std::lround(options->itl2())));
    items[ITL4]->setText(1, QString::number(std::lround(options->itl4())));
    method->clear();
    method->addItems({tr("Gear"), tr("Trapezoidal")});
    method->setCurrentIndex(options->method() == 0 ? 0 : 1);
}

void TabAnaOptions::editProperty(Property property) {
    ui.tabWidget->setFocus();
    ui.tabWidget->setCurrentItem(items[property], 1);
    ui.tabWidget->editItem(items[property], 1);
}

bool TabAnaOptions::validate(QString& message) {
    for (int i = VNTOL; i <= ITL4; ++i) {
        const auto property = static_cast<Property>(i);
        const QString text = items[i]->text(1).trimmed();
        bool passed = true;
        if (isTolerance(i)) {
            bool ok = false;
            const double value = text.isEmpty() ? 0 : GVarManager::instance()->evaluate(text, &ok);
            if (text.isEmpty()) {
                message = tr("Input a value.");
                passed = false;
            } else if (!ok) {
                message = tr("Invalid value");
                passed = false;
            } else {
                AnaDoubleValidator validator;
                validator.setRange(1, 0, 0, 0);
                passed = validator.validate(value, message);
            }
        } else if (isLimit(i)) {
            int value = 0;
            if (!limitValue(text, value)) {
                message = tr("Invalid value.");
                passed = false;
            } else {
                AnaIntValidator validator;
                validator.setRange(1, 0, 0, 0);
                passed = validator.validate(value, message);
            }
        }
        if (!passed) {
            editProperty(property);
            return false;
        }
    }
    return true;
}

void TabAnaOptions::writeOptions() {
    if (!options) return;
    void (SimOptions::*tolerances[])(double) = {
        &SimOptions::setVntol, &SimOptions::setAbsTol, &SimOptions::setTdTol, &SimOptions::setAdTol,
        &SimOptions::setTvTol, &SimOptions::setAvTol, &SimOptions::setRelTol};
    for (int i = VNTOL; i <= RELTOL; ++i) {
        bool ok = false;
        const double value = GVarManager::instance()->evaluate(items[i]->text(1).trimmed(), &ok);
        if (ok) (options->*tolerances[i])(value);
    }
    void (SimOptions::*limits[])(double) = {&SimOptions::setItl1, &SimOptions::setItl2,
                                            &SimOptions::setItl4};
    for (int i = ITL1; i <= ITL4; ++i) {
        int value = 0;
        if (limitValue(items[i]->text(1), value)) (options->*limits[i - ITL1])(value);
    }
    options->setMethod(method->currentIndex() < 0 ? 0 : method->currentIndex());
    options->updateDefaultFlag();
}

void TabAnaOptions::OnReset() {
    if (!options) return;
    options->resetToDefaults();
    readOptions();
}
