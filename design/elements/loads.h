#pragma once

#include "design/elements/source.h"
#include "design/elements/surface.h"
#include "design/model/ary1d.h"
#include "design/model/vec3.h"

#include <QStringList>

#include <memory>
#include <vector>

// phi (azimuth from +x in the x-y plane) and theta (polar angle from +z), degrees, of a
// direction; components within 1e-12 of zero count as zero.
void directionAngles(const Vec3& direction, double& phi, double& theta);

// The direction of a force or an acceleration, with its phi and theta.
class LoadDirection {
public:
    Vec3 direction() const { return m_direction; }
    // Also recomputes phi and theta.
    void setDirection(const Vec3& direction);
    void angles(double& phi, double& theta) const;
    // Stores the angles as given (the model file restores them after the direction).
    void setAngles(double phi, double theta);

protected:
    explicit LoadDirection(const Vec3& direction) : m_direction(direction) {}
    bool sameDirection(const LoadDirection& other) const;

    Vec3 m_direction;
    double m_phi = 0.0;
    double m_theta = 0.0;
};

// A point force with one mechanical terminal, which stays on the application point.
class Force : public Source, public LoadDirection {
public:
    Force(int documentId, int id);
    Force(const Force& other) = default;
    Force& operator=(const Force& other);

    ElemBase* clone() const override { return new Force(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    Vec3 applicationPoint() const { return m_point; }
    void setApplicationPoint(const Vec3& point);

    // From the start (application point) to the end of the drawn line; the plane is not used.
    void setFromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane) override;
    // The box of the arrow, widened by half of FORCE_HEAD_WIdTH on every side.
    void boundingBox(Vec3& min, Vec3& max) const override;

    // "_Force<id>" ("_Hforce<id>" for FORMULA), the node, phi and theta, the waveform; empty
    // unless exactly one node name is given.
    QString sourceLine(const QStringList& nodeNames) const;

private:
    Vec3 m_point;
};

// A uniform acceleration of the whole structure; no terminals, no geometry.
class Accel : public Source, public LoadDirection {
public:
    Accel(int documentId, int id);
    Accel(const Accel& other) = default;
    Accel& operator=(const Accel& other) = default;

    ElemBase* clone() const override { return new Accel(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    // The whole card; empty for FORMULA, which the simulator has no acceleration form of.
    QString waveformText() const override;
};

// A pressure on faces of other elements, each named by a surface record the pressure owns.
class Pressure : public Source {
public:
    Pressure(int documentId, int id);
    Pressure(const Pressure& other);
    Pressure& operator=(const Pressure& other);

    ElemBase* clone() const override { return new Pressure(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    int surfaceCount() const { return static_cast<int>(m_surfaces.size()); }
    // Whether surface i can be loaded: a face 0-5 of an element that exists in the owner
    // document. Only such surfaces go into the card; a surface of a deleted element does not.
    bool surfaceLoadable(int i) const;
    int loadableSurfaceCount() const;
    // (0, -1, -1) answers for an index at or beyond the end.
    int surfaceElementType(int i) const;
    int surfaceElementId(int i) const;
    int surfaceFace(int i) const;
    // Surplus records go, missing ones come as (0, -1, -1).
    void setSurfaceCount(int count);
    // An index at or beyond the end first grows the list to index + 1.
    void setSurfaceElementType(int i, int type);
    void setSurfaceElementId(int i, int id);
    void setSurfaceFace(int i, int face);

    // The whole card; empty without surfaces.
    QString waveformText() const override;

private:
    Surface& grownSurface(int i);
    const Surface* surfaceAt(int i) const;

    std::vector<std::unique_ptr<Surface>> m_surfaces;
};
