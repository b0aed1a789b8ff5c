#include "SnippetStore.h"

#include "base/Log.h"
#include "data/SnippetFormats.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace quorvel {

namespace {
const QString kJson = QStringLiteral("json");

Result<QList<Snippet>> readSnippetFile(const QString& location)
{
    const Result<QByteArray> bytes = files::readAll(location);
    if (!bytes)
        return Result<QList<Snippet>>::failure(QStringLiteral("could not read the file (%1)").arg(bytes.error()));
    return formats::decodeSnippets(bytes.value());
}
} // namespace

SnippetStore::SnippetStore(const Clock& clock, const QString& dataFolder, const QString& resourcesDir, QObject* parent)
    : QObject(parent)
    , m_usageTracker(clock, dataFolder)
    , m_resourcesDir(resourcesDir)
    , m_userFile(
          QDir(dataFolder).filePath(QStringLiteral("user-snippets.json")), QStringLiteral("[SnippetStore]"), clock)
{
    m_indexSteps.setInterval(0);
    connect(&m_indexSteps, &QTimer::timeout, this, [this] {
        if (m_indexStale)
            rebuildIndex();
        else if (!m_index.buildCharacterStep())
            m_indexSteps.stop();
    });
    loadEmojiData();
    loadKaomojiData();
    loadUserSnippets();
    // Prepared now, so that the first keystroke does not pay for it.
    rebuildIndex();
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

void SnippetStore::loadUserSnippets()
{
    if (!m_userFile.exists())
        return;
    const Result<QList<Snippet>> snippets = m_userFile.read().andThen(formats::decodeSnippets);
    if (!snippets) {
        logLine(QStringLiteral("[SnippetStore] Failed to load user snippets: ") + snippets.error());
        m_userFile.setUnreadable();
        return;
    }
    setUserSnippets(snippets.value());
    logLine(QStringLiteral("[SnippetStore] Loaded %1 user snippets").arg(m_userSnippets.size()));
}

void SnippetStore::saveUserSnippets()
{
    const Result<> written = m_userFile.write(formats::encodeSnippets(m_userSnippets, formats::Layout::Compact));
    if (!written)
        logLine(QStringLiteral("[SnippetStore] Failed to save user snippets: ") + written.error());
}

void SnippetStore::addSnippet(const Snippet& snippet)
{
    setUserSnippets(m_userSnippets + QList<Snippet> { snippet });
    saveUserSnippets();
}

void SnippetStore::updateSnippet(const Snippet& snippet)
{
    const auto found = std::find_if(m_userSnippets.cbegin(), m_userSnippets.cend(),
        [&snippet](const Snippet& existing) { return existing.id == snippet.id; });
    if (found == m_userSnippets.cend())
        return;
    QList<Snippet> snippets = m_userSnippets;
    snippets[found - m_userSnippets.cbegin()] = snippet;
    setUserSnippets(std::move(snippets));
    saveUserSnippets();
}

void SnippetStore::deleteSnippet(const Snippet& snippet)
{
    QList<Snippet> snippets = m_userSnippets;
    snippets.removeIf([&snippet](const Snippet& existing) { return existing.id == snippet.id; });
    setUserSnippets(std::move(snippets));
    saveUserSnippets();
}

Result<int> SnippetStore::importSnippets(const QString& location)
{
    const Result<QList<Snippet>> records = readSnippetFile(location);
    if (!records)
        return Result<int>::failureOf(records);
    QSet<QString> known;
    for (const Snippet& snippet : allSnippets())
        known.insert(snippet.trigger);
    QList<Snippet> added;
    for (const Snippet& record : records.value()) {
        if (!known.contains(record.trigger))
            added.append(importedSnippet(record));
    }
    if (added.isEmpty())
        return 0;
    setUserSnippets(m_userSnippets + added);
    saveUserSnippets();
    return static_cast<int>(added.size());
}

Result<> SnippetStore::exportSnippets(const QString& location) const
{
    const QByteArray bytes = formats::encodeSnippets(m_userSnippets, formats::Layout::Pretty);
    return files::writeAtomically(location, bytes, files::Folder::MustExist);
}

QList<Snippet> SnippetStore::search(const QString& query, qsizetype limit)
{
    if (query.isEmpty())
        return {};
    if (m_indexStale)
        rebuildIndex();
    if (m_bonusRevision != m_usageTracker.countsRevision()) {
        m_index.updateUsageBonuses(m_usageTracker.usageCounts());
        m_bonusRevision = m_usageTracker.countsRevision();
    }
    return m_index.search(query, limit);
}

void SnippetStore::finishSearchIndex()
{
    if (m_indexStale)
        rebuildIndex();
    m_index.buildAllCharacterMatches();
    m_indexSteps.stop();
}

// The rebuild waits for the next turn of the event loop, so that a burst of changes (an
// import) is indexed once and the next keystroke does not pay for it; a search before then
// rebuilds at once.
void SnippetStore::markIndexStale()
{
    m_indexStale = true;
    if (QAbstractEventDispatcher::instance(thread()))
        m_indexSteps.start();
}

void SnippetStore::rebuildIndex()
{
    m_index.rebuild(allSnippets());
    m_indexStale = false;
    m_bonusRevision.reset();
    // Without an event loop nothing would run the steps; finishSearchIndex still can.
    if (QAbstractEventDispatcher::instance(thread()))
        m_indexSteps.start();
}

void SnippetStore::setBuiltInSnippets(QList<Snippet> snippets)
{
    m_builtInSnippets = std::move(snippets);
    markIndexStale();
    emit builtInSnippetsChanged();
}

void SnippetStore::setUserSnippets(QList<Snippet> snippets)
{
    m_userSnippets = std::move(snippets);
    markIndexStale();
    emit userSnippetsChanged();
}

} // namespace quorvel
