#pragma once

#include "platform/UserDefaults.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace quorvel {

namespace prefkeys {
inline const QString TriggerCharacter = QStringLiteral("triggerCharacter");
inline const QString BlacklistedApps = QStringLiteral("blacklistedApps");
inline const QString PasteFallbackApps = QStringLiteral("pasteFallbackApps");
// Applications that get a snippet typed key by key: they have no paste key for the clipboard.
inline const QString TypingApps = QStringLiteral("typingApps");
inline const QString ShowMenuBarIcon = QStringLiteral("showMenuBarIcon");
inline const QString HasCompletedOnboarding = QStringLiteral("hasCompletedOnboarding");
inline const QString AutomaticallyChecksForUpdates = QStringLiteral("automaticallyChecksForUpdates");
// Set once the two application lists have been moved from macOS bundle ids to Linux ones.
inline const QString AppListsMigrated = QStringLiteral("appListsMigrated");
} // namespace prefkeys

// The program's preferences: every key with its type and its default, read afresh on each
// call so that a change in the settings applies to the very next key press.
class Preferences final {
public:
    explicit Preferences(UserDefaults& defaults)
        : m_defaults(defaults)
    {
    }

    // The first user-perceived character of the stored trigger; ":" when absent or empty.
    QString currentTriggerCharacter() const;
    void setTriggerCharacter(const QString& trigger);

    QStringList blacklistedApps() const;
    void setBlacklistedApps(const QStringList& apps);
    QStringList pasteFallbackApps() const;
    void setPasteFallbackApps(const QStringList& apps);

    // Stored list plus the built-in one; membership is exact, case-sensitive equality.
    QSet<QString> effectiveBlockedApps() const;
    QSet<QString> effectivePasteFallbackApps() const;
    bool isBlocked(const QString& bundleIdentifier) const;
    bool isPasteFallbackApp(const QString& bundleIdentifier) const;
    // The built-in ones and those the user added to the stored list.
    bool isTypingApp(const QString& bundleIdentifier) const;

    bool showMenuBarIcon() const;
    void setShowMenuBarIcon(bool show);
    bool hasCompletedOnboarding() const;
    void setHasCompletedOnboarding(bool completed);
    bool automaticallyChecksForUpdates() const;

    // Desktop application ids (the .desktop file names): password managers and the like,
    // and the terminals and editors whose fields take no accessibility writes.
    static const QSet<QString>& defaultBlockedApps();
    static const QSet<QString>& defaultPasteFallbackApps();
    static const QSet<QString>& defaultTypingApps();

    // Once per user: the stored lists lose the macOS bundle ids of earlier versions, each
    // replaced by the Linux id of the same application where there is one; every other
    // entry stays, in its place. True when it ran now.
    bool migrateAppLists();
    // One list as the migration leaves it.
    static QStringList migratedAppList(const QStringList& stored);

    // The program's data folder ("Quorvel" in the user's application data folder). Only
    // computed: neither created nor checked.
    static QString appSupportDirectory();

    UserDefaults& userDefaults() const { return m_defaults; }

private:
    UserDefaults& m_defaults;
};

} // namespace quorvel
