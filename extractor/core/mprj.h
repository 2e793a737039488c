/*
 * Describes one extraction project in memory: its file paths, its model choices, its eigenmodes,
 * its terminals and its steps. Mprj hands out the mode list, the node list and the step manager by
 * reference, so callers change them in place. A mode has a position, counted from 0, and a number
 * of its own; after a resize the number is the position plus 1, but a swap breaks that link, so
 * the two must not be mixed.
 */
#pragma once

#include "extractor/core/proc_manager.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <unordered_set>
#include <vector>

namespace dravik {

// Fixed tables; the index is the value the project record stores.
enum ModelType { ELECTROMECHANICAL = 0, MECHANICAL = 1 };
// The values index the tables declared below, so an enum and its tables must be reordered
// together.
enum ModelFormat { VELMORA = 0, NETLIST2 = 1, NETLIST3 = 2 };
enum DrSetType { XLINE = 0, VSRC = 1 };
enum EqType { POLY = 0 };

extern const QStringList modelTypeKeys;
extern const QStringList modelTypeNames;
extern const QStringList modelFormatKeys;
extern const QStringList modelFormatNames;
extern const QStringList modelFileExtensions;
extern const QStringList drSetTypeKeys;
extern const QStringList drSetTypeNames; // translated in the context "type"
extern const QStringList eqTypeKeys;
extern const QStringList eqTypeNames; // translated in the context "type"
extern const char* const programVersion;

// One eigenmode. omega in rad/s, modal mass in kg, scale in m.
class ModeData {
public:
    int number() const { return number_; }
    void setNumber(int value) { number_ = value; }
    double omega() const { return omega_; }
    // The setters of a mode check nothing; ranges and signs are the caller's concern.
    void setOmega(double value) { omega_ = value; }
    double modalMass() const { return modalMass_; }
    void setModalMass(double value) { modalMass_ = value; }
    double contribution() const { return contribution_; }
    void setContribution(double value) { contribution_ = value; }
    double scale() const { return scale_; }
    void setScale(double value) { scale_ = value; }
    double minContribution() const { return minContribution_; }
    void setMinContribution(double value) { minContribution_ = value; }
    double maxContribution() const { return maxContribution_; }
    void setMaxContribution(double value) { maxContribution_ = value; }
    double contributionStep() const { return contributionStep_; }
    void setContributionStep(double value) { contributionStep_ = value; }
    double dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(double value) { dampingRatio_ = value; }
    bool selected() const { return selected_; }
    void setSelected(bool value) { selected_ = value; }

private:
    // 0 until a number is given; ModeList::resize numbers from 1.
    int number_ = 0;
    double omega_ = 0;
    double modalMass_ = 0;
    double contribution_ = 0;
    // A new mode has scale 1, whereas ModeList::scale answers 0 for a position outside the list.
    double scale_ = 1.0;
    double minContribution_ = 0;
    double maxContribution_ = 0;
    // Minimum, maximum and step all start at 0, so a new mode has no usable range until they are
    // set.
    double contributionStep_ = 0;
    double dampingRatio_ = 0;
    bool selected_ = false;
};

// The eigenmodes of a project. Positions outside the list read as 0 and are not written.
class ModeList {
public:
    int count() const { return int(modes_.size()); }
    // Unlike the getters below, this does not check the position, which must lie in 0 to count() -
    // 1. The reference ends with deleteAll or a resize to another count.
    ModeData& at(int position) { return modes_[size_t(position)]; }
    const ModeData& at(int position) const { return modes_[size_t(position)]; }

    // 0 is the answer for a bad position and also for a mode not numbered yet, so it does not tell
    // the two apart.
    int number(int position) const;
    double frequency(int position) const; // Hz
    double modalMass(int position) const;
    double contribution(int position) const;
    double scale(int position) const;
    double minContribution(int position) const;
    double maxContribution(int position) const;
    double contributionStep(int position) const;
    double dampingRatio(int position) const;
    void setMinContribution(int position, double value);
    void setMaxContribution(int position, double value);
    void setContributionStep(int position, double value);
    void setDampingRatio(int position, double value);

    // The position of the first mode with this number, or -1 when there is none; test for -1
    // before passing it to at.
    int indexOf(int number) const;
    void resize(int n);
    // The way to empty the list, since resize ignores a count of 0.
    void deleteAll() { modes_.clear(); }
    // The caller's list is emptied first and then filled in list order, which need not be the
    // order of the numbers.
    void selectedNumbers(QList<int>& numbers) const;
    void selectedIndices(QList<int>& positions) const;
    // Replaces the whole selection: a mode whose number is not listed is deselected, and an empty
    // list deselects them all.
    void selectNumbers(const QList<int>& numbers);
    // The same by position: after resize(3), positions 0 and 2 here select the modes that numbers
    // 1 and 3 select above.
    void selectIndices(const QList<int>& positions);
    // Both positions must be valid. The whole record moves, so number and selection travel with
    // the mode and indexOf then finds it at its new place.
    void swap(int a, int b) { std::swap(modes_[size_t(a)], modes_[size_t(b)]); }

