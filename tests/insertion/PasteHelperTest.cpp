#include "insertion/PasteHelper.h"

#include "platform/KeyCodes.h"
#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using fake::PostedKey;

const PasteboardItem kUserText { kPlainTextType, "copied by the user" };
const PasteboardItem kUserHtml { QStringLiteral("text/html"), "<b>copied</b> by the user" };

std::vector<PostedKey> backspaces(int count)
{
    std::vector<PostedKey> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back({ keys::Delete, true, 0 });
        keys.push_back({ keys::Delete, false, 0 });
    }
    return keys;
}

const std::vector<PostedKey> kPasteChord { { keys::V, true, keys::SuperMask }, { keys::V, false, keys::SuperMask } };

std::vector<PostedKey> concat(std::vector<PostedKey> a, const std::vector<PostedKey>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PasteHelperTest : public testing::Test {
protected:
    PasteHelperTest()
    {
        // A terminal: it takes text by paste only.
        terminal = desktop.addApplication(QStringLiteral("org.gnome.Terminal"));
        field = desktop.addTextField(terminal);
        desktop.pasteboard().simulateOtherApplicationWrite({ kUserText, kUserHtml });
    }

    std::optional<QString> clipboardText() { return desktop.pasteboard().peekString(); }

    fake::FakeDesktop desktop;
    std::unique_ptr<PasteHelper> helper
        = std::make_unique<PasteHelper>(desktop.pasteboard(), desktop.keySynthesizer(), desktop.scheduler());
    std::shared_ptr<fake::FakeApplication> terminal;
    std::shared_ptr<fake::FakeElement> field;
};

// Watched every millisecond until done: the Backspaces go out at once, our text goes on the
// clipboard where nobody can read it before the chord, and the user's clipboard comes back
// only once the field has pasted, however slow the field. A prompt field has handled the
// Backspaces before our text goes on. The delays between are the helper's own.
TEST_F(PasteHelperTest, StepsComeInOrderEachAfterTheOneBefore)
{
    const QStringList expected { "text on the clipboard", "chord", "pasted", "the user's clipboard back" };
    const struct {
        int deleteCount;
        std::chrono::milliseconds delivery;
    } cases[] = { { 0, 0ms }, { 1, 0ms }, { 10, 0ms }, { 3, 200ms } };
    for (const auto& c : cases) {
        desktop.typeText(QString(c.deleteCount, u'x'));
        desktop.setDeliveryDelay(c.delivery);
        desktop.keySynthesizer().clearPosted();
        helper->paste(c.deleteCount, QStringLiteral("pasted"));
        EXPECT_EQ(desktop.keySynthesizer().posted(), backspaces(c.deleteCount)) << "posted before paste() returns";
        QStringList steps;
        // True the first time the step shows.
        const auto reached = [&](const char* step, bool shows) {
            if (!shows || steps.contains(QLatin1String(step)))
                return false;
            steps.append(QLatin1String(step));
            return true;
        };
        for (int elapsed = 0; helper->isBusy() && elapsed < 5000; ++elapsed) {
            desktop.advance(1ms);
            if (reached("text on the clipboard", clipboardText() == u"pasted")) {
                if (c.delivery == 0ms) {
                    EXPECT_EQ(field->value(), QString()) << "the Backspaces were handled first";
                }
                EXPECT_TRUE(desktop.pasteboard().isTransient()) << "kept out of clipboard managers' history";
                EXPECT_EQ(desktop.pasteboard().fetchString(), std::nullopt) << "a manager reading it now gets nothing";
            }
            reached("chord", desktop.keySynthesizer().posted() == concat(backspaces(c.deleteCount), kPasteChord));
            reached("pasted", field->value() == u"pasted");
            reached("the user's clipboard back",
                steps.contains(expected.front()) && clipboardText() == QString::fromUtf8(kUserText.data));
        }
        EXPECT_EQ(steps.join(u", "), expected.join(u", "))
            << c.deleteCount << " deleted, delivered after " << c.delivery.count() << " ms";
        EXPECT_EQ(desktop.pasteboard().items(), (std::vector<PasteboardItem> { kUserText, kUserHtml }));
        EXPECT_FALSE(helper->isBusy());
        field->setValue(QString());
    }
}

// The old fixed wait put the user's clipboard back before a slow target read ours, and the
// target pasted the user's text in place of the snippet.
TEST_F(PasteHelperTest, ASlowTargetStillGetsTheText)
{
    desktop.typeText(QStringLiteral("x :a"));
    desktop.setDeliveryDelay(400ms);
    helper->paste(2, QStringLiteral("A"));
    desktop.advance(2s);
    EXPECT_EQ(field->value(), QStringLiteral("x A"));
    EXPECT_EQ(desktop.pasteboard().items(), (std::vector<PasteboardItem> { kUserText, kUserHtml }));
}

TEST_F(PasteHelperTest, ATargetThatNeverReadsGetsItsClipboardBackAfterTheTimeout)
{
    desktop.keySynthesizer().setFailing(true); // the chord never arrives
    helper->paste(0, QStringLiteral("x"));
    desktop.advance(PasteHelper::BeforeWrite + PasteHelper::BeforeChord + PasteHelper::FetchTimeout - 1ms);
    EXPECT_EQ(clipboardText(), QStringLiteral("x"));
    desktop.advance(1ms);
    EXPECT_EQ(clipboardText(), QString::fromUtf8(kUserText.data));
    EXPECT_FALSE(helper->isBusy());
}

TEST_F(PasteHelperTest, TheApplicationEndsUpWithTheText)
{
    desktop.typeText(QStringLiteral("ls :shrug"));
    helper->paste(6, QStringLiteral("¯\\_(ツ)_/¯"));
    desktop.advance(1s);
    EXPECT_EQ(field->value(), QStringLiteral("ls ¯\\_(ツ)_/¯"));
    EXPECT_EQ(clipboardText(), QString::fromUtf8(kUserText.data));
}

TEST_F(PasteHelperTest, RestoresWhatCouldBeSavedInItsOrder)
{
    struct Case {
        const char* name;
        std::vector<PasteboardItem> before;
        QString unavailableType;
        std::vector<PasteboardItem> after;
    };
    const PasteboardItem image { QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) };
    const Case cases[] = {
        { "plain and rich text", { kUserHtml, kUserText }, {}, { kUserHtml, kUserText } },
        { "an image as bytes", { image }, {}, { image } },
        { "empty stays empty", {}, {}, {} },
        { "a type without data is left out", { kUserText, kUserHtml }, kUserHtml.type, { kUserText } },
    };
    for (const Case& c : cases) {
        desktop.pasteboard().setDataUnavailable(kUserHtml.type, false);
        desktop.pasteboard().simulateOtherApplicationWrite(c.before);
        if (!c.unavailableType.isEmpty())
            desktop.pasteboard().setDataUnavailable(c.unavailableType);
        helper->paste(1, QStringLiteral("x"));
        desktop.advance(1s);
        desktop.pasteboard().setDataUnavailable(kUserHtml.type, false);
        EXPECT_EQ(desktop.pasteboard().items(), c.after) << c.name;
    }
}

