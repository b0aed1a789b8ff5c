#pragma once

#include "data/DataFiles.h"
#include "data/Result.h"
#include "data/SearchIndex.h"
#include "data/Snippet.h"
#include "data/SnippetColumns.h"
#include "data/SnippetImport.h"
#include "data/UsageTracker.h"
#include "data/UserFileWatcher.h"
#include "data/UserSnippetsFile.h"
#include "platform/Clock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

namespace quorvel {

// Every snippet the program knows: the built-in emoji and kaomoji from the resources and
// the user's own, kept in user-snippets.json in the data folder and written after every
// change. Owns the one usage tracker and answers searches.
//
// A change takes effect only once the file holds it: an operation that writes gives its
// result, and on failure the snippets are as they were. A user file or data folder that
// cannot be read leaves the user snippets unknown, and then nothing is saved over them:
// every save refuses (trying to load them again first), so no snippet is lost to a save. A
// file that can be read but not decoded is copied aside at start, and saving goes on.
//
// The user file is watched: a change made outside the program (an editor, a sync tool) is
// loaded within a second, and one that cannot be decoded is copied aside and reported while
// the snippets in memory stay. Before a save, a change from outside not loaded yet is taken
// in first, so that it is never written over unseen.
//
// The built-in snippets are loaded by the constructor; the user file is read, decoded and
// indexed on a worker thread, so that a big collection does not hold up the start. Until it
// has been read, searches find the built-in snippets only, and every change waits for it
// first: a change is never made to a list the file then replaces.
class SnippetStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<Snippet> builtInSnippets READ builtInSnippets NOTIFY builtInSnippetsChanged)
    // What stands in the way of the user's snippets, fit to show the user, one problem a
    // line; empty when nothing does. Set at start and when a save tries to load again.
    Q_PROPERTY(QString storageProblem READ storageProblem NOTIFY storageProblemChanged)
    // True while the user file is being read; the user snippets are empty until then.
    Q_PROPERTY(bool loadingUserSnippets READ loadingUserSnippets NOTIFY loadingUserSnippetsChanged)

public:
    // How long a malformed file from outside must stay as it is before it counts as
    // malformed rather than half-written.
    static constexpr std::chrono::milliseconds MalformedGrace { 500 };

    // What the store is made for. One search (the command line's) needs neither an index nor
    // the usage log: search reads the user file and scores every snippet, and when the file is
    // in the plain form it makes only the best matches of it, leaving userSnippets empty.
    enum class Use { Program, OneSearch };

    // Loads the usage files and the two data files, then starts reading the user file. The
    // data folder is the program's (Preferences::appSupportDirectory) outside tests. The user
    // file is kept in userSnippetsFolder, or in the data folder when that is empty; the usage
    // files always in the data folder.
    SnippetStore(const Clock& clock, const QString& dataFolder, const QString& resourcesDir = resourcesDirectory(),
        const QString& userSnippetsFolder = {}, Use use = Use::Program, QObject* parent = nullptr);
    // Waits for a read under way: the worker never outlives the store.
    ~SnippetStore() override;

    // The folder of the built-in data files: QUORVEL_RESOURCES_DIR when set, else
    // share/quorvel beside the installed bin/ folder, else the build tree's share/quorvel.
    static QString resourcesDirectory();

    const QList<Snippet>& builtInSnippets() const { return m_builtInSnippets; }
    // Compact: a big collection costs a few hundred bytes a snippet, each one made on demand.
    const SnippetColumns& userSnippets() const { return m_userSnippets; }
    QList<Snippet> allSnippets() const { return m_builtInSnippets + m_userSnippets.toList(); }
    UsageTracker* usageTracker() { return &m_usageTracker; }
    const UsageTracker* usageTracker() const { return &m_usageTracker; }
    const QString& dataFolder() const { return m_dataFolder; }
    const QString& userSnippetsFolder() const { return m_userFolder; }
    const QString& storageProblem() const { return m_storageProblem; }
    // Whether the user snippets were read (or there were none to read): false while a save
    // would replace snippets that could not be loaded.
    bool userSnippetsLoaded() const { return !m_notLoaded.has_value() && !loadingUserSnippets(); }
    bool loadingUserSnippets() const { return m_read.valid(); }

    // At most limit snippets, best first (see matchScore), with a bonus for past use.
    QList<Snippet> search(const QString& query, qsizetype limit);
    // What an empty query offers (the picker key's list): the most used snippets first, in
    // the order of their usage counts, then everyday emoji that are not among them yet.
    QList<Snippet> suggestions(qsizetype limit) const;
    // Prepares everything search keeps now instead of step by step from the event loop.
    void finishSearchIndex();

    void loadEmojiData();
    void loadKaomojiData();
    // Shows the emoji's names in the first of the UI languages that has them, and lets search
    // find their words beside the English ones. Called once, after construction.
    void localiseEmoji(const QStringList& uiLanguages);
    // Reads the user file on the worker thread; the snippets, their index and storageProblem
    // change together once it has been read. A call while a read is under way reads again
    // after it, and only the last read takes effect.
    void loadUserSnippets();
    // Returns once no read is under way, taking the last one's result in at once.
    void waitForUserSnippets();

    // Each of these writes the user file and only then changes the list. An error reads
    // "Could not save: " and the cause ("no space left on device"); the list is unchanged.
    Result<> addSnippet(const Snippet& snippet);
    // Replaces the first user snippet with the same id; an error when there is none.
    Result<> updateSnippet(const Snippet& snippet);
    // Removes every user snippet with the same id, and saves even if none matched.
    Result<> deleteSnippet(const Snippet& snippet);
    // Adds the file's snippets whose triggers the store does not know yet, leaving out
    // records that break the import rules (snippetImport::plan), and saves when it added
    // any. An error is a whole sentence: "Import failed: " and why the file could not be
    // taken (unreadable, larger than 50 MB, malformed), or "Could not save: " and the cause.
    Result<snippetImport::Summary> importSnippets(const QString& location);
    // What moving the user file to another folder did.
    struct FolderMove {
        enum Kind {
            Unchanged, // it is there already
            UsedExisting, // the folder held a user file: its snippets are the user snippets now
            Copied, // the folder had none: the user snippets were written there
        };
        Kind kind = Unchanged;
        qsizetype count = 0; // the user snippets now
    };
    // Keeps the user file in another folder from now on (a synced one, say), and watches it
    // there. A folder that holds a user file already is taken as it is; into one without,
    // the user snippets are copied. The old file stays where it was either way. An error
    // reads "Your snippets were not moved: " and why: a folder that cannot be used, a user
    // file there that cannot be read (it is left alone), or a failed write.
    Result<FolderMove> moveUserSnippets(const QString& folder);
    // Writes the user snippets, indented with sorted keys, replacing the file. An error
    // reads "Export failed: " and the cause; it refuses while the snippets are not loaded.
    Result<> exportSnippets(const QString& location);

