#pragma once

#include "design/model/vec3.h"

#include <memory>

// A working plane: one of the coordinate planes, shifted along its normal by an offset (model
// units). u and v are the two in-plane coordinates.
class TrCoordCSBase {
public:
    // The point at (u, v) on the plane: all three components of p are set.
    virtual void to3D(double u, double v, Vec3& p) const = 0;
    // Moves p within the plane: sets the two in-plane components, keeps the normal one.
    virtual void setInPlane(double u, double v, Vec3& p) const = 0;
    // The two in-plane components of p.
    virtual void from3D(const Vec3& p, double& u, double& v) const = 0;

    double offset = 0.0;

protected:
    // Planes are held by value and never deleted through this base.
    ~TrCoordCSBase() = default;
};

// Plane 0: u = x, v = y, offset along z.
class TrCoordCSBaseXY : public TrCoordCSBase {
public:
    void to3D(double u, double v, Vec3& p) const override;
    void setInPlane(double u, double v, Vec3& p) const override;
    void from3D(const Vec3& p, double& u, double& v) const override;
};

// Plane 1: u = y, v = z, offset along x.
class TrCoordCSBaseYZ : public TrCoordCSBase {
public:
    void to3D(double u, double v, Vec3& p) const override;
    void setInPlane(double u, double v, Vec3& p) const override;
    void from3D(const Vec3& p, double& u, double& v) const override;
};

// Plane 2: u = x, v = z, offset along y.
class TrCoordCSBaseXZ : public TrCoordCSBase {
public:
    void to3D(double u, double v, Vec3& p) const override;
    void setInPlane(double u, double v, Vec3& p) const override;
    void from3D(const Vec3& p, double& u, double& v) const override;
};

// A document's three working planes (0 XY, 1 YZ, 2 XZ), each with its own offset, and which one
// is current. A value type: copies carry their own planes.
class TrCoordCS {
public:
    explicit TrCoordCS(int planeIndex = 0);

    // Makes plane index current; an index outside 0-2 is ignored.
    void setPlane(int index);
    int planeIndex() const { return m_planeIndex; }

    // Offset of plane index, or of the current plane for -1. An index outside -1..2 is ignored
    // by the setter and reads as 0.
    void setOffset(double offset, int index = -1);
    double offset(int index = -1) const;

    // The current plane.
    const TrCoordCSBase& currentPlane() const;

    void to3D(double u, double v, Vec3& p) const { currentPlane().to3D(u, v, p); }
    void setInPlane(double u, double v, Vec3& p) const { currentPlane().setInPlane(u, v, p); }
    void from3D(const Vec3& p, double& u, double& v) const { currentPlane().from3D(p, u, v); }

private:
    TrCoordCSBase* plane(int index);
    const TrCoordCSBase* plane(int index) const;

    int m_planeIndex;
    TrCoordCSBaseXY m_xy;
    TrCoordCSBaseYZ m_yz;
    TrCoordCSBaseXZ m_xz;
};

// Maps one window coordinate (pixels) of the model view. This base and TrCoordReverseAxisInOrder
// keep the coordinate as it is.
class TrCoordReverseAxis {
public:
    virtual ~TrCoordReverseAxis() = default;
    virtual void setSize(int size) { m_size = size; }
    virtual int size() const { return m_size; }
    virtual void map(double&) const {}
    virtual void map(int&) const {}
    virtual void mapBack(double&) const {}
    virtual void mapBack(int&) const {}

protected:
    int m_size = 0;
};

class TrCoordReverseAxisInOrder : public TrCoordReverseAxis {};

// Turns the axis round: a real v becomes size - v - 1, an integer size - v. Each mapping is its
// own inverse.
class TrCoordReverseAxisReverse : public TrCoordReverseAxis {
public:
    void map(double& v) const override { v = m_size - v - 1; }
    void map(int& v) const override { v = m_size - v; }
    void mapBack(double& v) const override { v = m_size - v - 1; }
    void mapBack(int& v) const override { v = m_size - v; }
};

// The x and y mappers of the model view. An axis whose orientation codes agree in both
// coordinate systems keeps its direction; otherwise it is reversed.
class TrCoordAxes {
public:
    TrCoordAxes(int x1, int y1, int x2, int y2, int width, int height);
    TrCoordAxes(const TrCoordAxes&) = delete;
    TrCoordAxes& operator=(const TrCoordAxes&) = delete;
    virtual ~TrCoordAxes() = default;

    void setSize(int width, int height);
    void map(double& x, double& y) const;

    const TrCoordReverseAxis& xAxis() const { return *m_xAxis; }
    const TrCoordReverseAxis& yAxis() const { return *m_yAxis; }

private:
    std::unique_ptr<TrCoordReverseAxis> m_xAxis;
    std::unique_ptr<TrCoordReverseAxis> m_yAxis;
};
