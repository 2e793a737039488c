/*
 * Holds the settings of AC, DC and transient analyses as plain values, with the shared part and
 * the parametric sweep in the base class. The setters store what they are given without checking
 * it; the values are put together only when netlistText() is called. The kind is fixed at
 * construction, and code elsewhere casts to the subclass on the strength of it.
 */
#pragma once

#include <QString>

// One analysis request of a document: its kind, enabled flag, name, the kind's settings and an
// optional parametric sweep, with the control lines it writes into the netlist.
class Analyze {
public:
    // The numbers matter: typeName() uses them as array indexes and the file records carry the
    // kind as a value. Renumbering them would change the names shown and the meaning of the
    // records.
    enum TYPE { AC = 0, DC = 1, TRAN = 2 };
    // Sweep kinds of the AC frequency sweep and of the parametric sweep.
    enum SweepType { DEC = 0, OCT = 1, LIN = 2, LIST = 3 };

    // Virtual because records are deleted through an Analyze pointer.
    virtual ~Analyze() = default;
    virtual QString netlistText() const = 0;

    // The ".ST" line, or an empty text when the sweep is off or names nothing.
    QString sweepText() const;
    static QString typeKeyword(int type);
    static QString typeName(int type, bool translate);

    // There is no setter, so the kind and the class of the object cannot drift apart.
    TYPE kind() const { return m_kind; }
    bool isValid() const { return m_valid; }
    void setValid(bool value) { m_valid = value; }
    QString name() const { return m_name; }
    void setName(const QString& value) { m_name = value; }
    bool isSweepValid() const { return m_sweepValid; }
    void setSweepValid(bool value) { m_sweepValid = value; }
    int sweepParamType() const { return m_sweepParamType; }
    void setSweepParamType(int value) { m_sweepParamType = value; }
    QString sweepName() const { return m_sweepName; }
    void setSweepName(const QString& value) { m_sweepName = value; }
    int sweepUnit() const { return m_sweepUnit; }
    void setSweepUnit(int value) { m_sweepUnit = value; }
    int sweepElemType() const { return m_sweepElemType; }
    void setSweepElemType(int value) { m_sweepElemType = value; }
    int sweepElemId() const { return m_sweepElemId; }
    void setSweepElemId(int value) { m_sweepElemId = value; }
    int sweepElemParam() const { return m_sweepElemParam; }
    void setSweepElemParam(int value) { m_sweepElemParam = value; }
    int sweepParamId() const { return m_sweepParamId; }
    void setSweepParamId(int value) { m_sweepParamId = value; }
    int sweepType() const { return m_sweepType; }
    void setSweepType(int value) { m_sweepType = value; }
    double sweepStart() const { return m_sweepStart; }
    void setSweepStart(double value) { m_sweepStart = value; }
    double sweepStop() const { return m_sweepStop; }
    void setSweepStop(double value) { m_sweepStop = value; }
    double sweepIncrement() const { return m_sweepIncrement; }
    void setSweepIncrement(double value) { m_sweepIncrement = value; }
    int sweepPoints() const { return m_sweepPoints; }
    void setSweepPoints(int value) { m_sweepPoints = value; }
    QString sweepList() const { return m_sweepList; }
    void setSweepList(const QString& value) { m_sweepList = value; }

protected:
    // Protected, so an analysis is made only through a subclass, which supplies its own kind.
    explicit Analyze(TYPE kind) : m_kind(kind) {}
    // Copying is left to the subclasses, so outside code cannot slice an analysis down to its base
    // part; copyAnalyze() picks the right one when only the base is known.
    Analyze(const Analyze&) = default;
    // Assigning through base references could put the kind of one class into an object of another,
    // so assignment is ruled out.
    Analyze& operator=(const Analyze&) = delete;
    // "* " for a disabled condition, the analysis line, "\n" and the sweep line.
    QString withSweep(const QString& analysisLine) const;

private:
    TYPE m_kind;
    // A new request is enabled, while its sweep starts switched off.
    bool m_valid = true;
    QString m_name;
    bool m_sweepValid = false;
    int m_sweepParamType = 0;
    // An empty name suppresses the sweep line even when the sweep is enabled.
    QString m_sweepName;
    // The value 1 makes sweepText() scale the sweep's numbers by the global scale.
    int m_sweepUnit = 0;
    int m_sweepElemType = 0;
    int m_sweepElemId = -1;
    int m_sweepElemParam = 0;
    int m_sweepParamId = 0;
    // Decides which of the fields below are written: LIN uses start, stop and increment, DEC and
    // OCT use start, stop and points, and LIST uses only the list.
    int m_sweepType = LIN;
    double m_sweepStart = 0;
    double m_sweepStop = 0;
    double m_sweepIncrement = 0;
    int m_sweepPoints = 0;
    // Values separated by spaces; empty pieces are skipped when the list has to be scaled.
    QString m_sweepList;
};

// The frequency sweep has its own type and points, separate from the parametric sweep in the base
// class, so one request can carry both.
class AnalyzeAC : public Analyze {
public:
    AnalyzeAC() : Analyze(AC) {}
    AnalyzeAC(const AnalyzeAC&) = default;
    QString netlistText() const override;

    int acType() const { return m_acType; }
    void setACType(int value) { m_acType = value; }
    int points() const { return m_points; }
    void setPoints(int value) { m_points = value; }
    double startFrequency() const { return m_startFrequency; }
    void setStartFrequency(double value) { m_startFrequency = value; }
    double stopFrequency() const { return m_stopFrequency; }
    void setStopFrequency(double value) { m_stopFrequency = value; }

private:
    int m_acType = -1; // none chosen
    int m_points = 0;
    double m_startFrequency = 0; // Hz
    double m_stopFrequency = 0;  // Hz
};

// Sweeps the named source from start to stop by step; the three values are written without the
// length scaling that a parametric sweep can have.
class AnalyzeDC : public Analyze {
public:
    AnalyzeDC() : Analyze(DC) {}
    AnalyzeDC(const AnalyzeDC&) = default;
    QString netlistText() const override;

    QString sourceName() const { return m_sourceName; }
    void setSourceName(const QString& value) { m_sourceName = value; }
    double start() const { return m_start; }
    void setStart(double value) { m_start = value; }
    double stop() const { return m_stop; }
    void setStop(double value) { m_stop = value; }
    double step() const { return m_step; }
    void setStep(double value) { m_step = value; }

private:
    QString m_sourceName;
    double m_start = 0;
    double m_stop = 0;
    double m_step = 0;
};

// Times are kept in seconds and written unscaled; a maximum step other than 0 adds a fourth number
// to the line.
class AnalyzeTRAN : public Analyze {
public:
    AnalyzeTRAN() : Analyze(TRAN) {}
    AnalyzeTRAN(const AnalyzeTRAN&) = default;
    QString netlistText() const override;

    double step() const { return m_step; }
    void setStep(double value) { m_step = value; }
    double startTime() const { return m_startTime; }
    void setStartTime(double value) { m_startTime = value; }
    double stopTime() const { return m_stopTime; }
    void setStopTime(double value) { m_stopTime = value; }
    double maxStep() const { return m_maxStep; }
    void setMaxStep(double value) { m_maxStep = value; }

private:
    double m_step = 0;      // s, output interval
    double m_startTime = 0; // s
    double m_stopTime = 0;  // s
    double m_maxStep = 0;   // s; 0 means none
};

// A copy of a condition of the same kind.
Analyze* copyAnalyze(const Analyze& analysis);
