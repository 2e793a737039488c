#pragma once

#include "design/model/ary1d.h"
#include "design/model/view_mode.h"

#include <QString>
#include <QStringList>

class ElemBase;
class Node;
class PMCdata;
class QWidget;

// What the model view needs of the main window that hosts it. The program's main window adapter
// implements every operation (design/app/view_canvas.h); tests of the view bring their own.
class ViewFrame {
public:
    virtual ~ViewFrame() = default;

    virtual PMCdata* document() const = 0;
    // A DisplayMode.
    virtual int displayMode() const = 0;
    // Index 1-4: status-bar label; any other index: a status-bar message.
    virtual void setStatusText(int index, const QString& text) = 0;
    // The view forgot the CAD projection (a new document): the window's outline switch goes.
    virtual void clearCadOutline() = 0;
    // A row under the load type's root of the load tree.
    virtual void addLoad(int type, int id) = 0;

    // The window's slots that the view invokes.
    virtual void OnESelect() = 0;
    virtual void OnDisLoad() = 0;
    virtual void OnPmMProperty() = 0;
    virtual void OnEDelete() = 0;
    virtual void OnPmMResize() = 0;
    virtual void OnVRepaint() = 0;
    virtual void OnItemAdd(int type) = 0;
    virtual void OnPmSelectAllPressure() = 0;
    virtual void OnPmDeselectAllPressure() = 0;
    virtual void OnPmSelectAllProbe() = 0;
    virtual void OnPmDeselectAllProbe() = 0;
};

// One entry of a tool's context menu: its text, the submenu it sits in (empty for the top
// level), and a separator flag (text unused).
struct MenuEntry {
    QString text;
    QString submenu;
    QString icon;
    bool separator = false;
};

// The dialogs and boxes the tools open, behind one seam so tests drive them without a modal
// loop. The program installs its handlers at start-up (installViewDialogs); until then every
// question is answered with Cancel and no dialog opens.
class ViewDialogs {
public:
    virtual ~ViewDialogs() = default;

    // Opens or raises the property dialog of the element.
    virtual void openProperty(PMCdata* document, ElemBase* element) = 0;
    // Hands the picked elements with a preset face to the open property dialog of the pressure
    // and shows it again; false when that dialog is gone.
    virtual bool setPressureSurfaces(ElemBase* pressure, const Ary1d<ElemBase*>& elements,
                                     int face) = 0;
    // Runs the probe dialog of the mechanical node modally.
    virtual void runProbeDialog(PMCdata* document, Node* node) = 0;
    // A warning box titled "Warning" with an OK button.
    virtual void warning(const QString& text) = 0;
    // A question with Yes, No and Cancel; 0 yes, 1 no, 2 cancel.
    virtual int askYesNoCancel(QWidget* parent, const QString& title, const QString& text) = 0;
    // Chooses one of several terminals under the pointer (the terminal selection dialog titled
    // with the word); a negative index offers the element itself. The index of the chosen
    // candidate, -1 for Cancel.
    virtual int chooseTerminal(const QString& titleWord, const Ary1d<ElemBase*>& elements,
                               const Ary1d<int>& flatIndexes) = 0;
    // Runs the menu at the global position; the text of the chosen entry, empty for none.
    virtual QString runMenu(const QList<MenuEntry>& entries, int globalX, int globalY) = 0;
};

// What stands in before the program installs its dialogs: nothing opens and every question is
// cancelled.
class NoViewDialogs : public ViewDialogs {
public:
    void openProperty(PMCdata*, ElemBase*) override {}
    bool setPressureSurfaces(ElemBase*, const Ary1d<ElemBase*>&, int) override { return false; }
    void runProbeDialog(PMCdata*, Node*) override {}
    void warning(const QString&) override {}
    int askYesNoCancel(QWidget*, const QString&, const QString&) override { return 2; }
    int chooseTerminal(const QString&, const Ary1d<ElemBase*>&, const Ary1d<int>&) override {
        return -1;
    }
    QString runMenu(const QList<MenuEntry>&, int, int) override { return QString(); }
};

// The installed dialogs (not owned; null takes them away again).
void setViewDialogs(ViewDialogs* dialogs);
ViewDialogs& viewDialogs();
