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

    friend bool operator==(const Snippet&, const Snippet&) = default;
};

// One record of a built-in data file; lives only while that file is loaded.
struct EmojiData {
    QString name;
    QString trigger;
    QString replacement;
    QStringList keywords;
    QString category;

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

// Combines all seven fields in order; the keyword list as its length, then each element.
size_t qHash(const Snippet& snippet, size_t seed = 0) noexcept;

} // namespace quorvel

template <> struct std::hash<quorvel::Snippet> {
    size_t operator()(const quorvel::Snippet& snippet) const noexcept { return quorvel::qHash(snippet); }
};

Q_DECLARE_METATYPE(quorvel::Snippet)
