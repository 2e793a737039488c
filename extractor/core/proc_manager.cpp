/*
 * Holds the sorted list of step keys of one project and moves two indices over it: the step shown
 * and the last step done. Callers pass keys, which are first looked up as positions; a key that is
 * not in the list makes the moving calls return false and change nothing. Steps have to be added
 * before progress is recorded, because adding a key does not shift the two indices.
 */
#include "extractor/core/proc_manager.h"

#include <QCoreApplication>

#include <algorithm>

namespace dravik {

namespace {

// Indexed by StepKey, as is stepTitles, so both arrays must keep the order of the enum.
const char* const stepKeys[8] = {"SETTING",    "MODE_ANA", "MODE_SEL", "CAP_ANA",
                                 "CAP_EQ_GET", "NODE_SEL", "OUTPUT",   "ALL_END"};

const char* const stepTitles[8] = {
    QT_TRANSLATE_NOOP("ProcManager", "Project Settings"),
    QT_TRANSLATE_NOOP("ProcManager", "Modal Analysis"),
    QT_TRANSLATE_NOOP("ProcManager", "Modal Selection"),
    QT_TRANSLATE_NOOP("ProcManager", "Capacitance Analysis"),
    QT_TRANSLATE_NOOP("ProcManager", "Capacitance Formula Extraction"),
    QT_TRANSLATE_NOOP("ProcManager", "Nodal Selection"),
    QT_TRANSLATE_NOOP("ProcManager", "File Output"),
    QT_TRANSLATE_NOOP("ProcManager", "All Processes Finished"),
};

} // namespace

ProcManager::ProcManager() {
    reset();
}

void ProcManager::reset() {
    steps_ = {ALL_END};
    current_ = 0;
    // With no step done this is -1, so next() refuses to leave position 0 until that step is done.
    done_ = -1;
}

void ProcManager::addStep(int key) {
    // The cast folds the test for negative keys into one comparison: -1 becomes 4294967295, far
    // above 7.
    if (unsigned(key) > ALL_END || steps_.contains(key)) return;
    steps_.append(key);
    std::sort(steps_.begin(), steps_.end());
}

void ProcManager::addStepByKey(const QString& keyText) {
    const int key = stepIndex(keyText);
    if (key >= 0) addStep(key);
}

int ProcManager::stepIndex(const QString& keyText) {
    for (int i = 0; i < 8; ++i)
        if (keyText == QLatin1String(stepKeys[i])) return i;
    return -1;
}

QString ProcManager::title(int key) {
    if (unsigned(key) > ALL_END) return QString();
    return QCoreApplication::translate("ProcManager", stepTitles[key]);
}

QString ProcManager::key(int key) {
    if (unsigned(key) > ALL_END) return QString();
    return QString::fromLatin1(stepKeys[key]);
}

int ProcManager::currentStep() const {
    if (current_ < 0 || current_ >= steps_.size()) return -1;
    return steps_[current_];
}

bool ProcManager::back() {
    if (current_ <= 0) return false;
    --current_;
    return true;
}

bool ProcManager::next() {
    if (done_ < current_) return false;
    if (current_ >= steps_.size() - 1) return false;
    ++current_;
    return true;
}

bool ProcManager::setCurrentDone() {
    if (current_ >= steps_.size()) return false;
    // This may move the done position backwards: with position 4 done and 1 shown, only 0 and 1
    // count as done afterwards.
    done_ = current_;
    return true;
}

bool ProcManager::setCurrent(int key) {
    const int position = int(steps_.indexOf(key));
    // One step past the last done one may be opened: with done at 2, position 3 passes and 4 does
    // not.
    if (position < 0 || position > done_ + 1) return false;
    current_ = position;
    return true;
}

bool ProcManager::setDone(int key) {
    const int position = int(steps_.indexOf(key));
    // Progress never falls here, and a jump ahead counts the steps in between as done too.
    if (position < 0 || position < done_) return false;
    done_ = position;
    return true;
}

bool ProcManager::setDoneByKey(const QString& keyText) {
    const int key = stepIndex(keyText);
    return key >= 0 && setDone(key);
}

bool ProcManager::resetFrom(int key) {
    const int position = int(steps_.indexOf(key));
    if (position < 0 || position > done_) return false;
    current_ = position;
    // The step itself is to be run again, so done ends just before it; for position 0 that gives
    // -1.
    done_ = position - 1;
    return true;
}

bool ProcManager::isDone(int key) const {
    const int position = int(steps_.indexOf(key));
    return position >= 0 && position <= done_;
}

void ProcManager::copyTo(QList<int>& keys) const {
    keys = steps_;
}

void ProcManager::doneSteps(QList<int>& keys) const {
    keys.clear();
    for (int i = 0; i <= done_ && i < steps_.size(); ++i)
        keys.append(steps_[i]);
}

} // namespace dravik
