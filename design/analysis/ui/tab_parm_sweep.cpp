/*
 * Fills the form for a parametric sweep from an Analyze condition, checks what was typed and
 * writes it back. setDocument first builds the lists of element types and global parameters, and
 * only then does readAnalyze select the stored choices among them. validate and writeAnalyze both
 * work straight from the widgets; writeAnalyze converts the texts without checking them, so
 * validate has to pass first. The types list runs parallel to the entries of the element type box
 * and turns a box index back into an element type.
 */
#include "design/analysis/ui/tab_parm_sweep.h"

#include "design/analysis/analyze.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"

#include <QDoubleValidator>
#include <QIntValidator>

#include <algorithm>

namespace {

// Elements of these two types are swept under their plain element name, without a parameter key in
// brackets; see makeElemSweepName.
constexpr int kCap = 18;
constexpr int kRes = 19;

// Only a finished entry passes: an empty field or a lone minus sign is Intermediate to the
// validator and counts as a failure. The field must have a validator, because the pointer is used
// unchecked. The text is copied since validate takes a reference it may change.
bool acceptable(const QLineEdit* edit) {
    QString text = edit->text();
    int position = 0;
    return edit->validator()->validate(text, position) == QValidator::Acceptable;
}

// Reads with the C locale, so the decimal sign is a point whatever the system language. Text that
// is no number gives 0.
double numberOf(const QLineEdit* edit) {
    return QLocale::c().toDouble(edit->text().trimmed());
}

// Returns false in every case, so that validate can report the problem, focus the field and leave
// in one return statement.
bool failAt(QString& message, const QString& text, QLineEdit* field) {
    message = text;
    field->setFocus();
    field->selectAll();
    return false;
}

} // namespace

TabParmSweep::TabParmSweep(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    for (QLineEdit* edit : {ui.editStart, ui.editStop, ui.editIncrement}) {
        auto* validator = new QDoubleValidator(this);
        // Has to match the locale numberOf reads with; under the system locale a field could
        // accept a decimal comma that numberOf does not take as one.
        validator->setLocale(QLocale::c());
        edit->setValidator(validator);
    }
    auto* points = new QIntValidator(this);
    points->setBottom(1);
    ui.editPoints->setValidator(points);
}

// Offers only sweepable kinds of which the document holds at least one element. With a null
// manager, types and the element type box stay empty.
void TabParmSweep::setDocument(ElemManager* elemManager, Analyze* condition) {
    manager = elemManager;
    types.clear();
    for (const ElementKind* kind : elementKinds())
        if (manager && kind->sweepable && manager->elementCount(kind->type) > 0)
            types << kind->type;
    ui.cbElemType->clear();
    for (int type : types)
        ui.cbElemType->addItem(elemTypeName(type));
    ui.cbElemType->setCurrentIndex(0);
    ui.cbElemId->clear();
    ui.cbElemParam->clear();
    ui.cbGlobal->clear();
    for (const GVar* var : GVarManager::instance()->list(false))
        ui.cbGlobal->addItem(var->name());
    ui.cbGlobal->setCurrentIndex(0);
    readAnalyze(condition);
}

