#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvel {

class FileDialogs;
class SnippetStore;
class UserDefaults;

// Where the user snippets are kept, in the Snippets tab: the data folder, or one the user
// chose (a synced folder, so that the snippets follow them to their other machines). The
// usage counts and statistics stay in the data folder: they are rewritten on every
// expansion, and two machines sharing them would write over each other's.
class SnippetsFolderSetting final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    // The folder as the system writes it: "/home/ada/Sync/Quorvel".
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(bool isDefault READ isDefault NOTIFY folderChanged)
    // What the last move did, or why it failed; empty before any.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool messageIsProblem READ messageIsProblem NOTIFY messageChanged)

public:
    SnippetsFolderSetting(
        UserDefaults& defaults, SnippetStore& store, FileDialogs& fileDialogs, QObject* parent = nullptr);

    QString folder() const;
    bool isDefault() const;
    QString message() const { return m_message; }
    bool messageIsProblem() const { return m_messageIsProblem; }

    // The folder panel, then moveTo the folder chosen.
    Q_INVOKABLE void choose();
    // Back to the data folder, by the same rules as any other.
    Q_INVOKABLE void useDefault();
    // Moves the user snippets there (SnippetStore::moveUserSnippets) and, once they are
    // there, remembers the folder for the next start.
    void moveTo(const QString& folder);
    Q_INVOKABLE void dismissMessage();

signals:
    void folderChanged();
    void messageChanged();

private:
    void setMessage(const QString& message, bool isProblem);

    UserDefaults& m_defaults;
    SnippetStore& m_store;
    FileDialogs& m_fileDialogs;
    QString m_message;
    bool m_messageIsProblem = false;
};

} // namespace quorvel