    // Result-file readers; messages are appended, never cleared.
    bool readEigenFile(const QString& path, QString& messages);
    // Being const, it leaves the modes as they are; what it finds comes back through the result,
    // messages and nodeCount.
    bool checkEigenFile(const QString& path, QString& messages, int& nodeCount) const;
    bool readContFile(const QString& path, QString& messages);

private:
    // Guards the getters and setters by position; at and swap go without it.
    bool valid(int position) const { return position >= 0 && position < count(); }
    std::vector<ModeData> modes_;
};

struct NodeData {
    int id = 0;
    QString name;
};

// Macromodel terminals: FEM node id and the name on the macromodel; ids unique, not negative.
class NodeList {
public:
    int count() const { return int(nodes_.size()); }
    // -1 outside the list, which no terminal can have as its id because add refuses negative ones.
    int id(int position) const;
    // Empty outside the list, but add accepts an empty name too, so id is the one to ask whether a
    // position exists.
    QString name(int position) const;
    // A negative or repeated id is dropped without notice; compare count() before and after to
    // learn whether the node was taken.
    void add(int id, const QString& name);
    // Both containers are emptied together: an id left in ids_ would make a later add of that node
    // do nothing.
    void clear() {
        nodes_.clear();
        ids_.clear();
    }

private:
    std::vector<NodeData> nodes_;
    std::unordered_set<int> ids_; // the ids of nodes_, so that an add needs no search
};

// One extraction project; the MPRJ file is its text image. Values are stored unchecked.
class Mprj {
public:
    QString name() const { return name_; }
    void setName(const QString& value) { name_ = value; }
    QString baseDir() const { return baseDir_; }
    void setBaseDir(const QString& value) { baseDir_ = value; }
    QString dispFile() const { return dispFile_; }
    void setDispFile(const QString& value) { dispFile_ = value; }
    QString eigenFile() const { return eigenFile_; }
    void setEigenFile(const QString& value) { eigenFile_ = value; }
    QString capFile() const { return capFile_; }
    void setCapFile(const QString& value) { capFile_ = value; }
    QString anaFile() const { return anaFile_; }
    void setAnaFile(const QString& value) { anaFile_ = value; }
    QString contFile() const { return contFile_; }
    void setContFile(const QString& value) { contFile_ = value; }
    QString ccoefFile() const { return ccoefFile_; }
    void setCcoefFile(const QString& value) { ccoefFile_ = value; }
    QString dispOrgFile() const { return dispOrgFile_; }
    void setDispOrgFile(const QString& value) { dispOrgFile_ = value; }
    QString eigenOrgFile() const { return eigenOrgFile_; }
    void setEigenOrgFile(const QString& value) { eigenOrgFile_ = value; }
    QString capOrgFile() const { return capOrgFile_; }
    void setCapOrgFile(const QString& value) { capOrgFile_ = value; }
    QString workDir() const { return workDir_; }
    // With replace, the old folder is also exchanged inside the stored file paths; without it they
    // stay as they are.
    void setWorkDir(const QString& folder, bool replace);
    int modelType() const { return modelType_; }
    void setModelType(int value) { modelType_ = value; }
    int modelFormat() const { return modelFormat_; }
    void setModelFormat(int value) { modelFormat_ = value; }
    QString modelFile() const { return modelFile_; }
    void setModelFile(const QString& value) { modelFile_ = value; }
    int drSetType() const { return drSetType_; }
    void setDrSetType(int value) { drSetType_ = value; }
    bool solverUsed() const { return solverUsed_; }
    void setSolverUsed(bool value) { solverUsed_ = value; }
    double unit() const { return unit_; } // m
    void setUnit(double value) { unit_ = value; }
    int capEqType() const { return capEqType_; }
    void setCapEqType(int value) { capEqType_ = value; }
    void setCapEqOrders(const QList<int>& orders) { capEqOrders_ = orders; }
    // Overwrites the caller's list with a copy, so changing that list does not touch the project.
    void capEqOrders(QList<int>& orders) const { orders = capEqOrders_; }

    ModeList& modes() { return modes_; }
    const ModeList& modes() const { return modes_; }
    NodeList& nodes() { return nodes_; }
    const NodeList& nodes() const { return nodes_; }
    ProcManager& steps() { return steps_; }
    const ProcManager& steps() const { return steps_; }

    // The setters of model type and solver flag do not call this; run it after changing either, or
    // the steps still follow the old choice.
    void setupSteps();
    bool checkEigen(QString& messages, int& nodeCount) const;
    bool checkDispFile(QString& messages, int& nodeCount) const;
    bool checkCapFile(QString& messages) const;

    // The MPRJ file. write with a non-empty newWorkDir shows the project moved there; the
    // record itself is unchanged.
    bool write(const QString& path, QString& message, const QString& newWorkDir) const;
    QByteArray text(const QString& path, const QString& newWorkDir) const;
    // Writes the text to an open device; false when it takes fewer bytes than given.
    bool writeTo(QIODevice& device, const QString& path, QString& message,
                 const QString& newWorkDir) const;
    bool read(const QString& path, QString& message);

private:
    // A new path field for a file in the work folder must join the list in setWorkDir, or it keeps
    // pointing to the old folder. baseDir_ is left out of that list.
    QString name_, baseDir_, dispFile_, eigenFile_, capFile_, anaFile_, contFile_, ccoefFile_,
        scoefFile_, dispOrgFile_, eigenOrgFile_, capOrgFile_, workDir_;
    // The choices start at 0, the first entry of their enum: here ELECTROMECHANICAL, then VELMORA
    // and XLINE.
    int modelType_ = 0;
    int modelFormat_ = 0;
    QString modelFile_;
    int drSetType_ = 0;
    bool solverUsed_ = false;
    // One micrometre, until a unit is set.
    double unit_ = 1e-6;
    ModeList modes_;
    NodeList nodes_;
    ProcManager steps_;
    int eleExtMethod_ = 0;
    int capEqType_ = 0;
    QList<int> capEqOrders_;
    int seEqType_ = 0;
    QList<int> seEqOrders_;
};

} // namespace dravik
