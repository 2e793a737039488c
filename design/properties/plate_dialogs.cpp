#include "design/properties/plate_dialogs.h"

#include "design/elements/gap.h"
#include "design/elements/macromodel.h"
#include "design/properties/tab_damping.h"
#include "design/properties/tab_gap_pages.h"
#include "design/properties/tab_lbeam_pages.h"
#include "design/properties/tab_node.h"
#include "design/properties/tab_rect_pages.h"
#include "design/properties/tab_shaped_pages.h"
#include "design/properties/tab_simple_pages.h"
#include "design/properties/tab_source_property.h"
#include "design/properties/tab_text_pages.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QTextEdit>

DlgCombProperty::DlgCombProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgParameterDampingProperty(parent, flags, new TabCombProperty, tr("Parameters"),
                                  tr("Damping")),
      m_parameters(static_cast<TabCombProperty*>(m_parameterPage)) {}

DlgNodePlateProperty::DlgNodePlateProperty(QWidget* parent, Qt::WindowFlags flags,
                                           TabProperty* parameters, TabNode* nodes,
                                           const QString& parametersTitle,
                                           const QString& dampingTitle, const QString& nodesTitle)
    : DlgParameterDampingProperty(parent, flags, parameters, parametersTitle, dampingTitle),
      m_nodePage(nodes) {
    nodes->setParent(this);
    form.tabWidget->addTab(nodes, nodesTitle);
}

bool DlgNodePlateProperty::validateWith(QString&, bool nodesPass) {
    return checkPage(nodesPass, m_nodePage);
}

void DlgNodePlateProperty::readElements() {
    DlgParameterDampingProperty::readElements();
    m_nodePage->readElements(m_copies);
}

void DlgNodePlateProperty::writeElements() {
    m_damping->writeDampers(m_dampers);
    m_nodePage->writeElements(m_copies);
    m_parameterPage->writeElements(m_copies);
    m_nodePage->readElements(m_copies);
}

DlgRectRPlateProperty::DlgRectRPlateProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgNodePlateProperty(parent, flags, new TabRectRPlateProperty, new TabRectRPlateNode,
                           tr("Parameters"), tr("Damping"), tr("Nodes")),
      m_parameters(static_cast<TabRectRPlateProperty*>(m_parameterPage)),
      m_nodes(static_cast<TabRectRPlateNode*>(m_nodePage)) {}

bool DlgRectRPlateProperty::validate(QString& message) {
    return DlgParameterDampingProperty::validate(message) &&
           validateWith(message, m_nodes->setGeometry(m_parameters->sizeValue(), message));
}

DlgCircRPlateProperty::DlgCircRPlateProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgNodePlateProperty(parent, flags, new TabCircRPlateProperty, new TabCircRPlateNode,
                           tr("Parameters"), tr("Damping"), tr("Nodes")),
      m_parameters(static_cast<TabCircRPlateProperty*>(m_parameterPage)),
      m_nodes(static_cast<TabCircRPlateNode*>(m_nodePage)) {}

bool DlgCircRPlateProperty::validate(QString& message) {
    return DlgParameterDampingProperty::validate(message) &&
           validateWith(message, m_nodes->setGeometry(m_parameters->radiusValue(),
                                                      m_parameters->thicknessValue(), message));
}

DlgRectFrameProperty::DlgRectFrameProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgNodePlateProperty(parent, flags, new TabRectFrameProperty, new TabRectFrameNode,
                           tr("Parameters"), tr("Damping"), tr("Nodes")),
      m_parameters(static_cast<TabRectFrameProperty*>(m_parameterPage)),
      m_nodes(static_cast<TabRectFrameNode*>(m_nodePage)) {}

bool DlgRectFrameProperty::validate(QString& message) {
    return DlgParameterDampingProperty::validate(message) &&
           validateWith(message, m_nodes->setGeometry(m_parameters->innerSizeValue(),
                                                      m_parameters->outerSizeValue(), message));
}

DlgCircFrameProperty::DlgCircFrameProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgNodePlateProperty(parent, flags, new TabCircFrameProperty, new TabCircFrameNode,
                           tr("Parameters"), tr("Damping"), tr("Nodes")),
      m_parameters(static_cast<TabCircFrameProperty*>(m_parameterPage)),
      m_nodes(static_cast<TabCircFrameNode*>(m_nodePage)) {}

bool DlgCircFrameProperty::validate(QString& message) {
    return DlgParameterDampingProperty::validate(message) &&
           validateWith(message, m_nodes->setGeometry(m_parameters->outerRadiusValue(),
                                                      m_parameters->innerRadiusValue(),
                                                      m_parameters->thicknessValue(), message));
}

DlgPResistorProperty::DlgPResistorProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgProperty(parent, flags), m_parameters(new TabPResistorProperty(this)) {
    form.tabWidget->addTab(m_parameters, QCoreApplication::translate("DlgPResistorProperty", "Parameters"));
}

bool DlgPResistorProperty::validate(QString& message) { return m_parameters->validate(message); }
void DlgPResistorProperty::readElements() { m_parameters->readElements(m_copies); }
void DlgPResistorProperty::writeElements() { m_parameters->writeElements(m_copies); }

DlgMacromodelProperty::DlgMacromodelProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgProperty(parent, flags), m_parameters(new TabMacromodelProperty(this)),
      m_display(new TabDisplayProperty(this)), m_detail(new QTextEdit(this)) {
    form.tabWidget->addTab(m_parameters, QCoreApplication::translate("DlgMacromodelProperty", "Parameters"));
    form.tabWidget->addTab(m_display, QCoreApplication::translate("DlgMacromodelProperty", "Display"));
    form.tabWidget->addTab(m_detail, QCoreApplication::translate("DlgMacromodelProperty", "Detail"));
    m_parameters->setDetailEdit(m_detail);
}

