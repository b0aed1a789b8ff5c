#include "InputSourceList.h"

namespace quorvel {

namespace {
// Walks GVariant text: punctuation, and strings in either kind of quotes with backslash
// escapes (gsettings picks double quotes for a string holding a single one).
class Reader final {
public:
    explicit Reader(const QString& text)
        : m_text(text)
    {
    }

    bool skip(QStringView expected)
    {
        skipSpaces();
        if (!QStringView(m_text).mid(m_pos).startsWith(expected))
            return false;
        m_pos += expected.size();
        return true;
    }
    bool atEnd()
    {
        skipSpaces();
        return m_pos >= m_text.size();
    }
    std::optional<QString> string()
    {
        skipSpaces();
        if (m_pos >= m_text.size() || (m_text[m_pos] != u'\'' && m_text[m_pos] != u'"'))
            return std::nullopt;
        const QChar quote = m_text[m_pos++];
        QString value;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos++];
            if (c == quote)
                return value;
            if (c != u'\\') {
                value += c;
                continue;
            }
            if (m_pos >= m_text.size() || !escaped(value))
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    void skipSpaces()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    // The character after a backslash: \n, \t, \r, \uXXXX, \UXXXXXXXX, or itself.
    bool escaped(QString& value)
    {
        const QChar c = m_text[m_pos++];
        if (c == u'n')
            value += u'\n';
        else if (c == u't')
            value += u'\t';
        else if (c == u'r')
            value += u'\r';
        else if (c == u'u' || c == u'U')
            return codePoint(c == u'u' ? 4 : 8, value);
        else
            value += c;
        return true;
    }
    bool codePoint(qsizetype digits, QString& value)
    {
        bool ok = false;
        const uint code = QStringView(m_text).mid(m_pos, digits).toUInt(&ok, 16);
        if (!ok || m_pos + digits > m_text.size())
            return false;
        m_pos += digits;
        const char32_t character = code;
        value += QString::fromUcs4(&character, 1);
        return true;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return u'\'' + escaped + u'\'';
}
} // namespace

std::optional<QList<InputSourceEntry>> InputSourceList::parse(const QString& text)
{
    Reader reader(text);
    reader.skip(u"@a(ss)"); // how gsettings marks an empty list's type
    if (!reader.skip(u"["))
        return std::nullopt;
    QList<InputSourceEntry> entries;
    if (!reader.skip(u"]")) {
        do {
            if (!reader.skip(u"("))
                return std::nullopt;
            std::optional<QString> type = reader.string();
            if (!type || !reader.skip(u","))
                return std::nullopt;
            std::optional<QString> id = reader.string();
            if (!id || !reader.skip(u")"))
                return std::nullopt;
            entries.append({ *type, *id });
        } while (reader.skip(u","));
        if (!reader.skip(u"]"))
            return std::nullopt;
    }
    if (!reader.atEnd())
        return std::nullopt;
    return entries;
}

QString InputSourceList::print(const QList<InputSourceEntry>& entries)
{
    if (entries.isEmpty())
        return QStringLiteral("@a(ss) []");
    QStringList pairs;
    for (const InputSourceEntry& entry : entries)
        pairs.append(u'(' + quoted(entry.type) + QLatin1String(", ") + quoted(entry.id) + u')');
    return u'[' + pairs.join(QLatin1String(", ")) + u']';
}

} // namespace quorvel
