#pragma once

#include <QHashFunctions>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

namespace quorvel {

// One entry the popup can offer: a built-in emoji or kaomoji, or a user snippet. A plain
// value; lists identify an entry by its id.
struct Snippet {
    QString id;
    QString name;
    QString trigger;
    QString replacement;
    QStringList keywords;
    QString category;
    bool isBuiltIn = false;
    // Built-in emoji only: how many keywords, from the first, were chosen for this emoji (its
    // tags and its words in the user's language); a hit on a later, broader word ranks below
    // an emoji whose name starts with the query. -1 for every other snippet: all its keywords
    // count fully, and its name takes no part in matching.
    qsizetype tagCount = -1;

    friend bool operator==(const Snippet&, const Snippet&) = default;
};

// One record of a built-in data file; lives only while that file is loaded.
struct EmojiData {
    QString name;
    QString trigger;
    QString replacement;
    QStringList keywords;
    QString category;
    qsizetype tagCount = -1; // as Snippet's; the emoji file gives it, the kaomoji file does not

    friend bool operator==(const EmojiData&, const EmojiData&) = default;
};

inline const QString kEmojiIdPrefix = QStringLiteral("emoji_");
inline const QString kKaomojiIdPrefix = QStringLiteral("kaomoji_");

// A built-in snippet: id = prefix + trigger, the other fields copied.
Snippet snippetFromEmojiData(const EmojiData& record, const QString& idPrefix);
// A user snippet made from an imported record: a fresh id, never built-in.
Snippet importedSnippet(const Snippet& record);
// A random (version 4) UUID, upper-case, 8-4-4-4-12, without braces.
QString newSnippetId();

// Combines the first seven fields in order; the keyword list as its length, then each element.
size_t qHash(const Snippet& snippet, size_t seed = 0) noexcept;

} // namespace quorvel

template <> struct std::hash<quorvel::Snippet> {
    size_t operator()(const quorvel::Snippet& snippet) const noexcept { return quorvel::qHash(snippet); }
};

Q_DECLARE_METATYPE(quorvel::Snippet)
