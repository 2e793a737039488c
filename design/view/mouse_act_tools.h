#pragma once

#include "design/model/ary1d.h"
#include "design/view/mouse_act.h"

#include <QTimer>

#include <utility>
#include <vector>

class CommMacro;
class ElemBase;

// --- View tools: change only the view ---

class MouseActViewMove : public MouseAct {
public:
    MouseActViewMove(PMCdata* document, CanvasCore* canvas);
    void press(double px, double py) override;
    void drag(double px, double py, double u, double v) override;
    void release(double, double) override { m_pressed = false; }
    void reset() override { m_pressed = false; }
    // The timer scrolled the view during the drag: the drag goes on from there.
    void shiftReference(double fx, double fy);

private:
    Vec3 m_zoomAtPress{1, 1, 1};
    Vec3 m_panAtPress;
    bool m_pressed = false;
};

class MouseActViewScale : public MouseAct {
public:
    MouseActViewScale(PMCdata* document, CanvasCore* canvas);
    void press(double px, double py) override;
    void drag(double px, double py, double u, double v) override;
    void release(double, double) override { m_pressed = false; }
    void reset() override { m_pressed = false; }

private:
    Vec3 m_zoomAtPress{1, 1, 0};
    double m_rate = 1;
    Vec3 m_panAtPress;
    bool m_pressed = false;
};

class MouseActViewMoveCenter : public MouseAct {
public:
    MouseActViewMoveCenter(PMCdata* document, CanvasCore* canvas);
    void press(double u, double v) override;
    void move(double u, double v) override;
    void release(double, double) override { m_pressed = false; }
    void reset() override { m_pressed = false; }

private:
    bool m_pressed = false;
};

// Turns nothing: the view turns only with the working plane.
class MouseActViewRotate : public MouseAct {
public:
    MouseActViewRotate(PMCdata* document, CanvasCore* canvas);
    void press(double u, double v) override;
    void move(double u, double v) override;
    void release(double, double) override { m_pressed = false; }
    void reset() override { m_pressed = false; }

private:
    bool m_pressed = false;
};

// --- Select tool ---

// Where several elements lie under the pointer (an electrode below a plate), a press takes the
// selected one among them, else the one at the working plane's depth, so that a drag moves it at
// once; a click there asks which one is meant once the double-click interval has passed without a
// second click, and a double click asks on its own.
class MouseActSelect : public MouseAct {
    Q_DECLARE_TR_FUNCTIONS(MouseActSelect)

public:
    MouseActSelect(PMCdata* document, CanvasCore* canvas);
    ~MouseActSelect() override;
    void reset() override;
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    void doubleClick(double x, double y) override;
    void contextMenu(int globalX, int globalY, double x, double y) override;

    // 1 rubber band, 2 move, 3 handle resize (0 before the first press).
    int action() const { return m_action; }

private:
    bool ctrlHeld() const;
    void grow(Ary1d<ElemBase*>& list) const;
    void deleteSnapshots();
    void moveSelection(double x, double y);
    void resize(double u, double v);
    void releaseBand();
    void releaseMove();
    double snapValue(double x) const;
    Vec3 snapPoint(const Vec3& p) const;
    // The elements under the point that the display mode lets the tool pick.
    ElemBase* pickableUnder(const Vec3& point, Ary1d<ElemBase*>& under, int& hitCode) const;
    // The question of a click where several elements lie: the selection goes back to what it was
    // before the press, then takes the element the user names as a click on it alone would.
    void chooseClicked();
    // Drops a pending question of a click (a double click or the menu asks on its own); the
    // selection goes back to what it was before that click.
    void dropClickChoice();
    void restorePriorSelection();

    bool m_pressed = false;
    int m_action = 0;
    bool m_bandShown = false;
    double m_currentX = 0, m_currentY = 0;
    double m_rawX = 0, m_rawY = 0;
    double m_rawPressX = 0, m_rawPressY = 0;
    double m_grabU = 0, m_grabV = 0;
    Ary1d<ElemBase*> m_selectionAtPress;
    Ary1d<ElemBase*> m_selectionCopy;
    Ary1d<ElemBase*> m_snapshots;
    int m_hitCode = -1;
    Vec3 m_anchor;
    int m_anchorAxis = -1;
    double m_anchorValue = 0;
    Vec3 m_appliedDelta;
    // The press had several elements under it; its click asks which one.
    bool m_askOnClick = false;
    bool m_ctrlAtPress = false;
    // The selection before the press by type and id: the model may change before the question.
    std::vector<std::pair<int, int>> m_priorSelection;
    QTimer m_clickChoice;
};

