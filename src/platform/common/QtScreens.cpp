#include "QtScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace quorvel {

namespace {
QList<QScreen*> orderedScreens()
{
    QList<QScreen*> list = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && list.removeOne(primary))
        list.prepend(primary);
    return list;
}

double firstHeight()
{
    const QList<QScreen*> list = orderedScreens();
    return list.isEmpty() ? 0 : list.first()->geometry().height();
}

Screen describe(const QScreen* screen, double height)
{
    return { QtScreens::flipped(screen->geometry(), height), QtScreens::flipped(screen->availableGeometry(), height) };
}
} // namespace

Rect QtScreens::flipped(const QRect& rect, double firstScreenHeight)
{
    return { double(rect.x()), firstScreenHeight - rect.y() - rect.height(), double(rect.width()),
        double(rect.height()) };
}

std::vector<Screen> QtScreens::screens()
{
    const double height = firstHeight();
    std::vector<Screen> result;
    for (const QScreen* screen : orderedScreens())
        result.push_back(describe(screen, height));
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
    return describe(screen, firstHeight());
}

Point QtScreens::mouseLocation()
{
    const QPoint pos = QCursor::pos();
    return { double(pos.x()), firstHeight() - pos.y() };
}

} // namespace quorvel
