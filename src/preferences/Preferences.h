#pragma once

#include "platform/UserDefaults.h"
#include "preferences/SkinTone.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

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
// The folder the user chose for user-snippets.json (a synced one, say); absent: the data folder.
inline const QString SnippetsFolder = QStringLiteral("snippetsFolder");
// The key combination that opens the popup without a trigger, in Qt's portable key-sequence
// text ("Meta+." for Super and period); an empty text means none.
inline const QString PickerShortcut = QStringLiteral("pickerShortcut");
// Set once the two application lists have been moved from macOS bundle ids to Linux ones.
inline const QString AppListsMigrated = QStringLiteral("appListsMigrated");
// The tone emoji are offered in until one is picked for them: "light" to "dark", absent for none.
inline const QString DefaultSkinTone = QStringLiteral("defaultSkinTone");
// The tone last picked for each emoji, one "emoji=tone" entry each ("none" for the plain one).
inline const QString PickedSkinTones = QStringLiteral("pickedSkinTones");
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

    // The stored picker key, "Meta+." (Super+period) when absent; empty when the user has
    // none.
    QString pickerShortcut() const;
    void setPickerShortcut(const QString& portableText);
    static QString defaultPickerShortcut() { return QStringLiteral("Meta+."); }

    bool showMenuBarIcon() const;
    void setShowMenuBarIcon(bool show);
    // The folder of the user snippets the user chose; nothing when they are in the data
    // folder. An empty stored text counts as absent.
    std::optional<QString> snippetsFolder() const;
    // Nothing forgets the choice: the snippets go back to the data folder.
    void setSnippetsFolder(const std::optional<QString>& folder);

    bool hasCompletedOnboarding() const;
    void setHasCompletedOnboarding(bool completed);
    bool automaticallyChecksForUpdates() const;

    // None when absent or not one of the names.
    SkinTone defaultSkinTone() const;
    void setDefaultSkinTone(SkinTone tone);
    // The tone picked for the emoji, by the text it was stored under; an entry that cannot be
    // read counts as none picked.
    std::optional<SkinTone> pickedSkinTone(const QString& emoji) const;
    // The same for several emoji, in their order, from one read of the stored list.
    QList<std::optional<SkinTone>> pickedSkinTones(const QStringList& emoji) const;
    // Replaces the emoji's entry; nothing is written when it holds this tone already.
    void setPickedSkinTone(const QString& emoji, SkinTone tone);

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
