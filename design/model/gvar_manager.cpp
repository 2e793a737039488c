#include "design/model/gvar_manager.h"

#include "design/model/variant_compat.h"

#include <algorithm>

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
        if (out) *out = number * s.factor;
        return ok;
    }
    return false;
}

struct Reading {
    bool valid;
    double value;
};

// Recursive-descent reader of one formula. The text carries a terminating NUL so that the
// stop position can be told from a premature end.
class FormulaReader {
public:
    FormulaReader(const QString& text, const GVarManager& manager)
        : m_text(text), m_manager(manager) {}

    Reading sum() {
        Reading result = product(true);
        while (peek() == u'+' || peek() == u'-') {
            const bool minus = peek() == u'-';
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

    Reading product(bool signAllowed) {
        Reading result = factor(signAllowed);
        while (peek() == u'*' || peek() == u'/') {
            const bool divide = peek() == u'/';
            ++m_pos;
            const Reading rhs = factor(true);
            result.valid = result.valid && rhs.valid;
            if (divide) {
                if (rhs.value > -1e-6 && rhs.value < 1e-6)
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
            ++m_pos;
        }
        Reading result;
        if (peek() == u'(') {
            ++m_pos;
            result = sum();
            if (peek() != u')') result.valid = false;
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
        if (const GVar* var = m_manager.findByName(name)) return {true, var->value()};
        const QString lower = name.toLower();
        double value = 0.0;
        bool matched = false;
        bool ok = readWithSuffix(lower, m_manager.unitSuffixes(), &value, &matched);
        if (!matched) value = lower.toDouble(&ok);
        return {ok, ok ? value : 0.0};
    }

    const QString& m_text;
    const GVarManager& m_manager;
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
    bool ok = false;
    const double value = valueText.toDouble(&ok);
    if (!ok) {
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

double GVarManager::evaluate(const QString& text, bool* ok) const {
    if (ok) *ok = false;
    if (text.isEmpty()) return 0.0;
    QString formula = text;
    formula.remove(QChar(u' '));
    formula.append(QChar(0));
    FormulaReader reader(formula, *this);
    const Reading result = reader.sum();
    if (!result.valid || reader.position() != formula.size() - 1) return 0.0;
    if (ok) *ok = true;
    return result.value;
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
        block += QStringLiteral(".PARAM %1=%2\n")
                     .arg(var->name(), formatReal(var->value(), kShortRealDigits));
    block += u'\n';
    return block;
}
