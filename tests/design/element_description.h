/*
 * Writes the state of an element as one line of text, part by part, starting with what the base
 * class offers and adding the damper, frame and plate values where the element has them. It only
 * reads the element. Numbers that go through arg() as doubles have six significant digits, so two
 * elements that differ by less can give the same text.
 */
#pragma once

// What an element holds, for the failure messages of the tests that compare elements.

#include "design/elements/damper.h"
#include "design/elements/rect_frame.h"
#include "design/elements/rplate.h"
#include "design/model/elem_base.h"

#include <QString>

#include <string>

// What an element holds, for failure messages: parameters, box, terminals and layers.
inline std::string describe(const ElemBase& e) {
    QString text = e.name() + QLatin1Char(':');
    for (int i = 0; i < e.paramCount(); ++i)
        text += QStringLiteral(" p%1=%2").arg(i).arg(e.param(i).toString());
    auto vec = [](const Vec3& v) {
        return QStringLiteral("(%1,%2,%3)").arg(v.x).arg(v.y).arg(v.z);
    };
    text += QStringLiteral(" pos=") + vec(e.position()) + QStringLiteral(" size=") + vec(e.size()) +
            QStringLiteral(" rot=") + vec(e.rotation());
    // The flat index runs through the terminals of both domains in one sequence.
    for (int k = 0; k < e.terminalCount(ElemBase::kBothDomains); ++k)
        text += QStringLiteral(" t%1=").arg(k) + vec(e.terminalPosFlat(k));
    for (int k = 0; k < e.layerCount(); ++k)
        text += QStringLiteral(" layer%1=%2/%3").arg(k).arg(e.layerId(k)).arg(e.material(k));
    // damper() cannot be called on a const element, hence the cast; nothing is changed through the
    // pointer. Elements that return null get no damper part.
    if (Damper* d = const_cast<ElemBase&>(e).damper()) {
        text += QStringLiteral(" damper gas=%1 p=%2 v=%3 c=%4")
                    .arg(d->gas())
                    .arg(d->pressure().toString())
                    .arg(d->viscosValid())
                    .arg(d->dampCoefValid());
        for (int i = 0; i < Damper::kSlots; ++i)
            text += QStringLiteral(" %1/%2/%3")
                        .arg(d->airGap(i).toString(), d->rf(i).toString(), d->kf(i).toString());
    }
    // The casts give null for other kinds of element, which then simply lack these parts.
    if (const auto* frame = dynamic_cast<const RectFrame*>(&e))
        text += QStringLiteral(" inner=") + vec(frame->innerSize());
    if (const auto* plate = dynamic_cast<const RPlate*>(&e))
        for (int k = 0; k < plate->nodeCount(); ++k)
            text += QStringLiteral(" n%1=").arg(k) + vec(plate->nodePosition(k));
    Ary1d<int> types;
    Ary1d<int> ids;
    e.attachedElements(types, ids);
    for (int i = 0; i < types.size(); ++i)
        text += QStringLiteral(" attached %1/%2").arg(types.at(i)).arg(ids.at(i));
    return text.toStdString();
}