bool DlgMacromodelProperty::validate(QString& message) {
    return checkPage(m_parameters->validate(message), m_parameters) &&
           checkPage(m_display->validate(message), m_display);
}

bool DlgMacromodelProperty::differs(const ElemBase& copy, const ElemBase& target) const {
    const auto* edited = dynamic_cast<const Macromodel*>(&copy);
    const auto* live = dynamic_cast<const Macromodel*>(&target);
    return DlgProperty::differs(copy, target) ||
           (edited && live && !edited->sameFileContent(*live));
}

void DlgMacromodelProperty::readElements() {
    m_parameters->readElements(m_copies);
    m_display->readElements(m_copies);
}

void DlgMacromodelProperty::writeElements() {
    m_parameters->writeElements(m_copies);
    m_display->writeElements(m_copies);
}

DlgSubcircuitProperty::DlgSubcircuitProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgProperty(parent, flags), m_content(new TabSubcircuitProperty(this)),
      m_display(new TabDisplayProperty(this)) {
    form.tabWidget->addTab(m_content, QCoreApplication::translate("DlgSubcircuitProperty", "Content"));
    form.tabWidget->addTab(m_display, QCoreApplication::translate("DlgSubcircuitProperty", "Display"));
}

bool DlgSubcircuitProperty::validate(QString& message) {
    return checkPage(m_content->validate(message), m_content) &&
           checkPage(m_display->validate(message), m_display);
}

void DlgSubcircuitProperty::readElements() {
    m_content->readElements(m_copies);
    m_display->readElements(m_copies);
}

void DlgSubcircuitProperty::writeElements() {
    m_content->writeElements(m_copies);
    m_display->writeElements(m_copies);
}

DlgGapProperty::DlgGapProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgProperty(parent, flags), m_parameter(new TabGapProperty(this)), m_film(new TabSurfaceFilm(this)) {
    form.tabWidget->addTab(m_parameter, QCoreApplication::translate("DlgGapProperty", "Parameter"));
    form.tabWidget->addTab(m_film, QCoreApplication::translate("DlgGapProperty", "Electrode Surface Film"));
}

bool DlgGapProperty::hasFilmPage() const { return form.tabWidget->indexOf(m_film) >= 0; }

bool DlgGapProperty::validate(QString& message) {
    return checkPage(m_parameter->validate(message), m_parameter) &&
           (!hasFilmPage() || checkPage(m_film->validate(message), m_film));
}

void DlgGapProperty::readElements() {
    for (int i = 0; i < m_copies.size(); ++i) {
        auto* gap = dynamic_cast<Gap*>(m_copies.at(i));
        if (gap && gap->level() == 3 && hasFilmPage()) form.tabWidget->removeTab(form.tabWidget->indexOf(m_film));
    }
    m_parameter->readElements(m_copies);
    if (hasFilmPage()) m_film->readElements(m_copies);
}

void DlgGapProperty::writeElements() {
    m_parameter->writeElements(m_copies);
    if (hasFilmPage()) m_film->writeElements(m_copies);
}

DlgPressureProperty::DlgPressureProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgProperty(parent, flags), m_parameters(new TabSourceProperty(UNIT_PA, this)),
      m_surfaces(new TabSurface(this)) {
    form.tabWidget->addTab(m_surfaces, QCoreApplication::translate("DlgPressureProperty", "Applied Surfaces"));
    form.tabWidget->addTab(m_parameters, QCoreApplication::translate("DlgPressureProperty", "Parameters"));
}

bool DlgPressureProperty::validate(QString& message) {
    if (m_parameters->validate(message)) return true;
    form.tabWidget->setCurrentIndex(1);
    return false;
}

void DlgPressureProperty::readElements() {
    m_parameters->readElements(m_copies);
    m_surfaces->setEnabled(m_copies.size() < 2);
    if (m_surfaces->isEnabled()) m_surfaces->readElements(m_document, m_copies);
}

void DlgPressureProperty::writeElements() {
    m_parameters->writeElements(m_copies);
    if (m_surfaces->isEnabled()) m_surfaces->writeElements();
}

void DlgPressureProperty::apply() {
    writeElements();
    assignChangedCopies(m_document, m_targets, m_copies);
}

void DlgPressureProperty::setSurfaces(const Ary1d<ElemBase*>& elements, int face) {
    m_surfaces->setSurfaces(elements, face);
}

DlgLBeamProperty::DlgLBeamProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgDampedProperty(parent, flags), m_layers(new TabLayerProperty(this)),
      m_parameters(new TabLBeamProperty(this)) {
    form.tabWidget->addTab(m_layers, QCoreApplication::translate("DlgLBeamProperty", "Layers"));
    form.tabWidget->addTab(m_parameters, QCoreApplication::translate("DlgLBeamProperty", "Parameters"));
    form.tabWidget->addTab(m_damping, QCoreApplication::translate("DlgLBeamProperty", "Damping"));
}

bool DlgLBeamProperty::validate(QString& message) {
    if (m_layers->isEnabled() && !checkPage(m_layers->validate(message), m_layers)) return false;
    if (m_parameters->isEnabled() && !checkPage(m_parameters->validate(message), m_parameters)) return false;
    return !m_damping->isEnabled() || checkPage(m_damping->validate(message), m_damping);
}

void DlgLBeamProperty::readElements() {
    fillDampers();
    m_layers->readElements(m_copies);
    m_parameters->readElements(m_copies);
    m_damping->readDampers(m_dampers);
}

void DlgLBeamProperty::writeElements() {
    m_layers->writeElements(m_copies);
    m_parameters->writeElements(m_copies);
    m_damping->writeDampers(m_dampers);
}
