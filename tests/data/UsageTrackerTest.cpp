#include "data/UsageTracker.h"

#include "DataFixture.h"
#include "platform/fake/FakeClock.h"
#include "support/LogCapture.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

const QString kCounts = QStringLiteral("usage-counts.json");
const QString kEvents = QStringLiteral("usage-stats.json");
const QTimeZone kBerlin("Europe/Berlin");

QDateTime berlin(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), kBerlin);
}

QList<UsageEvent> eventsAt(const QList<QDateTime>& moments)
{
    QList<UsageEvent> events;
    for (const QDateTime& moment : moments)
        events.append(UsageEvent { QStringLiteral("t"), moment });
    return events;
}

class UsageTrackerTest : public testing::Test {
protected:
    UsageTracker& makeTracker()
    {
        tracker = std::make_unique<UsageTracker>(clock, fixture.data());
        QObject::connect(tracker.get(), &UsageTracker::usageCountsChanged, [this] { ++countChanges; });
        QObject::connect(tracker.get(), &UsageTracker::usageEventsChanged, [this] { ++eventChanges; });
        return *tracker;
    }
    void writeEvents(const QList<UsageEvent>& events)
    {
        fixture.writeData(kEvents, formats::encodeUsageEvents(events));
    }

    test::LogCapture log;
    fake::FakeClock clock; // 2024-03-15 12:00:00 UTC
    test::DataFixture fixture;
    std::unique_ptr<UsageTracker> tracker;
    int countChanges = 0;
    int eventChanges = 0;
};

TEST_F(UsageTrackerTest, FirstUseWritesBothFilesIntoANewDataFolder)
{
    makeTracker();
    EXPECT_FALSE(QFileInfo::exists(fixture.data()));
    clock.advance(std::chrono::milliseconds(250));
    tracker->recordUsage(QStringLiteral("wave"));

    EXPECT_EQ(tracker->usageCounts(), (UsageCounts { { "wave", 1 } }));
    ASSERT_EQ(tracker->usageEvents().size(), 1);
    EXPECT_EQ(tracker->usageEvents()[0], (UsageEvent { "wave", clock.now() }));
    // 2024-03-15 12:00:00.250 UTC is 732196800.25 seconds after 2001-01-01.
    EXPECT_EQ(fixture.readData(kCounts), QByteArray(R"({"wave":1})"));
    EXPECT_EQ(fixture.readData(kEvents), QByteArray(R"([{"timestamp":732196800.250,"trigger":"wave"}])"));
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(countChanges, 1);
    EXPECT_EQ(eventChanges, 1);
}

TEST_F(UsageTrackerTest, RecordedUsesSurviveARestart)
{
    makeTracker();
    tracker->recordUsage(QStringLiteral("a"));
    clock.advance(std::chrono::milliseconds(1500));
    tracker->recordUsage(QStringLiteral("b"));
    tracker->recordUsage(QStringLiteral("a"));
    const UsageCounts counts = tracker->usageCounts();
    const QList<UsageEvent> events = tracker->usageEvents();

    UsageTracker reloaded(clock, fixture.data());
    EXPECT_EQ(reloaded.usageCounts(), counts);
    EXPECT_EQ(reloaded.usageEvents(), events);
    EXPECT_EQ(reloaded.totalUsageCount(), 3);
}

TEST_F(UsageTrackerTest, TheLogKeepsTheNewestTenThousandAndCountsStayWhole)
{
    QList<UsageEvent> events;
    for (int i = 0; i < 10005; ++i)
        events.append(UsageEvent { QStringLiteral("old%1").arg(i), clock.now().addSecs(-100000 + i) });
    writeEvents(events);
    fixture.writeData(kCounts, R"({"old0":7})");
    makeTracker();
    EXPECT_EQ(tracker->usageEvents().size(), 10005) << "a long loaded log is trimmed only by the next use";

    tracker->recordUsage(QStringLiteral("new"));
    ASSERT_EQ(tracker->usageEvents().size(), UsageTracker::maxEvents);
    EXPECT_EQ(tracker->usageEvents().first(), events[6]);
    EXPECT_EQ(tracker->usageEvents().last().trigger, QStringLiteral("new"));
    EXPECT_EQ(tracker->usageCounts().value("old0"), 7);
    EXPECT_EQ(UsageTracker(clock, fixture.data()).usageEvents(), tracker->usageEvents());
}

TEST_F(UsageTrackerTest, TodayStartsAtLocalMidnight)
{
    clock.setTimeZone(kBerlin);
    clock.setNow(berlin(2024, 3, 15, 9, 30));
    writeEvents(eventsAt({ berlin(2024, 3, 14, 23, 59, 59), berlin(2024, 3, 15, 0, 0), berlin(2024, 3, 15, 9, 0),
        berlin(2024, 3, 16, 8, 0) /* later than now: still today */ }));
    EXPECT_EQ(makeTracker().todayUsageCount(), 3);
}

