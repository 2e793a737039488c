/*
 * Does the arithmetic of the model view: conversion between pixels and plane coordinates, view
 * centre memory, plane switching and grid spacing. Pan and zoom are the shared state behind the
 * conversions, and the centre memory is derived from them. Setting the size or zoom leaves that
 * memory alone, so it matches the view again only after setPan, edgePan or updateCentreMemory.
 */
#include "design/view/view_state.h"

#include "design/model/enum_names.h"

#include <cmath>

void ViewState::pixelToModel(double px, double py, double& u, double& v) const {
    u = px / m_zoom.x - m_pan.x;
    v = py / m_zoom.y - m_pan.y;
}

void ViewState::modelToPixel(double u, double v, double& px, double& py) const {
    px = (u + m_pan.x) * m_zoom.x;
    py = (v + m_pan.y) * m_zoom.y;
}

void ViewState::setSize(int w, int h) {
    m_pixelWidth = w;
    m_pixelHeight = h;
    m_width = w;
    m_height = h;
}

void ViewState::setPan(const Vec3& pan, int plane) {
    m_pan = pan;
    updateCentreMemory(plane);
}

void ViewState::updateCentreMemory(int plane) {
    // Stores the negated model coordinate of the view centre: width 800, zoom 2 and pan 150 give
    // -50, while the centre shows u = 50. Being independent of size and zoom, it can be turned
    // back into a pan after either changes.
    m_centreMemory[planeAxis1(plane)] = m_pan.x - (m_width / 2) / m_zoom.x;
    m_centreMemory[planeAxis2(plane)] = m_pan.y - (m_height / 2) / m_zoom.y;
}

void ViewState::planeOrientation(int plane, double& angle, Vec3& axis) {
    const double r3 = std::sqrt(3.0);
    if (plane == 1) {
        // A turn of -120 degrees about the diagonal cycles the axes: y comes to lie along screen x
        // and z along screen y.
        angle = -120.0;
        axis = Vec3(r3, r3, r3);
    } else if (plane == 2) {
        // Turns z up to screen y and leaves x where it is.
        angle = -90.0;
        axis = Vec3(1, 0, 0);
    } else {
        angle = 0.0;
        axis = Vec3();
    }
}

Vec3 ViewState::targetPanForPlane(int plane) const {
    return Vec3(m_centreMemory[planeAxis1(plane)] + (m_width / 2) / m_zoom.x,
                m_centreMemory[planeAxis2(plane)] + (m_height / 2) / m_zoom.y, 0.0);
}

void ViewState::interpolate(double f, double angle0, const Vec3& axis0, const Vec3& pan0,
                            double angle1, const Vec3& axis1, const Vec3& pan1, double& angle,
                            Vec3& axis, Vec3& pan) {
    angle = f * angle1 + (1 - f) * angle0;
    // The axis is blended linearly like the angle and is not normalised.
    axis = axis1 * f + axis0 * (1 - f);
    pan = pan1 * f + pan0 * (1 - f);
}

bool ViewState::edgePan(double px, double py, double divisor, double direction, int plane,
                        double& fx, double& fy) {
    fx = 0.0;
    fy = 0.0;
    // With px = -20, divisor 10, zoom 1 and direction 1, fx is -2 and the pan grows by 2, which
    // brings lower u into view.
    if (px < 0) fx = px / divisor * m_zoom.x * direction;
    else if (px > m_pixelWidth) fx = (px - m_pixelWidth) / divisor * m_zoom.x * direction;
    if (py < 0) fy = py / divisor * m_zoom.y * direction;
    else if (py > m_pixelHeight) fy = (py - m_pixelHeight) / divisor * m_zoom.y * direction;
    m_pan.x -= fx;
    m_pan.y -= fy;
    updateCentreMemory(plane);
    return fx != 0.0 || fy != 0.0;
}

void ViewState::projectionDepth(double largestCoordinate, double& nearPlane, double& farPlane) {
    nearPlane = 100.0;
    farPlane = -100.0;
    if (largestCoordinate > 100.0) {
        nearPlane = 1.8 * largestCoordinate;
        farPlane = -1.8 * largestCoordinate;
    }
}

