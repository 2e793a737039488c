#include "design/model/gvar_manager.h"

#include "design/model/variant_compat.h"

#include <algorithm>
#include <cmath>

GVar::GVar(int id, const QString& name, double value)
    : m_isUser(isUserName(name)), m_id(id), m_name(name), m_value(value) {}

GVar& GVar::operator=(const GVar& other) {
    m_isUser = other.m_isUser;
    m_name = other.m_name;
    m_value = other.m_value;
    return *this;
}

bool GVar::isUserName(const QString& name) {
    return !(name.size() > 4 && name.startsWith(QLatin1String("$$")) &&
             name.endsWith(QLatin1String("$$")));
}

void GVar::setName(const QString& name) {
    m_name = name;
    m_isUser = isUserName(name);
}

namespace {

GVarManager* g_instance = nullptr;

// Words the simulator reads as functions or waveform keywords inside a formula, compared without
// letter case: a parameter of such a name could not be referred to there.
const char* const kSimulatorWords[] = {
    "abs",  "sqrt", "exp",   "ln",    "log",   "sin",   "cos",  "tan",   "pow",
    "acoth", "acos", "acosh", "asin", "asinh", "atan",  "atanh", "cosh", "sinh",
    "tanh", "cosec", "sec",  "cot",   "acot",  "pwl",   "sffm", "pulse", "pluse"};

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The number of the text times the suffix factor. A power-of-ten factor shifts the decimal
// exponent instead of multiplying, so that 10u is the double nearest 1e-5, as it is where the
// simulator reads a plain 1e-05.
double withFactor(double number, double factor) {
    const int exponent = static_cast<int>(std::lround(std::log10(factor)));
    if (std::pow(10.0, exponent) != factor) return number * factor;
    return decimalShift(number, exponent);
}

// The number before the first matching unit suffix of an already lower-cased text. A suffix
// matches at its first occurrence when a digit stands right before it; whatever follows it is
// ignored. *matched tells whether any suffix matched; the result whether the number read.
bool readWithSuffix(const QString& lower, const std::vector<UnitSuffix>& suffixes, double* out,
                    bool* matched) {
    *matched = false;
    for (const UnitSuffix& s : suffixes) {
        const qsizetype at = lower.indexOf(s.suffix);
        if (at <= 0 || !lower.at(at - 1).isDigit()) continue;
        *matched = true;
        bool ok = false;
        const double number = lower.left(at).toDouble(&ok);
        if (out) *out = withFactor(number, s.factor);
        return ok;
    }
    return false;
}

struct Reading {
    bool valid;
    double value;
};

// Recursive-descent reader of one formula. The text carries a terminating NUL so that the
// stop position can be told from a premature end. With an output text it also writes the
// formula in the simulator's grammar: the same operators, parentheses and names, every number
// (unit suffixes included) as the plain number it stands for. Both grammars give + and - the
// lowest priority, * and / the next, group from the left and read a minus as a negation at the
// same places, so the structure carries over as it stands.
class FormulaReader {
public:
    FormulaReader(const QString& text, const GVarManager& manager, QString* deck)
        : m_text(text), m_manager(manager), m_deck(deck) {}

    Reading sum() {
        Reading result = product(true);
        while (peek() == u'+' || peek() == u'-') {
            const bool minus = peek() == u'-';
            out(peek());
            ++m_pos;
            // A sign right after "+" or "-" is refused: 2--3 is an error, not 2 + 3.
            const Reading rhs = product(false);
            result.valid = result.valid && rhs.valid;
            result.value = minus ? result.value - rhs.value : result.value + rhs.value;
        }
        return result;
    }

    qsizetype position() const { return m_pos; }

private:
    QChar peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(0); }

    void out(QChar c) {
        if (m_deck) *m_deck += c;
    }
    void out(const QString& text) {
        if (m_deck) *m_deck += text;
    }

    Reading product(bool signAllowed) {
        Reading result = factor(signAllowed);
        while (peek() == u'*' || peek() == u'/') {
            const bool divide = peek() == u'/';
            out(peek());
            ++m_pos;
            const Reading rhs = factor(true);
            result.valid = result.valid && rhs.valid;
            if (divide) {
                // Only zero: a divisor of SI magnitude (a gap of 0.5u, 2p) is an ordinary value.
                if (rhs.value == 0.0)
                    result.valid = false;
                else
                    result.value /= rhs.value;
            } else {
                result.value *= rhs.value;
            }
        }
        return result;
    }

    Reading factor(bool signAllowed) {
        bool negate = false;
        if (signAllowed && peek() == u'-') {
            negate = true;
            out(u'-');
            ++m_pos;
        }
        Reading result;
        if (peek() == u'(') {
            out(u'(');
            ++m_pos;
            result = sum();
            if (peek() != u')') result.valid = false;
            out(u')');
            // Never step past the terminator, so an unclosed parenthesis stops on it.
            if (m_pos < m_text.size() - 1)
                ++m_pos;
            else
                result.valid = false;
        } else {
            result = token();
        }
        if (negate) result.value = -result.value;
        return result;
    }

