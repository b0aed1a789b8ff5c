#include "DesktopTest.h"
#include "platform/common/QtPasteboard.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <atomic>
#include <thread>

namespace quorvel::test {
namespace {

class X11PasteboardTest : public DesktopTest {
protected:
    Pasteboard& pasteboard() { return desktop().pasteboard(); }

    // Another application owns the clipboard with this content, as long as it runs.
    std::unique_ptr<Application> offer(const QByteArray& bytes, const QString& type)
    {
        const QString file = m_folder.filePath(QStringLiteral("offer-%1").arg(++m_offers));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        const int64_t before = pasteboard().changeCount();
        auto owner = std::make_unique<Application>(QStringLiteral("xclip"),
            QStringList { QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), type, QStringLiteral("-i"), file });
        EXPECT_TRUE(waitUntil([&] { return pasteboard().changeCount() > before; }, 5s))
            << "the clipboard change was not noticed";
        return owner;
    }
    // What another application pastes.
    QByteArray pasted(const QString& type)
    {
        return runTool(QStringLiteral("xclip"),
            { QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                type })
            .output;
    }
    std::vector<PasteboardItem> snapshot()
    {
        std::vector<PasteboardItem> items;
        for (const QString& type : pasteboard().types().value_or(QStringList {}))
            if (std::optional<QByteArray> data = pasteboard().data(type))
                items.push_back({ type, *data });
        return items;
    }
    static QByteArray pngImage()
    {
        QImage image(16, 8, QImage::Format_ARGB32);
        image.fill(QColor(200, 30, 60, 255));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QTemporaryDir m_folder;
    int m_offers = 0;
};

// The user's clipboard (text, or an image) is saved, our transient text replaces it for a
// paste, and the saved formats come back byte for byte.
TEST_F(X11PasteboardTest, SnapshotAndRestoreKeepTheUsersClipboard)
{
    struct Case {
        const char* name;
        QString type;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "text", QStringLiteral("text/plain"), QByteArray("earlier text ✓") },
        { "image", QStringLiteral("image/png"), pngImage() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = offer(c.bytes, c.type == QLatin1String("text/plain") ? QStringLiteral("UTF8_STRING") : c.type);
        const std::vector<PasteboardItem> saved = snapshot();
        auto item = std::find_if(saved.begin(), saved.end(), [&](const PasteboardItem& i) { return i.type == c.type; });
        ASSERT_NE(item, saved.end());
        EXPECT_EQ(item->data, c.bytes);
        for (const PasteboardItem& each : saved)
            EXPECT_TRUE(each.type.contains(QLatin1Char('/'))) << each.type.toStdString() << " is not data";

        pasteboard().writeString(QStringLiteral("for the paste"), true);
        const int64_t ours = pasteboard().changeCount();
        EXPECT_TRUE(pasted(QStringLiteral("UTF8_STRING")).isEmpty()) << "handed to nobody before the paste";
        int fetches = 0;
        pasteboard().serveTransientText([&] { ++fetches; });
        EXPECT_EQ(pasted(QStringLiteral("UTF8_STRING")), "for the paste");
        EXPECT_EQ(fetches, 1) << "the paste's read is heard";
        EXPECT_TRUE(pasted(QStringLiteral("TARGETS")).contains("x-kde-passwordManagerHint"));
        EXPECT_EQ(pasted(QStringLiteral("x-kde-passwordManagerHint")), "secret");
        EXPECT_TRUE(owner->finish(3s)) << "the earlier owner keeps the clipboard";

        spin(100ms);
        EXPECT_EQ(pasteboard().changeCount(), ours) << "our own write counts once";
        pasteboard().write(saved);
        EXPECT_EQ(pasted(c.type), c.bytes);
    }
}

TEST_F(X11PasteboardTest, ChangeCountGrowsWhenAnotherApplicationCopies)
{
    pasteboard().writeString(QStringLiteral("ours"), false);
    const int64_t ours = pasteboard().changeCount();
    EXPECT_EQ(pasteboard().string(), QStringLiteral("ours"));
    auto owner = offer("theirs", QStringLiteral("UTF8_STRING"));
    EXPECT_GT(pasteboard().changeCount(), ours);
    EXPECT_EQ(pasteboard().string(), QStringLiteral("theirs"));
}

// An owner that never answers: the clipboard is reported unreadable at once instead of
// holding the main thread for the seconds a conversion may wait.
TEST_F(X11PasteboardTest, SilentOwnerIsNotWaitedFor)
{
    std::atomic<bool> owning { false };
    std::atomic<bool> stop { false };
    std::thread silent([&] {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_TRUE(display);
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), window, CurrentTime);
        XSync(display, False);
        owning = true;
        while (!stop)
            std::this_thread::sleep_for(10ms); // never reads its requests
        XCloseDisplay(display);
    });
    ASSERT_TRUE(waitUntil([&] { return owning.load(); }, 3s));
    QElapsedTimer timer;
    timer.start();
    const std::optional<QStringList> types = pasteboard().types();
    const qint64 elapsed = timer.elapsed();
    timer.restart();
    const std::optional<QString> text = pasteboard().string(); // what {{clipboard}} reads
    const qint64 textElapsed = timer.elapsed();
    stop = true;
    silent.join();
    EXPECT_FALSE(types) << "a silent owner's clipboard cannot be read";
    EXPECT_FALSE(text);
    std::printf("[ figure ] gave up on a silent clipboard owner after %lld ms\n", static_cast<long long>(elapsed));
    std::printf(
        "[ figure ] {{clipboard}} gave up on the silent owner after %lld ms\n", static_cast<long long>(textElapsed));
}

TEST_F(X11PasteboardTest, EmptyWriteEmptiesTheClipboard)
{
    pasteboard().writeString(QStringLiteral("something"), true);
    pasteboard().write({});
    spin(100ms);
    EXPECT_TRUE(pasteboard().types().value_or(QStringList {}).isEmpty());
    EXPECT_TRUE(pasted(QStringLiteral("UTF8_STRING")).isEmpty());
}

} // namespace
} // namespace quorvel::test
