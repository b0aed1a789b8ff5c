#include "IconProvider.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace quorvel {

namespace {
const QSize kDefaultSize(64, 64);
const QRegularExpression kValidName(QStringLiteral("^[a-z0-9.-]+$"));

QString hexOf(const QColor& color)
{
    return color.name(QColor::HexRgb).mid(1) + QStringLiteral("%1").arg(color.alpha(), 2, 16, QLatin1Char('0'));
}

QColor colorOf(const QString& hex)
{
    if (hex.size() != 8)
        return QColor(Qt::black);
    QColor color(QLatin1Char('#') + hex.left(6));
    bool ok = false;
    const int alpha = hex.mid(6).toInt(&ok, 16);
    color.setAlpha(ok ? alpha : 255);
    return color;
}
} // namespace

IconProvider::IconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QString IconProvider::source(const QString& name, const QColor& color)
{
    return QStringLiteral("image://%1/%2/%3").arg(ProviderName, name, hexOf(color));
}

QByteArray IconProvider::tintedSvg(const QString& name, const QColor& color)
{
    // The name becomes part of a resource path: only plain file names are looked up.
    if (!kValidName.match(name).hasMatch())
        return {};
    QFile file(QStringLiteral(":/quorvel/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    const QByteArray fill = color.name(QColor::HexRgb).toLatin1();
    svg.replace("#000000", fill);
    return svg;
}

QImage IconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const qsizetype slash = id.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? id : id.left(slash);
    const QColor color = slash < 0 ? QColor(Qt::black) : colorOf(id.mid(slash + 1));
    const QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : kDefaultSize;
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(tintedSvg(name, color));
    if (renderer.isValid()) {
        QPainter painter(&image);
        painter.setOpacity(color.alphaF());
        renderer.render(&painter);
    }
    if (size)
        *size = target;
    return image;
}

} // namespace quorvel
