#include "SnippetImport.h"

#include "base/Text.h"
#include "data/DataFiles.h"

#include <QCoreApplication>
#include <QHash>

namespace quorvel::snippetImport {

namespace {
QString recordText(qsizetype index)
{
    return QCoreApplication::translate("SnippetImport", "record %1").arg(index + 1);
}
} // namespace

std::optional<QString> triggerProblem(const QString& trigger, const Limits& limits)
{
    if (trigger.isEmpty())
        return QCoreApplication::translate("SnippetImport", "has an empty trigger");
    // A user-perceived character is one UTF-16 unit or more: only a longer text can be too long.
    if (trigger.size() > limits.maxTriggerLength && text::graphemeCount(trigger) > limits.maxTriggerLength)
        return QCoreApplication::translate("SnippetImport", "has a trigger longer than %1 characters")
            .arg(limits.maxTriggerLength);
    for (const char32_t c : QStringView(trigger).toUcs4()) {
        if (QChar::isSpace(c))
            return QCoreApplication::translate("SnippetImport", "has whitespace in its trigger");
        if (QChar::category(c) == QChar::Other_Control)
            return QCoreApplication::translate("SnippetImport", "has a control character in its trigger");
        if (c < 0x80 && TriggerCharacters.contains(QChar(static_cast<char16_t>(c))))
            return QCoreApplication::translate("SnippetImport", "has \"%1\" in its trigger")
                .arg(QChar(static_cast<char16_t>(c)));
    }
    return std::nullopt;
}

std::optional<QString> replacementProblem(const QString& replacement, const Limits& limits)
{
    // A UTF-16 unit takes at most three bytes in UTF-8: only a longer text needs encoding.
    if (replacement.size() * 3 <= limits.maxReplacementBytes
        || replacement.toUtf8().size() <= limits.maxReplacementBytes)
        return std::nullopt;
    return QCoreApplication::translate("SnippetImport", "has a replacement larger than %1")
        .arg(files::sizeText(limits.maxReplacementBytes));
}

QString Summary::text() const
{
    const QString imported = added == 1
        ? QCoreApplication::translate("SnippetImport", "Imported 1 snippet")
        : QCoreApplication::translate("SnippetImport", "Imported %1 snippets").arg(added);
    if (skipped == 0)
        return imported;
    return QCoreApplication::translate("SnippetImport", "%1; skipped %2: %3").arg(imported).arg(skipped).arg(firstSkip);
}

Plan plan(const QList<Snippet>& records, const QSet<QString>& knownTriggers, const Limits& limits)
{
    Plan result;
    QHash<QString, qsizetype> firstWithTrigger; // of the records added
    const auto skip = [&result](qsizetype index, const QString& reason) {
        if (result.summary.skipped++ == 0)
            result.summary.firstSkip = recordText(index) + u' ' + reason;
    };
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Snippet& record = records[i];
        std::optional<QString> problem = triggerProblem(record.trigger, limits);
        if (!problem)
            problem = replacementProblem(record.replacement, limits);
        if (problem) {
            skip(i, *problem);
            continue;
        }
        if (knownTriggers.contains(record.trigger))
            continue;
        const auto earlier = firstWithTrigger.constFind(record.trigger);
        if (earlier != firstWithTrigger.cend()) {
            skip(i,
                QCoreApplication::translate("SnippetImport", "repeats the trigger of %1")
                    .arg(recordText(earlier.value())));
            continue;
        }
        firstWithTrigger.insert(record.trigger, i);
        result.added.append(importedSnippet(record));
    }
    result.summary.added = static_cast<int>(result.added.size());
    return result;
}

} // namespace quorvel::snippetImport
