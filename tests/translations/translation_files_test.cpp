// The Japanese translation files: every text of the sources in them, every text translated, and
// each translation usable where its English text is: the same placeholders, the same line ends,
// the same accelerator key.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

std::vector<Message> readMessages(const QString& path) {
    std::vector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, false});
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            messages.back().finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            messages.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// The arguments QString::arg() and the "%d" replacement fill in, sorted.
QStringList placeholders(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("%(\\d+|d)"));
    QStringList found;
    for (const auto& match : pattern.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

// The accelerator letter of "&X", upper case; empty without one ("&&" is a plain "&").
QString accelerator(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("(?<!&)&([^&\\s])"));
    const auto match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toUpper() : QString();
}

struct File {
    const char* program;
    const char* path;
    const char* sources; // the folders lupdate reads, relative to the source root, "|" between
};

void PrintTo(const File& file, std::ostream* out) {
    *out << file.program;
}

class TranslationFile : public testing::TestWithParam<File> {};

TEST_P(TranslationFile, every_text_has_a_translation_that_fits_its_place) {
    const std::vector<Message> messages = readMessages(QString::fromUtf8(GetParam().path));
    ASSERT_FALSE(messages.empty());
    for (const Message& m : messages) {
        const std::string where = (m.context + QStringLiteral(": ") + m.source).toStdString();
        EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << "untranslated " << where;
        EXPECT_EQ(placeholders(m.translation), placeholders(m.source)) << where;
        EXPECT_EQ(m.translation.count(QLatin1Char('\n')), m.source.count(QLatin1Char('\n')))
            << where;
        EXPECT_EQ(m.translation.endsWith(QLatin1Char('\n')), m.source.endsWith(QLatin1Char('\n')))
            << where;
        const QString key = accelerator(m.source);
        EXPECT_EQ(accelerator(m.translation), key) << where;
        if (!key.isEmpty()) {
            EXPECT_TRUE(m.translation.endsWith(QStringLiteral("(&") + key + QLatin1Char(')')))
                << where;
        }
    }
}

// lupdate, run over the program's sources as the update target runs it, into a copy of the file:
// it finds no text the file lacks and nothing to warn about (an unknown class or namespace would
// put texts under a context the program never asks for).
TEST_P(TranslationFile, holds_every_text_of_the_sources) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("copy.ts"));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(GetParam().path), copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(SOURCE_ROOT));
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments =
        QString::fromUtf8(LUPDATE_OPTIONS).split(QLatin1Char('|')) +
        QStringList{QStringLiteral("-locations"), QStringLiteral("none")} +
        QString::fromUtf8(GetParam().sources).split(QLatin1Char('|')) +
        QStringList{QStringLiteral("-ts"), copy};
    lupdate.start(QStringLiteral(LUPDATE_PROGRAM), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(lupdate.readAll());
    ASSERT_EQ(lupdate.exitCode(), 0) << said.toStdString();
    static const QRegularExpression warning(QStringLiteral("^\\S+:\\d+: .*$"),
                                            QRegularExpression::MultilineOption);
    for (const auto& match : warning.globalMatch(said))
        ADD_FAILURE() << "lupdate: " << match.captured().toStdString();

    QSet<QString> known;
    for (const Message& m : readMessages(QString::fromUtf8(GetParam().path)))
        known.insert(m.context + QLatin1Char('\n') + m.source);
    const std::vector<Message> found = readMessages(copy);
    ASSERT_FALSE(found.empty());
    for (const Message& m : found)
        EXPECT_TRUE(known.contains(m.context + QLatin1Char('\n') + m.source))
            << "missing from the .ts file (ninja update_translations adds it): "
            << (m.context + QStringLiteral(": ") + m.source).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, TranslationFile,
                         testing::Values(File{"Korvath", KORVATH_TS, KORVATH_SOURCES},
                                         File{"Dravik_GUI", DRAVIK_TS, DRAVIK_SOURCES},
                                         File{"VelmoraLauncher", LAUNCHER_TS, LAUNCHER_SOURCES}),
                         [](const auto& info) { return std::string(info.param.program); });

} // namespace
