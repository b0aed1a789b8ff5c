#include "ReleaseNotes.h"

#include <QStringView>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace quorvel {

namespace {

// What a tag leaves between the texts on either side of it.
enum class Break { None, Line, Paragraph };

// The longest tag name below.
constexpr qsizetype kLongestTagName = 10;
// Longer than any entity below, numeric ones included.
constexpr qsizetype kLongestEntity = 10;

bool isAsciiAlphanumeric(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

char16_t asciiLower(QChar c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c.unicode() + (u'a' - u'A')) : c.unicode();
}

bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f);
}

using namespace std::string_view_literals;

constexpr std::u16string_view kParagraphTags[] = { u"p"sv, u"h1"sv, u"h2"sv, u"h3"sv, u"h4"sv, u"h5"sv, u"h6"sv,
    u"ul"sv, u"ol"sv, u"dl"sv, u"table"sv, u"blockquote"sv, u"pre"sv, u"hr"sv };
constexpr std::u16string_view kLineTags[] = { u"div"sv, u"li"sv, u"tr"sv, u"dt"sv, u"dd"sv, u"section"sv, u"article"sv,
    u"header"sv, u"footer"sv, u"nav"sv, u"aside"sv, u"main"sv, u"figure"sv, u"figcaption"sv, u"caption"sv, u"address"sv,
    u"details"sv, u"summary"sv, u"center"sv, u"form"sv, u"fieldset"sv };
// Elements whose content is not text for the reader.
constexpr std::u16string_view kHiddenTags[] = { u"script"sv, u"style"sv, u"title"sv, u"template"sv };

bool isAnyOf(QStringView name, std::span<const std::u16string_view> names)
{
    const std::u16string_view wanted(name.utf16(), static_cast<size_t>(name.size()));
    return std::find(names.begin(), names.end(), wanted) != names.end();
}

Break breakOf(QStringView tag)
{
    if (isAnyOf(tag, kParagraphTags))
        return Break::Paragraph;
    if (isAnyOf(tag, kLineTags))
        return Break::Line;
    return Break::None;
}

char32_t namedEntity(QStringView name)
{
    static constexpr std::pair<std::u16string_view, char32_t> entities[] = {
        { u"amp"sv, U'&' },
        { u"lt"sv, U'<' },
        { u"gt"sv, U'>' },
        { u"quot"sv, U'"' },
        { u"apos"sv, U'\'' },
        { u"nbsp"sv, U'\u00a0' },
        { u"copy"sv, U'©' },
        { u"reg"sv, U'®' },
        { u"trade"sv, U'™' },
        { u"hellip"sv, U'…' },
        { u"mdash"sv, U'—' },
        { u"ndash"sv, U'–' },
        { u"lsquo"sv, U'‘' },
        { u"rsquo"sv, U'’' },
        { u"ldquo"sv, U'“' },
        { u"rdquo"sv, U'”' },
        { u"bull"sv, U'•' },
        { u"middot"sv, U'·' },
        { u"laquo"sv, U'«' },
        { u"raquo"sv, U'»' },
        { u"euro"sv, U'€' },
        { u"times"sv, U'×' },
    };
    for (const auto& [entity, codePoint] : entities)
        if (name == QStringView(entity))
            return codePoint;
    return 0;
}

