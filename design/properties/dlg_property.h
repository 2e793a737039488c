#pragma once

#include "design/model/ary1d.h"

#include <QDialog>

class ElemBase;
class PMCdata;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// The widgets of the property dialog form.
struct DlgPropertyClass {
    QVBoxLayout* verticalLayout = nullptr;
    QTabWidget* tabWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* applyButton = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// A modeless dialog that edits one element, or several of one type, through working copies;
// Apply and OK turn the differences into one undoable change of the live elements.
class DlgProperty : public QDialog {
    Q_OBJECT
public:
    DlgProperty(QWidget* parent, Qt::WindowFlags flags);
    ~DlgProperty() override;

    void setTarget(PMCdata* document, ElemBase* element);
    void setTargets(PMCdata* document, Ary1d<ElemBase*>& elements);

    virtual bool validate(QString& message) = 0;
    virtual void readElements() = 0;
    virtual void writeElements() = 0;
    virtual void apply();

    PMCdata* document() const { return m_document; }
    const Ary1d<ElemBase*>& targets() const { return m_targets; }
    const Ary1d<ElemBase*>& workingCopies() const { return m_copies; }
    QTabWidget* tabWidget() const { return form.tabWidget; }

public slots:
    void OnClickedOK();
    void OnClickedApply();
    void reject() override;

protected:
    // Enter in a page ends the edit of its cell (the cell's editor takes the text); only the
    // buttons close the dialog.
    void keyPressEvent(QKeyEvent* event) override;
    // The pages' rows are measured once they are laid out: the dialog grows to hold them.
    void showEvent(QShowEvent* event) override;
    // Whether apply has to change the live element into its working copy.
    virtual bool differs(const ElemBase& copy, const ElemBase& target) const;
    // Runs the check and, on failure, makes the page's tab current.
    bool checkPage(bool passed, QWidget* page);

    DlgPropertyClass form;
    PMCdata* m_document = nullptr;
    Ary1d<ElemBase*> m_targets;
    Ary1d<ElemBase*> m_copies;

private:
    void updateTitle();
    // Grows the dialog so that its pages show their texts whole.
    void fitContents();
    void clearCopies();
    // False, with a message, when a live element is no longer in the document.
    bool targetsAlive(QString& message) const;
    bool checkAndApply();
};

// A new dialog for the element type with the main window as parent; null for types without one.
DlgProperty* createPropertyDialog(int type);

// The registry of open property dialogs.
class DlgPropertyManager {
public:
    static DlgPropertyManager* instance();
    static void destroyInstance();

    virtual ~DlgPropertyManager();

    void openProperty(PMCdata* document, ElemBase* element);
    void openProperties(PMCdata* document, Ary1d<ElemBase*> elements);
    void closeProperty(DlgProperty* dialog);
    bool isManaged(DlgProperty* dialog) const;
    DlgProperty* findDialog(const ElemBase* element) const;
    int count() const { return m_dialogs.size(); }

private:
    DlgPropertyManager() = default;
    int indexOf(DlgProperty* dialog) const;

    Ary1d<ElemBase*> m_elements;
    Ary1d<DlgProperty*> m_dialogs;
};
