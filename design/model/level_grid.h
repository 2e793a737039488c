#pragma once

#include "design/model/ary1d.h"

class TrCoordCS;

// The levels along the normal of each working plane: level k is the interval from boundary k to
// boundary k + 1 (model units). Boundaries ascend and always begin with -DBL_MAX and end with
// +DBL_MAX, so the first and the last level are unbounded. Each plane (0 XY, 1 YZ, 2 XZ) keeps
// its own boundaries and current level; the queries work on a copy of the current plane's
// boundaries, which returns to the plane's store when the plane changes.
class LevelGrid {
public:
    // Empty, unbound, then reset().
    LevelGrid();
    virtual ~LevelGrid() = default;

    // Every plane gets the boundaries (-max, low, high, +max) from the settings LAYER_DMIN and
    // LAYER_DMAX (-5 and 5 when they leave no room), step = high - low, current level 1. The
    // working copy is emptied: bind() again afterwards.
    void reset();
    // Binds the grid to a document's working plane (not owned; may be null) and takes up its
    // current plane.
    void bind(TrCoordCS* plane);

    // The level holding x: a position on a boundary (within 1e-12) belongs to the level above.
    // -1 without boundaries or above them all.
    int levelIndex(double x) const;
    // Thickness and centre of a level (a negative level means the current one); 0 for a level
    // without both boundaries.
    double thickness(int level = -1) const;
    double centre(int level = -1) const;

    // Stores the current plane's boundaries and level, switches to plane p, and switches the
    // bound working plane too.
    void setPlane(int p);
    // Makes the level at x current, adding levels of whole steps when x lies outside the finite
    // boundaries, and moves the bound working plane's offset to x.
    void setSectionPosition(double x);

    double step() const { return m_step; }
    int currentLevel() const { return m_currentLevel; }
    int planeIndex() const { return m_planeIndex; }
    TrCoordCS* boundPlane() const { return m_plane; }
    // Working copy of the current plane's boundaries.
    const Ary1d<double>& boundaries() const { return m_current; }
    // Stored boundaries of plane p (0-2); they lag behind the working copy until setPlane().
    const Ary1d<double>& storedBoundaries(int p) const;

private:
    Ary1d<double>* stored(int p);

    double m_step = 0.0;
    Ary1d<double> m_levelsXY;
    Ary1d<double> m_levelsYZ;
    Ary1d<double> m_levelsXZ;
    Ary1d<double> m_current;
    int m_savedLevel[3] = {1, 1, 1};
    int m_currentLevel = 1;
    int m_planeIndex = 0;
    TrCoordCS* m_plane = nullptr;
};
