// The Japanese translation files: every text translated, and each translation usable where its
// English text is: the same placeholders, the same line ends, the same accelerator key.

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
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

std::vector<Message> readMessages(const char* path) {
    std::vector<Message> messages;
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path;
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
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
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
};

void PrintTo(const File& file, std::ostream* out) { *out << file.program; }

class TranslationFile : public testing::TestWithParam<File> {};

TEST_P(TranslationFile, every_text_has_a_translation_that_fits_its_place) {
    const std::vector<Message> messages = readMessages(GetParam().path);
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

INSTANTIATE_TEST_SUITE_P(Programs, TranslationFile,
                         testing::Values(File{"Korvath", KORVATH_TS}, File{"Dravik_GUI", DRAVIK_TS},
                                         File{"VelmoraLauncher", LAUNCHER_TS}),
                         [](const auto& info) { return std::string(info.param.program); });

} // namespace
