#pragma once

#include "design/model/vec3.h"

#include <QString>

#include <vector>

// Where the model view's drawing goes: fixed-function OpenGL while a display list is compiled,
// or a recorder in tests. The calls mirror the OpenGL 1.x immediate mode.
class DrawSink {
public:
    enum Primitive {
        Points,
        Lines,
        LineLoop,
        LineStrip,
        Triangles,
        TriangleFan,
        Quads,
        QuadStrip,
        Polygon,
    };

    virtual ~DrawSink() = default;
    virtual void begin(Primitive primitive) = 0;
    virtual void vertex(const Vec3& p) = 0;
    virtual void end() = 0;
    virtual void color(double r, double g, double b, double a) = 0;
    virtual void lineWidth(double width) = 0;
    virtual void pushMatrix() = 0;
    virtual void popMatrix() = 0;
    virtual void translate(const Vec3& t) = 0;
    // Degrees about the axis through the origin.
    virtual void rotate(double angle, const Vec3& axis) = 0;
    virtual void scale(const Vec3& s) = 0;
    // Dashed lines on or off.
    virtual void lineStipple(bool enabled, int factor, unsigned short pattern) = 0;
    // Colour logic operation INVERT on or off (rubber bands).
    virtual void invertMode(bool enabled) = 0;
    // A screen-aligned label anchored at a model point of the current matrix, in the current
    // colour, with the label font of that pixel size.
    virtual void text(const Vec3& at, const QString& text, int pixelSize) = 0;
};

// Records what is drawn, with every vertex taken through the current matrix into model
// coordinates. For tests and for picking what a routine drew.
class RecordingSink : public DrawSink {
public:
    struct Colour {
        double r = 1, g = 1, b = 1, a = 1;
    };
    struct Shape {
        Primitive primitive;
        std::vector<Vec3> vertices;
        Colour colour;
        double lineWidth;
        bool stippled;
        bool inverted;
    };
    struct Label {
        Vec3 at;
        QString text;
        int pixelSize;
        Colour colour;
    };

    RecordingSink();

    void begin(Primitive primitive) override;
    void vertex(const Vec3& p) override;
    void end() override;
    void color(double r, double g, double b, double a) override { m_colour = {r, g, b, a}; }
    void lineWidth(double width) override { m_lineWidth = width; }
    void pushMatrix() override;
    void popMatrix() override;
    void translate(const Vec3& t) override;
    void rotate(double angle, const Vec3& axis) override;
    void scale(const Vec3& s) override;
    void lineStipple(bool enabled, int, unsigned short) override { m_stippled = enabled; }
    void invertMode(bool enabled) override { m_inverted = enabled; }
    void text(const Vec3& at, const QString& text, int pixelSize) override;

    std::vector<Shape> shapes;
    std::vector<Label> labels;
    int matrixDepth() const { return static_cast<int>(m_stack.size()) - 1; }

private:
    using Matrix = std::vector<double>; // 4 x 4, row-major
    Vec3 apply(const Vec3& p) const;
    void multiply(const Matrix& m);

    std::vector<Matrix> m_stack;
    Colour m_colour;
    double m_lineWidth = 1.0;
    bool m_stippled = false;
    bool m_inverted = false;
    bool m_open = false;
};
