/*
 * Edits one analysis condition: its kind, and the settings that belong to that kind. setDocument
 * gathers the sources a DC sweep can use, fills the combo boxes from them and then loads the
 * condition, in that order, since each step relies on the one before. While the user types,
 * validators filter the keys and an event filter checks a changed field when it loses focus.
 * validate then checks the selected kind as a whole, and writeAnalyze stores the fields, replacing
 * the condition object if the kind changed. Source names and labels are parallel arrays of owned
 * strings that share one index.
 */
#include "design/analysis/ui/tab_analysis.h"

#include "design/elements/source.h"
#include "design/elements/subcircuit.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/element_kind.h"
#include "design/model/enum_names.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"

#include <QEvent>
#include <QIntValidator>
#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The sourceType() value of sources that collectSources leaves out of the DC list.
constexpr int kExpressionSource = 7;

// A number as the formula language writes it: plain (1e-3) or with a unit suffix (1m, 10u,
// 2meg). What may still become one while typing is intermediate; a value below the bottom too,
// so that the page's check names the problem instead of the keyboard swallowing keys.
class SuffixedRealValidator : public QValidator {
public:
    SuffixedRealValidator(QObject* parent, bool bottomZero)
        : QValidator(parent), m_bottomZero(bottomZero) {}

    State validate(QString& input, int&) const override {
        const QString text = input.trimmed();
        // Intermediate rather than Invalid, so that the user can clear the field before typing a
        // new number.
        if (text.isEmpty()) return Intermediate;
        double value = 0;
        // With a bottom of zero, -5 converts but is reported as Intermediate: it can be typed, yet
        // acceptable() refuses it.
        if (GVarManager::instance()->toNumber(text, &value) && std::isfinite(value))
            return m_bottomZero && value < 0 ? Intermediate : Acceptable;
        // Optional sign, digits, point, exponent and trailing letters, each of which may still be
        // missing. An unfinished 1e- matches and may stay, while 1.2.3 does not match and the key
        // is refused.
        static const QRegularExpression partial(
            QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*([eE][+-]?[0-9]*)?[a-zA-Z]*$"));
        return partial.match(text).hasMatch() ? Intermediate : Invalid;
    }

private:
    bool m_bottomZero;
};

QValidator* realValidator(QObject* parent, bool bottomZero) {
    return new SuffixedRealValidator(parent, bottomZero);
}

// The validator's verdict on the whole text.
bool acceptable(const QLineEdit* edit) {
    // A field without a validator passes as soon as it holds some text.
    if (!edit->validator()) return !edit->text().isEmpty();
    // validate() takes its text by non-const reference, so it gets a copy and the field stays
    // untouched.
    QString text = edit->text();
    int position = 0;
    return edit->validator()->validate(text, position) == QValidator::Acceptable;
}

// Text that is not a number yields 0, the same as a real zero. Callers that must tell them apart
// test acceptable() first.
double numberOf(const QLineEdit* edit) {
    double value = 0;
    return GVarManager::instance()->toNumber(edit->text().trimmed(), &value) ? value : 0;
}

void focusField(QLineEdit* edit) {
    edit->setFocus();
    edit->selectAll();
}

} // namespace

TabAnalysis::TabAnalysis(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    ui.setupUi(this);
    ui.editDcStart->setValidator(realValidator(this, false));
    ui.editDcEnd->setValidator(realValidator(this, false));
    ui.editDcInc->setValidator(realValidator(this, false));
    auto* points = new QIntValidator(this);
    // With this bottom a 0 is not Acceptable, so the point count needs at least 1.
    points->setBottom(1);
    ui.editAcNPoints->setValidator(points);
    ui.editAcStart->setValidator(realValidator(this, true));
    ui.editAcEnd->setValidator(realValidator(this, true));
    ui.editTranStop->setValidator(realValidator(this, true));
    ui.editTranStart->setValidator(realValidator(this, false));
    ui.editTranStep->setValidator(realValidator(this, false));
    for (QLineEdit* field : numberFields()) {
        field->installEventFilter(this);
        // textEdited fires for the user's typing but not for setText(), so filling the fields from
        // a condition does not mark them as changed.
        connect(field, &QLineEdit::textEdited, this, [this, field] { m_edited.insert(field); });
    }
}

QList<QLineEdit*> TabAnalysis::numberFields() const {
    return {ui.editDcStart,  ui.editDcEnd,    ui.editDcInc,       ui.editAcNPoints,
            ui.editAcStart,  ui.editAcEnd,    ui.editTranStop,    ui.editTranStart,
            ui.editTranMaxStep};
}

