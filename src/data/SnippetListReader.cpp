#include "SnippetListReader.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace quorvel::formats {

namespace {
enum Member : unsigned { Id, Name, Trigger, Replacement, Keywords, Category, IsBuiltIn, MemberCount };
constexpr unsigned kAllMembers = (1U << MemberCount) - 1;
constexpr std::array<std::string_view, MemberCount> kMemberNames
    = { "id", "name", "trigger", "replacement", "keywords", "category", "isBuiltIn" };
constexpr const char* kEscapedFrom = "\"\\/bfnrt";
constexpr const char* kEscapedTo = "\"\\/\b\f\n\r\t";

std::optional<Member> memberNamed(std::string_view name)
{
    for (unsigned m = 0; m < MemberCount; ++m) {
        if (name == kMemberNames[m])
            return static_cast<Member>(m);
    }
    return std::nullopt;
}

// The bytes a string's scan stops at: its end, an escape and the control characters it may
// not hold; until the string is known to need a check of its UTF-8, the first byte past ASCII.
using Stops = std::array<bool, 256>;
constexpr Stops stringStops(bool beyondAscii)
{
    Stops stops {};
    for (unsigned c = 0; c < 0x20; ++c)
        stops[c] = true;
    stops['"'] = true;
    stops['\\'] = true;
    for (unsigned c = 0x80; c < 0x100; ++c)
        stops[c] = beyondAscii;
    return stops;
}
constexpr Stops kAsciiStops = stringStops(true);
constexpr Stops kStringStops = stringStops(false);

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

// The length of the escape at `at` (a backslash) that the plain form takes, else 0. Odd
// units (NUL, a surrogate out of its pair) are left to the general reader.
qsizetype escapeLength(const char* at, const char* end)
{
    if (end - at < 2)
        return 0;
    const char kind = at[1];
    if (kind && std::strchr(kEscapedFrom, kind))
        return 2;
    if (kind != 'u' || end - at < 6)
        return 0;
    const std::optional<char16_t> unit = hexUnit(at + 2);
    if (!unit || *unit == 0 || isLowSurrogate(*unit))
        return 0;
    if (!isHighSurrogate(*unit))
        return 6;
    if (end - at < 12 || at[6] != '\\' || at[7] != 'u')
        return 0;
    const std::optional<char16_t> low = hexUnit(at + 8);
    return low && isLowSurrogate(*low) ? 12 : 0;
}

// Appends the escape at `at`, one escapeLength took, and gives its length.
qsizetype appendEscape(const char* at, QString& text)
{
    if (const char* found = at[1] == 'u' ? nullptr : std::strchr(kEscapedFrom, at[1])) {
        text += QLatin1Char(kEscapedTo[found - kEscapedFrom]);
        return 2;
    }
    const char16_t unit = *hexUnit(at + 2);
    text += QChar(unit);
    if (!isHighSurrogate(unit))
        return 6;
    text += QChar(*hexUnit(at + 8));
    return 12;
}

// Where a run of string bytes that need no look ends. A loop of its own, over a local
// pointer: stepping the reader's member would store it at every byte.
const char* plainRunEnd(const char* at, const char* end, const Stops& stops)
{
    while (at < end && !stops[static_cast<unsigned char>(*at)])
        ++at;
    return at;
}

class Reader final {
public:
    explicit Reader(QByteArrayView json)
        : m_at(json.data())
        , m_end(json.data() + json.size())
    {
    }

