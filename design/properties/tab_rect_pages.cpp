#include "design/properties/tab_rect_pages.h"

#include "design/model/elem_base.h"
#include "design/model/gvar_manager.h"
#include "design/properties/property_host.h"
#include "design/properties/validators.h"

#include <QCoreApplication>

using page_values::collectParams;
using page_values::showVector;
using page_values::writeParam;
using page_values::writeVector;

double componentValue(const QString& text) {
    if (text == multipleValuesText()) return 0.0;
    bool ok = false;
    const double value = GVarManager::instance()->evaluate(text, &ok);
    return ok ? value : 0.0;
}

TabRectElemPage::TabRectElemPage(bool hasRotation, QWidget* parent, Qt::WindowFlags flags)
    : TabRectMechElemProperty(parent, flags), m_hasRotation(hasRotation) {}

QString TabRectElemPage::displayThickness(const QString& text) const {
    return thicknessToDisplay(text).toString();
}

QString TabRectElemPage::elementThickness(const QString& text, bool* write) const {
    *write = true;
    return thicknessToElement(text);
}

void TabRectElemPage::readElements(const Ary1d<ElemBase*>& elements) {
    if (elements.size() == 0) return;
    TabMechElemProperty::readElements(elements);
    QList<int> indexes = {0, 1, 2, 3, 4, 5};
    if (m_hasRotation) indexes << 6 << 7 << 8;
    indexes << extraParams();
    const QStringList texts = collectParams(elements, indexes);
    showVector(m_vectorManager, m_center, texts, 0);
    m_vectorManager->setX(m_size, texts[3]);
    m_vectorManager->setY(m_size, texts[4]);
    m_vectorManager->setZ(m_size, displayThickness(texts[5]));
    int next = 6;
    if (m_hasRotation) {
        showVector(m_vectorManager, m_rotation, texts, 6);
        next = 9;
    }
    readExtra(texts.mid(next));
}

void TabRectElemPage::writeElements(Ary1d<ElemBase*>& elements) {
    TabMechElemProperty::writeElements(elements);
    bool writeThickness = true;
    const QString thickness = elementThickness(m_vectorManager->z(m_size), &writeThickness);
    for (int i = 0; i < elements.size(); ++i) {
        ElemBase* element = elements.at(i);
        writeVector(element, 0, m_vectorManager, m_center);
        writeParam(element, 3, m_vectorManager->x(m_size));
        writeParam(element, 4, m_vectorManager->y(m_size));
        if (writeThickness) writeParam(element, 5, thickness);
        if (m_hasRotation) {
            writeVector(element, 6, m_vectorManager, m_rotation);
        }
        writeExtra(element);
    }
}

void TabRectElemPage::setThicknessText(const QString& text) { m_vectorManager->setZ(m_size, text); }

TabAnchorProperty::TabAnchorProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabRectElemPage(false, parent, flags) {
    m_material->setEnabled(false);
}

void TabAnchorProperty::readElements(const Ary1d<ElemBase*>& elements) {
    TabRectElemPage::readElements(elements);
    m_rotation->setEnabled(false);
}

QString TabAnchorProperty::displayThickness(const QString& text) const {
    const QString variable = maskThicknessVariable(m_layer->valueText());
    return !variable.isEmpty() && text == variable ? defaultThicknessText() : text;
}

QString TabAnchorProperty::elementThickness(const QString& text, bool* write) const {
    *write = true;
    if (text != defaultThicknessText()) return text;
    const int id = selectedLayerId();
    *write = propertyMaskLayers().exists(id);
    return *write ? propertyMaskLayers().thicknessVariable(id) : text;
}

TabRectEPlateProperty::TabRectEPlateProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabRectElemPage(true, parent, flags) {}

TabRectRPlateProperty::TabRectRPlateProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabRectElemPage(true, parent, flags), m_groupManager(new QtGroupPropertyManager),
      m_manager2D(new Vector2DPropertyManager), m_factory2D(new Vector2DEditorFactory) {
    browser()->setFactoryForManager(m_manager2D, m_factory2D);
    m_group = m_groupManager->addProperty(
        QCoreApplication::translate("TabRectRPlateProperty", "Perforation"));
    m_perfSize = m_manager2D->addProperty(QCoreApplication::translate("TabRectRPlateProperty", "Size"));
    m_perfNumber =
        m_manager2D->addProperty(QCoreApplication::translate("TabRectRPlateProperty", "Number"));
    m_perfOffset =
        m_manager2D->addProperty(QCoreApplication::translate("TabRectRPlateProperty", "Offset"));
    m_group->addSubProperty(m_perfSize);
    m_group->addSubProperty(m_perfNumber);
    m_group->addSubProperty(m_perfOffset);
    browser()->addProperty(m_group);
    setExpanded(m_group, false);
}

TabRectRPlateProperty::~TabRectRPlateProperty() {
    delete m_factory2D;
    delete m_manager2D;
    delete m_groupManager;
}

bool TabRectRPlateProperty::validate(QString& message) {
    if (!TabRectMechElemProperty::validate(message)) return false;
    const DoubleValidator atLeastZero(3, 0.0, 0, 0.0);
    const IntValidator wholeAtLeastZero(3, 0, 0, 0);
    return checkVector2D(m_perfSize, m_manager2D, message, false, true, &atLeastZero) &&
           checkVector2D(m_perfNumber, m_manager2D, message, false, true, &wholeAtLeastZero) &&
           checkVector2D(m_perfOffset, m_manager2D, message, false, true, &atLeastZero);
}

Vec3 TabRectRPlateProperty::sizeValue() const {
    return Vec3(componentValue(m_vectorManager->x(m_size)), componentValue(m_vectorManager->y(m_size)),
                componentValue(m_vectorManager->z(m_size)));
}

void TabRectRPlateProperty::readExtra(const QStringList& texts) {
    m_manager2D->setX(m_perfNumber, texts[0]);
    m_manager2D->setY(m_perfNumber, texts[1]);
    m_manager2D->setX(m_perfSize, texts[2]);
    m_manager2D->setY(m_perfSize, texts[3]);
    m_manager2D->setX(m_perfOffset, texts[4]);
    m_manager2D->setY(m_perfOffset, texts[5]);
}

void TabRectRPlateProperty::writeExtra(ElemBase* element) {
    writeParam(element, 9, m_manager2D->x(m_perfNumber));
    writeParam(element, 10, m_manager2D->y(m_perfNumber));
    writeParam(element, 11, m_manager2D->x(m_perfSize));
    writeParam(element, 12, m_manager2D->y(m_perfSize));
    writeParam(element, 13, m_manager2D->x(m_perfOffset));
    writeParam(element, 14, m_manager2D->y(m_perfOffset));
}
