#include "SnippetListReader.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>

namespace quorvel::formats {

namespace {
enum Member : unsigned { Id, Name, Trigger, Replacement, Keywords, Category, IsBuiltIn, MemberCount };
constexpr unsigned kAllMembers = (1U << MemberCount) - 1;
constexpr std::array<const char*, MemberCount> kMemberNames
    = { "id", "name", "trigger", "replacement", "keywords", "category", "isBuiltIn" };

std::optional<Member> memberNamed(QByteArrayView name)
{
    for (unsigned m = 0; m < MemberCount; ++m) {
        if (name == QByteArrayView(kMemberNames[m]))
            return static_cast<Member>(m);
    }
    return std::nullopt;
}

std::optional<char16_t> hexUnit(const char* digits)
{
    char16_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = digits[i];
        const int value = c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'             ? c - 'a' + 10
            : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                                               : -1;
        if (value < 0)
            return std::nullopt;
        unit = static_cast<char16_t>(unit * 16 + value);
    }
    return unit;
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

class Reader final {
public:
    explicit Reader(QByteArrayView json)
        : m_at(json.data())
        , m_end(json.data() + json.size())
    {
    }

    std::optional<QList<Snippet>> list();

private:
    void skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }
    bool take(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    bool snippet(Snippet& snippet);
    bool member(Member member, Snippet& snippet);
    // A member's name: plain ASCII between quotes, no escapes.
    std::optional<QByteArrayView> name();
    bool string(QString& text);
    bool escapedString(const char* start, QString& text);
    bool escape(QString& text);
    bool keywords(QStringList& keywords);
    bool boolean(bool& value);
    bool literal(const char* word);

    const char* m_at;
    const char* m_end;
    QString m_category; // the last one read, shared by the next that equals it
    QStringList m_keywords; // reused, so that each list is made at its size
};

std::optional<QList<Snippet>> Reader::list()
{
    if (!take('['))
        return std::nullopt;
    QList<Snippet> snippets;
    // At most one object per "{": a list grown step by step would copy a big one many times.
    snippets.reserve(std::count(m_at, m_end, '{'));
    if (!take(']')) {
        do {
            Snippet next;
            if (!snippet(next))
                return std::nullopt;
            snippets.append(std::move(next));
        } while (take(','));
        if (!take(']'))
            return std::nullopt;
    }
    skipSpace();
    if (m_at != m_end)
        return std::nullopt;
    if (snippets.capacity() > snippets.size() + snippets.size() / 8)
        snippets.squeeze();
    return snippets;
}

bool Reader::snippet(Snippet& snippet)
{
    if (!take('{'))
        return false;
    unsigned seen = 0;
    do {
        const std::optional<QByteArrayView> key = name();
        const std::optional<Member> known = key ? memberNamed(*key) : std::nullopt;
        if (!known || (seen & (1U << *known)) || !take(':') || !member(*known, snippet))
            return false;
        seen |= 1U << *known;
    } while (take(','));
    if (!take('}') || seen != kAllMembers)
        return false;
    if (snippet.category == m_category)
        snippet.category = m_category;
    else
        m_category = snippet.category;
    if (snippet.name == snippet.trigger)
        snippet.name = snippet.trigger;
    return true;
}

bool Reader::member(Member member, Snippet& snippet)
{
    switch (member) {
    case Id:
        return string(snippet.id);
    case Name:
        return string(snippet.name);
    case Trigger:
        return string(snippet.trigger);
    case Replacement:
        return string(snippet.replacement);
    case Keywords:
        return keywords(snippet.keywords);
    case Category:
        return string(snippet.category);
    case IsBuiltIn:
        return boolean(snippet.isBuiltIn);
    case MemberCount:
        break;
    }
    return false;
}

std::optional<QByteArrayView> Reader::name()
{
    if (!take('"'))
        return std::nullopt;
    const char* start = m_at;
    while (m_at < m_end && *m_at != '"') {
        if (*m_at == '\\' || static_cast<unsigned char>(*m_at) < 0x20 || static_cast<unsigned char>(*m_at) >= 0x80)
            return std::nullopt;
        ++m_at;
    }
    if (m_at == m_end)
        return std::nullopt;
    return QByteArrayView(start, m_at++ - start);
}

bool Reader::string(QString& text)
{
    if (!take('"'))
        return false;
    const char* start = m_at;
    while (m_at < m_end && *m_at != '"') {
        if (*m_at == '\\')
            return escapedString(start, text);
        if (static_cast<unsigned char>(*m_at) < 0x20)
            return false;
        ++m_at;
    }
    const QByteArrayView run(start, m_at - start);
    if (m_at == m_end || !run.isValidUtf8())
        return false;
    ++m_at;
    text = QString::fromUtf8(run);
    return true;
}

// The runs between escapes are whole UTF-8 sequences: every escape is ASCII.
bool Reader::escapedString(const char* start, QString& text)
{
    const char* run = start;
    const auto flush = [&] {
        const QByteArrayView bytes(run, m_at - run);
        if (!bytes.isValidUtf8())
            return false;
        text += QString::fromUtf8(bytes);
        return true;
    };
    text.clear();
    while (m_at < m_end) {
        const char c = *m_at;
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c == '"') {
            if (!flush())
                return false;
            ++m_at;
            return true;
        }
        if (c != '\\') {
            ++m_at;
            continue;
        }
        if (!flush() || !escape(text))
            return false;
        run = m_at;
    }
    return false;
}

bool Reader::escape(QString& text)
{
    if (m_end - m_at < 2)
        return false;
    const char kind = m_at[1];
    m_at += 2;
    static constexpr const char* kFrom = "\"\\/bfnrt";
    static constexpr const char* kTo = "\"\\/\b\f\n\r\t";
    if (const char* found = kind ? std::strchr(kFrom, kind) : nullptr) {
        text += QLatin1Char(kTo[found - kFrom]);
        return true;
    }
    if (kind != 'u' || m_end - m_at < 4)
        return false;
    const std::optional<char16_t> unit = hexUnit(m_at);
    m_at += 4;
    // Odd units (NUL, a surrogate out of its pair) are left to the general reader.
    if (!unit || *unit == 0 || isLowSurrogate(*unit))
        return false;
    text += QChar(*unit);
    if (!isHighSurrogate(*unit))
        return true;
    if (m_end - m_at < 6 || m_at[0] != '\\' || m_at[1] != 'u')
        return false;
    const std::optional<char16_t> low = hexUnit(m_at + 2);
    m_at += 6;
    if (!low || !isLowSurrogate(*low))
        return false;
    text += QChar(*low);
    return true;
}

bool Reader::keywords(QStringList& keywords)
{
    if (!take('['))
        return false;
    m_keywords.clear();
    if (!take(']')) {
        do {
            QString keyword;
            if (!string(keyword))
                return false;
            m_keywords.append(std::move(keyword));
        } while (take(','));
        if (!take(']'))
            return false;
    }
    keywords = QStringList(m_keywords.cbegin(), m_keywords.cend());
    return true;
}

bool Reader::boolean(bool& value)
{
    skipSpace();
    if (literal("true")) {
        value = true;
        return true;
    }
    value = false;
    return literal("false");
}

bool Reader::literal(const char* word)
{
    const auto size = static_cast<qsizetype>(std::strlen(word));
    if (m_end - m_at < size || std::memcmp(m_at, word, static_cast<size_t>(size)) != 0)
        return false;
    m_at += size;
    return true;
}
} // namespace

std::optional<QList<Snippet>> readSnippetList(QByteArrayView json)
{
    return Reader(json).list();
}

} // namespace quorvel::formats
