/*
 * Divides the axis normal to each of three planes into levels, held as ascending boundaries with
 * huge sentinels at both ends; level i runs from boundary i to boundary i + 1. Queries and edits
 * use a working copy of one plane's boundaries, which setPlane() writes back before loading
 * another's. reset() empties that copy, so bind() has to refill it before setPlane() is called.
 */
#include "design/model/level_grid.h"

#include "design/model/fuzzy.h"
#include "design/model/menv.h"
#include "design/model/working_plane.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

void insertAt(Ary1d<double>& values, int index, double value) {
    values.append(value);
    for (int i = values.size() - 1; i > index; --i)
        values.at(i) = values.at(i - 1);
    values.at(index) = value;
}

} // namespace

LevelGrid::LevelGrid() {
    reset();
}

void LevelGrid::reset() {
    const MEnv* env = MEnv::instance();
    double high = env->getDouble(MEnv::LAYER_DMAX);
    double low = std::min(env->getDouble(MEnv::LAYER_DMIN), high);
    m_step = high - low;
    // A zero range would leave m_step at 0, and setSectionPosition() divides by it.
    if (high - low == 0.0) {
        low = -5.0;
        high = 5.0;
        m_step = 10.0;
    }
    for (int p = 0; p < 3; ++p) {
        Ary1d<double>& levels = *stored(p);
        levels.resize(4);
        levels.at(0) = -kMax;
        levels.at(1) = low;
        levels.at(2) = high;
        levels.at(3) = kMax;
        m_savedLevel[p] = 1;
    }
    m_current.resize(0);
    m_currentLevel = 1;
}

void LevelGrid::bind(TrCoordCS* plane) {
    m_plane = plane;
    if (plane) m_planeIndex = plane->planeIndex();
    if (const Ary1d<double>* levels = stored(m_planeIndex)) m_current = *levels;
}

int LevelGrid::levelIndex(double x) const {
    if (m_current.size() < 2) return -1;
    // The first boundary above x closes its level, so the search starts at 1 and the result is one
    // less.
    for (int i = 1; i < m_current.size(); ++i)
        if (fuzzyLess(x, m_current.at(i), 1e-12)) return i - 1;
    return -1;
}

double LevelGrid::thickness(int level) const {
    // A negative level selects the current one, which can itself be -1; hence the second check.
    if (level < 0) level = m_currentLevel;
    if (level < 0 || level + 1 >= m_current.size()) return 0.0;
    return m_current.at(level + 1) - m_current.at(level);
}

double LevelGrid::centre(int level) const {
    if (level < 0) level = m_currentLevel;
    if (level < 0 || level + 1 >= m_current.size()) return 0.0;
    return (m_current.at(level) + m_current.at(level + 1)) / 2.0;
}

void LevelGrid::setPlane(int p) {
    // An index outside 0 to 2 has no stored list, so nothing is saved or loaded for it.
    if (Ary1d<double>* levels = stored(m_planeIndex)) {
        *levels = m_current;
        m_savedLevel[m_planeIndex] = m_currentLevel;
    }
    m_planeIndex = p;
    if (const Ary1d<double>* levels = stored(p)) {
        m_current = *levels;
        m_currentLevel = m_savedLevel[p];
    }
    if (m_plane) m_plane->setPlane(p);
}

void LevelGrid::setSectionPosition(double x) {
    const int k = levelIndex(x);
    m_currentLevel = k;
    const int n = m_current.size();
    if (k == 0 && n >= 3) {
        const double b1 = m_current.at(1);
        // Counts whole steps down from the lowest finite boundary: with b1 = -5, step 10 and x =
        // -27, m is 3 and the new boundaries are -35 and -25.
        const double m = std::ceil((b1 - x) / m_step);
        if (m <= 1.0) {
            insertAt(m_current, 1, b1 - m_step);
        } else {
            insertAt(m_current, 1, b1 - (m - 1.0) * m_step);
            insertAt(m_current, 1, b1 - m * m_step);
        }
        m_currentLevel = levelIndex(x);
    } else if (k > 0 && k == n - 2) {
        const double b = m_current.at(k);
        const double d = std::trunc((x - b) / m_step);
        if (d <= 0.0) {
            insertAt(m_current, k + 1, b + m_step);
        } else {
            // The upper boundary goes in first, so inserting the lower one at the same index keeps
            // the order: b = 5, step 10, x = 27 gives 25, 35.
            insertAt(m_current, k + 1, b + (d + 1.0) * m_step);
            insertAt(m_current, k + 1, b + d * m_step);
        }
        // The insertions shifted the indices, so the level is looked up again.
        m_currentLevel = levelIndex(x);
    }
    if (m_plane) m_plane->setOffset(x, -1);
}

const Ary1d<double>& LevelGrid::storedBoundaries(int p) const {
    return *const_cast<LevelGrid*>(this)->stored(std::clamp(p, 0, 2));
}

Ary1d<double>* LevelGrid::stored(int p) {
    switch (p) {
    case 0:
        return &m_levelsXY;
    case 1:
        return &m_levelsYZ;
    case 2:
        return &m_levelsXZ;
    default:
        return nullptr;
    }
}
