/*
 * Assembles property dialogs from tab pages. DlgPagedProperty forwards validating, reading and
 * writing to its pages in the order they were added, and all pages work on the same m_copies
 * array. The concrete dialogs only choose their pages and titles, and createPropertyDialog finds
 * the right one through the creation function in the element kind table.
 */
#include "design/properties/element_dialogs.h"

#include "design/model/element_kind.h"
#include "design/properties/property_host.h"
#include "design/properties/tab_rect_pages.h"
#include "design/properties/tab_simple_pages.h"

#include <QCoreApplication>
#include <QTabWidget>

DlgPagedProperty::DlgPagedProperty(QWidget* parent, Qt::WindowFlags flags) : DlgProperty(parent, flags) {}

// The order of calls sets both the tab order and the order in which pages are checked and written.
void DlgPagedProperty::addPage(TabProperty* page, const QString& title) {
    m_pages.append(page);
    form.tabWidget->addTab(page, title);
}

// Stops at the first failing page and brings its tab to the front, so the message belongs to the
// visible page; later pages are not checked.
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

// Pages write in turn into the same copies, so where two set the same value the later page wins.
void DlgPagedProperty::writeElements() {
    for (TabProperty* page : m_pages) page->writeElements(m_copies);
}

// The base class is built before the page, so the tab widget already exists when addPage runs.
DlgAnchorProperty::DlgAnchorProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgPagedProperty(parent, flags), m_parameters(new TabAnchorProperty(this)) {
    addPage(m_parameters, QCoreApplication::translate("DlgAnchorProperty", "Parameters"));
}

DlgGndProperty::DlgGndProperty(QWidget* parent, Qt::WindowFlags flags)
    : DlgPagedProperty(parent, flags), m_display(new TabDisplayProperty(this)) {
    addPage(m_display, QCoreApplication::translate("DlgGndProperty", "Display"));
}

// Parameters is added first, so it is the tab shown on opening and the first to be validated.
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

// An unknown type and a kind without a creation function both give null, which callers must check.
DlgProperty* createPropertyDialog(int type) {
    const ElementKind* kind = elementKind(type);
    return kind && kind->createDialog ? kind->createDialog(propertyHost().mainWindow()) : nullptr;
}
