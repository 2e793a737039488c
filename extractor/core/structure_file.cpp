/*
 * Reads an analysis data file that begins with a $$KINP line and sums it up as its conductors, its
 * electrodes and the count of unknowns that carry mass. readStructure opens the file and hands it
 * to a KinpReader, which splits each line into fields, checks their count by keyword and passes
 * them to take. Lines are judged in file order against what earlier lines defined, so a node or
 * material has to stand before the lines that use it. The first broken rule throws a Refusal,
 * which readStructure turns into a message and an empty summary.
 */
#include "extractor/core/structure_file.h"

#include "extractor/core/deck_names.h"
#include "extractor/core/line_reader.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace dravik {

namespace {

// A line the analysis refuses: the whole message.
struct Refusal {
    // Reaches the caller as it stands, so whoever throws has to put the path and line into it.
    QString text;
};

// A text of the file as a message shows it: at most this many characters of it.
constexpr int excerptLength = 40;

// A text of 40 characters passes whole; one of 41 gives its first 40 and "... (41 characters)".
QString excerpt(const QString& text) {
    if (text.size() <= excerptLength) return text;
    return QString("%1... (%2 characters)").arg(text.left(excerptLength)).arg(text.size());
}

// The text in quotes with its control characters escaped, as the scripts quote a field.
QString quoted(const QString& text) {
    // Cut before escaping, so the limit counts characters of the file and the escapes may make the
    // result longer.
    const QString shown = text.left(excerptLength);
    // Double quotes only where they spare an escape: it's is shown as "it's", but a text holding
    // both kinds gets single quotes and a backslash before each inner one.
    const QChar quote = shown.contains('\'') && !shown.contains('"') ? '"' : '\'';
    QString result = quote;
    for (QChar c : shown) {
        if (c == '\\' || c == quote)
            result += QString('\\') + c;
        else if (c == '\n')
            result += "\\n";
        else if (c == '\r')
            result += "\\r";
        else if (c == '\t')
            result += "\\t";
        else if (!c.isPrint())
            result += c.unicode() < 0x100 ? QString("\\x%1").arg(c.unicode(), 2, 16, QChar('0'))
                                          : QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
        else
            result += c;
    }
    result += quote;
    // The count stands outside the closing quote, so it cannot be taken for part of the field.
    if (text.size() > excerptLength) result += QString("... (%1 characters)").arg(text.size());
    return result;
}

// The fields each keyword takes, as the table of the analysis data file gives them.
const QHash<QString, QList<int>> fieldCounts = {
    {"MATERIAL", {5}}, {"NODE", {5}},      {"BEAM", {7, 10}}, {"MASS", {3}},
    {"ANCHOR", {2}},   {"ELECTRODE", {7}}, {"LOAD", {5}}};

// Unit vectors by upper-case name; the order here is also the order in which the refusal of an
// unknown axis lists them.
const QList<std::pair<QString, std::array<double, 3>>> axes = {
    {"X", {1, 0, 0}},   {"Y", {0, 1, 0}},   {"Z", {0, 0, 1}},
    {"-X", {-1, 0, 0}}, {"-Y", {0, -1, 0}}, {"-Z", {0, 0, -1}}};

// The count of decimal digits from `at` on, which it moves past them.
qsizetype digits(QStringView text, qsizetype& at) {
    const qsizetype from = at;
    // Compares with 0 to 9 directly, because QChar::isDigit would also take the decimal digits of
    // other scripts.
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
        ++at;
    return at - from;
}

// The files' own number forms: decimal digits with an optional sign, point and exponent
// ([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?).
bool isFileNumber(QStringView text) {
    // The bool serves as an index: 1 steps over a sign, 0 starts at the first character.
    qsizetype at = text.startsWith(u'+') || text.startsWith(u'-');
    qsizetype mantissa = digits(text, at);
    // Digits on both sides of the point add up, so "5." and ".5" pass while "." alone has a count
    // of 0 and fails.
    if (at < text.size() && text[at] == u'.') mantissa += digits(text, ++at);
    if (mantissa == 0) return false;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ++at;
        // An exponent mark needs digits after it: "1e" and "1e+" are refused.
        if (digits(text, at) == 0) return false;
    }
    // Anything left over refuses the text: "1.5mm" stops at index 3 of 5.
    return at == text.size();
}

// Good for one file only, since the tables of defined items fill up as lines are read and are not
// emptied.
class KinpReader {
public:
    KinpReader(const QString& path, double unit) : path_(path), unit_(unit) {}