// The code point an entity's name stands for ("amp", "#38", "#x26"), or 0 for none.
char32_t decodeEntity(QStringView name)
{
    if (!name.startsWith(u'#'))
        return namedEntity(name);
    const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
    bool ok = false;
    const uint value = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    if (!ok)
        return 0;
    // As browsers do: what is no character becomes the replacement character.
    if (value == 0 || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return U'\ufffd';
    return value;
}

// One pass over the HTML, never looking back: each character is read a bounded number of
// times, so deep nesting costs no more than flat text of the same length.
class HtmlToText final {
public:
    explicit HtmlToText(QStringView html)
        : m_html(html)
    {
    }

    QString run()
    {
        m_text.reserve(std::min(m_html.size(), MaximumReleaseNotesLength) + 1);
        while (m_pos < m_html.size() && !m_full) {
            if (m_html[m_pos] == u'<')
                readMarkup();
            else if (m_html[m_pos] == u'&')
                readEntity();
            else
                readCharacter(m_html[m_pos++]);
        }
        if (m_full)
            m_text.append(u'…');
        return m_text;
    }

private:
    void readMarkup()
    {
        const QStringView rest = m_html.sliced(m_pos);
        if (rest.startsWith(u"<!--"))
            return skipPast(u"-->", m_pos + 4);
        const QChar next = rest.size() > 1 ? rest[1] : QChar();
        if (next == u'!' || next == u'?') { // a doctype, a processing instruction
            m_pos = tagEnd(m_pos + 2);
            return;
        }
        const bool closing = next == u'/';
        const qsizetype nameStart = m_pos + (closing ? 2 : 1);
        if (nameStart >= m_html.size() || !isAsciiLetter(m_html[nameStart]))
            return readCharacter(m_html[m_pos++]); // "a < b" is text
        qsizetype nameEnd = nameStart;
        while (nameEnd < m_html.size() && isAsciiAlphanumeric(m_html[nameEnd]))
            ++nameEnd;
        // Lower-cased in place: no allocation per tag. A longer name is an unknown tag.
        std::array<char16_t, kLongestTagName> buffer {};
        const qsizetype length = nameEnd - nameStart <= kLongestTagName ? nameEnd - nameStart : 0;
        for (qsizetype i = 0; i < length; ++i)
            buffer[static_cast<size_t>(i)] = asciiLower(m_html[nameStart + i]);
        m_pos = tagEnd(nameEnd);
        onTag(QStringView(buffer.data(), length), closing);
    }

    void onTag(QStringView name, bool closing)
    {
        if (!closing && isAnyOf(name, kHiddenTags))
            return skipElement(name);
        if (name == u"br")
            return newLine();
        if (name == u"pre")
            m_preformatted = std::max(0, m_preformatted + (closing ? -1 : 1));
        if (const Break kind = breakOf(name); kind != Break::None)
            m_pendingBreak = std::max(m_pendingBreak, kind);
        if (!closing && name == u"li")
            appendText(u"• ");
        else if (!closing && (name == u"td" || name == u"th"))
            m_pendingSpace = true;
    }

    // Past the '>' that ends the tag begun before `from`; a '>' inside a quoted attribute
    // value does not end it.
    qsizetype tagEnd(qsizetype from) const
    {
        QChar quote;
        for (qsizetype i = from; i < m_html.size(); ++i) {
            const QChar c = m_html[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                return i + 1;
            }
        }
        return m_html.size();
    }

    void skipPast(QStringView marker, qsizetype from)
    {
        const qsizetype at = m_html.indexOf(marker, from, Qt::CaseInsensitive);
        m_pos = at < 0 ? m_html.size() : at + marker.size();
    }

    void skipElement(QStringView name)
    {
        const QString end = QStringLiteral("</") + name.toString();
        const qsizetype at = m_html.indexOf(end, m_pos, Qt::CaseInsensitive);
        m_pos = at < 0 ? m_html.size() : tagEnd(at + end.size());
    }

    void readEntity()
    {
        qsizetype end = m_pos + 1;
        while (end < m_html.size() && end - m_pos <= kLongestEntity
            && (isAsciiAlphanumeric(m_html[end]) || m_html[end] == u'#'))
            ++end;
        const char32_t codePoint
            = end < m_html.size() && m_html[end] == u';' ? decodeEntity(m_html.sliced(m_pos + 1, end - m_pos - 1)) : 0;
        if (codePoint == 0)
            return readCharacter(m_html[m_pos++]); // a lone '&' is text
        m_pos = end + 1;
        const auto units = QChar::fromUcs4(codePoint);
        if (units.size() == 1)
            readCharacter(units.chars[0]);
        else
            appendText(units);
    }

    void readCharacter(QChar c)
    {
        if (m_preformatted > 0 && c == u'\n')
            return newLine();
        if (m_preformatted > 0 && (c == u' ' || c == u'\t'))
            return appendText(QStringView(&c, 1));
        if (isHtmlSpace(c)) {
            m_pendingSpace = !m_text.isEmpty();
            return;
        }
        if (!isControl(c))
            appendText(QStringView(&c, 1));
    }

    // A <br> or a new line in <pre>: one line each, however many follow each other.
    void newLine()
    {
        flushPending();
        put(u'\n');
    }

    void appendText(QStringView text)
    {
        flushPending();
        for (const QChar c : text)
            put(c);
    }

    // The break or space that tags and white space asked for, now that text follows.
    void flushPending()
    {
        const Break pendingBreak = std::exchange(m_pendingBreak, Break::None);
        const bool pendingSpace = std::exchange(m_pendingSpace, false);
        if (m_text.isEmpty())
            return;
        const qsizetype wanted = pendingBreak == Break::Paragraph ? 2 : pendingBreak == Break::Line ? 1 : 0;
        qsizetype present = 0;
        while (present < wanted && present < m_text.size() && m_text[m_text.size() - 1 - present] == u'\n')
            ++present;
        for (qsizetype i = present; i < wanted; ++i)
            put(u'\n');
        if (wanted == 0 && pendingSpace && !m_text.endsWith(u'\n') && !m_text.endsWith(u' '))
            put(u' ');
    }

    void put(QChar c)
    {
        if (m_full)
            return;
        if (m_text.size() >= MaximumReleaseNotesLength) {
            m_full = true;
            if (m_text.back().isHighSurrogate())
                m_text.chop(1);
            return;
        }
        m_text.append(c);
    }

    QStringView m_html;
    qsizetype m_pos = 0;
    QString m_text;
    Break m_pendingBreak = Break::None;
    bool m_pendingSpace = false;
    int m_preformatted = 0;
    bool m_full = false;
};

QString shortened(QString text)
{
    if (text.size() <= MaximumReleaseNotesLength)
        return text;
    text.truncate(MaximumReleaseNotesLength);
    if (text.back().isHighSurrogate())
        text.chop(1);
    return text + u'…';
}

} // namespace

QString plainReleaseNotes(const QString& notes)
{
    if (!Qt::mightBeRichText(notes))
        return shortened(notes.trimmed());
    return HtmlToText(notes).run().trimmed();
}

} // namespace quorvel