TEST_F(UsageTrackerTest, DailyUsageWithoutEventsIsSevenEmptyDaysFromToday)
{
    clock.setTimeZone(kBerlin);
    clock.setNow(berlin(2024, 3, 15, 9, 30));
    const QList<DailyCount> days = makeTracker().dailyUsage(7);
    ASSERT_EQ(days.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(days[i], (DailyCount { berlin(2024, 3, 15 - i, 0, 0), 0 }));
    EXPECT_TRUE(tracker->dailyUsage(0).isEmpty());
}

// Days of 23 and 25 hours are still single days, and a day whose midnight does not exist
// starts at its first moment.
TEST_F(UsageTrackerTest, DailyUsageCountsCalendarDaysAcrossClockChanges)
{
    const QTimeZone santiago("America/Santiago");
    const struct {
        const char* what;
        QTimeZone zone;
        QDateTime now;
        QList<QDateTime> events;
        QList<DailyCount> expected;
    } cases[] = {
        { "Berlin, spring forward on 31 March", kBerlin, berlin(2024, 4, 1, 10, 0),
            { berlin(2024, 3, 30, 23, 59), berlin(2024, 3, 31, 0, 30), berlin(2024, 3, 31, 3, 0),
                berlin(2024, 3, 31, 23, 30), berlin(2024, 4, 1, 0, 0) },
            { { berlin(2024, 4, 1, 0, 0), 1 }, { berlin(2024, 3, 31, 0, 0), 3 }, { berlin(2024, 3, 30, 0, 0), 1 } } },
        { "Berlin, fall back on 27 October", kBerlin, berlin(2024, 10, 28, 10, 0),
            { berlin(2024, 10, 27, 0, 0), berlin(2024, 10, 27, 2, 30), berlin(2024, 10, 27, 23, 59, 59),
                berlin(2024, 10, 28, 0, 0) },
            { { berlin(2024, 10, 28, 0, 0), 1 }, { berlin(2024, 10, 27, 0, 0), 3 },
                { berlin(2024, 10, 26, 0, 0), 0 } } },
        { "Santiago, no midnight on 8 September", santiago, QDateTime(QDate(2024, 9, 9), QTime(12, 0), santiago),
            { QDateTime(QDate(2024, 9, 8), QTime(1, 0), santiago),
                QDateTime(QDate(2024, 9, 7), QTime(23, 59), santiago) },
            { { QDateTime(QDate(2024, 9, 9), QTime(0, 0), santiago), 0 },
                { QDateTime(QDate(2024, 9, 8), QTime(1, 0), santiago), 1 },
                { QDateTime(QDate(2024, 9, 7), QTime(0, 0), santiago), 1 } } },
    };
    for (const auto& c : cases) {
        clock.setTimeZone(c.zone);
        clock.setNow(c.now);
        writeEvents(eventsAt(c.events));
        const QList<DailyCount> days = makeTracker().dailyUsage(3);
        ASSERT_EQ(days.size(), 3) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(days[i].dayStart, c.expected[i].dayStart)
                << c.what << " day " << i << ": " << days[i].dayStart.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(days[i].count, c.expected[i].count) << c.what << " day " << i;
        }
    }
}

TEST_F(UsageTrackerTest, TopTriggersAreMostUsedFirstWithTiesByText)
{
    fixture.writeData(kCounts, R"({"wave":3,"smile":12,"cat":3})");
    makeTracker();
    EXPECT_EQ(tracker->topTriggers(10), (QList<TriggerCount> { { "smile", 12 }, { "cat", 3 }, { "wave", 3 } }));
    EXPECT_EQ(tracker->topTriggers(2), (QList<TriggerCount> { { "smile", 12 }, { "cat", 3 } }));
    EXPECT_TRUE(tracker->topTriggers(0).isEmpty());
    EXPECT_EQ(tracker->totalUsageCount(), 18);
}

