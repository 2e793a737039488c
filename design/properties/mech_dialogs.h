#pragma once

#include "design/properties/dlg_property.h"

class Damper;
class TabBeamProperty;
class TabDamping;
class TabProperty;
class TabRectEPlateProperty;

// Base of the dialogs with a "Damping" page: the page edits the dampers of the working copies.
class DlgDampedProperty : public DlgProperty {
    Q_OBJECT
public:
    TabDamping* dampingPage() const { return m_damping; }

protected:
    DlgDampedProperty(QWidget* parent, Qt::WindowFlags flags);
    // Entry i: the damper of working copy i.
    void fillDampers();

    TabDamping* m_damping;
    Ary1d<Damper*> m_dampers;
};

// A "Parameters" page and the "Damping" page, checked in that order; the dampers are read and
// written before the parameters.
class DlgParameterDampingProperty : public DlgDampedProperty {
    Q_OBJECT
public:
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;

protected:
    // The tab titles come translated in the concrete dialog's context.
    DlgParameterDampingProperty(QWidget* parent, Qt::WindowFlags flags, TabProperty* parameters,
                                const QString& parametersTitle, const QString& dampingTitle);

    TabProperty* m_parameterPage;
};

class DlgBeamProperty : public DlgParameterDampingProperty {
    Q_OBJECT
public:
    DlgBeamProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    TabBeamProperty* parametersPage() const { return m_parameters; }

private:
    TabBeamProperty* m_parameters;
};

class DlgRectEPlateProperty : public DlgDampedProperty {
    Q_OBJECT
public:
    DlgRectEPlateProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    TabRectEPlateProperty* parametersPage() const { return m_parameters; }

private:
    TabRectEPlateProperty* m_parameters;
};

class TabAccelDirection;
class TabForceDirection;
class TabSourceProperty;
class TabDisplayProperty;

class DlgForceProperty : public DlgProperty {
    Q_OBJECT
public:
    DlgForceProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    TabSourceProperty* parametersPage() const { return m_parameters; }
    TabForceDirection* directionPage() const { return m_direction; }

private:
    TabSourceProperty* m_parameters;
    TabForceDirection* m_direction;
};

// Writes straight into the live accelerations: no undo step.
class DlgAccelProperty : public DlgProperty {
    Q_OBJECT
public:
    DlgAccelProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    void apply() override;
    TabAccelDirection* directionPage() const { return m_direction; }
    TabSourceProperty* parametersPage() const { return m_parameters; }

private:
    TabAccelDirection* m_direction;
    TabSourceProperty* m_parameters;
};

class DlgVsrcProperty : public DlgProperty {
    Q_OBJECT
public:
    DlgVsrcProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    TabSourceProperty* parametersPage() const { return m_parameters; }
    TabDisplayProperty* displayPage() const { return m_display; }

private:
    TabSourceProperty* m_parameters;
    TabDisplayProperty* m_display;
};

// Assigns changed working copies to their live elements and marks the document modified.
void assignChangedCopies(PMCdata* document, const Ary1d<ElemBase*>& targets,
                         const Ary1d<ElemBase*>& copies);