void TabParmSweep::readAnalyze(const Analyze* condition) {
    if (!condition) return;
    switch (condition->sweepParamType()) {
    case 0:
        // setChecked does not emit clicked, so the slot is called by hand to show the rows that
        // belong to the choice.
        ui.rbElem->setChecked(true);
        OnRbElemClicked();
        break;
    case 1:
        ui.rbGlobal->setChecked(true);
        OnRbGlobalClicked();
        break;
    case 2:
        ui.rbOther->setChecked(true);
        OnRbOtherClicked();
        break;
    }
    if (!types.isEmpty()) {
        const int stored = condition->sweepElemType();
        // With types 18 and 19 offered and 19 stored, the position is 1. A type that is not
        // offered gives -1, which becomes 0.
        const int position = std::max<int>(0, types.indexOf(stored));
        ui.cbElemType->setCurrentIndex(position);
        const int type = stored == 0 ? types.first() : stored;
        fillElemIds(type, condition->sweepElemId());
        fillElemParams(type, condition->sweepElemId(), condition->sweepElemParam());
    }
    if (condition->sweepParamType() == 1) {
        // Starting at 0 selects the first global parameter when the stored name is no longer in
        // the list.
        int found = 0;
        for (int i = 0; i < ui.cbGlobal->count(); ++i)
            if (ui.cbGlobal->itemText(i) == condition->sweepName()) found = i;
        ui.cbGlobal->setCurrentIndex(found);
    } else {
        ui.editName->setText(condition->sweepName());
    }
    // A stored sweep type outside 0 to 3 is replaced according to the data: a list of values makes
    // it a list sweep, an empty list a linear one.
    int kind = condition->sweepType();
    if (kind < 0 || kind > 3)
        kind = condition->sweepList().isEmpty() ? Analyze::LIN : Analyze::LIST;
    switch (kind) {
    case Analyze::DEC:
        ui.rbDecade->setChecked(true);
        OnRbDecadeClicked();
        break;
    case Analyze::OCT:
        ui.rbOctave->setChecked(true);
        OnRbOctaveClicked();
        break;
    case Analyze::LIN:
        ui.rbLinear->setChecked(true);
        OnRbLinearClicked();
        break;
    default:
        ui.rbList->setChecked(true);
        OnRbListClicked();
        break;
    }
    // These fields are filled for every sweep type, including those now hidden, because
    // writeAnalyze writes them all back.
    ui.editStart->setText(exactReal(condition->sweepStart()));
    ui.editStop->setText(exactReal(condition->sweepStop()));
    ui.editIncrement->setText(exactReal(condition->sweepIncrement()));
    ui.editPoints->setText(QString::number(condition->sweepPoints()));
    ui.editList->setText(condition->sweepList());
    OnCheckBoxClicked(condition->isSweepValid());
}

// Lists the ids in ascending order and selects the given one: ids 7, 2, 5 appear as 2, 5, 7, and
// id 5 selects position 1. A negative or unknown id selects the first entry.
void TabParmSweep::fillElemIds(int type, int id) {
    ui.cbElemId->clear();
    if (!manager || manager->elementCount(type) <= 0) return;
    QList<int> ids = manager->elementIds(type);
    std::sort(ids.begin(), ids.end());
    for (int value : ids)
        ui.cbElemId->addItem(QString::number(value));
    const int position = id >= 0 ? ids.indexOf(id) : -1;
    ui.cbElemId->setCurrentIndex(position >= 0 ? position : 0);
}

// A negative id stands for the one shown in the id box, so fillElemIds has to run before this. If
// no element is found the box stays empty, which validate refuses for an element sweep.
void TabParmSweep::fillElemParams(int type, int id, int index) {
    if (id < 0) id = ui.cbElemId->currentText().toInt();
    if (index < 0) index = 0;
    ui.cbElemParam->clear();
    const ElemBase* element = manager ? manager->findElement(type, id) : nullptr;
    if (!element) return;
    for (int i = 0; i < element->paramCount(); ++i)
        ui.cbElemParam->addItem(element->paramLabel(i));
    // An index past the element's last parameter falls back to the first one.
    ui.cbElemParam->setCurrentIndex(index < ui.cbElemParam->count() ? index : 0);
}

// Returns 0 when nothing is selected, the same value readAnalyze takes as no stored type.
int TabParmSweep::currentType() const {
    const int index = ui.cbElemType->currentIndex();
    return index >= 0 && index < types.size() ? types.at(index) : 0;
}

void TabParmSweep::showElementRows(bool visible) {
    // The casts give the braced list a single element type; with different widget classes in it
    // the loop could not deduce one.
    for (QWidget* widget :
         {static_cast<QWidget*>(ui.lblElemType), static_cast<QWidget*>(ui.cbElemType),
          static_cast<QWidget*>(ui.lblElemId), static_cast<QWidget*>(ui.cbElemId),
          static_cast<QWidget*>(ui.lblElemParam), static_cast<QWidget*>(ui.cbElemParam)})
        widget->setVisible(visible);
}

// Sets the check box as well, because readAnalyze calls this without a click.
void TabParmSweep::OnCheckBoxClicked(bool on) {
    ui.checkSweep->setChecked(on);
    ui.gbParam->setEnabled(on);
    ui.gbCondition->setEnabled(on);
}

