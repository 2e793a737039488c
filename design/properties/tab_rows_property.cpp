#include "design/properties/tab_rows_property.h"

#include "design/model/elem_base.h"
#include "design/model/gvar_manager.h"
#include "design/properties/validators.h"

#include <QCoreApplication>

TabRowsProperty::TabRowsProperty(const char* context, const QList<Row>& rows,
                                 const QList<Check>& checks, const QList<int>& thicknessParams,
                                 QWidget* parent, Qt::WindowFlags flags, MaterialRows materialRows)
    : TabMechElemProperty(parent, flags, materialRows), m_context(context), m_checks(checks),
      m_thicknessParams(thicknessParams), m_groupManager(new QtGroupPropertyManager) {
    auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    for (const Row& definition : rows) {
        Shown shown;
        shown.definition = definition;
        const QString label = tr(definition.label);
        QStringList components;
        for (const QString& component : definition.componentLabels) components.append(tr(component.toUtf8()));
        if (definition.kind == Vector2) {
            auto* manager = components.isEmpty() ? new Vector2DPropertyManager
                                                 : new Vector2DPropertyManager(components[0], components[1]);
            auto* factory = new Vector2DEditorFactory;
            browser()->setFactoryForManager(manager, factory);
            shown.manager = manager;
            shown.factory = factory;
            shown.property = manager->addProperty(label);
        } else if (definition.kind == Vector3) {
            auto* manager = components.isEmpty()
                                ? new Vector3DPropertyManager
                                : new Vector3DPropertyManager(components[0], components[1], components[2]);
            auto* factory = new Vector3DEditorFactory;
            browser()->setFactoryForManager(manager, factory);
            shown.manager = manager;
            shown.factory = factory;
            shown.property = manager->addProperty(label);
        } else if (definition.kind == Group) {
            shown.property = m_groupManager->addProperty(label);
        } else {
            const int type = definition.kind == Choice ? QtVariantPropertyManager::enumTypeId() : int(QMetaType::QString);
            shown.property = m_variantManager->addProperty(type, label);
        }
        if (definition.group >= 0 && definition.group < m_rows.size()) m_rows[definition.group].property->addSubProperty(shown.property);
        else browser()->addProperty(shown.property);
        m_rows.append(shown);
    }
    for (const Shown& shown : m_rows)
        if (shown.definition.collapsed) setExpanded(shown.property, false);
}

TabRowsProperty::~TabRowsProperty() {
    for (Shown& shown : m_rows) {
        delete shown.factory;
        delete shown.manager;
    }
    delete m_groupManager;
}

int TabRowsProperty::indexOf(const QString& label) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (QLatin1String(m_rows[i].definition.label) == label) return i;
    return -1;
}

QtProperty* TabRowsProperty::row(const QString& label) const {
    const int i = indexOf(label);
    return i < 0 ? nullptr : m_rows[i].property;
}

QtVariantProperty* TabRowsProperty::variantRow(int rowIndex) const {
    return m_variantManager->variantProperty(m_rows[rowIndex].property);
}

QString TabRowsProperty::componentText(int rowIndex, int component) const {
    const Shown& shown = m_rows[rowIndex];
    if (shown.manager) return shown.manager->component(shown.property, component);
    return shown.property->valueText();
}

void TabRowsProperty::setComponentText(int rowIndex, int component, const QString& text) {
    const Shown& shown = m_rows[rowIndex];
    if (shown.manager) shown.manager->setComponent(shown.property, component, text);
    else if (shown.definition.kind == Text) variantRow(rowIndex)->setValue(text);
}

QString TabRowsProperty::text(const QString& label, int component) const {
    const int i = indexOf(label);
    return i < 0 ? QString() : componentText(i, component);
}

void TabRowsProperty::setText(const QString& label, int component, const QString& text) {
    const int i = indexOf(label);
    if (i >= 0) setComponentText(i, component, text);
}

double TabRowsProperty::value(const QString& label, int component) const {
    const QString t = text(label, component);
    if (t == multipleValuesText()) return 0.0;
    bool ok = false;
    const double v = GVarManager::instance()->evaluate(t, &ok);
    return ok ? v : 0.0;
}

bool TabRowsProperty::checkRow(int rowIndex, Bound bound, bool allowEmpty, QString& message) {
    const DoubleValidator positive(1, 0.0, 0, 0.0);
    const DoubleValidator nonNegative(3, 0.0, 0, 0.0);
    const IntValidator wholeNonNegative(3, 0, 0, 0);
    const DoubleValidator angle(1, -90.0, 2, 90.0);
    const Validator* validator = nullptr;
    switch (bound) {
    case Positive: validator = &positive; break;
    case NonNegative: validator = &nonNegative; break;
    case WholeNonNegative: validator = &wholeNonNegative; break;
    case OpenAngle: validator = &angle; break;
    case NoBound: break;
    }
    const Shown& shown = m_rows[rowIndex];
    if (shown.definition.kind == Vector2)
        return checkVector2D(shown.property, static_cast<Vector2DPropertyManager*>(shown.manager), message,
                             allowEmpty, true, validator);
    if (shown.definition.kind == Vector3)
        return checkVector3D(shown.property, static_cast<Vector3DPropertyManager*>(shown.manager), message,
                             allowEmpty, true, validator);
    return checkValue(shown.property, message, allowEmpty, true, validator);
}

bool TabRowsProperty::validate(QString& message) {
    for (const Check& check : m_checks)
        if (!checkRow(check.row, check.bound, check.allowEmpty, message)) return false;
    return extraValidate(message);
}

void TabRowsProperty::readElements(const Ary1d<ElemBase*>& elements) {
    if (elements.size() == 0) return;
    TabMechElemProperty::readElements(elements);
    if (!acceptsElement(elements.at(0))) return;
    Ary1d<ElemBase*> accepted;
    for (int i = 0; i < elements.size(); ++i)
        if (acceptsElement(elements.at(i))) accepted.append(elements.at(i));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QList<int>& params = m_rows[r].definition.params;
        if (params.isEmpty()) continue;
        const QStringList texts = page_values::collectParams(accepted, params);
        for (int k = 0; k < params.size(); ++k) {
            const bool thickness = m_thicknessParams.contains(params[k]);
            setComponentText(r, k, thickness ? thicknessToDisplay(texts[k]).toString() : texts[k]);
        }
    }
    readExtra(accepted);
}

void TabRowsProperty::writeElements(Ary1d<ElemBase*>& elements) {
    TabMechElemProperty::writeElements(elements);
    for (int i = 0; i < elements.size(); ++i) {
        ElemBase* element = elements.at(i);
        if (!acceptsElement(element)) continue;
        for (int r = 0; r < m_rows.size(); ++r) {
            const QList<int>& params = m_rows[r].definition.params;
            for (int k = 0; k < params.size(); ++k) {
                QString t = componentText(r, k);
                if (m_thicknessParams.contains(params[k])) t = thicknessToElement(t);
                page_values::writeParam(element, params[k], t);
            }
        }
        writeExtra(element);
    }
}

void TabRowsProperty::setThicknessText(const QString& text) {
    for (int r = 0; r < m_rows.size(); ++r) {
        const QList<int>& params = m_rows[r].definition.params;
        for (int k = 0; k < params.size(); ++k)
            if (m_thicknessParams.contains(params[k])) setComponentText(r, k, text);
    }
}
