#pragma once

#include "data/Snippet.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace quorvel {

// What an imported record must keep to become a user snippet, and what an import did.
namespace snippetImport {

// The largest import file read at all: a larger one fails before it is read.
inline constexpr qint64 MaxFileBytes = qint64 { 50 } * 1024 * 1024;

struct Limits {
    // User-perceived characters: as many as the trigger detector takes after the trigger
    // character, so that every imported trigger can be typed.
    qsizetype maxTriggerLength = 64;
    // In UTF-8, as the replacement is stored.
    qsizetype maxReplacementBytes = 1024 * 1024;
};

// The characters that start and end a shortcode (Preferences' choices): none may stand inside one.
inline const QString TriggerCharacters = QStringLiteral(":;/");

// Why the trigger cannot be stored, as it follows "record 4 ": "has an empty trigger",
// "has whitespace in its trigger", "has a control character in its trigger", "has \":\" in
// its trigger", "has a trigger longer than 64 characters". Nothing for a good trigger.
std::optional<QString> triggerProblem(const QString& trigger, const Limits& limits = {});
// "has a replacement larger than 1 MB", or nothing.
std::optional<QString> replacementProblem(const QString& replacement, const Limits& limits = {});

// How an import went: how many snippets it added, and how many records it left out for a
// fault of their own (a bad trigger or replacement, or a trigger an earlier record of the
// same file has), with the first of them. Records whose trigger the store already knows
// are not added and not counted: importing a file twice adds nothing the second time.
struct Summary {
    int added = 0;
    int skipped = 0;
    QString firstSkip; // "record 4 has an empty trigger"

    // "Imported 3 snippets", "Imported 1 snippet", or with skips "Imported 3 snippets;
    // skipped 2: record 4 has an empty trigger".
    QString text() const;

    friend bool operator==(const Summary&, const Summary&) = default;
};

struct Plan {
    QList<Snippet> added; // converted for import: fresh ids, never built-in
    Summary summary;
};

// Walks the records in file order. A record with a bad trigger or replacement is skipped;
// one whose trigger is known is left out; one whose trigger an earlier record of the file
// has is skipped (the first one is kept); every other one is added.
Plan plan(const QList<Snippet>& records, const QSet<QString>& knownTriggers, const Limits& limits = {});

} // namespace snippetImport
} // namespace quorvel