    void read(LineReader& reader, StructureSummary& summary) {
        QString line;
        if (!reader.next(line) || line != "$$KINP") {
            if (!reader.fault().isEmpty()) throw Refusal{reader.fault()};
            throw Refusal{path_ + ": not an analysis data file (no $$KINP line)"};
        }
        while (reader.next(line)) {
            line_ = reader.lineNumber();
            QStringList fields = splitFields(line);
            for (QString& field : fields)
                field = field.trimmed();
            const QString& key = fields[0];
            if (!fieldCounts.contains(key))
                throw Refusal{at() + ": unknown keyword " + excerpt(key)};
            // The counts include the keyword itself: NODE has 5 for keyword, id and three
            // coordinates. take indexes the fields without checking again, so a new count here
            // needs a matching branch there.
            const QList<int>& counts = fieldCounts[key];
            if (!counts.contains(int(fields.size()))) {
                QStringList numbers;
                for (int count : counts)
                    numbers << QString::number(count);
                throw Refusal{at() + ": " + key + " has " + numbers.join(" or ") + " fields"};
            }
            // Set before take, because where() builds its messages from these two.
            key_ = key;
            item_ = fields[1];
            take(key, fields, summary);
        }
        // The loop ends both at the end of the file and on a reading fault; without this test a
        // file cut short by a fault would pass as complete.
        if (!reader.fault().isEmpty()) throw Refusal{reader.fault()};
        if (nodes_.isEmpty()) throw Refusal{path_ + ": the structure has no node"};
        // A beam with density carries the six unknowns of its ends (its rotations too, through
        // the consistent mass); a point mass only the three translations.
        for (int node : nodes_) {
            // Counted only after the last line, since an ANCHOR may follow the beams on its node.
            // With a dense beam from node 1 to 2 and node 1 anchored, the sum is 6.
            if (anchored_.contains(node)) continue;
            // The beam case comes first, so a node with both a beam's mass and a point mass counts
            // 6, not 9.
            if (massive_.contains(node))
                summary.massUnknowns += 6;
            else if (pointMass_.contains(node))
                summary.massUnknowns += 3;
        }
    }

private:
    QString at() const { return QString("%1: line %2").arg(path_).arg(line_); }
    // The line and the item it defines, for a message (made only then: most lines have none).
    QString where() const { return at() + ": " + key_.toLower() + " " + excerpt(item_); }

    void take(const QString& key, const QStringList& fields, StructureSummary& summary) {
        if (key == "MATERIAL") {
            if (density_.contains(fields[1])) throw Refusal{where() + " is defined twice"};
            positive(fields[2], "Young's modulus");
            const double poisson = number(fields[3], "Poisson's ratio");
            if (!(poisson > -1 && poisson < 0.5))
                throw Refusal{where() +
                              ": Poisson's ratio must lie between -1 and 0.5: " + fields[3]};
            const double density = number(fields[4], "the density");
            // Zero is allowed: a beam of such a material adds no unknowns with mass.
            if (density < 0) throw Refusal{where() + ": the density must not be negative"};
            density_[fields[1]] = density;
        } else if (key == "NODE") {
            // With false the message names the line alone, as the faulty text is itself the id of
            // the item.
            const int node = integer(fields[1], false, "the node id");
            if (nodes_.contains(node)) throw Refusal{where() + " is defined twice"};
            for (int c = 2; c < 5; ++c)
                inRange(number(fields[c], "a coordinate") * unit_, "a coordinate");
            nodes_.insert(node);
        } else if (key == "BEAM") {
            // Beam ids are compared as text, so 1 and 01 are two beams, whereas node ids are
            // compared as integers and would clash.
            if (beams_.contains(fields[1])) throw Refusal{where() + " is defined twice"};
            beams_.insert(fields[1]);
            const int first = nodeOf(fields[2]), second = nodeOf(fields[3]);
            if (!density_.contains(fields[4]))
                throw Refusal{where() + ": material " + excerpt(fields[4]) +
                              " is not defined before"};
            // The three optional fields are checked as numbers only; they are neither scaled nor
            // kept.
            if (fields.size() == 10)
                for (int c = 7; c < 10; ++c)
                    number(fields[c], "the thickness axis");
            positive(fields[5], "the width", unit_);
            positive(fields[6], "the thickness", unit_);
            if (density_[fields[4]] > 0) massive_ << first << second;
        } else if (key == "MASS") {
            const int node = nodeOf(fields[1]);
            positive(fields[2], "the mass");
            pointMass_ << node;
        } else if (key == "ANCHOR") {
            anchored_ << nodeOf(fields[1]);
        } else if (key == "ELECTRODE") {
            const QString axis = fields[5].toUpper();
            auto found = std::find_if(axes.begin(), axes.end(),
                                      [&](const auto& entry) { return entry.first == axis; });
            if (found == axes.end()) {
                QStringList names;
                for (const auto& entry : axes)
                    names << entry.first;
                throw Refusal{where() + ": the axis must be one of " + names.join(", ")};
            }
            for (const QString& name : {fields[1], fields[6]}) {
                const QString nameFault = conductorNameFault(name);
                if (!nameFault.isEmpty()) throw Refusal{where() + ": " + nameFault};
                // The macromodel's terminals do not tell the case of a name.
                const QString folded = name.toLower();
                // The first spelling is kept and listed once. After "Gate", a second "Gate" passes
                // silently and "gate" is refused.
                if (!conductors_.contains(folded)) {
                    conductors_[folded] = name;
                    summary.conductors << name;
                } else if (conductors_[folded] != name) {
                    throw Refusal{where() + ": conductors " + conductors_[folded] + " and " + name +
                                  " differ only in case"};
                }
            }
            // An exact comparison is enough, because names that differ only in case were refused
            // above.
            if (fields[1] == fields[6])
                throw Refusal{where() + ": an electrode faces a conductor of its own"};
            const int node = nodeOf(fields[2]);
            // An area takes the unit squared: 200 with a unit of 1e-6 becomes 2e-10.
            positive(fields[3], "the area", unit_ * unit_);
            const double gap = positive(fields[4], "the gap", unit_);
            summary.electrodes.append({fields[1], node, gap, found->second});
        } else if (key == "LOAD") {
            const int node = nodeOf(fields[1]);
            std::array<double, 3> force{};
            for (int c = 0; c < 3; ++c)
                force[size_t(c)] = inRange(number(fields[c + 2], "a force"), "a force");
            // A node's first load starts from zeros, and further LOAD lines on the same node add
            // to it.
            std::array<double, 3>& total = loads_[node];
            for (int c = 0; c < 3; ++c)
                total[size_t(c)] += force[size_t(c)];
            // Each force is finite by itself, but the sum may not be: two of 1e308 give infinity.
            if (!std::all_of(total.begin(), total.end(), [](double v) { return std::isfinite(v); }))
                throw Refusal{where() + QString(": the loads on node %1 add up beyond the range of "
                                                "a double")
                                            .arg(node)};
        }
    }

