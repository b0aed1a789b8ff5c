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

TEST_F(TemplateVariablesTest, DateAndTimeUseTheLocaleShortFormatsInTheClockZone)
{
    EXPECT_EQ(expand(QStringLiteral("Am {{date}} um {{time}} Uhr")), QStringLiteral("Am 15.03.24 um 13:00 Uhr"));
    EXPECT_EQ(expand(QStringLiteral("{{datetime}}")), QStringLiteral("15.03.24 13:00"));

    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const QString us = expandTemplateVariables(QStringLiteral("{{date}}|{{time}}"), pasteboard, clock, american);
    EXPECT_EQ(us, QStringLiteral("3/15/24|") + american.toString(QTime(13, 0), QLocale::ShortFormat));
}

TEST_F(TemplateVariablesTest, TheDefaultLocaleIsTheSystemOne)
{
    const QDateTime local = clock.now().toTimeZone(clock.timeZone());
    const QString expected = QLocale::system().toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + QLocale::system().toString(local, QLocale::ShortFormat);
    EXPECT_EQ(expandTemplateVariables(QStringLiteral("{{date}} {{datetime}}"), pasteboard, clock), expected);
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
        { "at {{datetime}}", "at 15.03.24 13:00" },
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
    EXPECT_EQ(expand(QStringLiteral("{{date}}{{date}}{{{time}}}")), QStringLiteral("15.03.2415.03.24{13:00}"));
}

} // namespace
} // namespace quorvel
