#pragma once

#include "design/elements/element_support.h"
#include "design/model/elem_base.h"
#include "design/model/vec3.h"

#include <QList>

// The box of a schematic symbol or block: centre in model coordinates, edge lengths in the
// symbol's own axes (x and y span the drawing, z its thickness) and the rotation (degrees about
// x, then y, then z) that lays those axes into the model.
struct SymbolBox {
    Vec3 centre;
    Vec3 size;
    Vec3 rotation;

    bool operator==(const SymbolBox& other) const {
        return centre == other.centre && size == other.size && rotation == other.rotation;
    }

    // Centre between the corners, size along the plane's axes and normal, rotation of the plane;
    // a flat drag (|size.z| < 1e-6) takes flatThickness.
    void fromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane, double flatThickness);
    // A point of the symbol's own frame in model coordinates.
    Vec3 toModel(const Vec3& local) const { return ::toModel(local, centre, rotation); }
    // |component along the normal of the plane| of the size rotated into the model.
    double rotatedThickness(int plane) const;
};

// Moves the centre's component along the document's working-plane normal onto its current level
// (nothing without a document).
void placeOnCurrentLevel(int documentId, Vec3& centre);

// Positions of n ports along one edge of a block (side 0 top, 1 left, 2 bottom, 3 right) spaced
// from grid step g: port 0 leftmost on the top and bottom edges, highest on the side edges.
QList<Vec3> portPositions(const SymbolBox& box, int side, int n, double g);

// The symbol geometry shared by the circuit elements, the voltage source and the blocks: the
// box operations, with the terminals laid out again after every change of the box.
template <class Base> class Symbol : public Base {
public:
    using Base::Base;

    void setPosition(const Vec3& position) override {
        m_box.centre = position;
        layoutTerminals();
    }
    Vec3 position() const override { return m_box.centre; }
    void setSize(const Vec3& size) override {
        m_box.size = size;
        layoutTerminals();
    }
    Vec3 size() const override { return m_box.size; }
    void setRotation(const Vec3& anglesDeg) override {
        m_box.rotation = anglesDeg;
        layoutTerminals();
    }
    Vec3 rotation() const override { return m_box.rotation; }
    void setFromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane) override {
        m_box.fromBox(corner, oppositeCorner, plane, flatThickness());
        layoutTerminals();
    }
    void boundingBox(Vec3& min, Vec3& max) const override {
        rotatedBoxBounds(m_box.centre, m_box.size, m_box.rotation, min, max);
    }
    bool contains(const Vec3& point) const override {
        return insideHalfSize(toLocal(point, m_box.centre, m_box.rotation), m_box.size);
    }
    bool isRotated() const override { return anyAngle(m_box.rotation); }

    const SymbolBox& box() const { return m_box; }

protected:
    Symbol(const Symbol& other) = default;
    Symbol& operator=(const Symbol& other) {
        Base::operator=(other);
        m_box = other.m_box;
        return *this;
    }

    // Places every terminal from the box.
    virtual void layoutTerminals() = 0;
    // The thickness a flat drag gets.
    virtual double flatThickness() const { return 1.0; }

    SymbolBox m_box;
};
