#pragma once

#include "design/model/ary1d.h"

#include <QString>
#include <QStringList>

class ElemBase;
class PMCdata;
class QWidget;

// What the property dialogs need of the application around them: the main window as parent, a
// repaint of the model view, the undoable change of live elements from edited copies, and the
// critical boxes (routed here so tests never block on a modal box). Korvath installs its own at
// start-up; until then this base answers on its own.
class PropertyHost {
public:
    virtual ~PropertyHost() = default;
    // Parent of new property dialogs; the base has none.
    virtual QWidget* mainWindow();
    virtual void repaint();
    // One undoable step in which each live element (found by type and id in the document)
    // takes the values of its edited copy, detached first from mechanical nodes it shares with
    // elements outside the set, then with the node commands its changed terminals need. The
    // base assigns the copies without an undo step and marks the document modified.
    virtual void changeElements(PMCdata* document, const Ary1d<ElemBase*>& copies);
    // A critical box with one Ok button.
    virtual void critical(QWidget* parent, const QString& title, const QString& text);
    // A warning box with one Ok button.
    virtual void warning(QWidget* parent, const QString& title, const QString& text);
    // The main window of the document switches to the pressure placement tool, which picks the
    // faces of the pressure found in the selection. The base has no tool to switch to.
    virtual void startSurfacePicking(PMCdata* document);
    // A file chosen to open, empty when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);
};

// The mask layers as the pages see them. The base answers from the element base's lookup
// (findMaskLayer) with no names; Korvath installs one over its mask-layer list.
class PropertyMaskLayers {
public:
    virtual ~PropertyMaskLayers() = default;
    virtual void ids(Ary1d<int>& out) const;
    virtual void names(QStringList& out) const;
    virtual bool exists(int id) const;
    virtual int materialId(int id) const;
    // "$$T_<name>$$", empty for an unknown layer.
    virtual QString thicknessVariable(int id) const;
};

// Installed implementations (not owned); null puts the base back.
void setPropertyHost(PropertyHost* host);
PropertyHost& propertyHost();
void setPropertyMaskLayers(const PropertyMaskLayers* layers);
const PropertyMaskLayers& propertyMaskLayers();

// "$$T_<name>$$", empty for an empty name.
QString maskThicknessVariable(const QString& layerName);