    static bool isTokenChar(QChar c) {
        return c.isLetter() || c.isDigit() || c == u'.' || c == u'_' || c == u'$';
    }

    Reading token() {
        const qsizetype start = m_pos;
        while (true) {
            const QChar c = peek();
            if (isTokenChar(c)) {
                ++m_pos;
                continue;
            }
            const bool exponentSign =
                (c == u'+' || c == u'-') && m_pos > start &&
                (m_text.at(m_pos - 1) == u'e' || m_text.at(m_pos - 1) == u'E');
            if (!exponentSign) break;
            ++m_pos;
        }
        if (m_pos == start) return {false, 0.0};
        const QString name = m_text.mid(start, m_pos - start);
        if (const GVar* var = m_manager.findByName(name)) {
            out(name);
            return {std::isfinite(var->value()), var->value()};
        }
        const QString lower = name.toLower();
        double value = 0.0;
        bool matched = false;
        bool ok = readWithSuffix(lower, m_manager.unitSuffixes(), &value, &matched);
        if (!matched) value = lower.toDouble(&ok);
        // Infinity and NaN spelled out, or a number beyond the double range, are no values.
        ok = ok && std::isfinite(value);
        out(exactReal(value));
        return {ok, ok ? value : 0.0};
    }

    const QString& m_text;
    const GVarManager& m_manager;
    QString* m_deck;
    qsizetype m_pos = 0;
};

} // namespace

GVarManager* GVarManager::instance() {
    if (!g_instance) g_instance = new GVarManager;
    return g_instance;
}

void GVarManager::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

GVarManager::GVarManager()
    : m_suffixes{{QStringLiteral("t"), 1e12},      {QStringLiteral("g"), 1e9},
                 {QStringLiteral("meg"), 1e6},     {QStringLiteral("k"), 1e3},
                 {QStringLiteral("mil"), 2.54e-5}, {QStringLiteral("m"), 1e-3},
                 {QStringLiteral("u"), 1e-6},      {QStringLiteral("n"), 1e-9},
                 {QStringLiteral("p"), 1e-12},     {QStringLiteral("f"), 1e-15}} {}

GVarManager::~GVarManager() = default;

GVar* GVarManager::add(const QString& name, const QString& valueText, QString& error) {
    if (name.isEmpty()) {
        error += tr("The name of the variable is empty.");
        return nullptr;
    }
    if (valueText.isEmpty()) {
        error += tr("The value of the variable is empty.");
        return nullptr;
    }
    if (contains(name)) {
        error += name + tr(" has already registered.");
        return nullptr;
    }
    const QString problem = nameProblem(name);
    if (!problem.isEmpty()) {
        error += problem;
        return nullptr;
    }
    bool ok = false;
    const double value = valueText.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        error += tr("The value is invalid.");
        return nullptr;
    }
    ++m_lastId;
    m_params.push_back(std::make_unique<GVar>(m_lastId, name, value));
    return m_params.back().get();
}

void GVarManager::clear() {
    m_params.clear();
    m_lastId = -1;
}

void GVarManager::removeByName(const QString& name) {
    const auto it = std::find_if(m_params.begin(), m_params.end(),
                                 [&](const auto& var) { return var->name() == name; });
    if (it != m_params.end()) m_params.erase(it);
}

void GVarManager::removeById(int id) {
    const int index = indexOfId(id);
    if (index >= 0) m_params.erase(m_params.begin() + index);
}

GVar* GVarManager::findByName(const QString& name) const {
    for (const auto& var : m_params)
        if (var->name() == name) return var.get();
    return nullptr;
}

GVar* GVarManager::findById(int id) const {
    const int index = indexOfId(id);
    return index >= 0 ? m_params[index].get() : nullptr;
}

int GVarManager::indexOfId(int id) const {
    if (id < 0) return -1;
    for (std::size_t i = 0; i < m_params.size(); ++i)
        if (m_params[i]->id() == id) return static_cast<int>(i);
    return -1;
}

bool GVarManager::contains(const QString& name) const {
    return findByName(name) != nullptr;
}

int GVarManager::count() const {
    return static_cast<int>(m_params.size());
}

QList<GVar*> GVarManager::list(bool userOnly) const {
    QList<GVar*> result;
    for (const auto& var : m_params)
        if (!userOnly || var->isUser()) result.append(var.get());
    return result;
}

