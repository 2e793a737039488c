#pragma once

#include "design/elements/rplate.h"

// The rectangular frame: a rigid rectangular plate (outer length LO, width WO, thickness T) with
// a rectangular opening (inner length LI, width WI) in its middle. Its nodes all come from
// connections.
class RectFrame : public RPlate {
public:
    static constexpr int kParamCount = 11;
    // Parameter indices: the centre (0-2), the outer length and width (3, 4), the thickness,
    // the inner length and width, then the rotation (8-10).
    static constexpr int kT = 5, kLI = 6, kWI = 7;

    RectFrame(int documentId, int id);
    RectFrame(const RectFrame& other) = default;
    RectFrame& operator=(const RectFrame& other);

    bool operator==(const RectFrame& other) const { return equals(other, 0); }

    ElemBase* clone() const override { return new RectFrame(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    Vec3 innerSize() const { return m_innerSize; }
    // In the outer block and not in the opening (local point), within 1e-6.
    static bool pointInside(const Vec3& local, const Vec3& inner, const Vec3& outer);

    static void rememberDefaults(const RectFrame& frame);
    static void resetDefaults();

    void parameterChanged(int paramIndex) override;
    void setSize(const Vec3& size) override;
    void setRotation(const Vec3& anglesDeg) override { setRotationParams(anglesDeg, 8); }
    void setFromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane) override;
    void boundingBox(Vec3& min, Vec3& max) const override;
    bool contains(const Vec3& point) const override;
    bool validate(QString& message) const override;
    QString netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const override;

protected:
    const ParamTable& table() const override;
    QString massLabel() const override;

private:
    Vec3 m_innerSize;
};
