#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"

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
    if (failing.size() == 0) return true;
    deselectAll();
    for (int i = 0; i < failing.size(); ++i)
        select(failing.at(i));
    return false;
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
                break;
            }
    }
    return users;
}