// The name row stays visible but disabled: for an element the name is not typed but built by
// makeElemSweepName when the condition is written.
void TabParmSweep::OnRbElemClicked() {
    showElementRows(true);
    ui.lblName->show();
    ui.editName->show();
    ui.cbGlobal->hide();
    ui.lblName->setEnabled(false);
    ui.editName->setEnabled(false);
}

// The box of global parameters takes the place of the name field, under the same label.
void TabParmSweep::OnRbGlobalClicked() {
    showElementRows(false);
    ui.cbGlobal->show();
    ui.lblName->show();
    ui.editName->hide();
    ui.lblName->setEnabled(true);
    ui.editName->setEnabled(false);
}

void TabParmSweep::OnRbOtherClicked() {
    showElementRows(false);
    ui.cbGlobal->hide();
    ui.lblName->show();
    ui.editName->show();
    ui.lblName->setEnabled(true);
    ui.editName->setEnabled(true);
}

// Start and stop share one flag because linear, decade and octave sweeps need both and a list
// sweep needs neither.
void TabParmSweep::showRangeRows(bool startStop, bool increment, bool points, bool list) {
    ui.lblStart->setVisible(startStop);
    ui.editStart->setVisible(startStop);
    ui.lblStop->setVisible(startStop);
    ui.editStop->setVisible(startStop);
    ui.lblIncrement->setVisible(increment);
    ui.editIncrement->setVisible(increment);
    ui.lblPoints->setVisible(points);
    ui.editPoints->setVisible(points);
    ui.lblList->setVisible(list);
    ui.editList->setVisible(list);
}

void TabParmSweep::OnRbLinearClicked() {
    showRangeRows(true, true, false, false);
}

void TabParmSweep::OnRbDecadeClicked() {
    showRangeRows(true, false, true, false);
}

void TabParmSweep::OnRbOctaveClicked() {
    showRangeRows(true, false, true, false);
}

void TabParmSweep::OnRbListClicked() {
    showRangeRows(false, false, false, true);
}

// The ids come first: with -1 as id, fillElemParams reads the element from the id box that was
// just filled.
void TabParmSweep::OnCbElemTypeChanged(int index) {
    const int type = index >= 0 && index < types.size() ? types.at(index) : 0;
    fillElemIds(type, -1);
    fillElemParams(type, -1, 0);
}

void TabParmSweep::OnCbElemIdChanged(int) {
    fillElemParams(currentType(), -1, 0);
}

// Stops at the first problem, with the reason in message and the focus on the field concerned; on
// success message is left alone. A sweep that is switched off passes unchecked, since writeAnalyze
// then stores none of the fields.
bool TabParmSweep::validate(QString& message) {
    if (!ui.checkSweep->isChecked()) return true;
    if (ui.rbElem->isChecked() && ui.cbElemParam->currentText().isEmpty()) {
        message = tr("Please select a componet parameter.");
        ui.cbElemParam->setFocus();
        return false;
    }
    if (ui.rbOther->isChecked() && ui.editName->text().isEmpty())
        return failAt(message, tr("Please enter a parameter name."), ui.editName);
    if (ui.rbLinear->isChecked()) {
        if (!acceptable(ui.editStart))
            return failAt(message, tr("Please enter a real number."), ui.editStart);
        if (!acceptable(ui.editStop))
            return failAt(message, tr("Please enter a real number."), ui.editStop);
        const double increment = numberOf(ui.editIncrement);
        // A step of zero would never get from start to stop.
        if (!acceptable(ui.editIncrement) || increment == 0)
            return failAt(message, tr("Please enter a real number except zero."), ui.editIncrement);
        const double start = numberOf(ui.editStart);
        const double stop = numberOf(ui.editStop);
        // The sign of the increment gives the direction: start 5 and stop 1 pass with -1 but fail
        // with 1. Equal start and stop pass with either sign.
        if (increment > 0 && start > stop)
            return failAt(message, tr("Stop value must not be less than start value."),
                          ui.editStop);
        if (increment < 0 && start < stop)
            return failAt(message, tr("Stop value must not be more than start value."),
                          ui.editStop);
        return true;
    }
    if (ui.rbDecade->isChecked() || ui.rbOctave->isChecked()) {
        if (!acceptable(ui.editStart))
            return failAt(message, tr("Please enter a real number."), ui.editStart);
        if (!acceptable(ui.editStop))
            return failAt(message, tr("Please enter a real number."), ui.editStop);
        // There is no sign to give a direction here, so these sweeps only go upwards; equal values
        // pass.
        if (numberOf(ui.editStart) > numberOf(ui.editStop))
            return failAt(message, tr("Stop value must not be less than start value."),
                          ui.editStop);
        if (!acceptable(ui.editPoints))
            return failAt(message, tr("Please enter a natural number."), ui.editPoints);
        return true;
    }
    if (ui.rbList->isChecked()) {
        const QString text = ui.editList->text();
        if (text.isEmpty())
            return failAt(message, tr("Please enter values by blank pause"), ui.editList);
        // Several blanks in a row count as one separator, so the number in the message counts
        // values: for "1  2x 3" it is field 2.
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < parts.size(); ++i) {
            bool ok = false;
            QLocale::c().toDouble(parts.at(i), &ok);
            if (!ok) return failAt(message, tr("%1-th field is invalid.").arg(i + 1), ui.editList);
        }
    }
    return true;
}

