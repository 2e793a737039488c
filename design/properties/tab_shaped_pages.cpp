#include "design/properties/tab_shaped_pages.h"

#include "design/elements/comb.h"
#include "design/model/gvar_manager.h"
#include "design/properties/validators.h"

#include <QCoreApplication>

namespace {
using R = TabRowsProperty;

const QStringList kCombThickness = {"Structural part 1", "Structural part 2"};
const QStringList kCombGaps = {"gap1", "gap2"};
} // namespace

TabCircFrameProperty::TabCircFrameProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabRowsProperty("TabCircFrameProperty",
                      {{R::Vector3, "Center", {0, 1, 2}},
                       {R::Text, "Outer radius", {3}},
                       {R::Text, "Inner radius", {4}},
                       {R::Text, "Thickness", {5}},
                       {R::Vector3, "Rotation", {6, 7, 8}, {}, -1, true}},
                      {{0, R::NoBound}, {1, R::Positive}, {2, R::NonNegative}, {3, R::Positive},
                       {4, R::NoBound}},
                      {5}, parent, flags) {}

TabCircRPlateProperty::TabCircRPlateProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabRowsProperty("TabCircRPlateProperty",
                      {{R::Vector3, "Center", {0, 1, 2}},
                       {R::Text, "Radius", {3}},
                       {R::Text, "Thickness", {4}},
                       {R::Vector3, "Rotation", {5, 6, 7}, {}, -1, true},
                       {R::Group, "Perforation", {}, {}, -1, true},
                       {R::Vector2, "Size", {10, 11}, {}, 4},
                       {R::Vector2, "Number", {8, 9}, {}, 4},
                       {R::Vector2, "Offset", {12, 13}, {}, 4}},
                      {{0, R::NoBound}, {1, R::Positive}, {2, R::Positive}, {3, R::NoBound},
                       {5, R::NonNegative}, {6, R::WholeNonNegative}, {7, R::NonNegative}},
                      {4}, parent, flags) {}

TabRectFrameProperty::TabRectFrameProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabRowsProperty("TabRectFrameProperty",
                      {{R::Vector3, "Center", {0, 1, 2}},
                       {R::Vector2, "Outer size", {3, 4}},
                       {R::Vector2, "Inner size", {6, 7}},
                       {R::Text, "Thickness", {5}},
                       {R::Vector3, "Rotation", {8, 9, 10}, {}, -1, true}},
                      {{0, R::NoBound}, {1, R::Positive}, {2, R::NonNegative}, {3, R::Positive},
                       {4, R::NoBound}},
                      {5}, parent, flags) {}

Vec3 TabRectFrameProperty::innerSizeValue() const {
    return Vec3(value("Inner size", 0), value("Inner size", 1), value("Thickness"));
}

Vec3 TabRectFrameProperty::outerSizeValue() const {
    return Vec3(value("Outer size", 0), value("Outer size", 1), value("Thickness"));
}

namespace {
enum CombRow {
    kCenter, kFingerWidth, kFingerLength, kFingerThickness, kGaps, kFingerCount, kOverlap, kZShift,
    kFringe, kRelPerm, kRotation
};
} // namespace

TabCombProperty::TabCombProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabRowsProperty("TabCombProperty",
                      {{R::Vector3, "Center", {13, 14, 15}},
                       {R::Text, "Finger width", {3}},
                       {R::Text, "Finger length", {4}},
                       {R::Vector2, "Finger thickness", {5, 6}, kCombThickness},
                       {R::Vector2, "Distance between two adjacent fingers", {1, 2}, kCombGaps},
                       {R::Text, "Number of fingers in structural part 2", {7}},
                       {R::Text, "Initial overlap", {0}},
                       {R::Text, "z shift of structural part 2", {12}},
                       {R::Choice, "Fringe effect", {}},
                       {R::Text, "relative permittivity", {}},
                       {R::Vector3, "Rotation", {16, 17, 18}, {}, -1, true}},
                      {{kCenter, R::NoBound}, {kRotation, R::NoBound}, {kFingerWidth, R::Positive},
                       {kFingerLength, R::Positive}, {kFingerThickness, R::Positive},
                       {kGaps, R::Positive}, {kRelPerm, R::Positive}, {kFingerCount, R::NonNegative}},
                      {5, 6}, parent, flags) {}

bool TabCombProperty::acceptsElement(const ElemBase* element) const {
    return dynamic_cast<const Comb*>(element) != nullptr;
}

void TabCombProperty::readExtra(const Ary1d<ElemBase*>& elements) {
    const auto* first = static_cast<const Comb*>(elements.at(0));
    QVariant relPerm = first->relPerm();
    int fringe = first->fringeValid() ? 1 : 0;
    for (int i = 1; i < elements.size(); ++i) {
        const auto* comb = static_cast<const Comb*>(elements.at(i));
        if (comb->relPerm() != relPerm) relPerm = multipleValuesText();
        if ((comb->fringeValid() ? 1 : 0) != fringe) fringe = -1;
    }
    QStringList names = {QCoreApplication::translate("TabCombProperty", "Off"),
                         QCoreApplication::translate("TabCombProperty", "On")};
    if (fringe < 0) names.append(QString());
    QtVariantProperty* fringeRow = variantRow(kFringe);
    fringeRow->setAttribute("enumNames", names);
    fringeRow->setValue(fringe < 0 ? 2 : fringe);
    variantRow(kRelPerm)->setValue(page_values::exactText(relPerm));
}

void TabCombProperty::writeExtra(ElemBase* element) {
    auto* comb = static_cast<Comb*>(element);
    QtVariantProperty* fringeRow = variantRow(kFringe);
    if (!fringeRow->valueText().isEmpty()) comb->setFringeValid(fringeRow->value().toInt() == 1);
    const QString relPerm = variantRow(kRelPerm)->valueText();
    if (relPerm != multipleValuesText()) comb->setRelPerm(relPerm);
}

bool TabCombProperty::extraValidate(QString& message) {
    // Combs of different finger lengths ("***") have no common bound: each keeps its own length.
    bool ok = false;
    const double limit = GVarManager::instance()->evaluate(text("Finger length"), &ok);
    const DoubleValidator lessThanLength(2, limit, 0, 0.0);
    return checkValue(row("Initial overlap"), message, false, true, ok ? &lessThanLength : nullptr) &&
           checkRow(kZShift, NoBound, false, message);
}

TabPResistorProperty::TabPResistorProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabRowsProperty("TabPResistorProperty",
                      {{R::Vector2, "Position of the positive node", {3, 4}},
                       {R::Text, "Length", {2}},
                       {R::Text, "Width", {1}},
                       {R::Text, "Thickness", {0}},
                       {R::Text, "Angle", {5}}},
                      {{0, R::NoBound}, {1, R::Positive}, {3, R::Positive}, {2, R::Positive},
                       {4, R::NoBound}},
                      {0}, parent, flags) {}

bool TabPResistorProperty::extraValidate(QString& message) {
    const QString angle = text("Angle");
    if (angle == multipleValuesText()) return true;
    const double value = GVarManager::instance()->evaluate(angle);
    if (value == 0.0 || value == 90.0) return true;
    message = QCoreApplication::translate("TabPResistorProperty", "angle must be 0 or 90 in the version.");
    editProperty(row("Angle"), -1);
    return false;
}
