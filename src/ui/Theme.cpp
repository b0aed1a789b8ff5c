#include "Theme.h"

#include "IconProvider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>

#include <mutex>

namespace quorvel {

Theme::Theme(QObject* parent)
    : QObject(parent)
{
    readPalette();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

QColor Theme::withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QColor Theme::secondary() const
{
    return withOpacity(m_primary, isDark() ? 0.55 : 0.5);
}

QColor Theme::popoverBackground() const
{
    return withOpacity(m_window, 0.96);
}

QColor Theme::green() const
{
    return isDark() ? QColor(48, 209, 88) : QColor(40, 167, 69);
}

QColor Theme::red() const
{
    return isDark() ? QColor(255, 69, 58) : QColor(224, 49, 49);
}

QColor Theme::yellow() const
{
    return isDark() ? QColor(255, 214, 10) : QColor(230, 170, 0);
}

bool Theme::isDark() const
{
    return m_window.lightnessF() < 0.5;
}

QString Theme::monospaceFamily() const
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QString Theme::emojiFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate :
            { "Noto Color Emoji", "Apple Color Emoji", "Segoe UI Emoji", "Twemoji", "JoyPixels", "Emoji One" }) {
            if (installed.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QString Theme::icon(const QString& name, const QColor& color) const
{
    return IconProvider::source(name, color);
}

void Theme::prepareEngine(QQmlEngine& engine)
{
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterSingletonType<Theme>(
            "Quorvel", 1, 0, "Theme", [](QQmlEngine*, QJSEngine*) -> QObject* { return new Theme; });
    });
    if (!engine.imageProvider(IconProvider::ProviderName))
        engine.addImageProvider(IconProvider::ProviderName, new IconProvider);
}

bool Theme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
        readPalette();
        emit changed();
    }
    return QObject::eventFilter(watched, event);
}

void Theme::readPalette()
{
    const QPalette palette = QGuiApplication::palette();
    m_primary = palette.color(QPalette::Active, QPalette::WindowText);
    m_accent = palette.color(QPalette::Active, QPalette::Highlight);
    m_window = palette.color(QPalette::Active, QPalette::Window);
}

} // namespace quorvel
