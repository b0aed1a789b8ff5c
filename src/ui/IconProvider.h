#pragma once

#include <QColor>
#include <QQuickImageProvider>
#include <QString>

namespace quorvel {

// Draws the program's icons (SVG files of resources/icons, built into the program) in a
// given colour at the size the view asks for. Black in a file takes the colour; every other
// colour stays as drawn. Sources read "image://icons/<name>/<rrggbbaa>".
class IconProvider final : public QQuickImageProvider {
public:
    IconProvider();

    static inline const QString ProviderName = QStringLiteral("icons");
    static QString source(const QString& name, const QColor& color);
    // The icon's SVG text with the colour's hue applied (its alpha is applied when drawn);
    // empty for an unknown name.
    static QByteArray tintedSvg(const QString& name, const QColor& color);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace quorvel
