#include "data/TemplateVariables.h"

#include "platform/fake/FakeClock.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// A clipboard that counts how often its plain text is asked for.
class CountingPasteboard final : public Pasteboard {
public:
    std::optional<QString> text;
    int stringReads = 0;

    std::optional<QStringList> types() override { return QStringList {}; }
    std::optional<QByteArray> data(const QString&) override { return std::nullopt; }
    std::optional<QString> string() override
    {
        ++stringReads;
        return text;
    }
    void write(const std::vector<PasteboardItem>&) override { }
    void writeString(const QString&, bool) override { }
    int64_t changeCount() override { return 0; }
    void serveTransientText(std::function<void()>) override { }
};

class TemplateVariablesTest : public testing::Test {
protected:
    TemplateVariablesTest()
    {
        // 12:00 UTC is 13:00 in Berlin: the clock's zone, not UTC, decides the local time.
        clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(12, 0), QTimeZone::utc()));
        clock.setTimeZone(QTimeZone("Europe/Berlin"));
    }

    QString expand(const QString& text) { return expandTemplateVariables(text, pasteboard, clock, german); }

    fake::FakeClock clock;
    CountingPasteboard pasteboard;
    const QLocale german { QLocale::German, QLocale::Germany };
};

TEST_F(TemplateVariablesTest, TextWithoutTokensIsUnchangedAndTheClipboardIsNotRead)
{
    pasteboard.text = QStringLiteral("copied");
    for (const QString& text : { QString(), QStringLiteral("plain"), QStringLiteral("{{ date }} {{Date}} {{name}}"),
             QStringLiteral("{clipboard} {{clipboard} {{CLIPBOARD}}") }) {
        EXPECT_EQ(expand(text), text);
    }
    EXPECT_EQ(pasteboard.stringReads, 0);
}

// The locale's own short formats, with the year in full and no English words in other locales.
TEST_F(TemplateVariablesTest, DateAndTimeFollowTheLocaleInTheClockZone)
{
    const struct {
        QLocale locale;
        const char* expected;
    } cases[] = {
        { german, "15.03.2024|13:00|15.03.2024 13:00" },
        { QLocale(QLocale::English, QLocale::UnitedStates), "3/15/2024|1:00 PM|3/15/2024 1:00 PM" },
        { QLocale(QLocale::English, QLocale::UnitedKingdom), "15/03/2024|13:00|15/03/2024 13:00" },
        { QLocale(QLocale::French, QLocale::France), "15/03/2024|13:00|15/03/2024 13:00" },
        { QLocale(QLocale::Japanese, QLocale::Japan), "2024/03/15|13:00|2024/03/15 13:00" },
    };
    for (const auto& c : cases) {
        const QString text
            = expandTemplateVariables(QStringLiteral("{{date}}|{{time}}|{{datetime}}"), pasteboard, clock, c.locale);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.locale.name().toStdString();
    }
    EXPECT_EQ(expand(QStringLiteral("Am {{date}} um {{time}} Uhr")), QStringLiteral("Am 15.03.2024 um 13:00 Uhr"));
}

TEST_F(TemplateVariablesTest, TheDefaultLocaleIsTheSystemOne)
{
    const QString text = QStringLiteral("{{date}} {{time}} {{datetime}}");
    EXPECT_EQ(expandTemplateVariables(text, pasteboard, clock),
        expandTemplateVariables(text, pasteboard, clock, QLocale::system()));
}

TEST_F(TemplateVariablesTest, ClipboardIsReadOnceForEveryOccurrence)
{
    pasteboard.text = QStringLiteral("copied");
    EXPECT_EQ(expand(QStringLiteral("{{clipboard}} and {{clipboard}}")), QStringLiteral("copied and copied"));
    EXPECT_EQ(pasteboard.stringReads, 1);
}

TEST_F(TemplateVariablesTest, ClipboardWithoutPlainTextBecomesNothing)
{
    pasteboard.text = std::nullopt;
    EXPECT_EQ(expand(QStringLiteral("[{{clipboard}}]")), QStringLiteral("[]"));
    pasteboard.text = QString();
    EXPECT_EQ(expand(QStringLiteral("[{{clipboard}}]")), QStringLiteral("[]"));
}

// The clipboard goes in first, so the date tokens it brings are filled in, but a
// clipboard token it brings is not.
TEST_F(TemplateVariablesTest, TokensInsideTheClipboardFollowTheStepOrder)
{
    const struct {
        const char* clipboard;
        const char* expected;
    } cases[] = {
        { "{{time}}", "13:00" },
        { "at {{datetime}}", "at 15.03.2024 13:00" },
        { "{{clipboard}}", "{{clipboard}}" },
        { "{{date", "{{date" },
    };
    for (const auto& c : cases) {
        pasteboard.text = QString::fromUtf8(c.clipboard);
        EXPECT_EQ(expand(QStringLiteral("{{clipboard}}")), QString::fromUtf8(c.expected)) << c.clipboard;
    }
}

TEST_F(TemplateVariablesTest, AdjacentAndRepeatedTokensAreAllReplaced)
{
    EXPECT_EQ(expand(QStringLiteral("{{date}}{{date}}{{{time}}}")), QStringLiteral("15.03.202415.03.2024{13:00}"));
}

} // namespace
} // namespace quorvel
