/*
 * Handles the formulas typed into element fields and the global parameters they name.
 * checkFormulas evaluates them and leaves the failing elements selected, elementsUsing lists the
 * elements whose formulas name a given parameter, and numbersFedBy finds elements whose netlist
 * text changes with a parameter. The first two read fields through formulaOf, which drops plain
 * numbers. The last compares netlist text before and after a temporary change of the parameter, so
 * it has to put the old value back before it returns.
 */
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"

#include <memory>

namespace {

// The formula a value holds, or empty text for a number, an empty value or no text at all.
QString formulaOf(const QVariant& value) {
    if (!variantHasText(value)) return QString();
    const QString text = variantText(value).trimmed();
    if (text.isEmpty() || GVarManager::instance()->isNumberToken(text, nullptr)) return QString();
    return text;
}

} // namespace

bool ElemManager::checkFormulas(QString& message) {
    message.clear();
    const GVarManager* parameters = GVarManager::instance();
    Ary1d<ElemBase*> failing;
    ElemIterator walk(m_rootGroup);
    for (walk.first(); !walk.isDone(); walk.next()) {
        ElemBase* element = walk.current();
        QList<FormulaField> fields;
        element->formulaFields(fields);
        bool failed = false;
        for (const FormulaField& field : fields) {
            const QString formula = formulaOf(field.value);
            bool ok = false;
            if (formula.isEmpty()) continue;
            parameters->evaluate(formula, &ok);
            if (ok) continue;
            // Separates a formula that names an unknown parameter from one whose names are all
            // known but which still fails; the message differs.
            QStringList unknown;
            for (const QString& name : parameters->formulaNames(formula))
                if (!parameters->contains(name)) unknown.append(name);
            message += unknown.isEmpty()
                           ? tr("%1: %2: the formula %3 does not evaluate.\n")
                                 .arg(element->name(), field.label, formula)
                           : tr("%1: %2: the formula %3 names %4, which is no global parameter.\n")
                                 .arg(element->name(), field.label, formula,
                                      unknown.join(QStringLiteral(", ")));
            failed = true;
        }
        if (failed) failing.append(element);
    }
    // Without a failure the current selection stays as it was. Otherwise the failing elements
    // replace it, and one with several bad fields is still appended just once.
    if (failing.size() == 0) return true;
    deselectAll();
    for (int i = 0; i < failing.size(); ++i)
        select(failing.at(i));
    return false;
}

// An empty result means either that no parameter has this name or that no element was found.
QString ElemManager::numbersFedBy(const QString& parameter) {
    GVar* fed = GVarManager::instance()->findByName(parameter);
    if (!fed) return QString();
    // Every terminal named, so that each card is written whatever its connections.
    const auto names = [](const ElemBase& element) {
        QStringList list;
        for (int i = 0; i < element.terminalCount(ElemBase::kBothDomains); ++i)
            list.append(QStringLiteral("t%1").arg(i));
        return list;
    };
    QList<ElemBase*> elements;
    QStringList cards;
    ElemIterator walk(m_rootGroup);
    for (walk.first(); !walk.isDone(); walk.next()) {
        elements.append(walk.current());
        cards.append(walk.current()->netlistText(names(*walk.current()), 0, true));
    }
    // The cards above were taken at the old value. The added 1e-3 moves a value of 0, which the
    // factor alone would leave there: 0 becomes 0.001, and 2 becomes 2.003.
    const GVar kept(*fed);
    *fed = GVar(kept.id(), kept.name(), kept.value() * (1.0 + 1e-3) + 1e-3);
    QString message;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // The clone takes the trial value, so the element in the model is not refreshed with it. A
        // card that carries the formula as text reads the same as before; one that differs holds a
        // computed number.
        std::unique_ptr<ElemBase> moved(elements.at(i)->clone());
        moved->refreshParameters();
        if (moved->netlistText(names(*moved), 0, true) != cards.at(i))
            message += tr("%1 holds a value worked out from %2 that reaches the netlist only as a "
                          "number; the simulator would keep it while %2 changes.\n")
                           .arg(elements.at(i)->name(), parameter);
    }
    *fed = kept;
    return message;
}

QStringList ElemManager::elementsUsing(const QString& parameter) const {
    const GVarManager* parameters = GVarManager::instance();
    QStringList users;
    ElemIterator walk(m_rootGroup);
    for (walk.first(); !walk.isDone(); walk.next()) {
        const ElemBase* element = walk.current();
        QList<FormulaField> fields;
        element->formulaFields(fields);
        for (const FormulaField& field : fields)
            if (parameters->formulaNames(formulaOf(field.value)).contains(parameter)) {
                users.append(element->name());
                // One matching field is enough, so an element is named once.
                break;
            }
    }
    return users;
}
