/*
 * Runs property dialogs on cloned elements and keeps a registry of the open ones. setTarget or
 * setTargets clones the live elements into m_copies, parallel to m_targets, and the subclass loads
 * its widgets from them. OK and Apply confirm that the targets still exist, validate, write the
 * widgets into the copies and pass only the differing copies to the property host. The registry
 * pairs each dialog with its element, or with null when it edits a list. Closing runs through both
 * classes, and an entry is removed before its dialog closes, so the nested call finds nothing.
 */
#include "design/properties/dlg_property.h"

#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/menv.h"
#include "design/properties/property_host.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

void DlgPropertyClass::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty()) dialog->setObjectName("DlgPropertyClass");
    dialog->resize(502, 379);
    dialog->setWindowIcon(QIcon(":/Korvath/Resources/idr_main.png"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName("verticalLayout");
    tabWidget = new QTabWidget(dialog);
    tabWidget->setObjectName("tabWidget");
    verticalLayout->addWidget(tabWidget);
    // Created without a parent; addLayout below gives it one.
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = new QPushButton(dialog);
    okButton->setObjectName("okButton");
    cancelButton = new QPushButton(dialog);
    cancelButton->setObjectName("cancelButton");
    applyButton = new QPushButton(dialog);
    applyButton->setObjectName("applyButton");
    horizontalLayout->addWidget(okButton);
    horizontalLayout->addWidget(cancelButton);
    horizontalLayout->addWidget(applyButton);
    verticalLayout->addLayout(horizontalLayout);
    // Sets texts on the buttons, so it must come after they are created.
    retranslateUi(dialog);
    tabWidget->setCurrentIndex(-1);
}

void DlgPropertyClass::retranslateUi(QDialog* dialog) {
    dialog->setWindowTitle(QCoreApplication::translate("DlgPropertyClass", "Dialog"));
    okButton->setText(QCoreApplication::translate("DlgPropertyClass", "OK"));
    cancelButton->setText(QCoreApplication::translate("DlgPropertyClass", "Cancel"));
    applyButton->setText(QCoreApplication::translate("DlgPropertyClass", "Apply"));
}

DlgProperty::DlgProperty(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    form.setupUi(this);
    connect(form.okButton, &QPushButton::clicked, this, &DlgProperty::OnClickedOK);
    connect(form.cancelButton, &QPushButton::clicked, this, &DlgProperty::reject);
    connect(form.applyButton, &QPushButton::clicked, this, &DlgProperty::OnClickedApply);
}

DlgProperty::~DlgProperty() { clearCopies(); }

// Frees the clones but merely forgets the targets, which belong to the model. Both arrays empty
// together so that their indexes keep matching.
void DlgProperty::clearCopies() {
    for (int i = 0; i < m_copies.size(); ++i) delete m_copies.at(i);
    m_copies.resize(0);
    m_targets.resize(0);
}

// The clone is made before the old state is dropped, so a null argument or a failed clone leaves
// the dialog as it was.
void DlgProperty::setTarget(PMCdata* document, ElemBase* element) {
    if (!document || !element) return;
    ElemBase* copy = cloneElement(element);
    if (!copy) return;
    clearCopies();
    m_document = document;
    m_targets.append(element);
    m_copies.append(copy);
    updateTitle();
    readElements();
    fitContents();
}

// Unlike setTarget, drops the previous elements before cloning. Null elements and failed clones
// are skipped in both arrays: for A, null, C the targets are A, C and the copies are their clones
// at the same indexes.
void DlgProperty::setTargets(PMCdata* document, Ary1d<ElemBase*>& elements) {
    if (!document || elements.size() == 0) return;
    clearCopies();
    m_document = document;
    for (int i = 0; i < elements.size(); ++i) {
        ElemBase* element = elements.at(i);
        if (!element) continue;
        ElemBase* copy = cloneElement(element);
        if (!copy) continue;
        m_targets.append(element);
        m_copies.append(copy);
    }
    // updateTitle reads the first target, so an empty list must stop here.
    if (m_targets.size() == 0) return;
    updateTitle();
    readElements();
    fitContents();
}

// The dialog already counts as visible when this event arrives, so fitContents does its work now;
// a call from setTarget before the first show returns early.
void DlgProperty::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fitContents();
}

