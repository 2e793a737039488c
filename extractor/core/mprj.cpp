/*
 * Holds the text tables behind the project's choices and the operations of the mode list, the
 * terminal list and the project that work in memory. Modes are reached by position or by mode
 * number, and indexOf leads from the number to the position. setupSteps derives the steps of a
 * project from its model type and solver flag.
 */
#include "extractor/core/mprj.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dravik {

const QStringList modelTypeKeys = {"ELECTROMECHANICAL", "MECHANICAL"};
const QStringList modelTypeNames = {"electro-mechanical macromodel", "mechanical macromodel"};
const QStringList modelFormatKeys = {"VELMORA", "NETLIST2", "NETLIST3"};
const QStringList modelFormatNames = {"Velmora", "NETLIST2", "NETLIST3"};
// The tables of one choice share their index: NETLIST2 has the value 1 and so finds its key, its
// name and .s2.net. A new value needs an entry in each of them.
const QStringList modelFileExtensions = {".mmacro", ".s2.net", ".s3.net"};
const QStringList drSetTypeKeys = {"XLINE", "VSRC"};
// QT_TRANSLATE_NOOP only marks the text for translation; the list holds the source text, to be
// translated where it is shown.
const QStringList drSetTypeNames = {QT_TRANSLATE_NOOP("type", "in X element line"),
                                    QT_TRANSLATE_NOOP("type", "using voltage source")};
const QStringList eqTypeKeys = {"POLY"};
const QStringList eqTypeNames = {QT_TRANSLATE_NOOP("type", "polynomial")};
const char* const programVersion = "1.2.0";

int ModeList::number(int position) const {
    return valid(position) ? at(position).number() : 0;
}

double ModeList::frequency(int position) const {
    // From rad/s to Hz: an omega of 6283.19 gives about 1000 Hz.
    return valid(position) ? at(position).omega() / (2 * std::numbers::pi) : 0;
}

double ModeList::modalMass(int position) const {
    return valid(position) ? at(position).modalMass() : 0;
}

double ModeList::contribution(int position) const {
    return valid(position) ? at(position).contribution() : 0;
}

double ModeList::scale(int position) const {
    return valid(position) ? at(position).scale() : 0;
}

double ModeList::minContribution(int position) const {
    return valid(position) ? at(position).minContribution() : 0;
}

double ModeList::maxContribution(int position) const {
    return valid(position) ? at(position).maxContribution() : 0;
}

double ModeList::contributionStep(int position) const {
    return valid(position) ? at(position).contributionStep() : 0;
}

double ModeList::dampingRatio(int position) const {
    return valid(position) ? at(position).dampingRatio() : 0;
}

void ModeList::setMinContribution(int position, double value) {
    if (valid(position)) at(position).setMinContribution(value);
}

void ModeList::setMaxContribution(int position, double value) {
    if (valid(position)) at(position).setMaxContribution(value);
}

void ModeList::setContributionStep(int position, double value) {
    if (valid(position)) at(position).setContributionStep(value);
}

void ModeList::setDampingRatio(int position, double value) {
    if (valid(position)) at(position).setDampingRatio(value);
}

int ModeList::indexOf(int number) const {
    for (int i = 0; i < count(); ++i)
        if (modes_[size_t(i)].number() == number) return i;
    return -1;
}

void ModeList::resize(int n) {
    // A count of 0 or less, or the present one, keeps the modes as they are. Another count
    // replaces them all: going from 3 to 5 also loses the values of the first three.
    if (n <= 0 || n == count()) return;
    modes_.assign(size_t(n), ModeData());
    for (int i = 0; i < n; ++i)
        modes_[size_t(i)].setNumber(i + 1);
}

void ModeList::selectedNumbers(QList<int>& numbers) const {
    numbers.clear();
    for (const ModeData& mode : modes_)
        if (mode.selected()) numbers.append(mode.number());
}

void ModeList::selectedIndices(QList<int>& positions) const {
    positions.clear();
    for (int i = 0; i < count(); ++i)
        if (modes_[size_t(i)].selected()) positions.append(i);
}

namespace {

// Marks which of `values` lie in 0 .. size-1, so that each element is tested in one step.
std::vector<bool> marks(const QList<int>& values, std::size_t size) {
    // Values out of range are passed over and duplicates mark the same place, so callers need not
    // tidy their lists.
    std::vector<bool> marked(size, false);
    for (int value : values)
        if (value >= 0 && std::size_t(value) < size) marked[std::size_t(value)] = true;
    return marked;
}

} // namespace

void ModeList::selectNumbers(const QList<int>& numbers) {
    int largest = 0;
    for (const ModeData& mode : modes_)
        largest = std::max(largest, mode.number());
    // Modes numbered 1, 2 and 5 need six marks; of a request for 2, 5 and 9 the 9 falls outside
    // and is ignored. The conversion before the + 1 keeps the largest int from overflowing.
    const std::vector<bool> listed = marks(numbers, std::size_t(largest) + 1);
    for (ModeData& mode : modes_)
        mode.setSelected(mode.number() >= 0 && listed[std::size_t(mode.number())]);
}

void ModeList::selectIndices(const QList<int>& positions) {
    const std::vector<bool> listed = marks(positions, modes_.size());
    for (std::size_t i = 0; i < modes_.size(); ++i)
        modes_[i].setSelected(listed[i]);
}

int NodeList::id(int position) const {
    return position >= 0 && position < count() ? nodes_[size_t(position)].id : -1;
}

QString NodeList::name(int position) const {
    return position >= 0 && position < count() ? nodes_[size_t(position)].name : QString();
}

void NodeList::add(int id, const QString& name) {
    // insert reports false for an id already held, so the first name given to a node stays.
    if (id < 0 || !ids_.insert(id).second) return;
    nodes_.push_back({id, name});
}

void Mprj::setWorkDir(const QString& folder, bool replace) {
    // Replacing an empty text would insert the new folder around every character, hence the test.
    // With the old folder /a/run and the new one /b, /a/run/x.cap becomes /b/x.cap.
    if (replace && !workDir_.isEmpty()) {
        for (QString* path :
             {&dispFile_, &eigenFile_, &capFile_, &anaFile_, &contFile_, &ccoefFile_, &scoefFile_,
              &modelFile_, &dispOrgFile_, &eigenOrgFile_, &capOrgFile_})
            path->replace(workDir_, folder, Qt::CaseSensitive);
    }
    // Assigned last, since the loop still searches for the old folder.
    workDir_ = folder;
}

void Mprj::setupSteps() {
    steps_.reset();
    // The type is stored unchecked, so a value outside the enum gets the mechanical steps too.
    if (modelType_ != ELECTROMECHANICAL) {
        for (int key : {SETTING, MODE_SEL, NODE_SEL, OUTPUT})
            steps_.addStep(key);
        if (solverUsed_) steps_.addStep(MODE_ANA);
    } else {
        for (int key : {SETTING, MODE_SEL, CAP_EQ_GET, NODE_SEL, OUTPUT})
            steps_.addStep(key);
        // The capacitance analysis is a step only when the solver is used and the model is
        // electromechanical.
        if (solverUsed_) {
            steps_.addStep(MODE_ANA);
            steps_.addStep(CAP_ANA);
        }
    }
    steps_.addStep(ALL_END);
}

bool Mprj::checkEigen(QString& messages, int& nodeCount) const {
    return modes_.checkEigenFile(eigenFile_, messages, nodeCount);
}

} // namespace dravik
