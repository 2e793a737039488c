#pragma once

#include "design/properties/dlg_property.h"

#include <QList>

class TabProperty;
class TabAnchorProperty;
class TabCapProperty;
class TabDisplayProperty;
class TabResProperty;

// A property dialog whose pages are property-browser pages checked, read and written in tab
// order; the first failing page's tab becomes current.
class DlgPagedProperty : public DlgProperty {
    Q_OBJECT
public:
    bool validate(QString& message) override;
    void readElements() override;
    void writeElements() override;

protected:
    DlgPagedProperty(QWidget* parent, Qt::WindowFlags flags);
    void addPage(TabProperty* page, const QString& title);

    QList<TabProperty*> m_pages;
};

class DlgAnchorProperty : public DlgPagedProperty {
    Q_OBJECT
public:
    DlgAnchorProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    TabAnchorProperty* parametersPage() const { return m_parameters; }

private:
    TabAnchorProperty* m_parameters;
};

class DlgGndProperty : public DlgPagedProperty {
    Q_OBJECT
public:
    DlgGndProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    TabDisplayProperty* displayPage() const { return m_display; }

private:
    TabDisplayProperty* m_display;
};

class DlgCapProperty : public DlgPagedProperty {
    Q_OBJECT
public:
    DlgCapProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    TabCapProperty* parametersPage() const { return m_parameters; }
    TabDisplayProperty* displayPage() const { return m_display; }

private:
    TabCapProperty* m_parameters;
    TabDisplayProperty* m_display;
};

class DlgResProperty : public DlgPagedProperty {
    Q_OBJECT
public:
    DlgResProperty(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    TabResProperty* parametersPage() const { return m_parameters; }
    TabDisplayProperty* displayPage() const { return m_display; }

private:
    TabResProperty* m_parameters;
    TabDisplayProperty* m_display;
};