namespace {
// Maps k, ten times the mantissa of the wanted spacing, to a rounded mantissa.
double gridFactor(int k) {
    if (k <= 0) return 0.0;
    if (k == 1) return 0.1;
    if (k == 2) return 0.2;
    if (k == 3) return 0.25;
    if (k <= 6) return 0.5;
    if (k <= 8) return 0.75;
    if (k <= 11) return 1.0;
    if (k <= 13) return 1.25;
    if (k <= 17) return 1.5;
    if (k <= 23) return 2.0;
    if (k <= 34) return 2.5;
    if (k <= 64) return 5.0;
    if (k <= 85) return 7.5;
    return 10.0;
}
} // namespace

double ViewState::autoGridSpacing(double pixelSpacing, double zoom) {
    const double e = pixelSpacing / zoom;
    // The negated test also catches NaN; the 0 returned here makes snapToGrid leave its point
    // alone.
    if (!(e > 0) || !std::isfinite(e)) return 0.0;
    // Splits e into mantissa and power of ten: 60 pixels at zoom 2 give e = 30, n = 1, h = 10 and
    // k = 30, hence 2.5 * 10 = 25.
    const int n = static_cast<int>(std::floor(std::log10(e)));
    double h = 1.0;
    for (int i = 0; i < n; ++i)
        h *= 10.0;
    for (int i = 0; i > n; --i)
        h /= 10.0;
    int k = static_cast<int>(std::floor(10.0 * e / h));
    // Rounding in log10 may leave the mantissa a hair outside [1, 10).
    if (k < 10) {
        h /= 10.0;
        k = static_cast<int>(std::floor(10.0 * e / h));
    } else if (k > 100) {
        h *= 10.0;
        k = static_cast<int>(std::floor(10.0 * e / h));
    }
    return gridFactor(k) * h;
}

bool ViewState::gridTooSmall(int mode, double dotGridPixels, double fixedSpacing, double zoomX,
                             double zoomY, double minPixels) {
    // Automatic mode ignores minPixels and asks only for dots at least one pixel apart.
    if (mode == kAutomaticGrid) return 1.0 > dotGridPixels;
    return minPixels > fixedSpacing * std::min(zoomX, zoomY);
}

double ViewState::shownGridSpacing(double spacing, double zoomX, double zoomY, double minPixels) {
    const double pixels = spacing * std::min(zoomX, zoomY);
    // The finite ratio guarantees that the search below ends. For 3 pixels and a minimum of 10,
    // step 2 gives 6 and step 5 gives 15, so the spacing is multiplied by 5.
    if (!(pixels > 0) || !(minPixels > pixels) || !std::isfinite(minPixels / pixels))
        return spacing;
    static const double steps[] = {2, 5, 10};
    for (double decade = 1;; decade *= 10)
        for (double step : steps)
            if (pixels * step * decade >= minPixels) return spacing * step * decade;
}

double ViewState::zoomFactorForGrid(double fixedSpacing, double zoomX, double zoomY,
                                    double minPixels) {
    const double s = fixedSpacing * std::min(zoomX, zoomY);
    if (!(s > 0)) return 1.0;
    // The doubling leaves at least twice the minimum: 3 pixels against 10 give 2 * 4 = 8, so 24
    // pixels.
    if (minPixels > s) return 2.0 * std::ceil(minPixels / s);
    return 1.0;
}

void ViewState::gridRange(double b, int& i0, int& i1, int& j0, int& j1) const {
    // The casts truncate towards zero, so the extra 1 and 2 keep both edges covered: pan 25 and b
    // = 10 start at -3, the line at -30, left of the edge at -25. The spacing b must not be zero.
    i0 = static_cast<int>(-m_pan.x / b - 1);
    i1 = static_cast<int>(m_pixelWidth / m_zoom.x / b + i0 + 2);
    j0 = static_cast<int>(-m_pan.y / b - 1);
    j1 = static_cast<int>(m_pixelHeight / m_zoom.y / b + j0 + 2);
}

void ViewState::snapToGrid(double& x, double& y, double g) {
    if (!(g > 0)) return;
    // Floor instead of a cast keeps negatives right: with g = 10, -17 goes to -20 and -15 to -10.
    x = g * std::floor((x + g / 2) / g);
    y = g * std::floor((y + g / 2) / g);
}