signals:
    void builtInSnippetsChanged();
    void userSnippetsChanged();
    void storageProblemChanged();
    void loadingUserSnippetsChanged();
    void userSnippetsFolderChanged();

private:
    enum class Occasion { Load, OutsideChange };
    // What the worker read, with the index of its snippets when it holds any.
    struct IndexedFile {
        UserSnippetsFile file;
        std::unique_ptr<SearchIndex> index;
    };
    // One part of the search: the built-in or the user snippets. Searching both and merging
    // keeps candidate order (built-in first) and lets either be rebuilt alone.
    struct SearchPart {
        std::unique_ptr<SearchIndex> index = std::make_unique<SearchIndex>();
        bool stale = true;
        std::optional<quint64> bonusRevision; // of the counts its bonuses came from
    };

    std::optional<QString> resourcePath(const QString& baseName, const QString& extension) const;
    // The file's entries, or nothing after printing why.
    std::optional<QList<Snippet>> loadDataFile(const QString& baseName, const QString& prefix, const QString& kind);
    void setBuiltInSnippets(QList<Snippet> snippets);
    // With the index already built for them, or to be rebuilt.
    void setUserSnippets(SnippetColumns snippets, std::unique_ptr<SearchIndex> index = nullptr);
    void startReading(Occasion occasion);
    // Takes in the read that finished (waiting for it), unless another must follow it.
    void finishReading();
    // Succeeds once the user snippets are known, loading them again if they were not.
    Result<> readyToSave();
    // Writes the list; on success it becomes the user snippets.
    Result<> saveUserSnippets(SnippetColumns snippets);
    void setProblems(std::optional<QString> folderProblem, std::optional<QString> fileProblem);
    // The one way what the user file holds becomes the user snippets, whenever it is read.
    void applyUserFile(UserSnippetsFile file, Occasion occasion, std::unique_ptr<SearchIndex> index = nullptr);
    void applyUnusableFolder(const files::FolderAccess& access);
    void keepMalformedFile(const UserSnippetsFile& file, const std::optional<QString>& folderProblem);
    void userFileSettled();
    void useUserFolder(const QString& folder);
    // The folder the user chose for the user file is not there (not mounted, say).
    bool chosenFolderMissing() const;
    // Keeps the counts of renamed built-in triggers, once every trigger in use is known.
    void moveRenamedCounts();
    void markStale(SearchPart& part);
    // A search of Use::OneSearch.
    QList<Snippet> searchOnce(const QString& query, qsizetype limit);
    // Rebuilt when stale, with bonuses for the current counts.
    SearchIndex& readyIndex(SearchPart& part);
    void buildIndexStep();

    Use m_use;
    UsageTracker m_usageTracker;
    QString m_resourcesDir;
    const Clock& m_clock;
    QString m_dataFolder;
    QString m_userFolder;
    QString m_userFilePath;
    UserFileWatcher m_userFileWatcher;
    files::FileStamp m_knownStamp; // of the user file as last read or written
    std::optional<files::FileStamp> m_unsettledStamp; // of a malformed file seen once
    std::optional<QString> m_notLoaded; // why the user snippets are unknown
    std::optional<QString> m_folderProblem; // the folder cannot be written or made
    std::optional<QString> m_fileProblem; // the user file could not be read
    QString m_storageProblem;
    QList<Snippet> m_builtInSnippets;
    SnippetColumns m_userSnippets;
    SearchPart m_builtInSearch;
    SearchPart m_userSearch;
    QTimer m_indexSteps; // rebuilds and builds the one-character lists between events
    std::future<IndexedFile> m_read; // the user file, while a worker reads it
    bool m_readAgain = false; // the file may have changed since that read began
    Occasion m_readOccasion = Occasion::Load; // of the read under way
    quint64 m_readNumber = 0; // of the read under way, so that a late notice is known
};

} // namespace quorvel