QString GVarManager::nameProblem(const QString& name, int exceptId) const {
    bool wellFormed = !name.isEmpty();
    if (!GVar::isUserName(name)) {
        // A reserved name is read as one word by both evaluators when its inside is.
        const QString inside = name.mid(2, name.size() - 4);
        for (QChar c : inside)
            wellFormed = wellFormed && (isAsciiLetter(c) || isAsciiDigit(c) || c == u'.' ||
                                        c == u'_' || c == u'$');
    } else {
        wellFormed = wellFormed && isAsciiLetter(name.at(0));
        for (QChar c : name)
            wellFormed = wellFormed && (isAsciiLetter(c) || isAsciiDigit(c) || c == u'.');
    }
    if (!wellFormed)
        return tr("%1: please give a name that begins with a letter and holds only letters, "
                  "digits and dots.")
            .arg(name);
    for (const char* word : kSimulatorWords)
        if (name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return tr("%1: the simulator reads this name as a function; please give another "
                      "name.")
                .arg(name);
    for (const auto& var : m_params)
        if (var->id() != exceptId && var->name() != name &&
            var->name().compare(name, Qt::CaseInsensitive) == 0)
            return tr("%1: the simulator does not tell this name from %2; please give another "
                      "name.")
                .arg(name, var->name());
    return QString();
}

namespace {

// The formula read by the reader; null text when it is invalid.
Reading readFormula(const QString& text, const GVarManager& manager, QString* deck) {
    if (text.isEmpty()) return {false, 0.0};
    QString formula = text;
    formula.remove(QChar(u' '));
    formula.append(QChar(0));
    FormulaReader reader(formula, manager, deck);
    const Reading result = reader.sum();
    if (!result.valid || reader.position() != formula.size() - 1 || !std::isfinite(result.value))
        return {false, 0.0};
    return result;
}

} // namespace

double GVarManager::evaluate(const QString& text, bool* ok) const {
    const Reading result = readFormula(text, *this, nullptr);
    if (ok) *ok = result.valid;
    return result.value;
}

QString GVarManager::deckFormula(const QString& text, bool* ok) const {
    QString deck;
    const Reading result = readFormula(text, *this, &deck);
    if (ok) *ok = result.valid;
    return result.valid ? deck : QString();
}

QStringList GVarManager::formulaNames(const QString& text) const {
    QStringList names;
    const auto tokenChar = [](QChar c) {
        return c.isLetter() || c.isDigit() || c == u'.' || c == u'_' || c == u'$';
    };
    for (qsizetype i = 0; i < text.size();) {
        if (!tokenChar(text.at(i))) {
            ++i;
            continue;
        }
        // A token as the formula reader takes it: exponent signs belong to it.
        qsizetype end = i + 1;
        while (end < text.size() &&
               (tokenChar(text.at(end)) ||
                ((text.at(end) == u'+' || text.at(end) == u'-') &&
                 (text.at(end - 1) == u'e' || text.at(end - 1) == u'E'))))
            ++end;
        const QString token = text.mid(i, end - i);
        i = end;
        const QString lower = token.toLower();
        double value = 0.0;
        bool matched = false;
        bool number = readWithSuffix(lower, m_suffixes, &value, &matched);
        if (!matched) value = lower.toDouble(&number);
        if ((findByName(token) || !number || !std::isfinite(value)) && !names.contains(token))
            names.append(token);
    }
    return names;
}

bool GVarManager::isNumberToken(const QString& text, double* out) const {
    QString token = text;
    token.remove(QChar(u' '));
    if (token.isEmpty() || findByName(token)) return false;
    for (QChar c : token)
        if (!(c.isLetter() || c.isDigit() || c == u'.' || c == u'_' || c == u'$' || c == u'+' ||
              c == u'-'))
            return false;
    // A sign only as an exponent sign: "1e-6" is one number, "1-6" a formula.
    // A minus only in front or as an exponent sign: "-5" and "1e-6" are numbers, "1-6" is not.
    for (qsizetype i = 0; i < token.size(); ++i) {
        const QChar c = token.at(i);
        const bool sign = c == u'+' || c == u'-';
        const bool leadingMinus = i == 0 && c == u'-';
        const bool exponentSign = i > 1 && (token.at(i - 1) == u'e' || token.at(i - 1) == u'E');
        if (sign && !leadingMinus && !exponentSign) return false;
    }
    if (token.startsWith(u'-') && findByName(token.mid(1))) return false;
    bool ok = false;
    const double value = evaluate(token, &ok);
    if (ok && out) *out = value;
    return ok;
}

double GVarManager::evaluateValue(const QVariant& value, bool* ok) const {
    if (!variantHasText(value)) {
        if (ok) *ok = false;
        return 0.0;
    }
    return evaluate(variantText(value), ok);
}

bool GVarManager::toNumber(const QString& text, double* out) const {
    bool ok = false;
    const double plain = text.toDouble(&ok);
    if (ok) {
        if (out) *out = plain;
        return true;
    }
    bool matched = false;
    return readWithSuffix(text.toLower(), m_suffixes, out, &matched);
}

bool GVarManager::toNumberValue(const QVariant& value, double* out) const {
    if (!variantHasText(value)) return false;
    return toNumber(variantText(value), out);
}

QString GVarManager::paramBlock() const {
    if (m_params.empty()) return QString();
    QString block = QStringLiteral("**** Parameters ****\n");
    for (const auto& var : m_params)
        block += QStringLiteral(".PARAM %1=%2\n").arg(var->name(), exactReal(var->value()));
    block += u'\n';
    return block;
}