TEST_F(PasteHelperTest, ClipboardUnreadableGivesAnEmptySnapshot)
{
    desktop.pasteboard().setTypesUnavailable(true);
    helper->paste(0, QStringLiteral("x"));
    desktop.advance(1s);
    desktop.pasteboard().setTypesUnavailable(false);
    EXPECT_TRUE(desktop.pasteboard().items().empty()) << "our text does not stay behind";
}

// A copy by the user during the paste wins: it is neither overwritten nor pasted.
TEST_F(PasteHelperTest, WhatTheUserCopiesDuringThePasteIsKept)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds copiedAt;
        QString fieldAfter;
    };
    const Case cases[] = {
        { "during the Backspaces", 10ms, QStringLiteral("x A") },
        { "after our text went on", PasteHelper::PerDeletedCharacter * 2 + PasteHelper::BeforeWrite + 10ms,
            QStringLiteral("x ") },
        { "after the paste", 1s, QStringLiteral("x A") },
    };
    for (const Case& c : cases) {
        field->setValue(QString());
        desktop.typeText(QStringLiteral("x :a"));
        helper->paste(2, QStringLiteral("A"));
        desktop.advance(c.copiedAt);
        desktop.pasteboard().simulateOtherApplicationWriteString(QStringLiteral("copied meanwhile"));
        desktop.advance(2s);
        EXPECT_EQ(clipboardText(), QStringLiteral("copied meanwhile")) << c.name;
        EXPECT_EQ(field->value(), c.fieldAfter) << c.name << ": never their copy pasted";
        desktop.pasteboard().simulateOtherApplicationWrite({ kUserText, kUserHtml });
    }
}

