#include "SnippetsFolderSetting.h"

#include "FileDialogs.h"
#include "data/SnippetStore.h"
#include "preferences/Preferences.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel {

namespace {

QString samePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString snippetCount(qsizetype count)
{
    return count == 1 ? SnippetsFolderSetting::tr("1 snippet") : SnippetsFolderSetting::tr("%1 snippets").arg(count);
}

} // namespace

SnippetsFolderSetting::SnippetsFolderSetting(
    UserDefaults& defaults, SnippetStore& store, FileDialogs& fileDialogs, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_store(store)
    , m_fileDialogs(fileDialogs)
{
    connect(&m_store, &SnippetStore::userSnippetsFolderChanged, this, &SnippetsFolderSetting::folderChanged);
}

QString SnippetsFolderSetting::folder() const
{
    return QDir::toNativeSeparators(m_store.userSnippetsFolder());
}

bool SnippetsFolderSetting::isDefault() const
{
    return samePath(m_store.userSnippetsFolder()) == samePath(m_store.dataFolder());
}

void SnippetsFolderSetting::choose()
{
    if (const std::optional<QString> chosen = m_fileDialogs.chooseFolder(tr("Choose a Folder for Your Snippets")))
        moveTo(*chosen);
}

void SnippetsFolderSetting::useDefault()
{
    moveTo(m_store.dataFolder());
}

void SnippetsFolderSetting::moveTo(const QString& folder)
{
    const QString before = this->folder();
    const Result<SnippetStore::FolderMove> moved = m_store.moveUserSnippets(folder);
    if (!moved) {
        setMessage(moved.error(), true);
        return;
    }
    Preferences(m_defaults).setSnippetsFolder(isDefault() ? std::nullopt : std::optional(m_store.userSnippetsFolder()));
    switch (moved.value().kind) {
    case SnippetStore::FolderMove::Unchanged:
        setMessage({}, false);
        return;
    case SnippetStore::FolderMove::UsedExisting:
        setMessage(tr("Your snippets are now kept in %1, which already held %2: those are the ones in use now. "
                      "The snippets in %3 were left there as they were.")
                       .arg(this->folder(), snippetCount(moved.value().count), before),
            false);
        return;
    case SnippetStore::FolderMove::Copied:
        setMessage(tr("Your snippets are now kept in %1: %2 copied there. The file in %3 was left as it was.")
                       .arg(this->folder(), snippetCount(moved.value().count), before),
            false);
        return;
    }
}

void SnippetsFolderSetting::dismissMessage()
{
    setMessage({}, false);
}

void SnippetsFolderSetting::setMessage(const QString& message, bool isProblem)
{
    if (message == m_message && isProblem == m_messageIsProblem)
        return;
    m_message = message;
    m_messageIsProblem = isProblem;
    emit messageChanged();
}

} // namespace quorvel
