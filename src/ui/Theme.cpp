#include "Theme.h"

#include "EmojiImageProvider.h"
#include "IconProvider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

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

double Theme::contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& color) {
        const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Theme::over(const QColor& color, const QColor& background)
{
    const double a = color.alphaF();
    const auto mix = [a](double top, double bottom) { return static_cast<float>(top * a + bottom * (1.0 - a)); };
    return QColor::fromRgbF(mix(color.redF(), background.redF()), mix(color.greenF(), background.greenF()),
        mix(color.blueF(), background.blueF()));
}

QColor Theme::secondary() const
{
    // Measured against the list and form boxes too, which lay the primary colour at up to 8 %
    // over the window; a little above 4.5 so that rounding never falls below it.
    const QColor boxes = over(withOpacity(m_primary, 0.08), m_window);
    constexpr double Wanted = 4.6;
    for (double opacity = 0.6; opacity < 1.0; opacity += 0.02) {
        const QColor candidate = over(withOpacity(m_primary, opacity), m_window);
        if (contrastRatio(candidate, m_window) >= Wanted && contrastRatio(candidate, boxes) >= Wanted)
            return candidate;
    }
    return m_primary;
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

QString Theme::textFamily()
{
    return QGuiApplication::font().family();
}

QString Theme::icon(const QString& name, const QColor& color) const
{
    return IconProvider::source(name, color);
}

QString Theme::emoji(const QString& text) const
{
    return EmojiImageProvider::source(text);
}

void Theme::prepareEngine(QQmlEngine& engine, void (*moduleTypes)())
{
    // Taking the addresses is enough: a module registers its types once its code is linked.
    // Every view imports Quorvel for the Theme.
    volatile auto types = &qml_register_types_Quorvel;
    types = moduleTypes;
    Q_UNUSED(types);
    // The modules' qmldir files lie at qrc:/Quorvel/, qrc:/Quorvel/Popup/ and so on.
    engine.addImportPath(QStringLiteral("qrc:/"));
    if (!engine.imageProvider(IconProvider::ProviderName))
        engine.addImageProvider(IconProvider::ProviderName, new IconProvider);
    if (!engine.imageProvider(EmojiImageProvider::ProviderName))
        engine.addImageProvider(EmojiImageProvider::ProviderName, new EmojiImageProvider);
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
    m_onAccent = palette.color(QPalette::Active, QPalette::HighlightedText);
    // Some palettes pair a light highlight with white text: take whichever reads.
    if (contrastRatio(m_onAccent, m_accent) < 4.5)
        m_onAccent = contrastRatio(Qt::white, m_accent) >= contrastRatio(Qt::black, m_accent) ? QColor(Qt::white)
                                                                                              : QColor(Qt::black);
    m_button = palette.color(QPalette::Active, QPalette::Button);
    m_buttonText = palette.color(QPalette::Active, QPalette::ButtonText);
    m_base = palette.color(QPalette::Active, QPalette::Base);
    m_text = palette.color(QPalette::Active, QPalette::Text);
}

} // namespace quorvel
