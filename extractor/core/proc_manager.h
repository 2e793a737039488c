#pragma once

#include <QList>
#include <QString>

namespace dravik {

// Step keys in their order of execution; the numbers are what the project file stores.
enum StepKey {
    SETTING = 0,
    MODE_ANA = 1,
    MODE_SEL = 2,
    CAP_ANA = 3,
    CAP_EQ_GET = 4,
    NODE_SEL = 5,
    OUTPUT = 6,
    ALL_END = 7,
};

// The steps of one project in fixed order, the step shown and how far the project got.
// Operations take step keys; the current and done positions are indices into the list.
class ProcManager {
public:
    ProcManager();

    void reset();
    void addStep(int key);
    void addStepByKey(const QString& keyText);
    static int stepIndex(const QString& keyText);
    static QString title(int key);
    static QString key(int key);

    int currentStep() const;
    bool back();
    bool next();
    bool setCurrentDone();
    bool setCurrent(int key);
    bool setDone(int key);
    bool setDoneByKey(const QString& keyText);
    bool resetFrom(int key);
    bool isDone(int key) const;
    void copyTo(QList<int>& keys) const;
    void doneSteps(QList<int>& keys) const;

    int currentPosition() const { return current_; }
    int donePosition() const { return done_; }

private:
    QList<int> steps_;
    int current_ = 0;
    int done_ = -1;
};

} // namespace dravik
