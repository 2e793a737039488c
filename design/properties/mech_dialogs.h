#pragma once

#include "design/properties/dlg_property.h"

class Damper;
class TabBeamProperty;
class TabDamping;
class TabRectEPlateProperty;
class TabRectRPlateNode;
class TabRectRPlateProperty;

// Base of the dialogs with a "Damping" page: the page edits the dampers of the working copies.
class DlgDampedProperty : public DlgProperty {
    Q_OBJECT
public:
    TabDamping* dampingPage() const { return m_damping; }

protected:
    DlgDampedProperty(QWidget* parent, Qt::WindowFlags flags);
    // Entry i: the damper of working copy i.
    void fillDampers();
    // Runs the check and, on failure, makes the page's tab current.
    bool checkPage(bool passed, QWidget* page);

    TabDamping* m_damping;
    Ary1d<Damper*> m_dampers;
};

class DlgBeamProperty : public DlgDampedProperty {
    Q_OBJECT
public:
    DlgBeamProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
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

class DlgRectRPlateProperty : public DlgDampedProperty {
    Q_OBJECT
public:
    DlgRectRPlateProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;
    TabRectRPlateProperty* parametersPage() const { return m_parameters; }
    TabRectRPlateNode* nodePage() const { return m_nodes; }

private:
    TabRectRPlateProperty* m_parameters;
    TabRectRPlateNode* m_nodes;
};