// Grows only the width and never shrinks it: at 502 by 379, a hint of 640 gives 640 by 379, while
// a hint of 400 changes nothing.
void DlgProperty::fitContents() {
    // The pages' names and values are read whole: the dialog grows to hold them (rows are
    // measured only once the dialog is shown).
    if (!isVisible()) return;
    const QSize wanted = sizeHint();
    if (wanted.width() > width()) resize(wanted.width(), height());
}

// Needs at least one target. A single element shows type and name; several show the first one's
// type name with an "s" added.
void DlgProperty::updateTitle() {
    const ElemBase* first = m_targets.at(0);
    if (m_targets.size() < 2)
        setWindowTitle(QCoreApplication::translate("DlgProperty", "%1 (%2) Property")
                           .arg(elemTypeName(first->type()), first->name()));
    else
        setWindowTitle(QCoreApplication::translate("DlgProperty", "%1s Property")
                           .arg(elemTypeName(first->type())));
}

// Looks each element up by its copy's type and id and compares the result with the stored pointer.
// The target itself is not dereferenced, as it may be gone; even the message takes its name from
// the copy. This must succeed before apply, which does dereference the targets.
bool DlgProperty::targetsAlive(QString& message) const {
    ElemManager* manager = m_document ? m_document->manager() : nullptr;
    for (int i = 0; i < m_targets.size(); ++i) {
        const ElemBase* copy = m_copies.at(i);
        if (!manager || manager->findElement(copy->type(), copy->id()) != m_targets.at(i)) {
            message = QCoreApplication::translate(
                "DlgProperty", "The element %1 is no longer in the model.").arg(copy->name());
            return false;
        }
    }
    return true;
}

// The result is passed through unchanged, so a subclass can return it straight from its own check.
bool DlgProperty::checkPage(bool passed, QWidget* page) {
    if (!passed) form.tabWidget->setCurrentWidget(page);
    return passed;
}

bool DlgProperty::differs(const ElemBase& copy, const ElemBase& target) const {
    return !equalElements(&copy, &target, 0);
}

// Writes the widgets into the copies, then hands over those that differ from their live elements.
// If two of three copies are equal to theirs, one is sent; if all are equal, the host is not
// called. The dialog keeps ownership of the copies and deletes them in clearCopies.
void DlgProperty::apply() {
    writeElements();
    Ary1d<ElemBase*> changed;
    for (int i = 0; i < m_copies.size(); ++i)
        if (differs(*m_copies.at(i), *m_targets.at(i))) changed.append(m_copies.at(i));
    if (changed.size() == 0) return;
    propertyHost().changeElements(m_document, changed);
}

bool DlgProperty::checkAndApply() {
    QString message;
    // A vanished element skips validation, and either failure leaves the dialog open with nothing
    // written by apply.
    if (!targetsAlive(message) || !validate(message)) {
        propertyHost().critical(this, QCoreApplication::translate("DlgProperty", "Invalid Parameters"),
                                message);
        return false;
    }
    apply();
    return true;
}

// QDialog would answer Enter by clicking its default button. The key is swallowed here unless a
// push button has the focus.
void DlgProperty::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A registered dialog closes through the registry so that its entry goes too; an unregistered one
// is simply accepted.
void DlgProperty::OnClickedOK() {
    if (!checkAndApply()) return;
    if (DlgPropertyManager::instance()->isManaged(this)) DlgPropertyManager::instance()->closeProperty(this);
    else QDialog::accept();
}

void DlgProperty::OnClickedApply() {
    if (!checkAndApply()) return;
    propertyHost().repaint();
}

// Hides the dialog first, then drops its entry. The close that closeProperty makes finds it
// hidden, so QDialog does not call reject again.
void DlgProperty::reject() {
    QDialog::reject();
    DlgPropertyManager::instance()->closeProperty(this);
}

namespace {
DlgPropertyManager* managerInstance = nullptr;

// Any nonzero mode value stops new dialogs from opening.
bool propertyDialogsBlocked() { return MEnv::instance()->getInt(MEnv::DLGPRO_MODE) != 0; }
} // namespace

DlgPropertyManager* DlgPropertyManager::instance() {
    if (!managerInstance) managerInstance = new DlgPropertyManager;
    return managerInstance;
}