    bool list(const std::function<void(const RawSnippet&)>& visit);

private:
    void skipSpace()
    {
        const char* at = m_at;
        while (at < m_end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
            ++at;
        m_at = at;
    }
    bool take(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    bool snippet(RawSnippet& snippet);
    bool member(Member member, RawSnippet& snippet);
    // A member's name: plain ASCII between quotes, no escapes.
    std::optional<std::string_view> name();
    bool string(RawText& text);
    bool keywords(RawSnippet& snippet);
    bool boolean(bool& value);
    bool literal(const char* word);

    const char* m_at;
    const char* m_end;
    std::vector<RawText> m_keywords; // the current object's, reused
};

bool Reader::list(const std::function<void(const RawSnippet&)>& visit)
{
    if (!take('['))
        return false;
    if (!take(']')) {
        do {
            RawSnippet next;
            if (!snippet(next))
                return false;
            visit(next);
        } while (take(','));
        if (!take(']'))
            return false;
    }
    skipSpace();
    return m_at == m_end;
}

bool Reader::snippet(RawSnippet& snippet)
{
    if (!take('{'))
        return false;
    unsigned seen = 0;
    do {
        const std::optional<std::string_view> key = name();
        const std::optional<Member> known = key ? memberNamed(*key) : std::nullopt;
        if (!known || (seen & (1U << *known)) || !take(':') || !member(*known, snippet))
            return false;
        seen |= 1U << *known;
    } while (take(','));
    return take('}') && seen == kAllMembers;
}

bool Reader::member(Member member, RawSnippet& snippet)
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
        return keywords(snippet);
    case Category:
        return string(snippet.category);
    case IsBuiltIn:
        return boolean(snippet.isBuiltIn);
    case MemberCount:
        break;
    }
    return false;
}

std::optional<std::string_view> Reader::name()
{
    if (!take('"'))
        return std::nullopt;
    const char* start = m_at;
    m_at = plainRunEnd(m_at, m_end, kAsciiStops);
    if (m_at == m_end || *m_at != '"')
        return std::nullopt;
    return std::string_view(start, static_cast<size_t>(m_at++ - start));
}

// Escapes are ASCII, so the bytes are valid UTF-8 exactly when the runs between them are;
// plain ASCII, most strings, needs no check.
bool Reader::string(RawText& text)
{
    if (!take('"'))
        return false;
    const char* start = m_at;
    text.escaped = false;
    bool ascii = true;
    while (true) {
        m_at = plainRunEnd(m_at, m_end, ascii ? kAsciiStops : kStringStops);
        if (m_at == m_end || *m_at == '"')
            break;
        if (static_cast<unsigned char>(*m_at) >= 0x80) {
            ascii = false;
            continue;
        }
        if (*m_at != '\\')
            return false;
        const qsizetype length = escapeLength(m_at, m_end);
        if (length == 0)
            return false;
        m_at += length;
        text.escaped = true;
    }
    text.bytes = QByteArrayView(start, m_at - start);
    if (m_at == m_end || (!ascii && !text.bytes.isValidUtf8()))
        return false;
    ++m_at;
    return true;
}

bool Reader::keywords(RawSnippet& snippet)
{
    if (!take('['))
        return false;
    m_keywords.clear();
    if (!take(']')) {
        do {
            RawText keyword;
            if (!string(keyword))
                return false;
            m_keywords.push_back(keyword);
        } while (take(','));
        if (!take(']'))
            return false;
    }
    snippet.keywords = m_keywords;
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

QStringList keywordTexts(std::span<const RawText> keywords)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(keywords.size()));
    for (const RawText& keyword : keywords)
        texts.append(keyword.text());
    return texts;
}
} // namespace

QString RawText::text() const
{
    if (!escaped)
        return QString::fromUtf8(bytes);
    QString text;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        const char* run = std::find(at, end, '\\');
        text += QString::fromUtf8(QByteArrayView(at, run - at));
        at = run == end ? end : run + appendEscape(run, text);
    }
    return text;
}

Snippet RawSnippet::snippet() const
{
    return Snippet { id.text(), name.text(), trigger.text(), replacement.text(), keywordTexts(keywords),
        category.text(), isBuiltIn };
}

bool visitSnippetList(QByteArrayView json, const std::function<void(const RawSnippet&)>& visit)
{
    return Reader(json).list(visit);
}

std::optional<QList<Snippet>> readSnippetList(QByteArrayView json)
{
    QList<Snippet> snippets;
    // At most one object per "{": a list grown step by step would copy a big one many times.
    snippets.reserve(std::count(json.begin(), json.end(), '{'));
    QString category; // the last one read, shared by the next that equals it
    const bool read = visitSnippetList(json, [&](const RawSnippet& raw) {
        Snippet snippet = raw.snippet();
        if (snippet.category == category)
            snippet.category = category;
        else
            category = snippet.category;
        if (snippet.name == snippet.trigger)
            snippet.name = snippet.trigger;
        snippets.append(std::move(snippet));
    });
    if (!read)
        return std::nullopt;
    if (snippets.capacity() > snippets.size() + snippets.size() / 8)
        snippets.squeeze();
    return snippets;
}

} // namespace quorvel::formats
