#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// Generated with the module Quorvel (qt_add_qml_module).
void qml_register_types_Quorvel();

namespace quorvel {

// The colour and font roles the views draw with, taken from the desktop's palette so that
// light and dark appearances follow the user's choice; updated when the palette changes.
// QML reaches it as the singleton Theme of the module Quorvel.
class Theme final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor popoverBackground READ popoverBackground NOTIFY changed)
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY changed)
    Q_PROPERTY(QColor separator READ separator NOTIFY changed)
    Q_PROPERTY(QColor green READ green NOTIFY changed)
    Q_PROPERTY(QColor red READ red NOTIFY changed)
    Q_PROPERTY(QColor yellow READ yellow NOTIFY changed)
    // Text drawn on the accent colour (a selected row, a highlighted button).
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY changed)
    // The palette's control roles, so that buttons and fields follow a dark palette too.
    Q_PROPERTY(QColor buttonBackground READ buttonBackground NOTIFY changed)
    Q_PROPERTY(QColor buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(QColor fieldBackground READ fieldBackground NOTIFY changed)
    Q_PROPERTY(QColor fieldText READ fieldText NOTIFY changed)
    // The ring drawn around the control that has keyboard focus.
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY changed)
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QString monospaceFamily READ monospaceFamily NOTIFY changed)
    // A colour emoji font when one is installed: the desktop's text font may carry plain
    // black-and-white drawings of some emoji, which would otherwise win.
    Q_PROPERTY(QString emojiFamily READ emojiFamily CONSTANT)
    // The desktop's text font, for text beside an emoji drawn in emojiFamily.
    Q_PROPERTY(QString textFamily READ textFamily NOTIFY changed)
    // Text styles of the desktop's type scale, in pixels.
    Q_PROPERTY(int largeTitleSize MEMBER m_largeTitleSize CONSTANT)
    Q_PROPERTY(int titleSize MEMBER m_titleSize CONSTANT)
    Q_PROPERTY(int title2Size MEMBER m_title2Size CONSTANT)
    Q_PROPERTY(int title3Size MEMBER m_title3Size CONSTANT)
    Q_PROPERTY(int headlineSize MEMBER m_headlineSize CONSTANT)
    Q_PROPERTY(int bodySize MEMBER m_bodySize CONSTANT)
    Q_PROPERTY(int captionSize MEMBER m_captionSize CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr);

    QColor primary() const { return m_primary; }
    // The primary text colour, faded towards the window as far as a contrast of 4.5:1 with
    // the window (and the faint boxes drawn on it) allows.
    QColor secondary() const;
    QColor accent() const { return m_accent; }
    // Translucent where a compositor blends it with what lies behind; nearly opaque otherwise.
    QColor popoverBackground() const;
    QColor windowBackground() const { return m_window; }
    QColor separator() const { return withOpacity(m_primary, 0.12); }
    QColor green() const;
    QColor red() const;
    QColor yellow() const;
    QColor onAccent() const { return m_onAccent; }
    QColor buttonBackground() const { return m_button; }
    QColor buttonText() const { return m_buttonText; }
    QColor fieldBackground() const { return m_base; }
    QColor fieldText() const { return m_text; }
    QColor focusRing() const { return m_accent; }
    bool isDark() const;
    QString monospaceFamily() const;
    static QString emojiFamily();
    static QString textFamily();

    // The colour at a fraction of its own opacity ("primary colour at 10 % opacity").
    static QColor withOpacity(QColor color, double opacity);
    // The WCAG contrast ratio of two opaque colours, from 1 to 21.
    static double contrastRatio(const QColor& a, const QColor& b);
    // The colour a translucent one gives over an opaque background.
    static QColor over(const QColor& color, const QColor& background);
    Q_INVOKABLE QColor faded(const QColor& color, double opacity) const { return withOpacity(color, opacity); }

    // An image source for a named icon of resources/icons drawn in one colour, e.g.
    // icon("keyboard", Theme.accent); the icon's own white details stay white.
    Q_INVOKABLE QString icon(const QString& name, const QColor& color) const;
    // An image source for a colour emoji drawn once and cached (EmojiImageProvider):
    // Image { source: Theme.emoji(text); sourceSize: Qt.size(width, height) }.
    Q_INVOKABLE QString emoji(const QString& text) const;

    // Makes the modules and the icons known to an engine before it loads a view of the
    // module whose generated qml_register_types_<uri> function is given: naming it keeps the
    // module's types in a program linked from its static library.
    static void prepareEngine(QQmlEngine& engine, void (*moduleTypes)());

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readPalette();

    QColor m_primary;
    QColor m_accent;
    QColor m_window;
    QColor m_onAccent;
    QColor m_button;
    QColor m_buttonText;
    QColor m_base;
    QColor m_text;
    int m_largeTitleSize = 26;
    int m_titleSize = 22;
    int m_title2Size = 17;
    int m_title3Size = 15;
    int m_headlineSize = 13;
    int m_bodySize = 13;
    int m_captionSize = 11;
};

} // namespace quorvel