    double number(const QString& text, const QString& what) const {
        if (!isFileNumber(text))
            throw Refusal{where() + ": " + what + " is not a number: " + quoted(text)};
        // Beyond the range of a double the conversion gives infinity, below it 0.
        const double value = text.toDouble();
        if (!std::isfinite(value))
            throw Refusal{where() + ": " + what + " is out of range: " + quoted(text)};
        return value;
    }

    // An id as the result files carry it: an integer of the range of int. A message names the
    // line, and with `item` the item the line defines.
    int integer(const QString& text, bool item, const QString& what) const {
        qsizetype end = text.startsWith('+') || text.startsWith('-');
        const bool form = digits(text, end) > 0 && end == text.size();
        bool ok = false;
        // toInt settles only the range here: 2147483648 has the right form but leaves ok false,
        // which leads to the second message.
        const int value = form ? text.toInt(&ok, 10) : 0;
        if (ok) return value;
        const QString place = item ? where() : at();
        if (!form) throw Refusal{place + ": " + what + " is not an integer: " + quoted(text)};
        throw Refusal{place + ": " + what +
                      QString(" is beyond the integers from %1 to %2: ").arg(INT_MIN).arg(INT_MAX) +
                      quoted(text)};
    }

    // Gives the id only if an earlier NODE line defined it.
    int nodeOf(const QString& text) const {
        const int node = integer(text, true, "a node id");
        if (!nodes_.contains(node))
            throw Refusal{where() + QString(": node %1 is not defined before").arg(node)};
        return node;
    }

    double inRange(double value, const QString& what) const {
        // Zero passes, but a value below the smallest normal double is refused for its lost
        // precision: 1e-305 times a unit of 1e-6 gives 1e-311.
        if (!std::isfinite(value) || (value != 0 && std::fabs(value) < DBL_MIN))
            throw Refusal{where() + ": " + what + " is beyond the range of a double in SI units"};
        return value;
    }

    // The field times scale (the unit of a length or an area), which must be above 0.
    double positive(const QString& text, const QString& what, double scale = 1) const {
        // The sign is judged on the number as written, the range on the scaled one.
        const double value = number(text, what);
        if (value <= 0) throw Refusal{where() + ": " + what + " must be positive"};
        return inRange(value * scale, what);
    }

    QString path_;
    double unit_;
    int line_ = 0;
    QString key_, item_; // of the line read
    QHash<QString, double> density_;
    QSet<QString> beams_;
    QSet<int> nodes_, anchored_, massive_, pointMass_;
    QHash<QString, QString> conductors_; // folded -> as first written
    QHash<int, std::array<double, 3>> loads_;
};

} // namespace

// False with an empty fault means that the path was empty or the file did not open; a refused file
// gives its reason. The fault pointer may be null.
bool readStructure(const QString& path, double unit, StructureSummary& summary, QString* fault) {
    summary = StructureSummary();
    if (fault) fault->clear();
    LineReader reader(path);
    if (path.isEmpty() || !reader.open()) return false;
    try {
        KinpReader(path, unit).read(reader, summary);
    } catch (const Refusal& refusal) {
        // Lines before the refused one have already added conductors and electrodes, so the
        // summary is emptied again.
        summary = StructureSummary();
        if (fault) *fault = refusal.text;
        return false;
    }
    return true;
}

} // namespace dravik