// Judges one field by itself; comparisons between fields, such as end against start, are left to
// validate(). The messages match those of validate(), so a change to one belongs in the other as
// well.
QString TabAnalysis::fieldMessage(const QLineEdit* field) const {
    if (field == ui.editAcNPoints && !acceptable(field)) return tr("Please enter a natual number.");
    if ((field == ui.editAcStart || field == ui.editAcEnd || field == ui.editDcStart ||
         field == ui.editDcEnd) &&
        !acceptable(field))
        return tr("Please enter a real number.");
    // Zero has its own test because the validator accepts it, but a sweep with no increment would
    // not advance.
    if (field == ui.editDcInc && (!acceptable(field) || numberOf(field) == 0))
        return tr("Please enter a real number except zero.");
    if (field == ui.editTranStop) {
        if (!acceptable(field)) return tr("Please enter a real number which is more than zero.");
        if (numberOf(field) <= 0) return tr("Stop time must be over zero.");
    }
    if (field == ui.editTranStart && !acceptable(field))
        return tr("Please enter a real number which is more than or equal to zero");
    // This field gets no validator in the constructor, so it is converted here. Blank is allowed
    // and is stored as 0 by writeAnalyze().
    if (field == ui.editTranMaxStep && !field->text().trimmed().isEmpty()) {
        double value = 0;
        if (!GVarManager::instance()->toNumber(field->text().trimmed(), &value) || value <= 0)
            return tr("Please enter a real number which is more than zero");
    }
    return QString();
}

// A field the user changed is checked when the focus leaves it, and its message is shown once
// for that change: leaving it again unchanged says nothing more.
bool TabAnalysis::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    // The order of the tests matters: remove() both asks for the mark and clears it, so it must
    // run for FocusOut alone. The mark is gone before the message box opens, so the focus changes
    // the box causes cannot show the message again. A field that is already hidden, as after a
    // change of kind, loses its mark silently.
    if (field && event->type() == QEvent::FocusOut && m_edited.remove(field) && field->isVisible()) {
        const QString message = fieldMessage(field);
        if (!message.isEmpty()) QMessageBox::warning(this, tr("Velmora"), message);
    }
    // The event is passed on, so the line edit still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}

TabAnalysis::~TabAnalysis() {
    clearSources();
}

// The arrays hold plain pointers, so the strings are deleted one by one. Setting the size to 0
// afterwards keeps a second call, from collectSources() or the destructor, from deleting them
// again.
void TabAnalysis::clearSources() {
    for (int i = 0; i < sourceNames.size(); ++i)
        delete sourceNames.at(i);
    for (int i = 0; i < sourceLabels.size(); ++i)
        delete sourceLabels.at(i);
    sourceNames.setSize(0);
    sourceLabels.setSize(0);
}

QStringList TabAnalysis::sourceNameList() const {
    QStringList names;
    for (int i = 0; i < sourceNames.size(); ++i)
        names << *sourceNames.at(i);
    return names;
}

void TabAnalysis::setDocument(ElemManager* manager, Analyze* condition) {
    collectSources(manager);
    fillCombos();
    readAnalyze(condition);
}

void TabAnalysis::collectSources(ElemManager* manager) {
    // Done before the null test, so that a page without a document does not keep the previous
    // document's sources.
    clearSources();
    if (!manager) return;
    Ary1d<ElemBase*> elements;
    manager->subCircuits(elements);
    for (int e = 0; e < elements.size(); ++e) {
        const auto* sub = static_cast<const SubCircuit*>(elements.at(e));
        for (int i = 0; i < sub->sourceCount(); ++i) {
            const QString name = sub->sourceName(i);
            if (name.isEmpty()) continue;
            // The element id goes between the first letter and the rest of the name: source V1 in
            // a subcircuit with id 5 becomes V:5:1. This is the form that is stored in the
            // condition and compared in validate(); the label is for display.
            sourceNames.append(
                new QString(QString("%1:%2:%3").arg(name.left(1)).arg(sub->id()).arg(name.mid(1))));
            // Appended together with the name, so that index i means the same source in both
            // arrays.
            sourceLabels.append(
                new QString(QString("%1:(%2)").arg(sub->name(), sub->sourceLine(i))));
        }
    }
    std::vector<const ElementKind*> sources;
    // A kind without a dcSourceUnit is no DC sweep source. The cast to Source below relies on each
    // kind that has one being a Source.
    for (const ElementKind* kind : elementKinds())
        if (kind->dcSourceUnit) sources.push_back(kind);
    // Stable, so kinds with equal dcSourceOrder keep the order of elementKinds().
    std::stable_sort(sources.begin(), sources.end(),
                     [](const ElementKind* a, const ElementKind* b) {
                         return a->dcSourceOrder < b->dcSourceOrder;
                     });
    for (const ElementKind* kind : sources) {
        const Ary1d<ElemBase*>& list = manager->registered(kind->type);
        for (int e = 0; e < list.size(); ++e) {
            const auto* source = static_cast<const Source*>(list.at(e));
            // An unnamed source is left out, since the condition refers to its source by name.
            if (source->sourceType() == kExpressionSource || source->name().isEmpty()) continue;
            sourceNames.append(new QString(source->name()));
            sourceLabels.append(new QString(source->name() + QLatin1String(kind->dcSourceUnit)));
        }
    }
}

