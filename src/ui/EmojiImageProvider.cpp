#include "EmojiImageProvider.h"

#include "ui/Theme.h"

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace quorvel {

namespace {
const QSize kDefaultSize(32, 32);
// In kilobytes: some 400 glyphs at the popup's size on a 2x screen.
constexpr int kCacheLimit = 4 * 1024;

struct GlyphCache {
    QMutex mutex;
    QCache<QString, QImage> images { kCacheLimit };
    std::atomic<int> draws { 0 };
};

GlyphCache& cache()
{
    static GlyphCache shared;
    return shared;
}

QString keyOf(const QString& text, const QSize& size)
{
    return QStringLiteral("%1x%2/").arg(size.width()).arg(size.height()) + text;
}

// The largest pixel size at which the text fits in the square.
QFont fittedFont(const QString& text, const QSize& size)
{
    QFont font(Theme::emojiFamily());
    font.setPixelSize(std::max(1, size.height()));
    const QFontMetricsF metrics(font);
    const double width = std::max(1.0, metrics.horizontalAdvance(text));
    const double scale = std::min({ 1.0, size.width() / width, size.height() / std::max(1.0, metrics.height()) });
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(size.height() * scale))));
    return font;
}

QImage draw(const QString& text, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(fittedFont(text, size));
    painter.drawText(QRectF(QPointF(0, 0), QSizeF(size)), Qt::AlignCenter, text);
    return image;
}
} // namespace

EmojiImageProvider::EmojiImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QString EmojiImageProvider::source(const QString& text)
{
    return QStringLiteral("image://%1/").arg(ProviderName) + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QImage EmojiImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // The view's URL may come back partly decoded; decoding again leaves plain text as it is.
    const QString text = QUrl::fromPercentEncoding(id.toUtf8());
    const QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : kDefaultSize;
    if (size)
        *size = target;
    return glyph(text, target);
}

QImage EmojiImageProvider::glyph(const QString& text, const QSize& pixelSize)
{
    GlyphCache& shared = cache();
    const QString key = keyOf(text, pixelSize);
    QMutexLocker lock(&shared.mutex);
    if (const QImage* cached = shared.images.object(key))
        return *cached;
    auto* image = new QImage(draw(text, pixelSize));
    ++shared.draws;
    const QImage result = *image;
    shared.images.insert(key, image, std::max<qsizetype>(1, image->sizeInBytes() / 1024));
    return result;
}

int EmojiImageProvider::drawCount()
{
    return cache().draws.load();
}

} // namespace quorvel
