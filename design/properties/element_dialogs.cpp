#include "design/properties/element_dialogs.h"

#include "design/model/elem_types.h"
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
    case ElemType::ANCHOR:
        return new DlgAnchorProperty(parent);
    case ElemType::BEAM:
        return new DlgBeamProperty(parent);
    case ElemType::RECT_RPLATE:
        return new DlgRectRPlateProperty(parent);
    case ElemType::EPLATE:
        return new DlgRectEPlateProperty(parent);
    case ElemType::GAP:
        return new DlgGapProperty(parent);
    case ElemType::FORCE:
        return new DlgForceProperty(parent);
    case ElemType::COMB:
        return new DlgCombProperty(parent);
    case ElemType::PRESSURE:
        return new DlgPressureProperty(parent);
    case ElemType::LBEAM:
        return new DlgLBeamProperty(parent);
    case ElemType::MACROMODEL:
        return new DlgMacromodelProperty(parent);
    case ElemType::CIRC_RPLATE:
        return new DlgCircRPlateProperty(parent);
    case ElemType::RECT_FRAME:
        return new DlgRectFrameProperty(parent);
    case ElemType::CIRC_FRAME:
        return new DlgCircFrameProperty(parent);
    case ElemType::ACCEL:
        return new DlgAccelProperty(parent);
    case ElemType::PRESISTOR:
        return new DlgPResistorProperty(parent);
    case ElemType::SUBCIRCUIT:
        return new DlgSubcircuitProperty(parent);
    case ElemType::GND:
        return new DlgGndProperty(parent);
    case ElemType::CAP:
        return new DlgCapProperty(parent);
    case ElemType::RES:
        return new DlgResProperty(parent);
    case ElemType::VSRC:
        return new DlgVsrcProperty(parent);
    default: return nullptr;
    }
}