// --- Placement tools ---

// A box tool that places one element kind; a positive default half size (pixels) gives the
// element a box for a click without a drag.
class MouseActModelBox : public MouseActBox {
public:
    MouseActModelBox(PMCdata* document, CanvasCore* canvas, int kind, double halfU = 0,
                     double halfV = 0);
    void createElement() override;
    void createDefault() override;

private:
    double m_halfU;
    double m_halfV;
};

class MouseActModelCircle : public MouseActCircle {
public:
    MouseActModelCircle(PMCdata* document, CanvasCore* canvas, int kind);
    void createElement() override;
};

class MouseActModelLine : public MouseActLine {
public:
    MouseActModelLine(PMCdata* document, CanvasCore* canvas, int kind);
    void createElement() override;
};

// Places one force on a mechanical node: press on the node, drag the direction.
class MouseActModelForce : public MouseActLine {
    Q_DECLARE_TR_FUNCTIONS(MouseActModelForce)

public:
    MouseActModelForce(PMCdata* document, CanvasCore* canvas);
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    bool finish() override;
    void createElement() override;
    void drawRubberBand();
    ElemBase* createdForce() const { return m_createdForce; }

private:
    ElemBase* m_createdForce = nullptr;
};

// Picks the surfaces of a pressure load for its property dialog.
class MouseActModelPressure : public MouseAct {
    Q_DECLARE_TR_FUNCTIONS(MouseActModelPressure)

public:
    MouseActModelPressure(PMCdata* document, CanvasCore* canvas);
    void reset() override;
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    void contextMenu(int globalX, int globalY, double x, double y) override;
    bool finish() override;
    void drawRubberBand();
    static bool isSurfaceType(int type);

private:
    void removeBand();
    bool m_pressed = false;
    bool m_armed = false;
    bool m_bandShown = false;
    double m_currentX = 0, m_currentY = 0;
};

// Marks the nodes whose results the analysis reports.
class MouseActProbe : public MouseAct {
    Q_DECLARE_TR_FUNCTIONS(MouseActProbe)

public:
    MouseActProbe(PMCdata* document, CanvasCore* canvas);
    void reset() override { m_pressed = false; }
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    void doubleClick(double x, double y) override;
    void contextMenu(int globalX, int globalY, double x, double y) override;
    int lastProbeState() const { return m_lastProbeState; }

private:
    void removeBand();
    void drawRubberBand();
    void clickNode();
    void boxNodes();

    bool m_pressed = false;
    bool m_bandShown = false;
    double m_endX = 0, m_endY = 0;
    int m_lastProbeState = 0;
};

// Makes gaps between two electrodes (beams or rectangular rigid plates): by clicks, or by a box
// over several electrodes, stacked into layers of parallel electrodes.
class MouseActModelGap : public MouseAct {
    Q_DECLARE_TR_FUNCTIONS(MouseActModelGap)

public:
    MouseActModelGap(PMCdata* document, CanvasCore* canvas);
    void reset() override;
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    void contextMenu(int globalX, int globalY, double x, double y) override;

    bool canMakeGap() const;
    void pushGap(CommMacro* macro);
    void createGap();
    void drawRubberBand();
    ElemBase* electrode1() const { return m_electrode1; }
    ElemBase* electrode2() const { return m_electrode2; }

private:
    void removeBand();
    void outlineFirstElectrode();
    ElemBase* electrodeAt(const Vec3& point, ElemBase* topmost, bool& picked) const;
    void makeOrWarn();
    void stack(const Ary1d<ElemBase*>& electrodes);

    ElemBase* m_electrode1 = nullptr;
    ElemBase* m_electrode2 = nullptr;
    bool m_pressed = false;
    bool m_armed = false;
    bool m_bandShown = false;
    double m_currentX = 0, m_currentY = 0;
};

// Draws a wire from the electrical terminal under the press to the one under the release.
class MouseActModelWire : public MouseActLine {
    Q_DECLARE_TR_FUNCTIONS(MouseActModelWire)

public:
    MouseActModelWire(PMCdata* document, CanvasCore* canvas);
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    void doubleClick(double x, double y) override;
    void createElement() override;

private:
    ElemBase* m_startElement = nullptr;
    int m_startTerminal = -1;
    Vec3 m_startPosition;
    ElemBase* m_endElement = nullptr;
    int m_endTerminal = -1;
    Vec3 m_endPosition;
};
