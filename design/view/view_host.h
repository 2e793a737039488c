#pragma once

#include "design/model/ary1d.h"

#include <QString>
#include <QStringList>

class ElemBase;
class Node;
class PMCdata;
class QWidget;

// What the model view needs of the main window that hosts it. The main window implements it (or
// an adapter of it does) and hands it to ModelCanvas::setFrame.
class ViewFrame {
public:
    virtual ~ViewFrame() = default;

    virtual PMCdata* document() const = 0;
    // 0 2-D structure, 1 3-D structure, 2 electric circuit, 3 nodes, 4 network check, 5 loads.
    virtual int displayMode() const = 0;
    // Index 1-4: status-bar label; any other index: a status-bar message.
    virtual void setStatusText(int index, const QString& text) = 0;
    virtual void clearAnalysisResult() {}
    // A row under the load type's root of the load tree.
    virtual void addLoad(int type, int id) { (void)type, (void)id; }

    // The window's slots that the view invokes.
    virtual void OnESelect() = 0;
    virtual void OnDisLoad() {}
    virtual void OnPmMProperty() {}
    virtual void OnEDelete() {}
    virtual void OnPmMResize() {}
    virtual void OnVRepaint() {}
    virtual void OnItemAdd(int type) { (void)type; }
    virtual void OnPmSelectAllPressure() {}
    virtual void OnPmDeselectAllPressure() {}
    virtual void OnPmSelectAllProbe() {}
    virtual void OnPmDeselectAllProbe() {}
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
// loop. The defaults use Qt's boxes and menus; the property side installs its dialogs.
class ViewDialogs {
public:
    virtual ~ViewDialogs() = default;

    // Opens or raises the property dialog of the element.
    virtual void openProperty(PMCdata* document, ElemBase* element);
    // Hands the picked elements with a preset face to the open property dialog of the pressure;
    // false when that dialog is gone.
    virtual bool setPressureSurfaces(ElemBase* pressure, const Ary1d<ElemBase*>& elements,
                                     int face);
    // Runs the probe dialog of the mechanical node modally.
    virtual void runProbeDialog(PMCdata* document, Node* node);
    // A warning box titled "Warning" with an OK button.
    virtual void warning(const QString& text);
    // A question with Yes, No and Cancel; 0 yes, 1 no, 2 cancel.
    virtual int askYesNoCancel(QWidget* parent, const QString& title, const QString& text);
    // Chooses one of several terminals under the pointer (the terminal selection dialog);
    // the index of the chosen candidate, -1 for Cancel. Without the dialog the first one.
    virtual int chooseTerminal(const QString& titleWord, const Ary1d<ElemBase*>& elements,
                               const Ary1d<int>& flatIndexes);
    // Runs the menu at the global position; the text of the chosen entry, empty for none.
    virtual QString runMenu(const QList<MenuEntry>& entries, int globalX, int globalY);
};

// The installed dialogs (not owned; null puts the defaults back).
void setViewDialogs(ViewDialogs* dialogs);
ViewDialogs& viewDialogs();