// The entries follow kinds and acTypes, so a combo index is also an index into those arrays.
void TabAnalysis::fillCombos() {
    ui.cbAnaType->clear();
    for (Analyze::TYPE kind : kinds)
        ui.cbAnaType->addItem(
            QString("%1 (%2)").arg(Analyze::typeName(kind, true), Analyze::typeKeyword(kind)));
    ui.cbAnaType->setCurrentIndex(0);
    ui.cbDcName->clear();
    // The blank first entry stands for no choice and shifts the sources by one: source 0 is entry
    // 1.
    ui.cbDcName->addItem(QString());
    for (int i = 0; i < sourceLabels.size(); ++i)
        ui.cbDcName->addItem(*sourceLabels.at(i));
    ui.cbDcName->setCurrentIndex(0);
    ui.cbAcType->clear();
    for (int type : acTypes)
        ui.cbAcType->addItem(QString("%1 (%2)").arg(sweepTypeLabel(type), sweepTypeName(type)));
    ui.cbAcType->setCurrentIndex(0);
}

void TabAnalysis::readAnalyze(const Analyze* condition) {
    if (!condition) return;
    for (int i = 0; i < 3; ++i)
        if (kinds[i] == condition->kind()) ui.cbAnaType->setCurrentIndex(i);
    // Called directly because setCurrentIndex() emits nothing when the index stays the same, as
    // with TRAN at index 0 right after fillCombos(). The group boxes would then not be switched.
    OnAnaTypeChanged(condition->kind());
    // The fields of the other kinds show a new condition's values, not those of the condition
    // (or the model) shown before.
    const AnalyzeAC freshAc;
    const AnalyzeDC freshDc;
    const AnalyzeTRAN freshTran;
    const bool isAc = condition->kind() == Analyze::AC;
    const bool isDc = condition->kind() == Analyze::DC;
    const bool isTran = condition->kind() == Analyze::TRAN;
    // Both branches are const lvalues of one type, so the reference binds to the condition or to
    // the fresh object without a copy. The cast is reached only when the kind matches.
    const auto& ac = isAc ? static_cast<const AnalyzeAC&>(*condition) : freshAc;
    const auto& dc = isDc ? static_cast<const AnalyzeDC&>(*condition) : freshDc;
    const auto& tran = isTran ? static_cast<const AnalyzeTRAN&>(*condition) : freshTran;
    for (int i = 0; i < 3; ++i)
        if (acTypes[i] == ac.acType()) ui.cbAcType->setCurrentIndex(i);
    ui.editAcStart->setText(exactReal(ac.startFrequency()));
    ui.editAcEnd->setText(exactReal(ac.stopFrequency()));
    ui.editAcNPoints->setText(QString::number(ac.points()));
    // Replaces the default source name that OnAnaTypeChanged() may just have put in.
    ui.editDcName->setText(dc.sourceName());
    ui.editDcStart->setText(exactReal(dc.start()));
    ui.editDcEnd->setText(exactReal(dc.stop()));
    ui.editDcInc->setText(exactReal(dc.step()));
    // The + 1 skips the blank entry. A name that matches no source leaves the combo as it is, and
    // validate() reports it if DC is selected.
    for (int i = 0; i < sourceNames.size(); ++i)
        if (*sourceNames.at(i) == dc.sourceName()) ui.cbDcName->setCurrentIndex(i + 1);
    ui.editTranStep->setText(exactReal(tran.step()));
    ui.editTranStop->setText(exactReal(tran.stopTime()));
    ui.editTranStart->setText(exactReal(tran.startTime()));
    // A maximum step of 0 means none was given and is shown as an empty field; writeAnalyze()
    // turns the empty field back into 0.
    if (tran.maxStep() > 0)
        ui.editTranMaxStep->setText(exactReal(tran.maxStep()));
    else
        ui.editTranMaxStep->clear();
}

