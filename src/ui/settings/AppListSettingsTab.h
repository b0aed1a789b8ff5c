#pragma once

#include "platform/Workspace.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvel {

class InputSources;
class UserDefaults;

// What tells the Blocked Apps tab from the Paste Mode Apps tab. The texts are the untranslated
// source texts of the context AppListSettingsTab.
struct AppListConfiguration {
    const char* title;
    const char* explanation;
    const char* manualPrompt;
    QString preferenceKey;
    const QSet<QString>& defaults;

    static const AppListConfiguration& blockedApps();
    static const AppListConfiguration& pasteFallbackApps();
};

// A running application offered for adding.
struct RunningAppInfo {
    QString bundleID;
    QString name; // the localized name, or the bundle identifier when there is none
    QString icon; // an icon theme name or an image path; may be empty
};

// One list of application identifiers (the blocked or the paste-mode applications): the
// stored list merged with the built-in defaults, kept sorted, edited by removing rows,
// clicking a running application or typing an identifier. Every change is stored at once.
class AppListSettingsTab final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString explanation READ explanation CONSTANT)
    Q_PROPERTY(QString manualPrompt READ manualPrompt CONSTANT)
    // Why the list cannot apply in this session (Wayland); empty where it does.
    Q_PROPERTY(QString unavailableNote READ unavailableNote CONSTANT)
    // The rows, each a map: bundleID, installed, displayName, icon (an image source or "").
    Q_PROPERTY(QVariantList entries READ entries NOTIFY bundleIDsChanged)
    // The grid, each a map: bundleID, name, icon (an image source or "").
    Q_PROPERTY(QVariantList runningApps READ runningAppsData NOTIFY runningAppsChanged)
    Q_PROPERTY(QString manualBundleID READ manualBundleID WRITE setManualBundleID NOTIFY manualBundleIDChanged)
    Q_PROPERTY(bool canAddManualBundleID READ canAddManualBundleID NOTIFY manualBundleIDChanged)

public:
    // The input sources tell the session; without them it is X11.
    AppListSettingsTab(UserDefaults& defaults, Workspace& workspace, InputSources* inputSources,
        const AppListConfiguration& configuration, QObject* parent = nullptr);

    // Defaults plus what is stored (duplicates collapse), sorted by plain text comparison.
    static QStringList loadList(UserDefaults& defaults, const AppListConfiguration& configuration);

    // Quorvel's own application id, which the running applications never offer.
    static constexpr char OwnIdentifier[] = "quorvel";

    QString title() const { return translated(m_configuration.title); }
    QString explanation() const { return translated(m_configuration.explanation); }
    QString manualPrompt() const { return translated(m_configuration.manualPrompt); }
    QString unavailableNote() const;
    const QStringList& bundleIDs() const { return m_bundleIDs; }
    QVariantList entries() const;
    const std::vector<RunningAppInfo>& runningApps() const { return m_runningApps; }
    QVariantList runningAppsData() const;
    QString manualBundleID() const { return m_manualBundleID; }
    void setManualBundleID(const QString& text);
    bool canAddManualBundleID() const;

    // Adds an identifier not yet listed, keeps the list sorted and stores it.
    Q_INVOKABLE void addBundleID(const QString& bundleID);
    // The manual field's "Add": the trimmed text is added and the field emptied.
    Q_INVOKABLE void addManualBundleID();
    Q_INVOKABLE void removeBundleID(const QString& bundleID);
    // Reads the running ordinary applications again; the view calls it whenever the tab appears.
    Q_INVOKABLE void refreshRunningApps();

signals:
    void bundleIDsChanged();
    void runningAppsChanged();
    void manualBundleIDChanged();

private:
    // A configuration's text in the user's language (context AppListSettingsTab).
    static QString translated(const char* text);
    // An ordinary application with an id, not Quorvel, whose entry does not hide it.
    bool isOffered(const RunningApplication& app) const;
    void save();

    UserDefaults& m_defaults;
    Workspace& m_workspace;
    InputSources* m_inputSources;
    const AppListConfiguration& m_configuration;
    QStringList m_bundleIDs;
    QString m_manualBundleID;
    std::vector<RunningAppInfo> m_runningApps;
};

} // namespace quorvel
