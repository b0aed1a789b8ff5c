#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

namespace quorvel {

// Colour emoji as images, each drawn once. The colour emoji font keeps its glyphs as
// embedded PNG images that are decoded again whenever a text item lays them out anew,
// which cost more than the rest of a popup update; an image drawn once is only a texture
// to upload. The images live in one small cache for the whole process, shared by every
// view (the popup and the settings window), keyed by the text and the size in device
// pixels, which is the view's size times its device pixel ratio.
//
// Sources read "image://emoji/<percent-encoded text>"; the view asks for the square it
// draws in, and the glyph is drawn as large as fits in it, centred.
class EmojiImageProvider final : public QQuickImageProvider {
public:
    EmojiImageProvider();

    static inline const QString ProviderName = QStringLiteral("emoji");
    static QString source(const QString& text);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The glyph at this size in device pixels, from the cache or drawn into it.
    static QImage glyph(const QString& text, const QSize& pixelSize);
    // How many glyph images have been drawn since the program started.
    static int drawCount();
};

} // namespace quorvel
