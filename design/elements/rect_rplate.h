#pragma once

#include "design/elements/rplate.h"

// The rectangular rigid plate: a rigid box of length L, width W and thickness T, optionally with
// a grid of etching holes, whose nodes are laid out on its faces and corners when it is drawn.
// The only plate kind that can be an electrode of a plate gap.
class RectRPlate : public RPlate {
public:
    static constexpr int kParamCount = 15;
    static constexpr int kLayoutRows = 14;

    RectRPlate(int documentId, int id);
    RectRPlate(const RectRPlate& other) = default;
    RectRPlate& operator=(const RectRPlate& other) = default;

    bool operator==(const RectRPlate& other) const { return plateEquals(other, 0); }

    ElemBase* clone() const override { return new RectRPlate(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    // Inside the box ±size/2 (local point), within 1e-6.
    static bool pointInside(const Vec3& local, const Vec3& size);
    // The unit positions of the laid-out nodes, kLayoutRows of them.
    static const Vec3* nodeLayout();

    static void rememberDefaults(const RectRPlate& plate);
    // T from PLATE_THICKNESS; the node count from PLATE_NNODEId, 1 to 14.
    static void resetDefaults();
    static int defaultNodeCount();

    void parameterChanged(int paramIndex) override;
    void setSize(const Vec3& size) override;
    void setRotation(const Vec3& anglesDeg) override { setRotationParams(anglesDeg, 6); }
    void setFromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane) override;
    void boundingBox(Vec3& min, Vec3& max) const override;
    bool contains(const Vec3& point) const override;
    bool validate(QString& message) const override;
    QString netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const override;

protected:
    const ParamTable& table() const override;
    QString massLabel() const override;
};
