#pragma once

// Colour as red, green, blue, alpha from 0 to 1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};