TEST_F(PasteHelperTest, APasteStartedWhileAnotherIsPendingWaitsForIt)
{
    desktop.typeText(QStringLiteral(":a"));
    helper->paste(2, QStringLiteral("A"));
    // Pasted, not yet restored.
    desktop.advance(PasteHelper::PerDeletedCharacter * 2 + PasteHelper::BeforeWrite + PasteHelper::BeforeChord + 1ms);
    desktop.typeText(QStringLiteral(" :b"));
    helper->paste(2, QStringLiteral("B"));
    EXPECT_EQ(desktop.keySynthesizer().posted(), concat(backspaces(2), kPasteChord))
        << "the second waits with its Backspaces";

    desktop.advance(2s);
    EXPECT_EQ(field->value(), QStringLiteral("A B"));
    EXPECT_EQ(desktop.pasteboard().items(), (std::vector<PasteboardItem> { kUserText, kUserHtml }));
    // Each paste borrowed the user's clipboard, never the other paste's text.
    int userRestores = 0;
    for (const auto& write : desktop.pasteboard().history()) {
        if (!write.transient && !write.byOtherApplication) {
            EXPECT_EQ(write.items, (std::vector<PasteboardItem> { kUserText, kUserHtml }));
            ++userRestores;
        }
    }
    EXPECT_EQ(userRestores, 2);
}

TEST_F(PasteHelperTest, WorkWaitingForThePastesRunsInOrder)
{
    QStringList ran;
    helper->whenIdle([&] { ran.append(QStringLiteral("now")); });
    EXPECT_EQ(ran, QStringList { QStringLiteral("now") });
    helper->paste(1, QStringLiteral("x"));
    helper->whenIdle([&] { ran.append(QStringLiteral("first")); });
    helper->whenIdle([&] { ran.append(QStringLiteral("second")); });
    desktop.advance(100ms);
    EXPECT_EQ(ran.size(), 1) << "the paste is under way";
    desktop.advance(1s);
    EXPECT_EQ(ran, (QStringList { QStringLiteral("now"), QStringLiteral("first"), QStringLiteral("second") }));
}

TEST_F(PasteHelperTest, GoingAwayMidPasteGivesTheClipboardBack)
{
    helper->paste(1, QStringLiteral("pasted"));
    desktop.advance(100ms);
    ASSERT_EQ(clipboardText(), QStringLiteral("pasted"));
    helper.reset();
    EXPECT_EQ(desktop.pasteboard().items(), (std::vector<PasteboardItem> { kUserText, kUserHtml }));
    desktop.advance(1s); // the steps still scheduled do nothing
    EXPECT_EQ(desktop.pasteboard().items(), (std::vector<PasteboardItem> { kUserText, kUserHtml }));
}

TEST_F(PasteHelperTest, KeysThatCannotBeMadeAreSkipped)
{
    desktop.keySynthesizer().setFailing(true);
    helper->paste(3, QStringLiteral("x"));
    desktop.advance(1s);
    EXPECT_TRUE(desktop.keySynthesizer().posted().empty());
    EXPECT_EQ(desktop.pasteboard().items(), (std::vector<PasteboardItem> { kUserText, kUserHtml }))
        << "the restore does not depend on the keys";
}

} // namespace
} // namespace quorvel
