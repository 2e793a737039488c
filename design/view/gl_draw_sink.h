#pragma once

#include "design/view/draw_sink.h"

// Issues the drawing as fixed-function OpenGL calls into the current context (usually while a
// display list is compiled). Labels cannot go into a display list: they are collected, in model
// coordinates, for the canvas to paint over the GL image.
class GlDrawSink : public DrawSink {
public:
    void begin(Primitive primitive) override;
    void vertex(const Vec3& p) override;
    void end() override;
    void color(double r, double g, double b, double a) override;
    void lineWidth(double width) override;
    void pushMatrix() override;
    void popMatrix() override;
    void translate(const Vec3& t) override;
    void rotate(double angle, const Vec3& axis) override;
    void scale(const Vec3& s) override;
    void lineStipple(bool enabled, int factor, unsigned short pattern) override;
    void invertMode(bool enabled) override;
    void text(const Vec3& at, const QString& text, int pixelSize) override;

    const std::vector<RecordingSink::Label>& labels() const { return m_tracker.labels; }

private:
    // Follows the matrix and the colour so the labels land where the GL drawing does.
    RecordingSink m_tracker;
};
