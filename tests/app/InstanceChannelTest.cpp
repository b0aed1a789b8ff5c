#include "app/InstanceChannel.h"
#include "support/Wait.h"

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using Answer = InstanceChannel::Answer;

// The running instance serves on this thread's event loop; a second launch asks from
// another thread, as another process would, blocking there.
class InstanceChannelTest : public testing::Test {
protected:
    QString lockPath() const { return runtime.filePath(QStringLiteral("quorvel-_0.lock")); }

    std::unique_ptr<InstanceChannel> serve()
    {
        QString error;
        auto channel = InstanceChannel::listen(
            lockPath(), [this](const QString& token) { requests.append(token); }, &error);
        EXPECT_TRUE(channel) << error.toStdString();
        return channel;
    }

    Answer ask(const QString& token, std::chrono::milliseconds timeout = 5s)
    {
        std::future<Answer> answer = std::async(std::launch::async, [this, token, timeout] {
            return InstanceChannel::askToShowSettings(lockPath(), token, timeout);
        });
        test::waitUntil([&answer] { return answer.wait_for(0ms) == std::future_status::ready; });
        return answer.get();
    }

    QTemporaryDir runtime; // made 0700, as the user's runtime folder is
    QStringList requests;
};

TEST_F(InstanceChannelTest, ASecondLaunchHasTheSettingsShownAndPassesItsToken)
{
    const auto channel = serve();
    ASSERT_TRUE(channel);
    EXPECT_EQ(ask(QStringLiteral("launcher-token_42")), Answer::Shown);
    EXPECT_EQ(ask({}), Answer::Shown);
    // A token that is not short printable ASCII is not passed on.
    EXPECT_EQ(ask(QStringLiteral("two words")), Answer::Shown);
    test::waitUntil([this] { return requests.size() == 3; }, 2s);
    EXPECT_EQ(requests, (QStringList { QStringLiteral("launcher-token_42"), QString(), QString() }));
    EXPECT_EQ(QFile(InstanceChannel::socketPathFor(lockPath())).permissions() & (QFile::ReadOther | QFile::WriteOther),
        QFile::Permissions()) << "the socket is the user's alone";
}

TEST_F(InstanceChannelTest, ASocketLeftByAProcessThatDiedIsReplaced)
{
    QFile stale(InstanceChannel::socketPathFor(lockPath()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    const auto channel = serve();
    ASSERT_TRUE(channel);
    EXPECT_EQ(ask({}), Answer::Shown);
}

TEST_F(InstanceChannelTest, WithoutAnInstanceServingTheAskingEndsWithNoAnswer)
{
    EXPECT_EQ(ask({}, 300ms), Answer::NoAnswer);
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(InstanceChannelTest, AFolderOthersMayEnterIsNeitherServedNorAsked)
{
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    QString error;
    EXPECT_EQ(InstanceChannel::listen(lockPath(), {}, &error), nullptr);
    EXPECT_TRUE(error.contains(runtime.path())) << error.toStdString();
    EXPECT_FALSE(QFile::exists(InstanceChannel::socketPathFor(lockPath())));
    EXPECT_EQ(ask({}), Answer::NotPrivate);
}

TEST_F(InstanceChannelTest, AnythingButTheRequestIsDroppedUnanswered)
{
    const auto channel = serve();
    ASSERT_TRUE(channel);
    for (const QByteArray& request : { QByteArray("quit\n"), QByteArray("show-settings a b\n"),
             QByteArray(4096, 'x'), QByteArray("show-settings") }) {
        std::future<QByteArray> reply = std::async(std::launch::async, [this, request] {
            QLocalSocket socket;
            socket.connectToServer(InstanceChannel::socketPathFor(lockPath()));
            if (!socket.waitForConnected(5000))
                return QByteArray("not connected");
            socket.write(request);
            socket.waitForBytesWritten(5000);
            // Held open without a line break: the instance lets the peer go after a while.
            socket.waitForDisconnected(5000);
            return socket.readAll();
        });
        test::waitUntil([&reply] { return reply.wait_for(0ms) == std::future_status::ready; });
        EXPECT_EQ(reply.get(), QByteArray()) << request.left(20).toStdString();
    }
    EXPECT_TRUE(requests.isEmpty());
}

} // namespace
} // namespace quorvel
