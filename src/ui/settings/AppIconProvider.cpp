#include "AppIconProvider.h"

#include <QDir>
#include <QIcon>

namespace quorvel {

namespace {

const QSize kDefaultSize(32, 32);

QIcon iconFor(const QString& icon)
{
    if (QDir::isAbsolutePath(icon))
        return QIcon(icon);
    return QIcon::fromTheme(icon);
}

} // namespace

AppIconProvider::AppIconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QString AppIconProvider::source(const QString& icon)
{
    if (icon.isEmpty())
        return {};
    return QStringLiteral("image://%1/%2").arg(ProviderName, QString::fromLatin1(icon.toUtf8().toHex()));
}

QImage AppIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QString icon = QString::fromUtf8(QByteArray::fromHex(id.toLatin1()));
    const QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : kDefaultSize;
    QImage image;
    if (!icon.isEmpty())
        image = iconFor(icon).pixmap(target).toImage();
    if (size)
        *size = image.size();
    return image;
}

} // namespace quorvel