TEST_F(UsageTrackerTest, MalformedFilesLoadAsEmptyWithOneLineEach)
{
    const struct {
        const char* counts;
        const char* events;
        QStringList lines;
    } cases[] = {
        { R"({"a":"3"})", R"([{"trigger":"a","timestamp":"yesterday"}])",
            { "[UsageTracker] Failed to load usage counts: a count is not a whole number",
                R"([UsageTracker] Failed to load usage events: record 1: member "timestamp" is not a number)" } },
        { R"({"a":1.5})", R"([{"trigger":"a","timestamp":1},{"timestamp":2}])",
            { "[UsageTracker] Failed to load usage counts: a count is not a whole number",
                R"([UsageTracker] Failed to load usage events: record 2: member "trigger" is missing)" } },
        { "[]", R"([{"trigger":"a","timestamp":1e300}])",
            { "[UsageTracker] Failed to load usage counts: the top level is not a JSON object",
                R"([UsageTracker] Failed to load usage events: record 1: member "timestamp" is out of range)" } },
    };
    for (const auto& c : cases) {
        fixture.writeData(kCounts, c.counts);
        fixture.writeData(kEvents, c.events);
        log.clear();
        makeTracker();
        EXPECT_EQ(log.lines(), c.lines);
        EXPECT_TRUE(tracker->usageCounts().isEmpty());
        EXPECT_TRUE(tracker->usageEvents().isEmpty());
    }
}

TEST_F(UsageTrackerTest, ExtraMembersAndWholeFloatsAreAccepted)
{
    fixture.writeData(kCounts, R"({"a":2.0,"b":9007199254740993})");
    fixture.writeData(kEvents, R"([{"trigger":"a","timestamp":-0.5,"app":"x"}])");
    makeTracker();
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_EQ(tracker->usageCounts(), (UsageCounts { { "a", 2 }, { "b", 9007199254740993 } }));
    ASSERT_EQ(tracker->usageEvents().size(), 1);
    EXPECT_EQ(tracker->usageEvents()[0].timestamp, formats::referenceDate().addMSecs(-500));
}

TEST_F(UsageTrackerTest, UnreadableFilesAreKeptAsideWhenTheNextUseReplacesThem)
{
    clock.setTimeZone(kBerlin);
    fixture.writeData(kCounts, "{broken");
    fixture.writeData(kEvents, "[broken");
    makeTracker();
    log.clear();
    tracker->recordUsage(QStringLiteral("a"));
    EXPECT_EQ(log.lines(),
        (QStringList {
            "[UsageTracker] Moved unreadable usage-counts.json aside to usage-counts.json.unreadable-20240315-130000",
            "[UsageTracker] Moved unreadable usage-stats.json aside to usage-stats.json.unreadable-20240315-130000" }));
    EXPECT_EQ(fixture.readData(kCounts + ".unreadable-20240315-130000"), "{broken");
    EXPECT_EQ(fixture.readData(kEvents + ".unreadable-20240315-130000"), "[broken");
    EXPECT_EQ(fixture.readData(kCounts), QByteArray(R"({"a":1})"));
}

TEST_F(UsageTrackerTest, FailedSavesKeepTheNewStateInMemory)
{
    fixture.writeFile(QStringLiteral("data"), "a file where the data folder belongs");
    makeTracker();
    tracker->recordUsage(QStringLiteral("a"));
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines()[0].startsWith("[UsageTracker] Failed to save usage counts: the folder "))
        << log.lines()[0].toStdString();
    EXPECT_TRUE(log.lines()[0].endsWith("/data is a file, not a folder"));
    EXPECT_TRUE(log.lines()[1].startsWith("[UsageTracker] Failed to save usage events: the folder "));
    EXPECT_EQ(tracker->usageCounts().value("a"), 1);
    EXPECT_EQ(tracker->usageEvents().size(), 1);
}

// The event log is written without a JSON library, so every text must come back intact.
TEST(UsageFormats, EventsRoundTripThroughAStandardReader)
{
    const QDateTime reference = formats::referenceDate();
    const QList<UsageEvent> events {
        { QStringLiteral("quote\"back\\slash"), reference.addMSecs(1) },
        { QStringLiteral("tab\tline\nnul") + QChar(0) + QChar(0x1F), reference.addMSecs(-1) },
        { QStringLiteral("ünï ") + QString::fromUcs4(U"\U0001F44D"), reference.addMSecs(-1234567) },
        { QString(), reference.addSecs(732196800).addMSecs(999) },
        { QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" surrogate"), reference },
    };
    const QByteArray bytes = formats::encodeUsageEvents(events);
    QJsonParseError error;
    const QJsonArray parsed = QJsonDocument::fromJson(bytes, &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << bytes.toStdString();
    ASSERT_EQ(parsed.size(), events.size());
    EXPECT_EQ(parsed[1].toObject().value("trigger").toString(), events[1].trigger);
    EXPECT_DOUBLE_EQ(parsed[2].toObject().value("timestamp").toDouble(), -1234.567);
    EXPECT_EQ(formats::decodeUsageEvents(bytes).value(), events);
    EXPECT_EQ(formats::encodeUsageEvents({}), QByteArray("[]"));
}

} // namespace
} // namespace quorvel
