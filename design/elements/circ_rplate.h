#pragma once

#include "design/elements/rplate.h"

// The circular rigid plate: a rigid disc of radius R and thickness T, optionally with etching
// holes, with up to four nodes laid out on its rim. size.x is the diameter, size.z the
// thickness; size.y is the extent along its own y axis as last drawn or set.
class CircRPlate : public RPlate {
public:
    static constexpr int kParamCount = 14;
    static constexpr int kLayoutRows = 4;

    CircRPlate(int documentId, int id);
    CircRPlate(const CircRPlate& other) = default;
    CircRPlate& operator=(const CircRPlate& other) = default;

    bool operator==(const CircRPlate& other) const { return plateEquals(other, 0); }

    ElemBase* clone() const override { return new CircRPlate(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    static bool pointInside(const Vec3& local, double radius, double thickness);

    static void rememberDefaults(const CircRPlate& plate);
    // T from PLATE_THICKNESS; the node count from PLATE_NNODEId, 1 to 4.
    static void resetDefaults();
    static int defaultNodeCount();

    void parameterChanged(int paramIndex) override;
    void setSize(const Vec3& size) override;
    void setRotation(const Vec3& anglesDeg) override { setRotationParams(anglesDeg, 5); }
    void setFromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane) override;
    // The box of the turned square that holds the disc.
    void boundingBox(Vec3& min, Vec3& max) const override;
    bool contains(const Vec3& point) const override;
    bool validate(QString& message) const override;
    QString netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const override;

protected:
    const ParamTable& table() const override;
    QString massLabel() const override;
};
