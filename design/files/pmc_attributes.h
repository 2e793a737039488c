#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The longest line a model file may hold, in characters; the reader refuses a longer one and the
// writer does not write one.
constexpr qsizetype kModelFileLineLimit = qsizetype(1) << 20;
// The deepest nesting of element groups a model file may hold.
constexpr int kModelFileGroupDepthLimit = 1000;

// At most the first 40 characters of a text for a message, with "..." where it goes on.
QString quotedPrefix(const QString& text);

// Texts in the model file: a value is quoted and cannot hold a double quote, and list items are
// separated by commas (blanks collapsed, a semicolon making it the counted syntax). The writer
// puts "&amp;" for "&" and "&quot;" for a double quote into every text, and into list items
// also "&#44;" for a comma, "&#59;" for a semicolon and "&#32;" (and the like) for a blank that a
// reader would collapse or trim, or every blank in the counted syntax, which splits at blanks; the
// reader resolves these and leaves every other "&" as it stands.
QString escapedText(const QString& text);
QString escapedListItem(const QString& item, bool counted = false);
QString unescapedText(const QString& text);

// The attributes of one model-file record: (name, value) texts in file order. The list readers
// take either syntax: the comma syntax ("3,,5", empty items kept) or the counted syntax
// ("3;4 7 9", the count before the semicolon, blank-separated items). Every reader replaces its
// output, and answers false for a value that is not of its form.
//
// The record readers take the attributes as they are, so the record's read is noted beside them:
// which attributes a reader looked at (the others it does not know), and the attribute it
// refused with the reason, for the message that names it.
class PMCdataAttributes {
    Q_DECLARE_TR_FUNCTIONS(PMCdataAttributes)
public:
    int count() const { return static_cast<int>(m_items.size()); }
    QString name(int i) const { return m_items.value(i).first; }
    // The value as the writer was given it (escapes resolved).
    QString value(int i) const;
    // The value as it stands in the file.
    QString rawValue(int i) const { return m_items.value(i).second; }
    void append(const QString& name, const QString& value);

    bool toInt(int i, int& out) const;
    // A finite number; out of range and not finite are refused as such.
    bool toDouble(int i, double& out) const;
    // Always true.
    bool text(int i, QString& out) const;
    // Items that do not convert are stored as 0 and make the list invalid; real items must be
    // finite.
    bool intList(int i, QList<int>& out) const;
    bool realList(int i, QList<double>& out) const;
    // In the counted syntax the item count must be a positive multiple of the count.
    bool textList(int i, QStringList& out) const;

    // Index of the first attribute of that name, -1 when none.
    int indexOf(const QString& name) const;

    // Notes that attribute i is not of its form (reason: "is not an integer"); false.
    bool refuse(int i, const QString& reason) const;
    // The refused attribute, -1 when none was, and why.
    int refused() const { return m_refused; }
    const QString& refusal() const { return m_refusal; }
    // Notes that the record's reader took attribute i, whether or not it looked at its value.
    void take(int i) const;
    bool taken(int i) const { return i >= 0 && i < int(m_taken.size()) && m_taken[i]; }

private:
    QList<QPair<QString, QString>> m_items;
    mutable QList<bool> m_taken;
    mutable int m_refused = -1;
    mutable QString m_refusal;
};

// One attribute as the writer writes it: the value escaped (escapedText), quoted or bare.
struct RecordAttribute {
    QString name;
    QString value;
    bool quoted;
};
using RecordAttributes = QList<RecordAttribute>;

// Why a text is no number a model file may hold ("is out of range", "is not a finite number"),
// or empty text when it is one or is no number at all.
QString numberProblem(const QString& text);

// The items of a list value and whether their number fits the counted syntax; exact says the
// count must equal the number of items (integer and real lists), else be a divisor of it.
bool splitListValue(const QString& value, bool exact, QStringList& items);
