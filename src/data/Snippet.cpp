#include "Snippet.h"

#include <QUuid>

namespace quorvel {

namespace {
template <typename T> size_t combine(size_t seed, const T& value)
{
    using ::qHash; // Qt's overloads for the field types, not ours for Snippet
    // The mixing step of boost::hash_combine.
    return seed ^ (qHash(value) + 0x9e3779b9U + (seed << 6) + (seed >> 2));
}
} // namespace

Snippet snippetFromEmojiData(const EmojiData& record, const QString& idPrefix)
{
    return Snippet { idPrefix + record.trigger, record.name, record.trigger, record.replacement, record.keywords,
        record.category, true, record.tagCount };
}

Snippet importedSnippet(const Snippet& record)
{
    Snippet snippet = record;
    snippet.id = newSnippetId();
    snippet.isBuiltIn = false;
    return snippet;
}

QString newSnippetId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

size_t qHash(const Snippet& snippet, size_t seed) noexcept
{
    seed = combine(seed, snippet.id);
    seed = combine(seed, snippet.name);
    seed = combine(seed, snippet.trigger);
    seed = combine(seed, snippet.replacement);
    seed = combine(seed, snippet.keywords.size());
    for (const QString& keyword : snippet.keywords)
        seed = combine(seed, keyword);
    seed = combine(seed, snippet.category);
    return combine(seed, snippet.isBuiltIn);
}

} // namespace quorvel
