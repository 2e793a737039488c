#pragma once

#include "design/app/model_frame.h"
#include "design/app/view_canvas.h"
#include "settle.h"

#include <QPoint>

#include <cmath>

// Shows the started program's window at the size the window tests work at, lets it draw once,
// and returns its 3-D view (null when the view is not the GL one).
inline ViewCanvas* shownView(ModelFrame* window, int width = 1200, int height = 900) {
    window->resize(width, height);
    window->show();
    settle(200);
    return dynamic_cast<ViewCanvas*>(window->canvas());
}

// The widget position of a model point of the XY working plane (widget rows run down from the
// top, view rows up from the bottom).
inline QPoint widgetPoint(const ViewCanvas& view, double u, double v) {
    double px = 0, py = 0;
    view.view().modelToPixel(u, v, px, py);
    return QPoint(int(std::lround(px)), view.height() - 1 - int(std::lround(py)));
}
