#include "EmojiNames.h"

#include "data/DataFiles.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel::emojiNames {

namespace {
// UI language tags whose CLDR locale goes by another name.
QString cldrName(const QString& tag)
{
    if (tag == QLatin1String("nb") || tag.startsWith(QLatin1String("nb-")))
        return QStringLiteral("no") + tag.mid(2);
    return tag;
}

bool isEnglish(const QString& tag)
{
    return tag == QLatin1String("en") || tag.startsWith(QLatin1String("en-"));
}

QString withoutAccents(const QString& text)
{
    QString decomposed = text.normalized(QString::NormalizationForm_D);
    decomposed.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return decomposed.normalized(QString::NormalizationForm_C);
}

// Each word, followed by its form without accents when that differs and is not there yet.
void appendWords(QStringList& into, const QStringList& words, bool foldAccents)
{
    for (const QString& word : words) {
        if (word.isEmpty() || into.contains(word))
            continue;
        into.append(word);
        const QString plain = foldAccents ? withoutAccents(word) : word;
        if (plain != word && !into.contains(plain))
            into.append(plain);
    }
}
} // namespace

std::optional<QString> localeFor(const QStringList& uiLanguages, const QString& folder)
{
    for (const QString& language : uiLanguages) {
        QString tag = cldrName(QString(language).replace(u'_', u'-'));
        if (isEnglish(tag))
            return std::nullopt;
        for (; !tag.isEmpty(); tag.truncate(std::max<qsizetype>(tag.lastIndexOf(u'-'), 0))) {
            if (QFileInfo(QDir(folder).filePath(tag + QStringLiteral(".tsv"))).isFile())
                return tag;
        }
    }
    return std::nullopt;
}

Result<Table> read(const QString& path)
{
    const Result<QByteArray> bytes = files::readAll(path);
    if (!bytes)
        return Result<Table>::failureOf(bytes);
    Table table;
    const QList<QByteArray> lines = bytes.value().split('\n');
    table.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty() || lines[i].startsWith('#'))
            continue;
        QStringList fields = QString::fromUtf8(lines[i]).split(u'\t');
        if (fields.size() < 2 || fields[0].isEmpty())
            return Result<Table>::failure(QStringLiteral("line %1 holds no emoji and name").arg(i + 1));
        const QString emoji = fields.takeFirst();
        const QString name = fields.takeFirst();
        table.insert(emoji, Words { name, fields });
    }
    return table;
}

bool foldsAccents(const QString& locale)
{
    static const QStringList languages { QStringLiteral("af"), QStringLiteral("ast"), QStringLiteral("ca"),
        QStringLiteral("el"), QStringLiteral("es"), QStringLiteral("eu"), QStringLiteral("fr"), QStringLiteral("ga"),
        QStringLiteral("gl"), QStringLiteral("it"), QStringLiteral("nl"), QStringLiteral("oc"), QStringLiteral("pt") };
    return languages.contains(locale.section(u'-', 0, 0));
}

QList<Snippet> localised(QList<Snippet> snippets, const Table& table, bool withoutAccents)
{
    for (Snippet& snippet : snippets) {
        const auto found = table.constFind(snippet.replacement);
        if (!snippet.isBuiltIn || !snippet.id.startsWith(kEmojiIdPrefix) || found == table.constEnd())
            continue;
        // Single words before names of several: the first keyword that holds the query
        // decides, and "Herz" is worth more to the query herz than "rotes Herz" is. A name of
        // one word ("Feuer", "哭") is such a word itself.
        const bool oneWord = !found->name.contains(u' ');
        QStringList words;
        appendWords(words, oneWord ? QStringList { found->name } : QStringList {}, withoutAccents);
        appendWords(words, found->keywords, withoutAccents);
        appendWords(words, { found->name }, withoutAccents);
        appendWords(words, { snippet.name }, false);
        if (!found->name.isEmpty())
            snippet.name = found->name;
        snippet.tagCount = static_cast<qsizetype>(words.size()) + std::max<qsizetype>(snippet.tagCount, 0);
        snippet.keywords = words + snippet.keywords;
    }
    return snippets;
}

} // namespace quorvel::emojiNames
