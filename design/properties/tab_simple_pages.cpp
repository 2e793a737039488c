/*
 * Moves values between the selected elements and two kinds of property page: one with the three
 * vectors of a box, one with a single parameter text. Reading folds the elements into one text per
 * value and puts the multiple-values marker where they differ. Writing goes back element by
 * element, so a vector component that still shows the marker keeps each element's own number. In
 * between, validate() checks what the page holds. Each page creates its manager and factory and
 * deletes them itself.
 */
#include "design/properties/tab_simple_pages.h"

#include "design/model/elem_base.h"
#include "design/properties/validators.h"

#include <QCoreApplication>

namespace {
QString numberText(double value) { return page_values::exactText(value); }

// Components of a vector of each element: "***" where they differ.
void collectVector(const Ary1d<ElemBase*>& elements, Vec3 (ElemBase::*get)() const, QString out[3]) {
    // Needs at least one element; readElements() returns early on an empty list. The others are
    // compared exactly with this first one, so sizes (1, 2, 3) and (1, 5, 3) give "1", the marker
    // and "3".
    const Vec3 first = (elements.at(0)->*get)();
    for (int k = 0; k < 3; ++k) out[k] = numberText(first[k]);
    for (int e = 1; e < elements.size(); ++e) {
        const Vec3 v = (elements.at(e)->*get)();
        for (int k = 0; k < 3; ++k)
            if (v[k] != first[k]) out[k] = multipleValuesText();
    }
}

// The value comes in as the element's own vector, and only components with a real entry are
// replaced: own (1, 5, 3) with texts "4", marker, "3" gives (4, 5, 3). Text that does not parse
// would turn into 0, so it has to be checked beforehand.
Vec3 mergeVector(Vec3 value, Vector3DPropertyManager* manager, QtProperty* property) {
    const QString texts[3] = {manager->x(property), manager->y(property), manager->z(property)};
    for (int k = 0; k < 3; ++k)
        if (texts[k] != multipleValuesText()) value[k] = texts[k].toDouble();
    return value;
}
} // namespace

TabDisplayProperty::TabDisplayProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabProperty(parent, flags), m_manager(new Vector3DPropertyManager),
      m_factory(new Vector3DEditorFactory) {
    browser()->setFactoryForManager(m_manager, m_factory);
    m_center = m_manager->addProperty(QCoreApplication::translate("TabDisplayProperty", "Center"));
    m_size = m_manager->addProperty(QCoreApplication::translate("TabDisplayProperty", "Size"));
    m_rotation = m_manager->addProperty(QCoreApplication::translate("TabDisplayProperty", "Rotation"));
    browser()->addProperty(m_center);
    browser()->addProperty(m_size);
    browser()->addProperty(m_rotation);
}

TabDisplayProperty::~TabDisplayProperty() {
    // Neither object was given a parent that would free it.
    delete m_factory;
    delete m_manager;
}

bool TabDisplayProperty::validate(QString& message) {
    const DoubleValidator positive(1, 0.0, 0, 0.0);
    // The chain stops at the first failing row. Only the size is held to the extra validator.
    return checkVector3D(m_center, m_manager, message, false, false, nullptr) &&
           checkVector3D(m_size, m_manager, message, false, false, &positive) &&
           checkVector3D(m_rotation, m_manager, message, false, false, nullptr);
}

void TabDisplayProperty::readElements(const Ary1d<ElemBase*>& elements) {
    if (elements.size() == 0) return;
    const struct {
        QtProperty* property;
        Vec3 (ElemBase::*get)() const;
    } rows[3] = {{m_center, &ElemBase::position}, {m_size, &ElemBase::size},
                 {m_rotation, &ElemBase::rotation}};
    for (const auto& row : rows) {
        QString texts[3];
        collectVector(elements, row.get, texts);
        m_manager->setX(row.property, texts[0]);
        m_manager->setY(row.property, texts[1]);
        m_manager->setZ(row.property, texts[2]);
    }
}

void TabDisplayProperty::writeElements(Ary1d<ElemBase*>& elements) {
    for (int i = 0; i < elements.size(); ++i) {
        ElemBase* element = elements.at(i);
        element->setPosition(mergeVector(element->position(), m_manager, m_center));
        element->setSize(mergeVector(element->size(), m_manager, m_size));
        element->setRotation(mergeVector(element->rotation(), m_manager, m_rotation));
    }
}

TabValueProperty::TabValueProperty(int elementType, const QString& label, QWidget* parent,
                                   Qt::WindowFlags flags)
    : TabProperty(parent, flags), m_elementType(elementType),
      m_manager(new QtVariantPropertyManager), m_factory(new QtVariantEditorFactory) {
    browser()->setFactoryForManager(m_manager, m_factory);
    // A string property, so that the row can hold the marker as well as a number.
    m_value = m_manager->addProperty(QMetaType::QString, label);
    browser()->addProperty(m_value);
}

TabValueProperty::~TabValueProperty() {
    delete m_factory;
    delete m_manager;
}

bool TabValueProperty::validate(QString& message) {
    return checkValue(m_value, message, false, true, nullptr);
}

void TabValueProperty::readElements(const Ary1d<ElemBase*>& elements) {
    // The first element decides whether the page is filled; later elements of another type are
    // skipped in the comparison.
    if (elements.size() == 0 || elements.at(0)->type() != m_elementType) return;
    // After a difference the text stays the marker: for 1, 2, 1 the second value sets it, and the
    // third differs from the marker and sets it again.
    QString text = page_values::paramText(elements.at(0), 0);
    for (int i = 1; i < elements.size(); ++i)
        if (elements.at(i)->type() == m_elementType && page_values::paramText(elements.at(i), 0) != text)
            text = multipleValuesText();
    m_value->setValue(text);
}

void TabValueProperty::writeElements(Ary1d<ElemBase*>& elements) {
    const QString text = m_value->value().toString();
    for (int i = 0; i < elements.size(); ++i) page_values::writeParam(elements.at(i), 0, text);
}

// The page fills only if the first element's type() is 18.
TabCapProperty::TabCapProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabValueProperty(18, QCoreApplication::translate("TabCapProperty", "Capacitance [F]"), parent,
                       flags) {}

TabResProperty::TabResProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabValueProperty(19, QCoreApplication::translate("TabResProperty", "Resistance [Ohm]"), parent,
                       flags) {}
