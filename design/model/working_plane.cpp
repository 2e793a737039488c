#include "design/model/working_plane.h"

void TrCoordCSBaseXY::to3D(double u, double v, Vec3& p) const {
    p.x = u;
    p.y = v;
    p.z = offset;
}

void TrCoordCSBaseXY::setInPlane(double u, double v, Vec3& p) const {
    p.x = u;
    p.y = v;
}

void TrCoordCSBaseXY::from3D(const Vec3& p, double& u, double& v) const {
    u = p.x;
    v = p.y;
}

void TrCoordCSBaseYZ::to3D(double u, double v, Vec3& p) const {
    p.x = offset;
    p.y = u;
    p.z = v;
}

void TrCoordCSBaseYZ::setInPlane(double u, double v, Vec3& p) const {
    p.y = u;
    p.z = v;
}

void TrCoordCSBaseYZ::from3D(const Vec3& p, double& u, double& v) const {
    u = p.y;
    v = p.z;
}

void TrCoordCSBaseXZ::to3D(double u, double v, Vec3& p) const {
    p.x = u;
    p.y = offset;
    p.z = v;
}

void TrCoordCSBaseXZ::setInPlane(double u, double v, Vec3& p) const {
    p.x = u;
    p.z = v;
}

void TrCoordCSBaseXZ::from3D(const Vec3& p, double& u, double& v) const {
    u = p.x;
    v = p.z;
}

TrCoordCS::TrCoordCS(int planeIndex) : m_planeIndex(0) {
    setPlane(planeIndex);
}

void TrCoordCS::setPlane(int index) {
    if (plane(index)) m_planeIndex = index;
}

void TrCoordCS::setOffset(double offset, int index) {
    if (TrCoordCSBase* p = plane(index == -1 ? m_planeIndex : index)) p->offset = offset;
}

double TrCoordCS::offset(int index) const {
    const TrCoordCSBase* p = plane(index == -1 ? m_planeIndex : index);
    return p ? p->offset : 0.0;
}

const TrCoordCSBase& TrCoordCS::currentPlane() const {
    return *plane(m_planeIndex);
}

TrCoordCSBase* TrCoordCS::plane(int index) {
    return const_cast<TrCoordCSBase*>(static_cast<const TrCoordCS*>(this)->plane(index));
}

const TrCoordCSBase* TrCoordCS::plane(int index) const {
    switch (index) {
    case 0:
        return &m_xy;
    case 1:
        return &m_yz;
    case 2:
        return &m_xz;
    default:
        return nullptr;
    }
}

namespace {

std::unique_ptr<TrCoordReverseAxis> makeAxis(int code1, int code2, int size) {
    std::unique_ptr<TrCoordReverseAxis> axis;
    if (code1 == code2)
        axis = std::make_unique<TrCoordReverseAxisInOrder>();
    else
        axis = std::make_unique<TrCoordReverseAxisReverse>();
    axis->setSize(size);
    return axis;
}

} // namespace

TrCoordAxes::TrCoordAxes(int x1, int y1, int x2, int y2, int width, int height)
    : m_xAxis(makeAxis(x1, x2, width)), m_yAxis(makeAxis(y1, y2, height)) {}

void TrCoordAxes::setSize(int width, int height) {
    m_xAxis->setSize(width);
    m_yAxis->setSize(height);
}

void TrCoordAxes::map(double& x, double& y) const {
    m_xAxis->map(x);
    m_yAxis->map(y);
}