// The pointer is cleared after the delete, so a dialog that calls instance() while being deleted
// gets this registry and does not create a new one.
void DlgPropertyManager::destroyInstance() {
    delete managerInstance;
    managerInstance = nullptr;
}

DlgPropertyManager::~DlgPropertyManager() {
    // Take the entries first, so a dialog's close during its deletion finds nothing to remove.
    Ary1d<DlgProperty*> dialogs = m_dialogs;
    m_dialogs.resize(0);
    m_elements.resize(0);
    for (int i = 0; i < dialogs.size(); ++i) delete dialogs.at(i);
}

int DlgPropertyManager::indexOf(DlgProperty* dialog) const {
    for (int i = 0; i < m_dialogs.size(); ++i)
        if (m_dialogs.at(i) == dialog) return i;
    return -1;
}

// An element that already has its own dialog gets that one shown and raised, not a second. List
// dialogs are stored with a null element, so they do not match here.
void DlgPropertyManager::openProperty(PMCdata* document, ElemBase* element) {
    if (!document || !element || !kindOf(element->type()).createDialog || propertyDialogsBlocked())
        return;
    for (int i = 0; i < m_elements.size(); ++i) {
        if (m_elements.at(i) != element) continue;
        DlgProperty* dialog = m_dialogs.at(i);
        if (!dialog->isVisible()) dialog->show();
        dialog->activateWindow();
        dialog->raise();
        return;
    }
    DlgProperty* dialog = createPropertyDialog(element->type());
    if (!dialog) return;
    dialog->setTarget(document, element);
    // The dialog deletes itself once closed; the registry deletes only those still open when it is
    // destroyed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_elements.append(element);
    m_dialogs.append(dialog);
    dialog->show();
}

// First closes every list dialog, recognised by its null element, and each single dialog whose
// element is in the new list. The first element alone decides the dialog type, so the list is
// expected to hold one type.
void DlgPropertyManager::openProperties(PMCdata* document, Ary1d<ElemBase*> elements) {
    if (!document || elements.size() == 0 || !elements.at(0)) return;
    if (!kindOf(elements.at(0)->type()).createDialog || propertyDialogsBlocked()) return;
    // Runs backwards because closeProperty fills a gap with the last entry, which has then been
    // examined already. Closing index 1 of three moves entry 2 there, and the loop goes on at 0.
    // The bounds check covers a close that removes more than one entry.
    for (int i = m_dialogs.size() - 1; i >= 0; --i) {
        if (i >= m_dialogs.size()) continue;
        ElemBase* element = m_elements.at(i);
        if (!element || elements.indexOf(element) >= 0) closeProperty(m_dialogs.at(i));
    }
    DlgProperty* dialog = createPropertyDialog(elements.at(0)->type());
    if (!dialog) return;
    dialog->setTargets(document, elements);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_elements.append(nullptr);
    m_dialogs.append(dialog);
    dialog->show();
}

// Moves the last entry into the gap, so the order of entries is not kept: closing index 1 of four
// puts entry 3 there and leaves three. For a dialog that is not registered, only the repaint
// happens.
void DlgPropertyManager::closeProperty(DlgProperty* dialog) {
    const int i = indexOf(dialog);
    if (i >= 0) {
        // Forget the entry before closing: the close calls reject, which comes back here.
        const int last = m_dialogs.size() - 1;
        m_dialogs.at(i) = m_dialogs.at(last);
        m_elements.at(i) = m_elements.at(last);
        m_dialogs.setSize(last);
        m_elements.setSize(last);
        dialog->close();
    }
    propertyHost().repaint();
}

bool DlgPropertyManager::isManaged(DlgProperty* dialog) const { return indexOf(dialog) >= 0; }

// Matches by type and id, not by pointer, so a clone of the element finds the dialog too. Dialogs
// opened on a list are passed over.
DlgProperty* DlgPropertyManager::findDialog(const ElemBase* element) const {
    if (!element) return nullptr;
    for (int i = 0; i < m_elements.size(); ++i) {
        const ElemBase* known = m_elements.at(i);
        if (known && known->type() == element->type() && known->id() == element->id())
            return m_dialogs.at(i);
    }
    return nullptr;
}
