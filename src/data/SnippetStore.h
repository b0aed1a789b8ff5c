#pragma once

#include "app/Preferences.h"
#include "data/DataFiles.h"
#include "data/Result.h"
#include "data/SearchIndex.h"
#include "data/Snippet.h"
#include "data/UsageTracker.h"
#include "platform/Clock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace quorvel {

// Every snippet the program knows: the built-in emoji and kaomoji from the resources and
// the user's own, kept in user-snippets.json in the data folder and written after every
// change. Owns the one usage tracker and answers searches.
class SnippetStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<Snippet> builtInSnippets READ builtInSnippets NOTIFY builtInSnippetsChanged)
    Q_PROPERTY(QList<Snippet> userSnippets READ userSnippets NOTIFY userSnippetsChanged)

public:
    // Loads the usage files, the two data files and the user file, in that order.
    explicit SnippetStore(const Clock& clock, const QString& dataFolder = Preferences::appSupportDirectory(),
        const QString& resourcesDir = resourcesDirectory(), QObject* parent = nullptr);

    // The folder of the built-in data files: QUORVEL_RESOURCES_DIR when set, else
    // share/quorvel beside the installed bin/ folder, else the build tree's share/quorvel.
    static QString resourcesDirectory();

    const QList<Snippet>& builtInSnippets() const { return m_builtInSnippets; }
    const QList<Snippet>& userSnippets() const { return m_userSnippets; }
    QList<Snippet> allSnippets() const { return m_builtInSnippets + m_userSnippets; }
    UsageTracker* usageTracker() { return &m_usageTracker; }
    const UsageTracker* usageTracker() const { return &m_usageTracker; }
    QString userSnippetsPath() const { return m_userFile.path(); }

    // At most limit snippets, best first (see matchScore), with a bonus for past use.
    QList<Snippet> search(const QString& query, qsizetype limit);
    // Prepares everything search keeps now instead of step by step from the event loop.
    void finishSearchIndex();

    void loadEmojiData();
    void loadKaomojiData();
    void loadUserSnippets();
    void saveUserSnippets();

    void addSnippet(const Snippet& snippet);
    // Replaces the first user snippet with the same id; does nothing when there is none.
    void updateSnippet(const Snippet& snippet);
    // Removes every user snippet with the same id, and saves even if none matched.
    void deleteSnippet(const Snippet& snippet);
    // Adds the file's snippets whose triggers the store does not know yet; gives how many.
    Result<int> importSnippets(const QString& location);
    // Writes the user snippets, indented with sorted keys, replacing the file.
    Result<> exportSnippets(const QString& location) const;

signals:
    void builtInSnippetsChanged();
    void userSnippetsChanged();

private:
    std::optional<QString> resourcePath(const QString& baseName, const QString& extension) const;
    // The file's entries, or nothing after printing why.
    std::optional<QList<Snippet>> loadDataFile(const QString& baseName, const QString& prefix, const QString& kind);
    void setBuiltInSnippets(QList<Snippet> snippets);
    void setUserSnippets(QList<Snippet> snippets);
    void markIndexStale();
    void rebuildIndex();

    UsageTracker m_usageTracker;
    QString m_resourcesDir;
    files::DataFile m_userFile;
    QList<Snippet> m_builtInSnippets;
    QList<Snippet> m_userSnippets;
    SearchIndex m_index;
    bool m_indexStale = true;
    QTimer m_indexSteps; // builds the index's one-character lists between events
    std::optional<quint64> m_bonusRevision; // of the counts the index's bonuses came from
};

} // namespace quorvel
