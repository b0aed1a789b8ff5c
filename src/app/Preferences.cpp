#include "Preferences.h"

#include "base/Text.h"

#include <QDir>
#include <QStandardPaths>

namespace quorvel {

namespace {
const QString kDefaultTrigger = QStringLiteral(":");

QSet<QString> unionWith(const QStringList& stored, const QSet<QString>& builtIn)
{
    QSet<QString> result(stored.begin(), stored.end());
    result.unite(builtIn);
    return result;
}
} // namespace

QString Preferences::currentTriggerCharacter() const
{
    const QString stored = m_defaults.string(prefkeys::TriggerCharacter).value_or(kDefaultTrigger);
    const QString first = text::firstGrapheme(stored);
    return first.isEmpty() ? kDefaultTrigger : first;
}

void Preferences::setTriggerCharacter(const QString& trigger)
{
    m_defaults.setString(prefkeys::TriggerCharacter, trigger);
}

QStringList Preferences::blacklistedApps() const
{
    return m_defaults.stringList(prefkeys::BlacklistedApps).value_or(QStringList {});
}

void Preferences::setBlacklistedApps(const QStringList& apps)
{
    m_defaults.setStringList(prefkeys::BlacklistedApps, apps);
}

QStringList Preferences::pasteFallbackApps() const
{
    return m_defaults.stringList(prefkeys::PasteFallbackApps).value_or(QStringList {});
}

void Preferences::setPasteFallbackApps(const QStringList& apps)
{
    m_defaults.setStringList(prefkeys::PasteFallbackApps, apps);
}

QSet<QString> Preferences::effectiveBlockedApps() const
{
    return unionWith(blacklistedApps(), defaultBlockedApps());
}

QSet<QString> Preferences::effectivePasteFallbackApps() const
{
    return unionWith(pasteFallbackApps(), defaultPasteFallbackApps());
}

// Membership without building the union: on the key-press path this runs for every key.
bool Preferences::isBlocked(const QString& bundleIdentifier) const
{
    return defaultBlockedApps().contains(bundleIdentifier) || blacklistedApps().contains(bundleIdentifier);
}

bool Preferences::isPasteFallbackApp(const QString& bundleIdentifier) const
{
    return defaultPasteFallbackApps().contains(bundleIdentifier) || pasteFallbackApps().contains(bundleIdentifier);
}

bool Preferences::showMenuBarIcon() const
{
    return m_defaults.boolean(prefkeys::ShowMenuBarIcon).value_or(true);
}

void Preferences::setShowMenuBarIcon(bool show)
{
    m_defaults.setBoolean(prefkeys::ShowMenuBarIcon, show);
}

bool Preferences::hasCompletedOnboarding() const
{
    return m_defaults.boolean(prefkeys::HasCompletedOnboarding).value_or(false);
}

void Preferences::setHasCompletedOnboarding(bool completed)
{
    m_defaults.setBoolean(prefkeys::HasCompletedOnboarding, completed);
}

bool Preferences::automaticallyChecksForUpdates() const
{
    return m_defaults.boolean(prefkeys::AutomaticallyChecksForUpdates).value_or(false);
}

void Preferences::setQuorvelEnabled(bool enabled)
{
    m_defaults.setBoolean(prefkeys::QuorvelEnabled, enabled);
}

const QSet<QString>& Preferences::defaultBlockedApps()
{
    static const QSet<QString> apps {
        QStringLiteral("com.tinyspeck.slackmacgap"),
        QStringLiteral("com.apple.MobileSMS"),
    };
    return apps;
}

const QSet<QString>& Preferences::defaultPasteFallbackApps()
{
    // Terminal emulators, then web browsers.
    static const QSet<QString> apps {
        QStringLiteral("com.apple.Terminal"),
        QStringLiteral("com.googlecode.iterm2"),
        QStringLiteral("com.mitchellh.ghostty"),
        QStringLiteral("net.kovidgoyal.kitty"),
        QStringLiteral("io.alacritty"),
        QStringLiteral("co.zeit.hyper"),
        QStringLiteral("com.github.wez.wezterm"),
        QStringLiteral("com.apple.Safari"),
        QStringLiteral("com.google.Chrome"),
        QStringLiteral("com.google.Chrome.canary"),
        QStringLiteral("org.mozilla.firefox"),
        QStringLiteral("com.microsoft.edgemac"),
        QStringLiteral("com.brave.Browser"),
        QStringLiteral("com.operasoftware.Opera"),
        QStringLiteral("company.thebrowser.Browser"),
        QStringLiteral("com.vivaldi.Vivaldi"),
    };
    return apps;
}

QString Preferences::appSupportDirectory()
{
    const QStringList roots = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    if (roots.isEmpty())
        qFatal("No application data folder is known for this user");
    return QDir(roots.first()).filePath(QStringLiteral("Quorvel"));
}

} // namespace quorvel
