// A silicon cantilever as the extraction scripts take it: 200 um long, 2 um wide (along y) and
// 4 um thick (along z), ten beam elements, anchored at node 1, with a test load and an
// electrode facing a fixed plate at the tip, and closed forms to compare with.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace dravik_test {

struct Cantilever {
    static constexpr double young = 160e9;  // Pa
    static constexpr double poisson = 0.22;
    static constexpr double density = 2330; // kg/m^3
    static constexpr double length = 200e-6, width = 2e-6, thickness = 4e-6; // m
    static constexpr int elements = 10;
    static constexpr double load = 1e-7;              // N along z at the tip
    static constexpr double electrodeArea = 400e-12;  // m^2
    static constexpr double electrodeGap = 2e-6;      // m, along +z from the tip
    static constexpr double epsilon0 = 8.8541878128e-12;

    // Second moment for bending along z (the thickness).
    static double secondMoment() { return width * thickness * thickness * thickness / 12; }
    // sqrt(E I / (rho A L^4)) / (2 pi) times the eigenvalue factor of a clamped-free beam.
    static double bendingFrequency(double factor, double I) {
        return factor * std::sqrt(young * I / (density * width * thickness * std::pow(length, 4))) /
               (2 * std::numbers::pi);
    }
    // Static deflection along the load at a distance x from the anchor.
    static double deflection(double x) {
        return load * x * x * (3 * length - x) / (6 * young * secondMoment());
    }

    static QByteArray kinp() {
        QStringList lines{"* cantilever: lengths in um", "$$KINP",
                          QString("MATERIAL,si,%1,%2,%3").arg(young).arg(poisson).arg(density)};
        for (int i = 0; i <= elements; ++i)
            lines << QString("NODE,%1,%2,0,0").arg(i + 1).arg(length * 1e6 * i / elements);
        for (int i = 0; i < elements; ++i)
            lines << QString("BEAM,b%1,%1,%2,si,%3,%4")
                         .arg(i + 1)
                         .arg(i + 2)
                         .arg(width * 1e6)
                         .arg(thickness * 1e6);
        lines << "ANCHOR,1" << QString("LOAD,%1,0,0,%2").arg(elements + 1).arg(load)
              << QString("ELECTRODE,BEAM,%1,%2,%3,Z,PLATE")
                     .arg(elements + 1)
                     .arg(electrodeArea * 1e12)
                     .arg(electrodeGap * 1e6);
        return lines.join('\n').toUtf8() + "\n";
    }

    // The outside tool's static result of the test load: the closed form, exact at the nodes
    // of cubic beam elements.
    static QByteArray staticResult() {
        QByteArray text = "STATIC DISPLACEMENT\n";
        for (int i = 0; i <= elements; ++i)
            text += QString("%1 0 0 %2 0 0 0\n")
                        .arg(i + 1)
                        .arg(deflection(length * i / elements), 0, 'g', 17)
                        .toUtf8();
        return text;
    }
};

} // namespace dravik_test
