#include "ui/settings/AppIconProvider.h"

#include <QImage>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

QString idOf(const QString& source)
{
    const QString prefix = QStringLiteral("image://appicons/");
    EXPECT_TRUE(source.startsWith(prefix)) << source.toStdString();
    return source.mid(prefix.size());
}

TEST(AppIconProvider, AnyNameOrPathSurvivesTheImageAddress)
{
    EXPECT_EQ(AppIconProvider::source(QString()), u"");
    AppIconProvider provider;
    // An SVG of the program's own resources stands for an application's icon file.
    const QString path = QStringLiteral(PROJECT_SOURCE_DIR "/src/ui/settings/icons/gear.svg");
    QSize size;
    const QImage drawn = provider.requestImage(idOf(AppIconProvider::source(path)), &size, QSize(20, 20));
    EXPECT_FALSE(drawn.isNull());
    EXPECT_EQ(size, drawn.size());

    // Names with characters an address would change come back unharmed: unknown, so empty.
    for (const QString& name : { QStringLiteral("no such icon/../%20 é?#"), QStringLiteral("/no/such/file.png") }) {
        const QImage image = provider.requestImage(idOf(AppIconProvider::source(name)), &size, QSize(20, 20));
        EXPECT_TRUE(image.isNull()) << name.toStdString();
    }
}

} // namespace
} // namespace quorvel