void TabAnalysis::OnAnaTypeChanged(Analyze::TYPE kind) {
    switch (kind) {
    case Analyze::AC:
        // Brings back the sweep type last recorded by OnAcTypeChanged().
        for (int i = 0; i < 3; ++i)
            if (acTypes[i] == lastAcType) ui.cbAcType->setCurrentIndex(i);
        ui.gbAC->show();
        ui.gbDC->hide();
        ui.gbTran->hide();
        break;
    case Analyze::DC:
        ui.gbDC->show();
        ui.gbAC->hide();
        ui.gbTran->hide();
        // Offers the first source only when no name is present, so a name already entered survives
        // switching between kinds.
        if (ui.editDcName->text().isEmpty() && sourceNames.size() > 0) {
            ui.cbDcName->setCurrentIndex(1);
            ui.editDcName->setText(*sourceNames.at(0));
        }
        break;
    case Analyze::TRAN:
        ui.gbTran->show();
        ui.gbAC->hide();
        ui.gbDC->hide();
        break;
    }
}

void TabAnalysis::OnAnaTypeChanged(int index) {
    if (index >= 0 && index < 3) OnAnaTypeChanged(kinds[index]);
}

void TabAnalysis::OnAcTypeChanged(int index) {
    if (index >= 0 && index < 3) lastAcType = acTypes[index];
}

void TabAnalysis::OnSrcChanged(int index) {
    // Entry 0 is blank and leaves the name alone; entry 3 copies source 2.
    if (index >= 1 && index <= sourceNames.size())
        ui.editDcName->setText(*sourceNames.at(index - 1));
}

Analyze::TYPE TabAnalysis::selectedKind() const {
    const int index = ui.cbAnaType->currentIndex();
    // Falls back to TRAN when the combo has no selection, so callers get a usable kind in each
    // case.
    return index >= 0 && index < 3 ? kinds[index] : Analyze::TRAN;
}

// Checks the fields of the selected kind only; values left in the other groups cannot block the
// page. It stops at the first problem, puts the focus there and returns the text in message.
bool TabAnalysis::validate(QString& message) {
    auto fail = [&](const char* text, QLineEdit* field) {
        // The text arrives as a variable, so the QT_TR_NOOP at each call is what lets the
        // translation tools find the literal.
        message = tr(text);
        if (field) focusField(field);
        return false;
    };
    switch (selectedKind()) {
    case Analyze::AC:
        if (!acceptable(ui.editAcNPoints))
            return fail(QT_TR_NOOP("Please enter a natual number."), ui.editAcNPoints);
        if (!acceptable(ui.editAcStart)) return fail(QT_TR_NOOP("Please enter a real number."), ui.editAcStart);
        if (!acceptable(ui.editAcEnd)) return fail(QT_TR_NOOP("Please enter a real number."), ui.editAcEnd);
        // Equal frequencies pass.
        if (numberOf(ui.editAcEnd) < numberOf(ui.editAcStart))
            return fail(QT_TR_NOOP("End frequency must be more than or equal to start Frequency."),
                        ui.editAcEnd);
        return true;
    case Analyze::DC: {
        const QString name = ui.editDcName->text();
        if (name.isEmpty()) {
            message = tr("Please select a source name.");
            ui.cbDcName->setFocus();
            return false;
        }
        // The name can be typed freely, so it is compared with the stored form, such as V:5:1, and
        // not with the label the combo shows.
        if (!sourceNameList().contains(name)) {
            message = tr("%1 does not exists. Please select a source name again.").arg(name);
            focusField(ui.editDcName);
            return false;
        }
        if (!acceptable(ui.editDcStart)) return fail(QT_TR_NOOP("Please enter a real number."), ui.editDcStart);
        if (!acceptable(ui.editDcEnd)) return fail(QT_TR_NOOP("Please enter a real number."), ui.editDcEnd);
        if (!acceptable(ui.editDcInc) || numberOf(ui.editDcInc) == 0)
            return fail(QT_TR_NOOP("Please enter a real number except zero."), ui.editDcInc);
        // The product is negative when the increment leads away from the end. From 5 to 0 with -1
        // gives (0 - 5) * -1 = 5 and passes; with 1 it gives -5 and fails. Equal start and end
        // give 0 and pass.
        if ((numberOf(ui.editDcEnd) - numberOf(ui.editDcStart)) * numberOf(ui.editDcInc) < 0)
            return fail(QT_TR_NOOP("End value is invalid."), ui.editDcEnd);
        return true;
    }
    case Analyze::TRAN: {
        if (!acceptable(ui.editTranStop))
            return fail(QT_TR_NOOP("Please enter a real number which is more than zero."), ui.editTranStop);
        if (!acceptable(ui.editTranStart))
            return fail(QT_TR_NOOP("Please enter a real number which is more than or equal to zero"),
                        ui.editTranStart);
        const double stop = numberOf(ui.editTranStop);
        if (stop <= 0) return fail(QT_TR_NOOP("Stop time must be over zero."), ui.editTranStop);
        // Equal times fail too, since nothing would be left to save.
        if (!(stop > numberOf(ui.editTranStart)))
            return fail(QT_TR_NOOP("Time to start saving data must be less than stop time."), ui.editTranStart);
        const QString maxStep = ui.editTranMaxStep->text().trimmed();
        if (!maxStep.isEmpty()) {
            double value = 0;
            const bool ok = GVarManager::instance()->toNumber(maxStep, &value);
            if (!ok || value <= 0)
                return fail(QT_TR_NOOP("Please enter a real number which is more than zero"),
                            ui.editTranMaxStep);
        }
        return true;
    }
    }
    return true;
}

