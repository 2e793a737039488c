#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// One global parameter of the model. Formulas refer to it by name (case-sensitive).
class GVar {
public:
    GVar(int id, const QString& name, double value);
    GVar(const GVar& other) = default;
    // Copies the name, the value and the reserved flag; the id stays.
    GVar& operator=(const GVar& other);
    virtual ~GVar() = default;

    // False exactly for reserved names: more than four characters with "$$" at both ends
    // (mask layers keep their thickness under "$$T_<layer>$$").
    static bool isUserName(const QString& name);

    bool isUser() const { return m_isUser; }
    int id() const { return m_id; }
    const QString& name() const { return m_name; }
    double value() const { return m_value; }

    // Does not check uniqueness; the caller refuses names that exist.
    void setName(const QString& name);

private:
    bool m_isUser;
    int m_id;
    QString m_name;
    double m_value;
};

// A unit suffix of formulas and numbers: lower-case text and its scale factor.
struct UnitSuffix {
    QString suffix;
    double factor;
};

// The program's global parameters and the evaluator of parameter formulas. A process-wide
// singleton used from the GUI thread only; it owns every GVar it hands out (callers keep
// pointers only until the next removal or clear, and ids otherwise).
class GVarManager {
    Q_DECLARE_TR_FUNCTIONS(GVarManager)

public:
    static GVarManager* instance();
    static void destroyInstance();

    GVarManager();
    GVarManager(const GVarManager&) = delete;
    GVarManager& operator=(const GVarManager&) = delete;
    virtual ~GVarManager();

    // Registers a parameter whose value text is a plain finite number (no suffix, no formula)
    // under a name the simulator can take (nameProblem). On failure appends the message to
    // error and returns null, changing nothing.
    GVar* add(const QString& name, const QString& valueText, QString& error);
    // Deletes every parameter; the next add gets id 0 again.
    void clear();
    void removeByName(const QString& name);
    void removeById(int id);

    GVar* findByName(const QString& name) const;
    GVar* findById(int id) const;
    // List position of the id, -1 when it is negative or absent.
    int indexOfId(int id) const;
    bool contains(const QString& name) const;
    int count() const;
    // Pointers in registration order (the manager keeps ownership); userOnly leaves the
    // reserved parameters out.
    QList<GVar*> list(bool userOnly) const;

    // Why the simulator could not take this name, or empty text when it can. A user name begins
    // with a letter and holds ASCII letters, digits and dots; a reserved name holds letters,
    // digits, dots, "_" and "$" between its "$$" ends. The simulator folds its deck to lower
    // case and reads some words as functions, so neither a name that differs only in letter case
    // from another parameter (other than the one with exceptId) nor such a word is accepted.
    QString nameProblem(const QString& name, int exceptId = -1) const;

    // Value of a formula: sums and products of parenthesised factors, optional single minus,
    // parameter names and numbers with unit suffixes. Blanks are ignored. Gives 0 with *ok
    // false when the text is empty or not a valid formula (unknown name, division by zero,
    // unbalanced parentheses, trailing characters, a value that is not finite).
    double evaluate(const QString& text, bool* ok = nullptr) const;
    // The same formula in the simulator's grammar, for the netlist: blanks dropped, names and
    // operators as they stand, every number (unit suffixes included) as the plain number it
    // stands for, written to read back as the same double. Empty with *ok false when evaluate
    // refuses the text.
    QString deckFormula(const QString& text, bool* ok = nullptr) const;
    // The words of a formula that are no numbers: the names it refers to, known or not, in
    // order, each once.
    QStringList formulaNames(const QString& text) const;
    // Whether the whole text is one number, with or without a unit suffix (10u, 1.5meg, 1e-6),
    // rather than a formula over numbers (1k/500, 10u+w). out may be null.
    bool isNumberToken(const QString& text, double* out) const;
    // evaluate() of the value's text; a real becomes its text with 15 significant digits.
    // Gives 0 with *ok false when the value has no text form.
    double evaluateValue(const QVariant& value, bool* ok = nullptr) const;

    // The text as a plain number or a number with a unit suffix (10um is 1e-5). out may be
    // null.
    bool toNumber(const QString& text, double* out) const;
    bool toNumberValue(const QVariant& value, double* out) const;

    // The ".PARAM" block of the netlist, reserved parameters included; empty without
    // parameters.
    QString paramBlock() const;

    const std::vector<UnitSuffix>& unitSuffixes() const { return m_suffixes; }

private:
    std::vector<std::unique_ptr<GVar>> m_params;
    int m_lastId = -1;
    std::vector<UnitSuffix> m_suffixes;
};
