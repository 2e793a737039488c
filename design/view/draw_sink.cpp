/*
 * Records drawing calls as plain data: vertices and label anchors go through the top of a software
 * matrix stack and are stored in model coordinates. Transforms change only the top matrix, so they
 * affect the points issued after them and end with the matching pop. A new shape copies the
 * current colour, line width, stipple and inversion, so later state changes leave it as it was.
 */
#include "design/view/draw_sink.h"

#include <cmath>

namespace {
std::vector<double> identity() {
    std::vector<double> m(16, 0.0);
    m[0] = m[5] = m[10] = m[15] = 1.0;
    return m;
}
} // namespace

RecordingSink::RecordingSink() { m_stack.push_back(identity()); }

void RecordingSink::begin(Primitive primitive) {
    shapes.push_back({primitive, {}, m_colour, m_lineWidth, m_stippled, m_inverted});
    m_open = true;
}

void RecordingSink::vertex(const Vec3& p) {
    if (m_open) shapes.back().vertices.push_back(apply(p));
}

void RecordingSink::end() { m_open = false; }

void RecordingSink::pushMatrix() { m_stack.push_back(m_stack.back()); }

void RecordingSink::popMatrix() {
    // The bottom matrix stays, so apply and multiply have a top matrix even after unbalanced pops.
    if (m_stack.size() > 1) m_stack.pop_back();
}

void RecordingSink::translate(const Vec3& t) {
    Matrix m = identity();
    m[3] = t.x;
    m[7] = t.y;
    m[11] = t.z;
    multiply(m);
}

void RecordingSink::rotate(double angle, const Vec3& axis) {
    Vec3 a = axis;
    a.normalize();
    // Without a direction the formula below would merely scale everything by the cosine.
    if (a.length() == 0.0) return;
    const double r = angle * std::acos(-1.0) / 180.0;
    const double c = std::cos(r), s = std::sin(r), t = 1 - c;
    Matrix m = identity();
    m[0] = t * a.x * a.x + c;
    m[1] = t * a.x * a.y - s * a.z;
    m[2] = t * a.x * a.z + s * a.y;
    m[4] = t * a.x * a.y + s * a.z;
    m[5] = t * a.y * a.y + c;
    m[6] = t * a.y * a.z - s * a.x;
    m[8] = t * a.x * a.z - s * a.y;
    m[9] = t * a.y * a.z + s * a.x;
    m[10] = t * a.z * a.z + c;
    multiply(m);
}

void RecordingSink::scale(const Vec3& s) {
    Matrix m = identity();
    m[0] = s.x;
    m[5] = s.y;
    m[10] = s.z;
    multiply(m);
}

void RecordingSink::text(const Vec3& at, const QString& text, int pixelSize) {
    labels.push_back({apply(at), text, pixelSize, m_colour});
}

Vec3 RecordingSink::apply(const Vec3& p) const {
    const Matrix& m = m_stack.back();
    return Vec3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
}

// Multiplies on the right, as OpenGL does, so the transform issued last reaches a point first:
// after a scale by 2 and a translation by 5, x = 1 becomes (1 + 5) * 2 = 12.
void RecordingSink::multiply(const Matrix& b) {
    Matrix& a = m_stack.back();
    Matrix r(16, 0.0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
    a = r;
}