// Expects validate() to have passed, since numberOf() turns unreadable text into 0. The caller
// must go on with the returned pointer: after a change of kind the one it passed in is deleted. A
// null condition yields a new object without a copied name or sweep.
Analyze* TabAnalysis::writeAnalyze(Analyze* condition) {
    const Analyze::TYPE kind = selectedKind();
    if (!condition || condition->kind() != kind) {
        Analyze* made = nullptr;
        // selectedKind() returns one of these three kinds, so made is set here. A new kind needs a
        // case here and in the switch below.
        switch (kind) {
        case Analyze::AC:
            made = new AnalyzeAC;
            break;
        case Analyze::DC:
            made = new AnalyzeDC;
            break;
        case Analyze::TRAN:
            made = new AnalyzeTRAN;
            break;
        }
        // The name and the parameter sweep do not depend on the kind and are carried over, which
        // has to happen before the delete. The old kind's own settings are dropped. A sweep field
        // added to Analyze needs a line here, or changing the kind loses it.
        if (condition) {
            made->setName(condition->name());
            made->setSweepValid(condition->isSweepValid());
            made->setSweepIncrement(condition->sweepIncrement());
            made->setSweepList(condition->sweepList());
            made->setSweepPoints(condition->sweepPoints());
            made->setSweepElemId(condition->sweepElemId());
            made->setSweepElemParam(condition->sweepElemParam());
            made->setSweepElemType(condition->sweepElemType());
            made->setSweepParamId(condition->sweepParamId());
            made->setSweepName(condition->sweepName());
            made->setSweepParamType(condition->sweepParamType());
            made->setSweepUnit(condition->sweepUnit());
            made->setSweepStart(condition->sweepStart());
            made->setSweepStop(condition->sweepStop());
            made->setSweepType(condition->sweepType());
            delete condition;
        }
        condition = made;
    }
    // The object now has the selected kind, which the static_casts below depend on.
    switch (kind) {
    case Analyze::AC: {
        auto* ac = static_cast<AnalyzeAC*>(condition);
        const int index = ui.cbAcType->currentIndex();
        ac->setACType(index >= 0 && index < 3 ? acTypes[index] : lastAcType);
        ac->setPoints(ui.editAcNPoints->text().trimmed().toInt());
        ac->setStartFrequency(numberOf(ui.editAcStart));
        ac->setStopFrequency(numberOf(ui.editAcEnd));
        break;
    }
    case Analyze::DC: {
        auto* dc = static_cast<AnalyzeDC*>(condition);
        dc->setSourceName(ui.editDcName->text());
        dc->setStart(numberOf(ui.editDcStart));
        dc->setStop(numberOf(ui.editDcEnd));
        dc->setStep(numberOf(ui.editDcInc));
        break;
    }
    case Analyze::TRAN: {
        auto* tran = static_cast<AnalyzeTRAN*>(condition);
        tran->setStep(numberOf(ui.editTranStep));
        tran->setStopTime(numberOf(ui.editTranStop));
        tran->setStartTime(numberOf(ui.editTranStart));
        tran->setMaxStep(
            ui.editTranMaxStep->text().trimmed().isEmpty() ? 0 : numberOf(ui.editTranMaxStep));
        break;
    }
    }
    return condition;
}
