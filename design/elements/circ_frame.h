#pragma once

#include "design/elements/rplate.h"

// The circular frame: a rigid ring between the outer radius RO and the inner radius RI, of
// thickness T. size.x is the outer diameter; the inner radius lives only in its parameter. Its
// nodes all come from connections.
class CircFrame : public RPlate {
public:
    static constexpr int kParamCount = 9;
    // Parameter indices: the centre (0-2), the outer and inner radius, the thickness, then the
    // rotation (6-8).
    static constexpr int kRO = 3, kRI = 4, kT = 5;

    CircFrame(int documentId, int id);
    CircFrame(const CircFrame& other) = default;
    CircFrame& operator=(const CircFrame& other) = default;

    bool operator==(const CircFrame& other) const { return plateEquals(other, 0); }

    ElemBase* clone() const override { return new CircFrame(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    static bool pointInside(const Vec3& local, double outerRadius, double innerRadius,
                            double thickness);

    static void rememberDefaults(const CircFrame& frame);
    static void resetDefaults();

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
