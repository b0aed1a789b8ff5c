#include "SnippetStore.h"

#include "base/Log.h"
#include "data/EmojiNames.h"
#include "data/RenamedTriggers.h"
#include "data/SnippetFormats.h"
#include "data/SnippetSearch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace quorvel {

namespace {
const QString kJson = QStringLiteral("json");
const QString kUserFileName = QStringLiteral("user-snippets.json");
QString couldNotSave()
{
    return QCoreApplication::translate("SnippetStore", "Could not save: ");
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

Result<QList<Snippet>> readImportFile(const QString& location)
{
    return files::readAtMost(location, snippetImport::MaxFileBytes).andThen(formats::decodeSnippets);
}
} // namespace

SnippetStore::SnippetStore(const Clock& clock, const QString& dataFolder, const QString& resourcesDir,
    const QString& userSnippetsFolder, Use use, QObject* parent)
    : QObject(parent)
    , m_use(use)
    , m_usageTracker(
          clock, dataFolder, use == Use::Program ? UsageTracker::Load::CountsAndLog : UsageTracker::Load::Counts)
    , m_resourcesDir(resourcesDir)
    , m_clock(clock)
    , m_dataFolder(dataFolder)
    , m_userFolder(userSnippetsFolder.isEmpty() ? dataFolder : userSnippetsFolder)
    , m_userFilePath(QDir(m_userFolder).filePath(kUserFileName))
    , m_userFileWatcher(m_userFilePath)
{
    connect(&m_userFileWatcher, &UserFileWatcher::settled, this, &SnippetStore::userFileSettled);
    m_indexSteps.setInterval(0);
    connect(&m_indexSteps, &QTimer::timeout, this, &SnippetStore::buildIndexStep);
    loadEmojiData();
    loadKaomojiData();
    if (m_use == Use::OneSearch)
        return; // the search reads the user file, keeping only its best matches
    // Prepared now, so that the first keystroke does not pay for it.
    readyIndex(m_builtInSearch);
    m_userSearch.stale = false; // an empty index for the empty list
    loadUserSnippets();
}

SnippetStore::~SnippetStore()
{
    if (m_read.valid())
        m_read.wait();
}

QString SnippetStore::resourcesDirectory()
{
    const QString override = qEnvironmentVariable("QUORVEL_RESOURCES_DIR");
    if (!override.isEmpty())
        return override;
    if (!QCoreApplication::instance())
        return {};
    const QDir executableDir(QCoreApplication::applicationDirPath());
    // Installed: bin/quorvel beside share/quorvel. Build tree: src/app/quorvel, two levels down.
    const QString installed = QDir::cleanPath(executableDir.filePath(QStringLiteral("../share/quorvel")));
    const QString buildTree = QDir::cleanPath(executableDir.filePath(QStringLiteral("../../share/quorvel")));
    if (!QFileInfo(installed).isDir() && QFileInfo(buildTree).isDir())
        return buildTree;
    return installed;
}

std::optional<QString> SnippetStore::resourcePath(const QString& baseName, const QString& extension) const
{
    if (m_resourcesDir.isEmpty())
        return std::nullopt;
    const QString path = QDir(m_resourcesDir).filePath(baseName + QLatin1Char('.') + extension);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

std::optional<QList<Snippet>> SnippetStore::loadDataFile(
    const QString& baseName, const QString& prefix, const QString& kind)
{
    const std::optional<QString> path = resourcePath(baseName, kJson);
    if (!path) {
        logLine(QStringLiteral("[SnippetStore] %1.json not found in bundle").arg(baseName));
        return std::nullopt;
    }
    const Result<QList<EmojiData>> records = files::readAll(*path).andThen(formats::decodeEmojiData);
    if (!records) {
        logLine(QStringLiteral("[SnippetStore] Failed to load %1 data: %2").arg(kind, records.error()));
        return std::nullopt;
    }
    QList<Snippet> snippets;
    snippets.reserve(records.value().size());
    for (const EmojiData& record : records.value())
        snippets.append(snippetFromEmojiData(record, prefix));
    return snippets;
}

void SnippetStore::loadEmojiData()
{
    std::optional<QList<Snippet>> emoji
        = loadDataFile(QStringLiteral("emoji-data"), kEmojiIdPrefix, QStringLiteral("emoji"));
    if (!emoji)
        return;
    setBuiltInSnippets(std::move(*emoji));
    logLine(QStringLiteral("[SnippetStore] Loaded %1 built-in emojis").arg(m_builtInSnippets.size()));
}

void SnippetStore::loadKaomojiData()
{
    const std::optional<QList<Snippet>> kaomoji
        = loadDataFile(QStringLiteral("kaomoji-data"), kKaomojiIdPrefix, QStringLiteral("kaomoji"));
    if (!kaomoji)
        return;
    setBuiltInSnippets(m_builtInSnippets + *kaomoji);
    logLine(QStringLiteral("[SnippetStore] Loaded %1 built-in kaomoji").arg(kaomoji->size()));
}

void SnippetStore::localiseEmoji(const QStringList& uiLanguages)
{
    const QString folder = QDir(m_resourcesDir).filePath(QStringLiteral("emoji-names"));
    const std::optional<QString> locale = emojiNames::localeFor(uiLanguages, folder);
    if (m_resourcesDir.isEmpty() || !locale)
        return;
    const Result<emojiNames::Table> table = emojiNames::read(QDir(folder).filePath(*locale + QStringLiteral(".tsv")));
    if (!table) {
        logLine(QStringLiteral("[SnippetStore] Failed to load emoji names in %1: %2").arg(*locale, table.error()));
        return;
    }
    setBuiltInSnippets(emojiNames::localised(m_builtInSnippets, table.value(), emojiNames::foldsAccents(*locale)));
    logLine(QStringLiteral("[SnippetStore] Emoji names in %1").arg(*locale));
}

void SnippetStore::moveRenamedCounts()
{
    // While the user's snippets are unknown, one of them may hold an old trigger.
    if (m_notLoaded)
        return;
    // Only the old triggers matter: a set of every trigger would cost a big collection dearly.
    QSet<QString> renamed;
    for (const auto& rename : kRenamedTriggers)
        renamed.insert(rename.first);
    QSet<QString> inUse;
    for (const Snippet& snippet : m_builtInSnippets) {
        if (renamed.contains(snippet.trigger))
            inUse.insert(snippet.trigger);
    }
    QString trigger;
    for (qsizetype i = 0; i < m_userSnippets.size(); ++i) {
        m_userSnippets.readTrigger(i, trigger);
        if (renamed.contains(trigger))
            inUse.insert(trigger);
    }
    m_usageTracker.moveRenamedCounts(kRenamedTriggers, inUse);
}

void SnippetStore::loadUserSnippets()
{
    if (m_read.valid()) {
        m_readAgain = true;
        return;
    }
    startReading(Occasion::Load);
    emit loadingUserSnippetsChanged();
}

void SnippetStore::startReading(Occasion occasion)
{
    m_readAgain = false;
    m_readOccasion = occasion;
    const quint64 number = ++m_readNumber;
    // After a change from outside the one-character lists are left to the steps between
    // events: at 100,000 snippets they would hold the new snippets back by most of a second.
    const bool allCharacters = occasion == Occasion::Load;
    m_read
        = std::async(std::launch::async, [this, number, allCharacters, folder = m_userFolder, path = m_userFilePath] {
              IndexedFile read { readUserSnippetsFile(folder, path), nullptr };
              if (read.file.kind == UserSnippetsFile::Read) {
                  read.index = std::make_unique<SearchIndex>();
                  read.index->rebuild(read.file.snippets);
                  if (allCharacters)
                      read.index->buildAllCharacterMatches();
              }
              // The store waits for this thread before it goes, so the notice finds it.
              QMetaObject::invokeMethod(
                  this,
                  [this, number] {
                      if (number == m_readNumber && m_read.valid())
                          finishReading();
                  },
                  Qt::QueuedConnection);
              return read;
          });
}

void SnippetStore::finishReading()
{
    IndexedFile read = m_read.get();
    if (m_readAgain) {
        startReading(m_readOccasion);
        return;
    }
    // A file written in several steps reads as malformed until it is whole: one from outside
    // counts as malformed only once it has stayed the same for a while.
    const bool unsettled = m_readOccasion == Occasion::OutsideChange && read.file.kind == UserSnippetsFile::Malformed
        && m_unsettledStamp != read.file.stamp;
    if (unsettled) {
        m_unsettledStamp = read.file.stamp;
        m_userFileWatcher.checkAgainAfter(MalformedGrace);
    } else {
        m_unsettledStamp.reset();
        applyUserFile(std::move(read.file), m_readOccasion, std::move(read.index));
        if (m_readOccasion == Occasion::Load)
            moveRenamedCounts();
    }
    emit loadingUserSnippetsChanged();
}

void SnippetStore::waitForUserSnippets()
{
    while (m_read.valid())
        finishReading();
}

namespace {
QString notLoadedMessage(const QString& why)
{
    return QCoreApplication::translate(
        "SnippetStore", "Your snippets were not loaded: %1. Nothing will be saved over them until they can be read.")
        .arg(why);
}

std::optional<QString> folderProblemOf(const files::FolderAccess& access, const QString& folder)
{
    if (access.kind != files::FolderAccess::ReadOnly)
        return std::nullopt;
    return QCoreApplication::translate(
        "SnippetStore", "Changes to your snippets cannot be saved: the data folder %1 cannot be written (%2).")
        .arg(folder, access.reason);
}
} // namespace

void SnippetStore::applyUserFile(UserSnippetsFile file, Occasion occasion, std::unique_ptr<SearchIndex> index)
{
    m_knownStamp = file.stamp;
    const QString name = native(m_userFilePath);
    const std::optional<QString> folderProblem = folderProblemOf(file.folder, native(m_userFolder));
    switch (file.kind) {
    case UserSnippetsFile::FolderUnusable:
        applyUnusableFolder(file.folder);
        return;
    case UserSnippetsFile::NotThere:
        if (occasion == Occasion::OutsideChange && !m_userSnippets.isEmpty())
            logLine(QStringLiteral("[SnippetStore] user-snippets.json was removed outside Quorvel; the snippets "
                                   "in memory stay and are written again with the next change"));
        m_notLoaded.reset();
        if (chosenFolderMissing()) {
            // A synced folder or a drive not there now: what it holds is unknown, and a file
            // made in its place would stand in the way of the real one.
            m_notLoaded
                = QCoreApplication::translate("SnippetStore", "the folder %1 is not there").arg(native(m_userFolder));
            setProblems(folderProblem, notLoadedMessage(*m_notLoaded));
            return;
        }
        setProblems(folderProblem, std::nullopt);
        return;
    case UserSnippetsFile::BadLink:
        m_notLoaded = QCoreApplication::translate("SnippetStore", "%1 cannot be read (%2)").arg(name, file.error);
        setProblems(folderProblem, notLoadedMessage(*m_notLoaded));
        return;
    case UserSnippetsFile::Unreadable:
        logLine(QStringLiteral("[SnippetStore] Failed to load user snippets: ") + file.error);
        m_notLoaded = QCoreApplication::translate("SnippetStore", "%1 cannot be read (%2)")
                          .arg(name, files::lowerFirst(file.error));
        setProblems(folderProblem,
            QCoreApplication::translate("SnippetStore",
                "Your snippets were not loaded: %1. It is left as it is, and nothing will be saved over it "
                "until it can be read.")
                .arg(*m_notLoaded));
        return;
    case UserSnippetsFile::Malformed:
        keepMalformedFile(file, folderProblem);
        return;
    case UserSnippetsFile::Read:
        break;
    }
    m_notLoaded.reset();
    setProblems(folderProblem, std::nullopt);
    if (occasion == Occasion::OutsideChange && file.snippets == m_userSnippets)
        return;
    setUserSnippets(std::move(file.snippets), std::move(index));
    const QString loaded = occasion == Occasion::Load
        ? QStringLiteral("[SnippetStore] Loaded %1 user snippets")
        : QStringLiteral("[SnippetStore] Reloaded %1 user snippets changed outside Quorvel");
    logLine(loaded.arg(m_userSnippets.size()));
}

void SnippetStore::applyUnusableFolder(const files::FolderAccess& access)
{
    const QString folder = native(m_userFolder);
    if (access.kind == files::FolderAccess::CannotCreate) {
        // No file can be there: nothing to load, and saves will say why they fail.
        m_notLoaded.reset();
        setProblems(QCoreApplication::translate("SnippetStore",
                        "Changes to your snippets cannot be saved: the data folder %1 cannot be created (%2).")
                        .arg(folder, access.reason),
            std::nullopt);
        return;
    }
    m_notLoaded = QCoreApplication::translate("SnippetStore", "the data folder %1 cannot be read (%2)")
                      .arg(folder, access.reason);
    setProblems(std::nullopt, notLoadedMessage(*m_notLoaded));
}

// Its bytes are kept under another name before anything may replace the file. The snippets
// in memory stay: at start there are none, after a change from outside they are the ones
// the file held before.
void SnippetStore::keepMalformedFile(const UserSnippetsFile& file, const std::optional<QString>& folderProblem)
{
    logLine(QStringLiteral("[SnippetStore] Failed to load user snippets: ") + file.error);
    const QString name = native(m_userFilePath);
    const Result<QString> kept
        = files::keepCopy(m_userFilePath, file.bytes, m_clock.now().toTimeZone(m_clock.timeZone()));
    if (!kept) {
        m_notLoaded = QCoreApplication::translate(
            "SnippetStore", "%1 could not be read (%2), and no copy of it could be kept (%3)")
                          .arg(name, file.error, kept.error());
        setProblems(folderProblem,
            QCoreApplication::translate("SnippetStore",
                "Your snippets were not loaded: %1. Nothing will be saved over it until it can be read.")
                .arg(*m_notLoaded));
        return;
    }
    const QString copy = native(QDir(m_userFolder).filePath(kept.value()));
    logLine(QStringLiteral("[SnippetStore] Kept a copy of unreadable user-snippets.json as ") + kept.value());
    m_notLoaded.reset();
    if (m_userSnippets.isEmpty()) {
        setProblems(folderProblem,
            QCoreApplication::translate("SnippetStore",
                "Your snippets were not loaded: %1 could not be read (%2). A copy of it was kept as %3; "
                "changes you make now are saved in a new file.")
                .arg(name, file.error, copy));
        return;
    }
    setProblems(folderProblem,
        QCoreApplication::translate("SnippetStore",
            "%1 was changed outside Quorvel and cannot be read (%2). A copy of it was kept as %3. The snippets "
            "shown here are the ones it held before; your next change saves them over it.")
            .arg(name, file.error, copy));
}

// Read, decoded and indexed on the worker as at start, so that a big file keeps no key waiting.
void SnippetStore::userFileSettled()
{
    if (loadingUserSnippets()) {
        m_readAgain = true; // read again once the read under way is done
        return;
    }
    if (files::stampOf(m_userFilePath) == m_knownStamp)
        return; // our own save, or another file of the folder
    startReading(Occasion::OutsideChange);
    emit loadingUserSnippetsChanged();
}

void SnippetStore::setProblems(std::optional<QString> folderProblem, std::optional<QString> fileProblem)
{
    QStringList lines;
    for (const std::optional<QString>& line : { fileProblem, folderProblem }) {
        if (line)
            lines.append(*line);
    }
    const QString problem = lines.join(u'\n');
    m_folderProblem = std::move(folderProblem);
    m_fileProblem = std::move(fileProblem);
    if (problem == m_storageProblem)
        return;
    // Said once in the log each time it changes; the window shows it for as long as it holds.
    if (!problem.isEmpty()) {
        for (const QString& line : lines)
            logLine(QStringLiteral("[SnippetStore] ") + line);
    }
    m_storageProblem = problem;
    emit storageProblemChanged();
}

Result<> SnippetStore::readyToSave()
{
    waitForUserSnippets(); // a change is made to the list the file holds
    if (m_notLoaded) {
        loadUserSnippets(); // it may have been fixed since
        waitForUserSnippets();
    } else if (files::stampOf(m_userFilePath) != m_knownStamp) {
        // Changed outside and not reloaded yet: the change is taken in before this one is
        // written over it.
        m_unsettledStamp.reset();
        applyUserFile(readUserSnippetsFile(m_userFolder, m_userFilePath), Occasion::OutsideChange);
    }
    if (!m_notLoaded)
        return Done {};
    const QString refusal = couldNotSave()
        + QCoreApplication::translate(
            "SnippetStore", "your snippets were not loaded (%1), and saving now would replace them")
              .arg(*m_notLoaded);
    logLine(QStringLiteral("[SnippetStore] Failed to save user snippets: ") + refusal.mid(couldNotSave().size()));
    return Result<>::failure(refusal);
}

Result<> SnippetStore::saveUserSnippets(SnippetColumns snippets)
{
    const Result<> written = files::writeAtomically(
        m_userFilePath, formats::encodeSnippets(snippets, formats::Layout::Compact), files::Folder::Create);
    if (!written) {
        logLine(QStringLiteral("[SnippetStore] Failed to save user snippets: ") + written.error());
        return Result<>::failure(couldNotSave() + written.error());
    }
    m_knownStamp = files::stampOf(m_userFilePath);
    m_userFileWatcher.rewatch(); // the folder may be new, and the file is
    setUserSnippets(std::move(snippets));
    if (m_folderProblem) // evidently it can be written now
        setProblems(std::nullopt, m_fileProblem);
    return Done {};
}

Result<> SnippetStore::addSnippet(const Snippet& snippet)
{
    return readyToSave().andThen([&](Done) {
        SnippetColumns::Builder snippets(m_userSnippets);
        snippets.append(snippet);
        return saveUserSnippets(snippets.finish());
    });
}

Result<> SnippetStore::updateSnippet(const Snippet& snippet)
{
    const Result<> ready = readyToSave();
    if (!ready)
        return ready;
    const qsizetype found = m_userSnippets.indexOfId(snippet.id);
    if (found < 0)
        return Result<>::failure(couldNotSave()
            + QCoreApplication::translate("SnippetStore", "the snippet is no longer among your snippets"));
    SnippetColumns::Builder snippets(m_userSnippets.size(), 0);
    for (qsizetype i = 0; i < m_userSnippets.size(); ++i) {
        if (i == found)
            snippets.append(snippet);
        else
            snippets.append(m_userSnippets, i);
    }
    return saveUserSnippets(snippets.finish());
}

Result<> SnippetStore::deleteSnippet(const Snippet& snippet)
{
    const Result<> ready = readyToSave();
    if (!ready)
        return ready;
    SnippetColumns::Builder snippets(m_userSnippets.size(), 0);
    for (qsizetype i = 0; i < m_userSnippets.size(); ++i) {
        if (m_userSnippets.id(i) != snippet.id)
            snippets.append(m_userSnippets, i);
    }
    return saveUserSnippets(snippets.finish());
}

Result<snippetImport::Summary> SnippetStore::importSnippets(const QString& location)
{
    using Outcome = Result<snippetImport::Summary>;
    const Result<QList<Snippet>> records = readImportFile(location);
    if (!records)
        return Outcome::failure(QCoreApplication::translate("SnippetStore", "Import failed: ") + records.error());
    // The known triggers must include the user's own: none is added while they are unknown.
    const Result<> ready = readyToSave();
    if (!ready)
        return Outcome::failureOf(ready);
    QSet<QString> known;
    for (const Snippet& snippet : m_builtInSnippets)
        known.insert(snippet.trigger);
    for (qsizetype i = 0; i < m_userSnippets.size(); ++i)
        known.insert(m_userSnippets.trigger(i));
    snippetImport::Plan plan = snippetImport::plan(records.value(), known);
    if (plan.added.isEmpty())
        return plan.summary;
    SnippetColumns::Builder snippets(m_userSnippets);
    snippets.append(plan.added);
    const Result<> saved = saveUserSnippets(snippets.finish());
    if (!saved)
        return Outcome::failureOf(saved);
    return plan.summary;
}

Result<SnippetStore::FolderMove> SnippetStore::moveUserSnippets(const QString& folder)
{
    using Outcome = Result<FolderMove>;
    waitForUserSnippets(); // a read under way is of the old folder
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (target == QDir::cleanPath(QFileInfo(m_userFolder).absoluteFilePath()))
        return FolderMove {};
    const QString path = QDir(target).filePath(kUserFileName);
    const QString failed = QCoreApplication::translate("SnippetStore", "Your snippets were not moved: ");
    UserSnippetsFile found = readUserSnippetsFile(target, path);
    switch (found.kind) {
    case UserSnippetsFile::FolderUnusable:
        return Outcome::failure(failed
            + QCoreApplication::translate("SnippetStore", "the folder %1 cannot be used (%2)")
                  .arg(native(target), found.folder.reason));
    case UserSnippetsFile::BadLink:
    case UserSnippetsFile::Unreadable:
    case UserSnippetsFile::Malformed:
        // Someone's snippets, perhaps: neither taken nor written over.
        return Outcome::failure(failed
            + QCoreApplication::translate("SnippetStore", "%1 is there, but it cannot be read (%2)")
                  .arg(native(path), files::lowerFirst(found.error)));
    case UserSnippetsFile::Read:
        useUserFolder(target);
        applyUserFile(std::move(found), Occasion::Load);
        return FolderMove { FolderMove::UsedExisting, m_userSnippets.size() };
    case UserSnippetsFile::NotThere:
        break;
    }
    // Away from a chosen folder that is gone, with nothing in memory to lose; any other
    // snippets that could not be loaded are not copied as if there were none.
    if (!chosenFolderMissing()) {
        const Result<> ready = readyToSave();
        if (!ready)
            return Outcome::failure(failed + ready.error().mid(couldNotSave().size()));
    }
    const Result<> written
        = files::writeAtomically(path, formats::encodeSnippets(m_userSnippets, formats::Layout::Compact));
    if (!written)
        return Outcome::failure(failed + written.error());
    useUserFolder(target);
    m_knownStamp = files::stampOf(m_userFilePath);
    m_notLoaded.reset();
    setProblems(std::nullopt, std::nullopt);
    logLine(QStringLiteral("[SnippetStore] Copied %1 user snippets to another folder").arg(m_userSnippets.size()));
    return FolderMove { FolderMove::Copied, m_userSnippets.size() };
}

bool SnippetStore::chosenFolderMissing() const
{
    return QDir::cleanPath(m_userFolder) != QDir::cleanPath(m_dataFolder) && !QFileInfo(m_userFolder).isDir();
}

void SnippetStore::useUserFolder(const QString& folder)
{
    m_userFolder = folder;
    m_userFilePath = QDir(folder).filePath(kUserFileName);
    m_unsettledStamp.reset();
    m_userFileWatcher.setPath(m_userFilePath);
    emit userSnippetsFolderChanged();
}

Result<> SnippetStore::exportSnippets(const QString& location)
{
    const QString failed = QCoreApplication::translate("SnippetStore", "Export failed: ");
    waitForUserSnippets();
    if (m_notLoaded)
        return Result<>::failure(failed
            + QCoreApplication::translate("SnippetStore", "your snippets were not loaded (%1)").arg(*m_notLoaded));
    const QByteArray bytes = formats::encodeSnippets(m_userSnippets, formats::Layout::Pretty);
    const Result<> written = files::writeAtomically(location, bytes, files::Folder::MustExist);
    if (!written)
        return Result<>::failure(failed + written.error());
    return Done {};
}

QList<Snippet> SnippetStore::search(const QString& query, qsizetype limit)
{
    if (query.isEmpty())
        return {};
    if (m_use == Use::OneSearch)
        return searchOnce(query, limit);
    SearchIndex& builtIn = readyIndex(m_builtInSearch);
    return SearchIndex::search(builtIn, readyIndex(m_userSearch), query, limit);
}

QList<Snippet> SnippetStore::searchOnce(const QString& query, qsizetype limit)
{
    UserSnippetsFile file = readUserSnippetsBytes(m_userFolder, m_userFilePath);
    const UsageCounts& counts = m_usageTracker.usageCounts();
    // Moving a renamed trigger's count needs to know every trigger in use.
    const bool renamedCounts = std::any_of(std::begin(kRenamedTriggers), std::end(kRenamedTriggers),
        [&counts](const auto& rename) { return counts.contains(rename.first); });
    std::optional<ListMatches> user;
    if (file.kind == UserSnippetsFile::Read && !renamedCounts)
        user = searchSnippetList(file.bytes, query, limit, counts);
    if (!user) {
        decodeUserSnippets(file);
        applyUserFile(std::move(file), Occasion::Load);
        moveRenamedCounts();
        const QList<Snippet> userSnippets = m_userSnippets.toList();
        return scanSearch(
            std::array<const QList<Snippet>*, 2> { &m_builtInSnippets, &userSnippets }, query, limit, counts);
    }
    // What applyUserFile does with a file read, but for keeping the snippets.
    m_knownStamp = file.stamp;
    m_notLoaded.reset();
    setProblems(folderProblemOf(file.folder, native(m_userFolder)), std::nullopt);
    logLine(QStringLiteral("[SnippetStore] Loaded %1 user snippets").arg(user->count));
    return SearchIndex::merged(
        scanMatches(std::array { &m_builtInSnippets }, query, limit, counts), user->matches, limit);
}

SearchIndex& SnippetStore::readyIndex(SearchPart& part)
{
    if (part.stale) {
        if (&part == &m_builtInSearch)
            part.index->rebuild(m_builtInSnippets);
        else
            part.index->rebuild(m_userSnippets);
        part.stale = false;
        part.bonusRevision.reset();
        // Without an event loop nothing would run the steps; finishSearchIndex still can.
        if (QAbstractEventDispatcher::instance(thread()))
            m_indexSteps.start();
    }
    if (part.bonusRevision != m_usageTracker.countsRevision()) {
        part.index->updateUsageBonuses(m_usageTracker.usageCounts());
        part.bonusRevision = m_usageTracker.countsRevision();
    }
    return *part.index;
}

QList<Snippet> SnippetStore::suggestions(qsizetype limit) const
{
    // For someone who has used little yet: the emoji people send most.
    static const QStringList everyday { QStringLiteral("joy"), QStringLiteral("heart"), QStringLiteral("thumbsup"),
        QStringLiteral("smile"), QStringLiteral("tada"), QStringLiteral("fire"), QStringLiteral("pray"),
        QStringLiteral("sob") };
    // The wanted triggers by rank; one pass over the snippets finds theirs, without a table
    // of every trigger.
    QHash<QString, qsizetype> rankOf;
    const auto want = [&rankOf](const QString& trigger) {
        if (!rankOf.contains(trigger))
            rankOf.insert(trigger, rankOf.size());
    };
    for (const TriggerCount& used : m_usageTracker.topTriggers(m_usageTracker.usageCounts().size()))
        want(used.trigger);
    for (const QString& trigger : everyday)
        want(trigger);
    std::vector<std::optional<Snippet>> ranked(size_t(rankOf.size()));
    for (const Snippet& snippet : m_builtInSnippets)
        if (const auto found = rankOf.constFind(snippet.trigger); found != rankOf.constEnd())
            ranked[size_t(*found)] = snippet;
    // A user snippet stands in for a built-in one with its trigger, as it does in the list.
    QString trigger;
    for (qsizetype i = 0; i < m_userSnippets.size(); ++i) {
        m_userSnippets.readTrigger(i, trigger);
        if (const auto found = rankOf.constFind(trigger); found != rankOf.constEnd())
            ranked[size_t(*found)] = m_userSnippets.at(i);
    }
    QList<Snippet> result;
    for (const std::optional<Snippet>& snippet : ranked) {
        if (result.size() >= limit)
            break;
        if (snippet)
            result.append(*snippet);
    }
    return result;
}

void SnippetStore::finishSearchIndex()
{
    readyIndex(m_builtInSearch).buildAllCharacterMatches();
    readyIndex(m_userSearch).buildAllCharacterMatches();
    m_indexSteps.stop();
}

// A rebuild waits for the next turn of the event loop, so that a burst of changes (an
// import) is indexed once and the next keystroke does not pay for it; a search before then
// rebuilds at once. Then the one-character lists are built a step at a time.
void SnippetStore::buildIndexStep()
{
    for (SearchPart* part : { &m_builtInSearch, &m_userSearch }) {
        if (part->stale) {
            readyIndex(*part);
            return;
        }
        if (part->index->buildCharacterStep())
            return;
    }
    m_indexSteps.stop();
}

void SnippetStore::markStale(SearchPart& part)
{
    part.stale = true;
    if (QAbstractEventDispatcher::instance(thread()))
        m_indexSteps.start();
}

void SnippetStore::setBuiltInSnippets(QList<Snippet> snippets)
{
    m_builtInSnippets = std::move(snippets);
    markStale(m_builtInSearch);
    emit builtInSnippetsChanged();
}

void SnippetStore::setUserSnippets(SnippetColumns snippets, std::unique_ptr<SearchIndex> index)
{
    m_userSnippets = std::move(snippets);
    if (index) { // snippets and index together: no search sees one without the other
        m_userSearch.index = std::move(index);
        m_userSearch.stale = false;
        m_userSearch.bonusRevision.reset();
    } else {
        markStale(m_userSearch);
    }
    emit userSnippetsChanged();
}

} // namespace quorvel
