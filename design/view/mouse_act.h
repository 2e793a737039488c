#pragma once

#include "design/model/ary1d.h"
#include "design/model/vec3.h"

#include <QCoreApplication>
#include <QString>

class CanvasCore;
class ElemBase;
class ElemManager;
class PMCdata;
class TrCoordCS;

// Tool modes.
enum MouseMode { SELECT = 0, SLIDE = 1, ZOOM = 2, ROTATE = 3, CENTER = 4, PART = 5, PROBE = 6 };

// Translated name of a mode ("SELECT" ... "PROBE"); empty for -1 and unknown modes.
QString mouseModeLabel(int mode);

// One interaction of the model view. The canvas forwards mouse events: in-plane model
// coordinates (u, v) of the working plane, except SLIDE and ZOOM, which get y-up pixels.
class MouseAct {
    Q_DECLARE_TR_FUNCTIONS(MouseAct)

public:
    MouseAct(PMCdata* document, CanvasCore* canvas);
    virtual ~MouseAct() = default;

    // A new tool for a mode and element kind (PART only), or null when there is none.
    static MouseAct* create(PMCdata* document, CanvasCore* canvas, int mode, int kind);
    // In place: nearest grid line, halves rounded upwards.
    static void snapToGrid(double& x, double& y, double g);

    virtual void reset() {}
    virtual void press(double, double) {}
    virtual void release(double, double) {}
    virtual void drag(double, double, double, double) {}
    virtual void move(double, double) {}
    // Picks and selects the element under the point and opens its property dialog; where several
    // lie under it, the user names one.
    virtual void doubleClick(double x, double y);
    // Runs the context menu: of the selection when the point is on it, else of the element
    // under the point (named by the user where several lie), which it selects first.
    virtual void contextMenu(int globalX, int globalY, double x, double y);
    virtual bool finish() { return true; }

    int mode() const { return m_mode; }
    int elemKind() const { return m_elemKind; }
    double pressX() const { return m_pressX; }
    double pressY() const { return m_pressY; }

protected:
    ElemManager* manager() const;
    // Every element under the point: the one pickElement finds at the working plane's depth,
    // returned with its hitCode, and every one that lies under the point at its own depth (an
    // electrode below the plane), in element order.
    ElemBase* elementsUnder(const Vec3& point, Ary1d<ElemBase*>& under, int& hitCode) const;
    // The only element of the list, or the one the user takes from the element chooser where
    // several lie; null for an empty list or Cancel.
    ElemBase* chooseElement(const Ary1d<ElemBase*>& under) const;
    const TrCoordCS& plane() const;
    Vec3 to3D(double u, double v) const;
    // Snaps when the grid is drawn.
    void snap(double& x, double& y) const;
    void showPosition(double x, double y) const;
    void showDrag(double u0, double v0, double u1, double v1) const;

    PMCdata* m_document;
    CanvasCore* m_canvas;
    int m_mode = -1;
    int m_elemKind = 0;
    double m_pressX = 0;
    double m_pressY = 0;
};

// Drag a rectangle: x1, y1 the press point and x2, y2 the current point while dragging; after
// the release the sorted box.
class MouseActBox : public MouseAct {
public:
    using MouseAct::MouseAct;

    void reset() override { m_pressed = false; }
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    void contextMenu(int globalX, int globalY, double x, double y) override;

    virtual void createElement() = 0;
    virtual void drawRubberBand();
    virtual void createDefault() {}

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

protected:
    void removeBand();
    bool m_pressed = false;
    bool m_bandShown = false;
};

// Drag the square that bounds a circle.
class MouseActCircle : public MouseAct {
public:
    using MouseAct::MouseAct;

    void reset() override { m_pressed = false; }
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    void contextMenu(int globalX, int globalY, double x, double y) override;

    virtual void createElement() = 0;
    virtual void drawRubberBand();
    // Moves (p, q) onto the square of the smaller extent around the press point (a, b).
    static void squareCorner(double a, double b, double& p, double& q);

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

protected:
    void removeBand();
    bool m_pressed = false;
    bool m_bandShown = false;
};

// Drag a segment from the press point to the end point.
class MouseActLine : public MouseAct {
public:
    using MouseAct::MouseAct;

    void reset() override { m_pressed = false; }
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    void contextMenu(int globalX, int globalY, double x, double y) override;

    virtual void createElement() = 0;
    void drawRubberBand();

    double endX = 0, endY = 0;

protected:
    void removeBand();
    bool m_pressed = false;
    bool m_bandShown = false;
};