// With the sweep switched off only the valid flag changes; the other settings stay in the
// condition, and readAnalyze shows them again later.
void TabParmSweep::writeAnalyze(Analyze* condition) {
    if (!condition) return;
    if (!ui.checkSweep->isChecked()) {
        condition->setSweepValid(false);
        return;
    }
    condition->setSweepValid(true);
    if (ui.rbOther->isChecked()) {
        condition->setSweepParamType(2);
        condition->setSweepName(ui.editName->text());
        condition->setSweepUnit(0);
    } else if (ui.rbGlobal->isChecked()) {
        condition->setSweepParamType(1);
        condition->setSweepName(ui.cbGlobal->currentText());
        condition->setSweepUnit(0);
    } else if (ui.rbElem->isChecked()) {
        condition->setSweepParamType(0);
        // If no element type is offered, the condition keeps its earlier element and name.
        if (!types.isEmpty()) {
            const int type = currentType();
            const int id = ui.cbElemId->currentText().toInt();
            const int param = ui.cbElemParam->currentIndex();
            condition->setSweepElemType(type);
            condition->setSweepElemId(id);
            condition->setSweepElemParam(param);
            condition->setSweepParamId(-1);
            const ElemBase* element = manager ? manager->findElement(type, id) : nullptr;
            condition->setSweepUnit(element ? element->paramUnit(param) : 0);
            // Has to follow the setters above, because it reads the type, id and parameter back
            // from the condition.
            makeElemSweepName(condition);
        }
    }
    if (ui.rbLinear->isChecked())
        condition->setSweepType(Analyze::LIN);
    else if (ui.rbDecade->isChecked())
        condition->setSweepType(Analyze::DEC);
    else if (ui.rbOctave->isChecked())
        condition->setSweepType(Analyze::OCT);
    else
        condition->setSweepType(Analyze::LIST);
    // Written whatever the sweep type is; a field whose text is no number is stored as 0.
    condition->setSweepStart(numberOf(ui.editStart));
    condition->setSweepStop(numberOf(ui.editStop));
    condition->setSweepIncrement(numberOf(ui.editIncrement));
    condition->setSweepPoints(ui.editPoints->text().trimmed().toInt());
    condition->setSweepList(ui.editList->text());
}

// With prefix X, id 3 and parameter key w the name is "@X3[w]", or just "X3" for the two plain
// types, which need no element lookup. An element that cannot be found gives an empty name.
void TabParmSweep::makeElemSweepName(Analyze* condition) {
    if (condition->sweepParamType() != 0) return;
    const int type = condition->sweepElemType();
    const int id = condition->sweepElemId();
    if (type == kCap || type == kRes) {
        condition->setSweepName(QString("%1%2").arg(elemTypePrefix(type)).arg(id));
        return;
    }
    const ElemBase* element = manager ? manager->findElement(type, id) : nullptr;
    condition->setSweepName(element ? QString("@%1%2[%3]")
                                          .arg(elemTypePrefix(type))
                                          .arg(id)
                                          .arg(element->paramKey(condition->sweepElemParam()))
                                    : QString());
}
