#pragma once

#include "design/model/vec3.h"

// The view state of the model view without any drawing: pixel size, pan, zoom, the rotation that
// shows the working plane face-on, the per-axis memory of the view centre, and the grid spacing
// rules. Pixel positions count y upwards from the bottom edge; the zoom is in pixels per model
// unit; in-plane coordinates (u, v) of the working plane are screen x and y.
class ViewState {
public:
    // Grid modes.
    static constexpr int kAutomaticGrid = 1;
    static constexpr int kFixedGrid = 2;

    // Pixel <-> in-plane model coordinates: u = px / zoom.x - pan.x and back.
    void pixelToModel(double px, double py, double& u, double& v) const;
    void modelToPixel(double u, double v, double& px, double& py) const;

    // Size in pixels (also kept as doubles).
    void setSize(int w, int h);
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    double width() const { return m_width; }
    double height() const { return m_height; }

    // Pan keeps the centre memory of the plane's two in-plane axes in step.
    void setPan(const Vec3& pan, int plane);
    Vec3 pan() const { return m_pan; }
    void setZoom(const Vec3& zoom) { m_zoom = zoom; }
    Vec3 zoom() const { return m_zoom; }
    Vec3 centreMemory() const { return m_centreMemory; }
    void setCentreMemory(const Vec3& memory) { m_centreMemory = memory; }
    void updateCentreMemory(int plane);

    double rotationAngle() const { return m_rotationAngle; }
    Vec3 rotationAxis() const { return m_rotationAxis; }
    void setRotation(double angle, const Vec3& axis) {
        m_rotationAngle = angle;
        m_rotationAxis = axis;
    }

    // Orientation that shows plane 0 XY, 1 YZ or 2 XZ face-on.
    static void planeOrientation(int plane, double& angle, Vec3& axis);
    // The pan that brings the remembered centre of the new plane's axes back to the view centre.
    Vec3 targetPanForPlane(int plane) const;
    // Frame f (0..1) of the animated switch from (angle0, axis0, pan0) to the targets.
    static void interpolate(double f, double angle0, const Vec3& axis0, const Vec3& pan0,
                            double angle1, const Vec3& axis1, const Vec3& pan1, double& angle,
                            Vec3& axis, Vec3& pan);

    // Pan by how far a pointer lies outside the view, divided by divisor; direction +1 or -1
    // (the view-move tool scrolls the other way). Returns the change applied (fx, fy); true when
    // something changed.
    bool edgePan(double px, double py, double divisor, double direction, int plane, double& fx,
                 double& fy);

    // Depth range of the orthographic projection for the largest absolute coordinate l of the
    // model box and the plane offset: +-100 unless l > 100, then +-1.8 l.
    static void projectionDepth(double largestCoordinate, double& nearPlane, double& farPlane);

    // Automatic grid: model spacing for a pixel spacing at a zoom, a rounded number.
    static double autoGridSpacing(double pixelSpacing, double zoom);
    // Too fine on screen: pixel spacing below the minimum.
    static bool gridTooSmall(int mode, double dotGridPixels, double fixedSpacing, double zoomX,
                             double zoomY, double minPixels);
    // The spacing at which a grid of the given spacing is drawn: the spacing itself, or the
    // first of its multiples by 2, 5, 10, 20, 50, ... that is at least minPixels apart on screen,
    // so a grid too fine for the zoom still shows every few points of the lattice the tools
    // snap to.
    static double shownGridSpacing(double spacing, double zoomX, double zoomY, double minPixels);
    // Fixed grid: the factor by which the zoom grows so the grid is coarse enough (1 = none).
    static double zoomFactorForGrid(double fixedSpacing, double zoomX, double zoomY,
                                    double minPixels);
    // Index ranges of the grid lattice on screen (truncating conversions).
    void gridRange(double spacing, int& i0, int& i1, int& j0, int& j1) const;

    // Nearest grid line, halves rounded upwards.
    static void snapToGrid(double& x, double& y, double g);

private:
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    double m_width = 0.0;
    double m_height = 0.0;
    Vec3 m_pan;
    Vec3 m_centreMemory;
    Vec3 m_zoom{1.0, 1.0, 1.0};
    double m_rotationAngle = 0.0;
    Vec3 m_rotationAxis;
};
