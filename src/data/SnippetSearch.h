#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// The score of one trigger and its keywords for a query; 0 means no match. The first rule
// that holds decides: the trigger equals the query, starts with it, has a word ("_"
// separated) that starts with it, contains it; then the first keyword that equals, starts
// with or contains it. Shorter texts score higher within a rule. Texts compare lower-cased,
// canonically composed and on whole user-perceived characters.
qint64 matchScore(const QString& query, const QString& trigger, const QStringList& keywords);

} // namespace quorvel
