#include "DataFixture.h"
#include "SearchReference.h"
#include "data/SnippetFormats.h"
#include "data/SnippetSearch.h"
#include "data/SnippetStore.h"
#include "platform/fake/FakeClock.h"
#include "support/LogCapture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::record;
using test::userSnippet;

QString u(std::initializer_list<char32_t> codePoints)
{
    const std::u32string text(codePoints);
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

struct ScoreCase {
    const char* what;
    QString query;
    QString trigger;
    QStringList keywords;
    qint64 score;
};

// Worked values first, then the cases around each rule.
const ScoreCase kScoreCases[] = {
    { "prefix in another case", "SMI", "smile", {}, 1000 + 95 },
    { "word prefix", "up", "thumbs_up", {}, 500 + 91 },
    { "containment", "umb", "thumbs_up", {}, 100 + 91 },
    { "exact keyword", "happy", "grin", { "happy", "smile" }, 800 },
    { "second keyword's prefix", "hap", "grin", { "joy", "happy" }, 400 + 95 },
    { "keyword containment", "ile", "grin", { "smile" }, 50 + 95 },
    { "exact trigger", "grin", "grin", { "grin" }, 10000 },
    { "upper-case trigger", "wave", "WAVE", {}, 10000 },
    { "empty query", "", "wave", { "" }, 0 },
    { "nothing matches", "xyz", "wave", { "hello" }, 0 },
    { "leading underscore: not a prefix, but a word", "wave", "_wave", {}, 500 + 95 },
    { "empty pieces between underscores are dropped", "x", "a__x", {}, 500 + 96 },
    { "a query with an underscore is never a word prefix", "b_c", "a_b_c", {}, 100 + 95 },
    { "a trigger's rule beats any keyword", "ave", "wave", { "ave" }, 100 + 96 },
    { "the first matching keyword decides, even when lower", "sm", "x", { "prism", "smile" }, 50 + 95 },
    { "an empty trigger matches nothing", "a", "", { "a" }, 800 },
    { "a long trigger's containment is not positive and stops the walk", "y", "x" + QString(199, u'y'), { "y" },
        100 + (100 - 200) },
    { "a long keyword's containment goes below zero", "b", "x", { "a" + QString(159, u'b') }, 50 + (100 - 160) },
    { "canonically equivalent: composed query, decomposed trigger", u({ 0xE9 }), u({ 0x65, 0x301 }), {}, 10000 },
    { "canonically equivalent, upper and lower", u({ 0x43, 0x41, 0x46, 0x45, 0x301 }), u({ 0x63, 0x61, 0x66, 0xE9 }),
        {}, 10000 },
    { "a base letter is not a whole character of its accented form", "e", u({ 0x78, 0x65, 0x20DD }), {}, 0 },
    { "half a flag is not a character", u({ 0x1F1E9 }), u({ 0x1F1E9, 0x1F1EA }) + "flag", {}, 0 },
    { "a whole flag is a prefix of one character", u({ 0x1F1E9, 0x1F1EA }), u({ 0x1F1E9, 0x1F1EA }) + "flag", {},
        1000 + 95 },
    { "lengths count characters, not code units", "up", u({ 0x1F44D }) + "_up", {}, 500 + 96 },
    { "a later whole occurrence counts after a split one", "e", u({ 0x61, 0x65, 0x20DD }) + "e", {}, 100 + 97 },
    { "the Kelvin sign folds to k", u({ 0x212A }), "kelvin", {}, 1000 + 94 },
    { "CR LF is one character", "\r", "a\r\nb", {}, 0 },
    { "a decomposed keyword compared whole", u({ 0xFC }), "x", { u({ 0x75, 0x308 }) + "ber" }, 400 + 96 },
};

TEST(MatchScore, RulesAndWorkedValues)
{
    for (const ScoreCase& c : kScoreCases) {
        EXPECT_EQ(matchScore(c.query, c.trigger, c.keywords), c.score) << c.what;
        EXPECT_EQ(test::reference::score(c.query, c.trigger, c.keywords), c.score) << "reference: " << c.what;
    }
}

struct EmojiScoreCase {
    const char* what;
    QString query;
    QString name;
    QString trigger;
    QStringList keywords;
    qsizetype tagCount;
    qint64 score;
};

// Built-in emoji: keywords after the tags are held at 699, a name that starts with the query
// lifts the emoji to 700 + (100 - its length), or to 800 + that with an exact tag.
const EmojiScoreCase kEmojiScoreCases[] = {
    { "a broad keyword's exact hit is held down", "up", "face vomiting", "vomiting_face", { "barf", "up" }, 1, 699 },
    { "a tag's exact hit is not", "up", "face vomiting", "vomiting_face", { "barf", "up" }, 2, 800 },
    { "a broad keyword's prefix keeps its score", "pu", "face vomiting", "vomiting_face", { "barf", "puke" }, 1,
        400 + 96 },
    { "the name lifts a trigger's word", "up", "up arrow", "arrow_up", {}, 0, 700 + 92 },
    { "the name and an exact tag", "party", "party popper", "tada", { "hooray", "party" }, 2, 800 + 88 },
    { "the name over a broad exact hit", "party", "party popper", "tada", { "hooray", "party" }, 1, 700 + 88 },
    { "a trigger's prefix stays above the name", "par", "partying face", "partying_face", {}, 0, 1000 + 87 },
    { "the name only at its start", "popper", "party popper", "tada", {}, 0, 0 },
    { "a space is an underscore, in the query and the name", "thumbs down", "thumbs down", "thumbsdown",
        { "thumbs_down" }, 0, 700 + 89 },
    { "and in a keyword", "life_preserver", "ring buoy", "ring_buoy", { "life preserver" }, 1, 800 },
    { "a long name keeps the name's band", "a", "a" + QString(150, u'b'), "x", {}, 0, 700 },
    { "no name rule without a tag count", "rocket", "rocket", "x1", { "ship" }, -1, 0 },
    { "no cap without a tag count", "ship", "rocket", "x1", { "a", "ship" }, -1, 800 },
};

TEST(MatchScore, EmojiNamesAndBroadKeywords)
{
    for (const EmojiScoreCase& c : kEmojiScoreCases) {
        const Snippet snippet { "emoji_" + c.trigger, c.name, c.trigger, QStringLiteral("x"), c.keywords,
            QStringLiteral("Category"), true, c.tagCount };
        EXPECT_EQ(matchScore(c.query, snippet), c.score) << c.what;
        EXPECT_EQ(test::reference::score(c.query, snippet), c.score) << "reference: " << c.what;
    }
}

class SearchTest : public testing::Test {
protected:
    // Emoji, then kaomoji, then the user's snippets: the candidate order ties fall back to.
    void makeStore(const QList<EmojiData>& emoji, const QList<EmojiData>& kaomoji, const QList<Snippet>& user = {},
        const QByteArray& counts = {})
    {
        fixture.writeResource(QStringLiteral("emoji-data.json"), test::dataFileJson(emoji));
        fixture.writeResource(QStringLiteral("kaomoji-data.json"), test::dataFileJson(kaomoji));
        // Each call starts from these files alone, not from what an earlier call left.
        QFile::remove(fixture.dataFile(QStringLiteral("user-snippets.json")));
        QFile::remove(fixture.dataFile(QStringLiteral("usage-counts.json")));
        if (!user.isEmpty())
            fixture.writeData(
                QStringLiteral("user-snippets.json"), formats::encodeSnippets(user, formats::Layout::Compact));
        if (!counts.isEmpty())
            fixture.writeData(QStringLiteral("usage-counts.json"), counts);
        resources = fixture.resources();
        store = std::make_unique<SnippetStore>(clock, fixture.data(), resources);
        store->waitForUserSnippets();
    }

    QStringList triggers(const QList<Snippet>& snippets)
    {
        QStringList result;
        for (const Snippet& s : snippets)
            result.append(s.id.startsWith(QLatin1String("emoji_")) || s.id.startsWith(QLatin1String("kaomoji_"))
                    ? s.id
                    : QStringLiteral("user_") + s.trigger);
        return result;
    }

    // Both ways a one-character query is answered: before its list is built and after.
    void expectSameAsReference(const QStringList& queries)
    {
        compareWithReference(queries);
        store->finishSearchIndex();
        compareWithReference(queries);
    }

    void compareWithReference(const QStringList& queries)
    {
        const QHash<QString, qint64> counts = store->usageTracker()->usageCounts();
        // The command line's store, which scores the user file as it lies on disk.
        SnippetStore once(clock, fixture.data(), resources, {}, SnippetStore::Use::OneSearch);
        for (const QString& query : queries) {
            const QList<Snippet> all = test::reference::search(store->allSnippets(), counts, query, 100000);
            for (const qsizetype limit : { 0, 1, 3, 8, 100000 }) {
                const QList<Snippet> expected = all.first(std::min(limit, all.size()));
                ASSERT_EQ(store->search(query, limit), expected)
                    << "query " << query.toStdString() << " limit " << limit;
                // The command line's search, without an index.
                const QList<Snippet> candidates = store->allSnippets();
                ASSERT_EQ(scanSearch(std::array { &candidates }, query, limit, counts), expected)
                    << "scan, query " << query.toStdString() << " limit " << limit;
                ASSERT_EQ(once.search(query, limit), expected)
                    << "from the file, query " << query.toStdString() << " limit " << limit;
            }
        }
        // It scored the file in place instead of reading it whole.
        EXPECT_TRUE(once.userSnippets().isEmpty());
    }

    test::LogCapture log;
    fake::FakeClock clock;
    test::DataFixture fixture;
    QString resources;
    std::unique_ptr<SnippetStore> store;
};

TEST_F(SearchTest, EmptyQueryOrZeroLimitGivesNothing)
{
    makeStore({ record(QStringLiteral("smile")) }, {});
    EXPECT_TRUE(store->search(QString(), 8).isEmpty());
    EXPECT_TRUE(store->search(QStringLiteral("smile"), 0).isEmpty());
    EXPECT_EQ(store->search(QStringLiteral("smile"), 8).size(), 1);
}

TEST_F(SearchTest, EqualTotalsKeepCandidateOrderEmojiKaomojiUser)
{
    makeStore({ record(QStringLiteral("ab")), record(QStringLiteral("ac")) }, { record(QStringLiteral("ad")) },
        { userSnippet(QStringLiteral("ae")), userSnippet(QStringLiteral("abc")) });
    EXPECT_EQ(triggers(store->search(QStringLiteral("a"), 8)),
        (QStringList { "emoji_ab", "emoji_ac", "kaomoji_ad", "user_ae", "user_abc" }));
}

TEST_F(SearchTest, LimitKeepsTheBestInOrder)
{
    QList<EmojiData> emoji;
    for (int i = 0; i < 20; ++i)
        emoji.append(record(QStringLiteral("x") + QString(i, u'y')));
    makeStore(emoji, {});
    const QList<Snippet> best = store->search(QStringLiteral("x"), 8);
    ASSERT_EQ(best.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(best[i].trigger, QStringLiteral("x") + QString(i, u'y'));
    EXPECT_EQ(store->search(QStringLiteral("x") + QString(17, u'y'), 8).size(), 3);
}

TEST_F(SearchTest, UsageBonusRaisesAnEntryAndStopsGrowingAtTenUses)
{
    // Without use, "smile" (1095) leads "smiley" (1094) and "smirk" (1095) by candidate order.
    makeStore({ record(QStringLiteral("smile")), record(QStringLiteral("smirk")), record(QStringLiteral("smiley")) },
        {}, {}, R"({"smiley":25,"smirk":10,"smile":-3})");
    EXPECT_EQ(triggers(store->search(QStringLiteral("smi"), 8)),
        (QStringList { "emoji_smirk", "emoji_smiley", "emoji_smile" }));
}

TEST_F(SearchTest, BuiltInAndUserEntriesShareTheCountOfTheirTrigger)
{
    makeStore({ record(QStringLiteral("grin")), record(QStringLiteral("grinning")) }, {},
        { userSnippet(QStringLiteral("grin")) });
    for (int i = 0; i < 3; ++i)
        store->usageTracker()->recordUsage(QStringLiteral("grin"));
    EXPECT_EQ(triggers(store->search(QStringLiteral("grin"), 8)),
        (QStringList { "emoji_grin", "user_grin", "emoji_grinning" }));
    for (int i = 0; i < 12; ++i)
        store->usageTracker()->recordUsage(QStringLiteral("grinning"));
    // 1000 + 92 + 500 still trails 10000 + 150.
    EXPECT_EQ(triggers(store->search(QStringLiteral("grin"), 8)),
        (QStringList { "emoji_grin", "user_grin", "emoji_grinning" }));
    EXPECT_EQ(triggers(store->search(QStringLiteral("grinn"), 8)), (QStringList { "emoji_grinning" }));
}

TEST_F(SearchTest, EveryChangeReachesTheNextQuery)
{
    makeStore({ record(QStringLiteral("cat")) }, {});
    EXPECT_EQ(triggers(store->search(QStringLiteral("ca"), 8)), (QStringList { "emoji_cat" }));

    Snippet mine = userSnippet(QStringLiteral("car"), {}, QStringLiteral("mine"));
    store->addSnippet(mine);
    EXPECT_EQ(triggers(store->search(QStringLiteral("ca"), 8)), (QStringList { "emoji_cat", "user_car" }));

    store->usageTracker()->recordUsage(QStringLiteral("car"));
    EXPECT_EQ(triggers(store->search(QStringLiteral("ca"), 8)), (QStringList { "user_car", "emoji_cat" }));

    mine.trigger = QStringLiteral("bus");
    store->updateSnippet(mine);
    EXPECT_EQ(triggers(store->search(QStringLiteral("ca"), 8)), (QStringList { "emoji_cat" }));
    EXPECT_EQ(triggers(store->search(QStringLiteral("bu"), 8)), (QStringList { "user_bus" }));

    store->deleteSnippet(mine);
    EXPECT_TRUE(store->search(QStringLiteral("bu"), 8).isEmpty());
}

// One-character queries keep their matches between queries; every change must still reach
// them, and the longer queries after them.
TEST_F(SearchTest, EveryChangeReachesOneCharacterQueries)
{
    makeStore({ record(QStringLiteral("cat"), { "feline" }), record(QStringLiteral("bus")) }, {},
        { userSnippet(QStringLiteral("cab")) });
    const QStringList queries { "c", "b", "C", "ca", "cab", "e", "fe" };
    expectSameAsReference(queries);

    Snippet mine = userSnippet(QStringLiteral("cc"), { "bee" }, QStringLiteral("mine"));
    store->addSnippet(mine);
    expectSameAsReference(queries);

    for (int i = 0; i < 11; ++i) {
        store->usageTracker()->recordUsage(i % 2 == 0 ? QStringLiteral("cab") : QStringLiteral("bus"));
        expectSameAsReference(queries);
    }

    mine.trigger = QStringLiteral("eel");
    store->updateSnippet(mine);
    expectSameAsReference(queries);

    store->deleteSnippet(mine);
    expectSameAsReference(queries);
    EXPECT_EQ(triggers(store->search(QStringLiteral("e"), 8)), (QStringList { "emoji_cat" }));
}

TEST_F(SearchTest, NameTakesNoPartInMatching)
{
    EmojiData named = record(QStringLiteral("x1"));
    named.name = QStringLiteral("rocket");
    makeStore({ named }, {});
    EXPECT_TRUE(store->search(QStringLiteral("rocket"), 8).isEmpty());
}

// With one result kept, a later candidate that beats the kept one by a single point must
// still be looked at in full, whatever shortcut the search takes to skip weaker ones.
TEST_F(SearchTest, ALaterCandidateThatWinsByOnePointIsNotSkipped)
{
    const struct {
        const char* what;
        QList<EmojiData> emoji;
        QByteArray counts;
        QByteArray winner;
    } cases[] = {
        { "keyword containment, shorter keyword",
            { record(QStringLiteral("zz"), { "ab12345" }), record(QStringLiteral("zy"), { "ab1234" }) }, {},
            "emoji_zy" },
        { "keyword containment helped by the bonus",
            { record(QStringLiteral("zz"), { "ab12345" }), record(QStringLiteral("zy"), { "a" + QString(55, u'b') }) },
            R"({"zy":1})", "emoji_zy" },
        { "keyword prefix over trigger containment",
            { record(QStringLiteral("zzzzb"), {}), record(QStringLiteral("zy"), { "b" + QString(303, u'x') }) }, {},
            "emoji_zy" },
        { "a tie keeps the earlier one",
            { record(QStringLiteral("zz"), { "ab1234" }), record(QStringLiteral("zy"), { "ab1234" }) }, {},
            "emoji_zz" },
        { "a tie keeps the earlier one when only it has a bonus",
            { record("b" + QString(54, u'x')), record(QStringLiteral("bcdef")) },
            R"({"b)" + QByteArray(54, 'x') + R"(":1})", "emoji_b" + QString(54, u'x').toUtf8() },
        { "a tie keeps the earlier one when only the later has a bonus",
            { record(QStringLiteral("bcdef")), record("b" + QString(54, u'x')) },
            R"({"b)" + QByteArray(54, 'x') + R"(":1})", "emoji_bcdef" },
        { "a later entry with a bonus wins by one point",
            { record(QStringLiteral("bcdef")), record("b" + QString(53, u'x')) },
            R"({"b)" + QByteArray(53, 'x') + R"(":1})", "emoji_b" + QString(53, u'x').toUtf8() },
    };
    for (const auto& c : cases) {
        makeStore(c.emoji, {}, {}, c.counts);
        for (const char* query : { "b", "B" })
            EXPECT_EQ(triggers(store->search(QString::fromUtf8(query), 1)), QStringList { QString::fromUtf8(c.winner) })
                << c.what << ", query " << query;
    }
}

// The lists are built a bounded run of entries at a time: with many entries, equal scores
// across runs, the best entries late in the table and some characters built while others
// are not, every query still ranks as the plain search does.
TEST_F(SearchTest, OneCharacterListsBuiltBetweenEventsGiveTheSameResults)
{
    const QStringList words { "abc", "bca", "c_ab", "ab", "dab", "x_a", "a" };
    QList<Snippet> user;
    for (int i = 0; i < 2600; ++i) {
        const QString& word = words[i % words.size()];
        user.append(userSnippet(word + QString::number(i % 13), { words[(i / 7) % words.size()] }));
    }
    for (const char* best : { "a", "b", "c", "x", "_" })
        user.insert(2100, userSnippet(QString::fromLatin1(best)));
    makeStore({ record(QStringLiteral("ab"), { "b" }) }, {}, user, R"({"ab":2,"bca3":1,"x_a5":12})");
    const QStringList queries { "a", "b", "c", "d", "x", "_", "1", "3", "ab", "B" };
    const QHash<QString, qint64> counts = store->usageTracker()->usageCounts();
    QList<QList<Snippet>> expected;
    for (const QString& query : queries)
        expected.append(test::reference::search(store->allSnippets(), counts, query, 100000));
    for (int turn = 0; turn < 80; ++turn) {
        for (qsizetype q = 0; q < queries.size(); ++q) {
            for (const qsizetype limit : { 1, 8, 100000 }) {
                ASSERT_EQ(store->search(queries[q], limit), expected[q].first(std::min(limit, expected[q].size())))
                    << "query " << queries[q].toStdString() << " limit " << limit << " turn " << turn;
            }
        }
        QCoreApplication::processEvents();
    }
}

EmojiData emojiRecord(const QString& name, const QString& trigger, const QStringList& keywords, qsizetype tagCount)
{
    EmojiData record = test::record(trigger, keywords);
    record.name = name;
    record.tagCount = tagCount;
    return record;
}

// The prepared search against the plain one, on candidates chosen for the awkward corners:
// every rule, long texts, underscores, case, composed and decomposed accents, flags, CR LF.
TEST_F(SearchTest, SameResultsAsThePlainAlgorithmOnAMixedTable)
{
    const QList<EmojiData> emoji {
        record(QStringLiteral("smile"), { "happy", "joy" }),
        record(QStringLiteral("smiley"), { "smile" }),
        record(QStringLiteral("smile_cat"), { "cat", "smile" }),
        record(QStringLiteral("_wave"), { "hello" }),
        record(QStringLiteral("thumbs_up"), { "+1", "yes" }),
        record(QStringLiteral("+1"), { "thumbs_up" }),
        record(QStringLiteral("a__b_c"), {}),
        record(QStringLiteral("UPPER_Case"), { "MiXeD" }),
        record(QString(), { QString(), "empty" }),
        record(QString(150, u'x'), { "x" }),
        record(QString(250, u'y'), { "y" }),
        record(u({ 0x63, 0x61, 0x66, 0xE9 }), { "coffee" }),
        record(u({ 0x1F1E9, 0x1F1EA }) + "_flag", { u({ 0x1F1E9 }) }),
        record(u({ 0x1F44D }) + "_up", { "thumb" }),
        emojiRecord(QStringLiteral("up arrow"), QStringLiteral("arrow_up"), { "direction", "up" }, 1),
        emojiRecord(QStringLiteral("party popper"), QStringLiteral("tada"), { "hooray", "party", "party_time" }, 2),
        emojiRecord(QStringLiteral("pizza"), QStringLiteral("pizza"), { "food", "party" }, 0),
        emojiRecord(QStringLiteral("flag: Germany"), QStringLiteral("de"), { "flag_de", "flag" }, 1),
        emojiRecord(u({ 0xE9 }) + QStringLiteral("toile"), QStringLiteral("star"), { "etoile" }, 1),
    };
    const QList<EmojiData> kaomoji {
        record(QStringLiteral("shrug"), { "idk", QString(170, u'z') }),
        record(u({ 0x63, 0x61, 0x66, 0x65, 0x301 }), { "cafe" }),
        record(u({ 0x78, 0x65, 0x20DD }) + "e", { u({ 0x55, 0x308 }) + "ber" }),
        record(QStringLiteral("a\r\nb"), { "\r", "line\r\nbreak" }),
    };
    const QList<Snippet> user {
        userSnippet(QStringLiteral("smile"), { "mine" }),
        userSnippet(QStringLiteral("Stra") + u({ 0xDF }) + "e", { "street" }),
        userSnippet(u({ 0x130 }) + "stanbul", { "city" }),
        userSnippet(u({ 0x1C5 }) + "emal", { u({ 0xFB01 }) + "le" }),
        userSnippet(QStringLiteral("kelvin_") + u({ 0x212A }), {}),
        userSnippet(QStringLiteral("sig"), { "e" + u({ 0x301, 0x301 }) }),
        userSnippet(QStringLiteral("home"), { "home address" }),
        userSnippet(QStringLiteral("one_two_three"), { "Big Word" }),
        userSnippet(QStringLiteral("tone"), { "two_tone" }), // between the rules "two_t" may wrongly take
        // Escaped in the file.
        userSnippet(QStringLiteral("Tab\tKey"), { "quote\"d", "back\\slash" }),
        userSnippet(QStringLiteral("cr\r\nlf"), { "new\nline", "/" }),
    };
    makeStore(emoji, kaomoji, user,
        R"({"smile":3,"shrug":12,"sig":1,"+1":-2,"thumbs_up":0,"Tab\tKey":2,"Stra\u00dfe":5,"home":1})");

    expectSameAsReference({ "", "s", "S", "sm", "SMI", "smile", "smile_", "up", "u", "_", "_w", "a_b", "b_c", "+", "+1",
        "x", "y", "z", "e", u({ 0xE9 }), u({ 0x65, 0x301 }), "caf", u({ 0x43, 0x41, 0x46, 0xC9 }), u({ 0x1F1E9 }),
        u({ 0x1F1E9, 0x1F1EA }), u({ 0x1F44D }), "\r", "\n", "a\r", "\r\n", u({ 0x212A }), "k", "ss", u({ 0xDF }), "i",
        u({ 0x130 }), u({ 0x1C6 }), u({ 0xFB01 }), "fi", "zzz", u({ 0xFC }), u({ 0x75, 0x308 }), "hello", "mine", "idk",
        "qqqq", "cat", "mixed", "empty", "home address", "home_", " ", "up arrow", "flag", "party", "par", "t", "tab",
        "tab\tk", "\t", "quote", "\"", "\\", "cr", "lf", "new\n", "/", "stra", "two_t",
        "two", "word", "big w" });
}

// A short query's list keeps only its first matches: hundreds that tie, with bonuses on
// late ones, must still come out as the plain search has them, also past the kept ones.
TEST_F(SearchTest, ShortQueriesWithFarMoreTiesThanTheirListsKeep)
{
    QList<Snippet> user;
    for (int i = 0; i < 300; ++i)
        user.append(userSnippet(QStringLiteral("ab%1").arg(i % 10), { QStringLiteral("xab") }));
    for (int i = 0; i < 300; ++i)
        user.append(userSnippet(QStringLiteral("q%1ab").arg(i % 7)));
    makeStore({ record(QStringLiteral("abc")) }, {}, user, R"({"ab7":3,"q5ab":12})");
    expectSameAsReference({ "a", "b", "q", "ab", "AB", "b7", "xa", "q5", "5a", "7" });
}

TEST_F(SearchTest, SameResultsAsThePlainAlgorithmOnTheBuiltInData)
{
    if (!QFileInfo::exists(QDir(SnippetStore::resourcesDirectory()).filePath(QStringLiteral("emoji-data.json"))))
        GTEST_SKIP() << "no built-in data in " << SnippetStore::resourcesDirectory().toStdString();
    fixture.writeData(QStringLiteral("usage-counts.json"), R"({"smile":4,"heart":11,"joy":2,"tada":1})");
    fixture.writeData(QStringLiteral("user-snippets.json"),
        formats::encodeSnippets(
            { userSnippet(QStringLiteral("smile"), { "custom" }), userSnippet(QStringLiteral("sig")),
                userSnippet(QStringLiteral("addr"), { "home", "address" }) },
            formats::Layout::Compact));
    resources = SnippetStore::resourcesDirectory();
    store = std::make_unique<SnippetStore>(clock, fixture.data(), resources);
    store->waitForUserSnippets();
    ASSERT_GT(store->builtInSnippets().size(), 1000);

    QStringList queries;
    for (char c = 'a'; c <= 'z'; ++c)
        queries.append(QString(QLatin1Char(c)));
    queries += QStringList { "sm", "he", "ca", "fa", "up", "ar", "st", "joy", "hap", "cry", "lau", "hand", "flag",
        "heart", "happy", "laugh", "face", "_", "+", "-", "1", "shrug", "table", "zzzz", "qx", "SMI", "Heart" };
    expectSameAsReference(queries);
}

} // namespace
} // namespace quorvel
