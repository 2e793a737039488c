#include "design/properties/element_dialogs.h"

#include "design/properties/mech_dialogs.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/property_host.h"
#include "design/properties/tab_rect_pages.h"
#include "design/properties/tab_simple_pages.h"

#include <QCoreApplication>
#include <QTabWidget>

DlgPagedProperty::DlgPagedProperty(QWidget* parent, Qt::WindowFlags flags) : DlgProperty(parent, flags) {}

void DlgPagedProperty::addPage(TabProperty* page, const QString& title) {
    m_pages.append(page);
    form.tabWidget->addTab(page, title);
}

bool DlgPagedProperty::validate(QString& message) {
    for (TabProperty* page : m_pages) {
        if (page->validate(message)) continue;
        form.tabWidget->setCurrentWidget(page);
        return false;
    }
    return true;
}

void DlgPagedProperty::readElements() {
    for (TabProperty* page : m_pages) page->readElements(m_copies);
}

void DlgPagedProperty::writeElements() {
    for (TabProperty* page : m_pages) page->writeElements(m_copies);
}

DlgAnchorProperty::DlgAnchorProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgPagedProperty(parent, flags), m_parameters(new TabAnchorProperty(this)) {
    addPage(m_parameters, QCoreApplication::translate("DlgAnchorProperty", "Parameters"));
}

DlgGndProperty::DlgGndProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgPagedProperty(parent, flags), m_display(new TabDisplayProperty(this)) {
    addPage(m_display, QCoreApplication::translate("DlgGndProperty", "Display"));
}

DlgCapProperty::DlgCapProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgPagedProperty(parent, flags), m_parameters(new TabCapProperty(this)),
      m_display(new TabDisplayProperty(this)) {
    addPage(m_parameters, QCoreApplication::translate("DlgCapProperty", "Parameters"));
    addPage(m_display, QCoreApplication::translate("DlgCapProperty", "Display"));
}

DlgResProperty::DlgResProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgPagedProperty(parent, flags), m_parameters(new TabResProperty(this)),
      m_display(new TabDisplayProperty(this)) {
    addPage(m_parameters, QCoreApplication::translate("DlgResProperty", "Parameters"));
    addPage(m_display, QCoreApplication::translate("DlgResProperty", "Display"));
}

DlgProperty* createPropertyDialog(int type) {
    QWidget* parent = propertyHost().mainWindow();
    switch (type) {
    case 1: return new DlgAnchorProperty(parent);
    case 2: return new DlgBeamProperty(parent);
    case 3: return new DlgRectRPlateProperty(parent);
    case 4: return new DlgRectEPlateProperty(parent);
    case 5: return new DlgGapProperty(parent);
    case 6: return new DlgForceProperty(parent);
    case 7: return new DlgCombProperty(parent);
    case 8: return new DlgPressureProperty(parent);
    case 9: return new DlgLBeamProperty(parent);
    case 10: return new DlgMacromodelProperty(parent);
    case 11: return new DlgCircRPlateProperty(parent);
    case 12: return new DlgRectFrameProperty(parent);
    case 13: return new DlgCircFrameProperty(parent);
    case 14: return new DlgAccelProperty(parent);
    case 15: return new DlgPResistorProperty(parent);
    case 16: return new DlgSubcircuitProperty(parent);
    case 17: return new DlgGndProperty(parent);
    case 18: return new DlgCapProperty(parent);
    case 19: return new DlgResProperty(parent);
    case 20: return new DlgVsrcProperty(parent);
    default: return nullptr;
    }
}
