#include "Preferences.h"

#include "base/Text.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>

namespace quorvel {

namespace {
const QString kDefaultTrigger = QStringLiteral(":");

// As the preference file spells the tones, in the order of SkinTone.
const QStringList kSkinToneNames { QStringLiteral("none"), QStringLiteral("light"), QStringLiteral("medium-light"),
    QStringLiteral("medium"), QStringLiteral("medium-dark"), QStringLiteral("dark") };

std::optional<SkinTone> skinToneNamed(const QString& name)
{
    const qsizetype index = kSkinToneNames.indexOf(name);
    if (index < 0)
        return std::nullopt;
    return static_cast<SkinTone>(index);
}

QString nameOf(SkinTone tone)
{
    return kSkinToneNames.value(static_cast<qsizetype>(tone));
}

// "👍=medium": the emoji and its tone, split at the last "=".
QString emojiOf(const QString& entry)
{
    return entry.left(entry.lastIndexOf(u'='));
}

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

QString Preferences::pickerShortcut() const
{
    return m_defaults.string(prefkeys::PickerShortcut).value_or(defaultPickerShortcut());
}

void Preferences::setPickerShortcut(const QString& portableText)
{
    m_defaults.setString(prefkeys::PickerShortcut, portableText);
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

bool Preferences::isTypingApp(const QString& bundleIdentifier) const
{
    return defaultTypingApps().contains(bundleIdentifier)
        || m_defaults.stringList(prefkeys::TypingApps).value_or(QStringList {}).contains(bundleIdentifier);
}

bool Preferences::showMenuBarIcon() const
{
    return m_defaults.boolean(prefkeys::ShowMenuBarIcon).value_or(true);
}

void Preferences::setShowMenuBarIcon(bool show)
{
    m_defaults.setBoolean(prefkeys::ShowMenuBarIcon, show);
}

std::optional<QString> Preferences::snippetsFolder() const
{
    std::optional<QString> folder = m_defaults.string(prefkeys::SnippetsFolder);
    if (folder && folder->isEmpty())
        return std::nullopt;
    return folder;
}

void Preferences::setSnippetsFolder(const std::optional<QString>& folder)
{
    if (folder)
        m_defaults.setString(prefkeys::SnippetsFolder, *folder);
    else
        m_defaults.remove(prefkeys::SnippetsFolder);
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

SkinTone Preferences::defaultSkinTone() const
{
    return skinToneNamed(m_defaults.string(prefkeys::DefaultSkinTone).value_or(QString())).value_or(SkinTone::None);
}

void Preferences::setDefaultSkinTone(SkinTone tone)
{
    if (tone == SkinTone::None)
        m_defaults.remove(prefkeys::DefaultSkinTone);
    else
        m_defaults.setString(prefkeys::DefaultSkinTone, nameOf(tone));
}

std::optional<SkinTone> Preferences::pickedSkinTone(const QString& emoji) const
{
    return pickedSkinTones({ emoji }).front();
}

QList<std::optional<SkinTone>> Preferences::pickedSkinTones(const QStringList& emoji) const
{
    const QStringList entries = m_defaults.stringList(prefkeys::PickedSkinTones).value_or(QStringList {});
    QList<std::optional<SkinTone>> tones;
    tones.reserve(emoji.size());
    for (const QString& one : emoji) {
        const auto entry = std::find_if(entries.begin(), entries.end(), [&one](const QString& candidate) {
            return candidate.size() > one.size() && candidate.startsWith(one) && emojiOf(candidate) == one;
        });
        tones.append(entry == entries.end() ? std::nullopt : skinToneNamed(entry->mid(one.size() + 1)));
    }
    return tones;
}

void Preferences::setPickedSkinTone(const QString& emoji, SkinTone tone)
{
    QStringList entries = m_defaults.stringList(prefkeys::PickedSkinTones).value_or(QStringList {});
    const QString entry = emoji + u'=' + nameOf(tone);
    if (entries.contains(entry))
        return;
    entries.removeIf([&emoji](const QString& other) { return emojiOf(other) == emoji; });
    entries.append(entry);
    m_defaults.setStringList(prefkeys::PickedSkinTones, entries);
}

const QSet<QString>& Preferences::defaultBlockedApps()
{
    // What is typed there is a secret: no key of it is looked at.
    static const QSet<QString> apps {
        QStringLiteral("org.keepassxc.KeePassXC"),
        QStringLiteral("bitwarden"),
        QStringLiteral("com.bitwarden.desktop"),
        QStringLiteral("1password"),
        QStringLiteral("org.gnome.seahorse.Application"),
        QStringLiteral("seahorse"),
        QStringLiteral("org.gnome.World.Secrets"),
    };
    return apps;
}

const QSet<QString>& Preferences::defaultPasteFallbackApps()
{
    // Terminals draw their own text and editors built on Electron, Java or their own toolkit
    // refuse accessibility writes: both take text by paste.
    static const QSet<QString> apps {
        QStringLiteral("org.gnome.Terminal"),
        QStringLiteral("org.gnome.Console"),
        QStringLiteral("org.gnome.Ptyxis"),
        QStringLiteral("org.kde.konsole"),
        QStringLiteral("xfce4-terminal"),
        QStringLiteral("lxterminal"),
        QStringLiteral("mate-terminal"),
        QStringLiteral("com.gexperts.Tilix"),
        QStringLiteral("terminator"),
        QStringLiteral("debian-xterm"),
        QStringLiteral("debian-uxterm"),
        QStringLiteral("xterm"),
        QStringLiteral("kitty"),
        QStringLiteral("Alacritty"),
        QStringLiteral("org.wezfurlong.wezterm"),
        QStringLiteral("com.mitchellh.ghostty"),
        QStringLiteral("foot"),
        QStringLiteral("qterminal"),
        QStringLiteral("guake"),
        QStringLiteral("io.elementary.terminal"),
        QStringLiteral("code"),
        QStringLiteral("code-oss"),
        QStringLiteral("codium"),
        QStringLiteral("emacs"),
        QStringLiteral("gvim"),
        QStringLiteral("sublime_text"),
        QStringLiteral("dev.zed.Zed"),
    };
    return apps;
}

const QSet<QString>& Preferences::defaultTypingApps()
{
    // xterm binds no key to the clipboard, and Control+V scrolls in Emacs.
    static const QSet<QString> apps { QStringLiteral("xterm"), QStringLiteral("debian-xterm"), QStringLiteral("uxterm"),
        QStringLiteral("debian-uxterm"), QStringLiteral("emacs"), QStringLiteral("emacs-gtk"),
        QStringLiteral("emacs-lucid"), QStringLiteral("emacsclient"), QStringLiteral("rxvt"), QStringLiteral("urxvt"),
        QStringLiteral("rxvt-unicode") };
    return apps;
}

namespace {
// The macOS bundle ids that earlier versions shipped or offered, with the Linux id of the same
// application; an empty one where Linux has no such application (Apple's own go by their prefix).
const QHash<QString, QString>& bundleIdReplacements()
{
    static const QHash<QString, QString> replacements {
        { QStringLiteral("com.tinyspeck.slackmacgap"), QStringLiteral("slack") },
        { QStringLiteral("com.googlecode.iterm2"), {} },
        { QStringLiteral("com.mitchellh.ghostty"), QStringLiteral("com.mitchellh.ghostty") },
        { QStringLiteral("net.kovidgoyal.kitty"), QStringLiteral("kitty") },
        { QStringLiteral("io.alacritty"), QStringLiteral("Alacritty") },
        { QStringLiteral("co.zeit.hyper"), QStringLiteral("hyper") },
        { QStringLiteral("com.github.wez.wezterm"), QStringLiteral("org.wezfurlong.wezterm") },
        { QStringLiteral("com.google.Chrome"), QStringLiteral("google-chrome") },
        { QStringLiteral("com.google.Chrome.canary"), QStringLiteral("google-chrome-unstable") },
        { QStringLiteral("org.mozilla.firefox"), QStringLiteral("firefox") },
        { QStringLiteral("com.microsoft.edgemac"), QStringLiteral("microsoft-edge") },
        { QStringLiteral("com.brave.Browser"), QStringLiteral("brave-browser") },
        { QStringLiteral("com.operasoftware.Opera"), QStringLiteral("opera") },
        { QStringLiteral("company.thebrowser.Browser"), {} },
        { QStringLiteral("com.vivaldi.Vivaldi"), QStringLiteral("vivaldi-stable") },
    };
    return replacements;
}
} // namespace

QStringList Preferences::migratedAppList(const QStringList& stored)
{
    QStringList migrated;
    for (const QString& id : stored) {
        const auto replacement = bundleIdReplacements().constFind(id);
        QString kept = replacement == bundleIdReplacements().constEnd() ? id : *replacement;
        // Apple's own applications exist only on macOS.
        if (kept.startsWith(QLatin1String("com.apple.")))
            kept.clear();
        if (!kept.isEmpty() && !migrated.contains(kept))
            migrated.append(kept);
    }
    return migrated;
}

bool Preferences::migrateAppLists()
{
    if (m_defaults.boolean(prefkeys::AppListsMigrated).value_or(false))
        return false;
    // Only lists that are stored are rewritten; an absent one stays absent.
    for (const QString& key : { prefkeys::BlacklistedApps, prefkeys::PasteFallbackApps }) {
        const std::optional<QStringList> stored = m_defaults.stringList(key);
        if (!stored)
            continue;
        const QStringList migrated = migratedAppList(*stored);
        if (migrated != *stored)
            m_defaults.setStringList(key, migrated);
    }
    m_defaults.setBoolean(prefkeys::AppListsMigrated, true);
    return true;
}

QString Preferences::appSupportDirectory()
{
    const QStringList roots = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    if (roots.isEmpty())
        qFatal("No application data folder is known for this user");
    return QDir(roots.first()).filePath(QStringLiteral("Quorvel"));
}

} // namespace quorvel
