#include "design/properties/mech_dialogs.h"

#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/properties/tab_simple_pages.h"
#include "design/properties/tab_source_property.h"
#include "design/properties/tab_beam_property.h"
#include "design/properties/tab_damping.h"
#include "design/properties/tab_rect_pages.h"

#include <QCoreApplication>
#include <QTabWidget>

DlgDampedProperty::DlgDampedProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgProperty(parent, flags), m_damping(new TabDamping(this)) {}

void DlgDampedProperty::fillDampers() {
    m_dampers.resize(m_copies.size());
    for (int i = 0; i < m_copies.size(); ++i) m_dampers.at(i) = m_copies.at(i)->damper();
}

DlgParameterDampingProperty::DlgParameterDampingProperty(QWidget* parent, Qt::WindowFlags flags,
                                                         TabProperty* parameters,
                                                         const QString& parametersTitle,
                                                         const QString& dampingTitle)
    : DlgDampedProperty(parent, flags), m_parameterPage(parameters) {
    parameters->setParent(this);
    form.tabWidget->addTab(parameters, parametersTitle);
    form.tabWidget->addTab(m_damping, dampingTitle);
}

bool DlgParameterDampingProperty::validate(QString& message) {
    return checkPage(m_parameterPage->validate(message), m_parameterPage) &&
           checkPage(m_damping->validate(message), m_damping);
}

void DlgParameterDampingProperty::readElements() {
    fillDampers();
    m_damping->readDampers(m_dampers);
    m_parameterPage->readElements(m_copies);
}

void DlgParameterDampingProperty::writeElements() {
    m_damping->writeDampers(m_dampers);
    m_parameterPage->writeElements(m_copies);
}

DlgBeamProperty::DlgBeamProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgParameterDampingProperty(parent, flags, new TabBeamProperty, tr("Parameters"),
                                  tr("Damping")),
      m_parameters(static_cast<TabBeamProperty*>(m_parameterPage)) {}

DlgRectEPlateProperty::DlgRectEPlateProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgDampedProperty(parent, flags), m_parameters(new TabRectEPlateProperty(this)) {
    form.tabWidget->addTab(m_parameters,
                           QCoreApplication::translate("DlgRectEPlateProperty", "Parameters"));
    form.tabWidget->addTab(m_damping, QCoreApplication::translate("DlgRectEPlateProperty", "Damping"));
}

bool DlgRectEPlateProperty::validate(QString& message) {
    return checkPage(m_parameters->validate(message), m_parameters) &&
           checkPage(m_damping->validate(message), m_damping);
}

void DlgRectEPlateProperty::readElements() {
    fillDampers();
    m_parameters->readElements(m_copies);
    m_damping->readDampers(m_dampers);
}

void DlgRectEPlateProperty::writeElements() {
    m_parameters->writeElements(m_copies);
    m_damping->writeDampers(m_dampers);
}

DlgForceProperty::DlgForceProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgProperty(parent, flags), m_parameters(new TabSourceProperty(UNIT_N, this)),
      m_direction(new TabForceDirection(this)) {
    form.tabWidget->addTab(m_parameters, QCoreApplication::translate("DlgForceProperty", "Parameters"));
    form.tabWidget->addTab(m_direction, QCoreApplication::translate("DlgForceProperty", "Direction"));
}

bool DlgForceProperty::validate(QString& message) {
    return checkPage(m_parameters->validate(message), m_parameters) &&
           checkPage(m_direction->validate(message), m_direction);
}

void DlgForceProperty::readElements() {
    m_parameters->readElements(m_copies);
    m_direction->readElements(m_copies);
}

void DlgForceProperty::writeElements() {
    m_parameters->writeElements(m_copies);
    m_direction->writeElements(m_copies);
}

DlgAccelProperty::DlgAccelProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgProperty(parent, flags), m_direction(new TabAccelDirection(this)),
      m_parameters(new TabSourceProperty(UNIT_G, this)) {
    form.tabWidget->addTab(m_direction, QCoreApplication::translate("DlgAccelProperty", "Direction"));
    form.tabWidget->addTab(m_parameters, QCoreApplication::translate("DlgAccelProperty", "Parameters"));
}

bool DlgAccelProperty::validate(QString& message) {
    return checkPage(m_direction->validate(message), m_direction) &&
           checkPage(m_parameters->validate(message), m_parameters);
}

void DlgAccelProperty::readElements() {
    m_direction->readElements(m_copies);
    m_parameters->readElements(m_copies);
}

void DlgAccelProperty::writeElements() {
    m_direction->writeElements(m_copies);
    m_parameters->writeElements(m_copies);
}

void DlgAccelProperty::apply() {
    writeElements();
    assignChangedCopies(m_document, m_targets, m_copies);
}

void assignChangedCopies(PMCdata* document, const Ary1d<ElemBase*>& targets,
                         const Ary1d<ElemBase*>& copies) {
    int assigned = 0;
    for (int i = 0; i < targets.size() && i < copies.size(); ++i) {
        if (equalElements(targets.at(i), copies.at(i), 0)) continue;
        assignElement(targets.at(i), copies.at(i));
        ++assigned;
    }
    if (assigned > 0 && document && document->manager()) document->manager()->setModified(true);
}

DlgVsrcProperty::DlgVsrcProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgProperty(parent, flags), m_parameters(new TabSourceProperty(UNIT_V, this)),
      m_display(new TabDisplayProperty(this)) {
    form.tabWidget->addTab(m_parameters, QCoreApplication::translate("DlgVsrcProperty", "Parameters"));
    form.tabWidget->addTab(m_display, QCoreApplication::translate("DlgVsrcProperty", "Display"));
}

bool DlgVsrcProperty::validate(QString& message) {
    return checkPage(m_parameters->validate(message), m_parameters) &&
           checkPage(m_display->validate(message), m_display);
}

void DlgVsrcProperty::readElements() {
    m_parameters->readElements(m_copies);
    m_display->readElements(m_copies);
}

void DlgVsrcProperty::writeElements() {
    m_parameters->writeElements(m_copies);
    m_display->writeElements(m_copies);
}
