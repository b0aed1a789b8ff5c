#include "ui/Theme.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct Scheme {
    const char* name;
    QColor window;
    QColor text;
    QColor highlight;
    QColor highlightedText;
};

// Secondary text and hints stay readable (4.5:1) on the window and on the faint boxes drawn
// over it, in light and dark palettes; text on the accent colour too, even where a palette
// pairs a light highlight with white text.
TEST(ThemeTest, SecondaryTextAndTextOnTheAccentReachFourAndAHalfToOne)
{
    const Scheme schemes[] = {
        { "Fusion light", QColor(239, 239, 239), Qt::black, QColor(48, 140, 198), Qt::white },
        { "Adwaita dark", QColor(53, 53, 53), QColor(238, 238, 236), QColor(21, 83, 158), Qt::white },
        { "Pale highlight", Qt::white, QColor(40, 40, 40), QColor(170, 210, 255), Qt::white },
        { "Black", Qt::black, Qt::white, QColor(255, 200, 0), Qt::black },
    };
    const QPalette original = QGuiApplication::palette();
    for (const Scheme& scheme : schemes) {
        QPalette palette = original;
        palette.setColor(QPalette::Window, scheme.window);
        palette.setColor(QPalette::WindowText, scheme.text);
        palette.setColor(QPalette::Highlight, scheme.highlight);
        palette.setColor(QPalette::HighlightedText, scheme.highlightedText);
        QGuiApplication::setPalette(palette);
        const Theme theme;
        const QColor box = Theme::over(Theme::withOpacity(theme.primary(), 0.08), theme.windowBackground());
        EXPECT_GE(Theme::contrastRatio(theme.secondary(), theme.windowBackground()), 4.5) << scheme.name;
        EXPECT_GE(Theme::contrastRatio(theme.secondary(), box), 4.5) << scheme.name;
        EXPECT_GE(Theme::contrastRatio(theme.onAccent(), theme.accent()), 4.5) << scheme.name;
        // Still fainter than the primary text, or it would not read as secondary.
        EXPECT_LT(Theme::contrastRatio(theme.secondary(), theme.windowBackground()),
            Theme::contrastRatio(theme.primary(), theme.windowBackground()))
            << scheme.name;
    }
    QGuiApplication::setPalette(original);
}

TEST(ThemeTest, ContrastRatioMatchesKnownPairs)
{
    EXPECT_NEAR(Theme::contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(Theme::contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    EXPECT_NEAR(Theme::contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.02);
}

} // namespace
} // namespace quorvel
