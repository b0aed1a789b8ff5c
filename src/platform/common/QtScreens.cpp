#include "QtScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace quorvel {

namespace {
Rect toRect(const QRect& rect)
{
    return { double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height()) };
}

Screen describe(const QScreen* screen)
{
    return { toRect(screen->geometry()), toRect(screen->availableGeometry()) };
}
} // namespace

Rect QtScreens::fromDevicePixels(const Rect& rect)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = screen && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
    return { rect.x / scale, rect.y / scale, rect.width / scale, rect.height / scale };
}

std::vector<Screen> QtScreens::screens()
{
    QList<QScreen*> list = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && list.removeOne(primary))
        list.prepend(primary);
    std::vector<Screen> result;
    for (const QScreen* screen : list)
        result.push_back(describe(screen));
    return result;
}

std::optional<Screen> QtScreens::mainScreen()
{
    // The screen of the pointer stands in for the screen of the focused window, which
    // belongs to another process.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return describe(screen);
}

Point QtScreens::mouseLocation()
{
    const QPoint pos = QCursor::pos();
    return { double(pos.x()), double(pos.y()) };
}

} // namespace quorvel
