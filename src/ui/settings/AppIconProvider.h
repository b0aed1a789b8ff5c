#pragma once

#include <QQuickImageProvider>
#include <QString>

namespace quorvel {

// Draws other applications' icons for the settings views: an icon theme name or an image
// file path, as the workspace reports them. Sources read "image://appicons/<hex of the
// UTF-8 text>", so any name or path survives the address intact.
class AppIconProvider final : public QQuickImageProvider {
public:
    AppIconProvider();

    static inline const QString ProviderName = QStringLiteral("appicons");
    // The image source for an icon; empty for an empty icon.
    static QString source(const QString& icon);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace quorvel
