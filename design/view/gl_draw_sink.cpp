/*
 * Forwards drawing calls to immediate-mode OpenGL and repeats the matrix and colour changes on a
 * RecordingSink. Text issues no GL call: the tracker stores the label with its transformed anchor
 * and the current colour. The tracker starts at the identity, so label positions are relative to
 * the GL matrix in force when the sink was made, and matrix calls must go through the sink to keep
 * both stacks in step.
 */
#include "design/view/gl_draw_sink.h"

#include <GL/gl.h>

namespace {
GLenum glPrimitive(DrawSink::Primitive primitive) {
    switch (primitive) {
    case DrawSink::Points: return GL_POINTS;
    case DrawSink::Lines: return GL_LINES;
    case DrawSink::LineLoop: return GL_LINE_LOOP;
    case DrawSink::LineStrip: return GL_LINE_STRIP;
    case DrawSink::Triangles: return GL_TRIANGLES;
    case DrawSink::TriangleFan: return GL_TRIANGLE_FAN;
    case DrawSink::Quads: return GL_QUADS;
    case DrawSink::QuadStrip: return GL_QUAD_STRIP;
    case DrawSink::Polygon: return GL_POLYGON;
    }
    // Reached only by a value outside the enum.
    return GL_POINTS;
}
} // namespace

void GlDrawSink::begin(Primitive primitive) { glBegin(glPrimitive(primitive)); }
void GlDrawSink::vertex(const Vec3& p) { glVertex3d(p.x, p.y, p.z); }
void GlDrawSink::end() { glEnd(); }

void GlDrawSink::color(double r, double g, double b, double a) {
    glColor4d(r, g, b, a);
    m_tracker.color(r, g, b, a);
}

void GlDrawSink::lineWidth(double width) { glLineWidth(static_cast<GLfloat>(width)); }

void GlDrawSink::pushMatrix() {
    glPushMatrix();
    m_tracker.pushMatrix();
}

void GlDrawSink::popMatrix() {
    glPopMatrix();
    m_tracker.popMatrix();
}

void GlDrawSink::translate(const Vec3& t) {
    glTranslated(t.x, t.y, t.z);
    m_tracker.translate(t);
}

void GlDrawSink::rotate(double angle, const Vec3& axis) {
    // GL and the tracker both take degrees and normalise the axis, so an axis of any non-zero
    // length turns labels and geometry alike.
    glRotated(angle, axis.x, axis.y, axis.z);
    m_tracker.rotate(angle, axis);
}

void GlDrawSink::scale(const Vec3& s) {
    glScaled(s.x, s.y, s.z);
    m_tracker.scale(s);
}

void GlDrawSink::lineStipple(bool enabled, int factor, unsigned short pattern) {
    if (enabled) {
        glLineStipple(factor, pattern);
        glEnable(GL_LINE_STIPPLE);
    } else {
        glDisable(GL_LINE_STIPPLE);
    }
}

void GlDrawSink::invertMode(bool enabled) {
    if (enabled) {
        glEnable(GL_COLOR_LOGIC_OP);
        glLogicOp(GL_INVERT);
    } else {
        glLogicOp(GL_COPY);
        glDisable(GL_COLOR_LOGIC_OP);
    }
}

void GlDrawSink::text(const Vec3& at, const QString& text, int pixelSize) {
    m_tracker.text(at, text, pixelSize);
}
