#include "SnippetColumns.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace quorvel {

namespace {
constexpr uint32_t kWide = 0x80000000U;
constexpr uint32_t kOffset = ~kWide;

bool fitsLatin1(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
}
} // namespace

SnippetColumns::SnippetColumns()
    : m_data(std::make_shared<const Data>())
{
}

SnippetColumns SnippetColumns::of(const QList<Snippet>& snippets)
{
    Builder builder(snippets.size());
    builder.append(snippets);
    return builder.finish();
}

SnippetColumns::SnippetColumns(std::shared_ptr<const Data> data)
    : m_data(std::move(data))
{
}

QString SnippetColumns::text(uint32_t number) const
{
    QString result;
    readText(number, result);
    return result;
}

void SnippetColumns::readText(uint32_t number, QString& into) const
{
    const uint32_t start = m_data->starts[number];
    const uint32_t begin = start & kOffset;
    const uint32_t bytes = (m_data->starts[number + 1] & kOffset) - begin;
    const char* at = m_data->bytes.data() + begin;
    if (start & kWide) {
        into.resize(bytes / 2);
        std::memcpy(into.data(), at, bytes);
        return;
    }
    into.resize(bytes);
    QChar* out = into.data();
    for (uint32_t i = 0; i < bytes; ++i)
        out[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(at[i])));
}

bool SnippetColumns::sameText(uint32_t number, const SnippetColumns& other, uint32_t otherNumber) const
{
    // A text has one encoding, so equal texts have equal bytes.
    const auto bytesOf = [](const Data& data, uint32_t n) {
        const uint32_t begin = data.starts[n] & kOffset;
        return std::pair { data.starts[n] & kWide,
            std::string_view(data.bytes).substr(begin, (data.starts[n + 1] & kOffset) - begin) };
    };
    return bytesOf(*m_data, number) == bytesOf(*other.m_data, otherNumber);
}

Snippet SnippetColumns::at(qsizetype row) const
{
    const Row& r = m_data->rows[static_cast<size_t>(row)];
    QStringList keywords;
    keywords.reserve(r.keywordCount);
    for (uint32_t k = 0; k < r.keywordCount; ++k)
        keywords.append(text(r.firstKeyword + k));
    const QString trigger = text(r.trigger);
    return Snippet { text(r.id), r.name == r.trigger ? trigger : text(r.name), trigger, text(r.replacement),
        std::move(keywords), text(r.category), r.isBuiltIn, r.tagCount };
}

void SnippetColumns::readTrigger(qsizetype row, QString& into) const
{
    readText(m_data->rows[static_cast<size_t>(row)].trigger, into);
}

qsizetype SnippetColumns::indexOfId(const QString& id) const
{
    const bool wide = !fitsLatin1(id);
    for (size_t row = 0; row < m_data->rows.size(); ++row) {
        const uint32_t n = m_data->rows[row].id;
        const uint32_t begin = m_data->starts[n] & kOffset;
        const uint32_t bytes = (m_data->starts[n + 1] & kOffset) - begin;
        if (bool(m_data->starts[n] & kWide) != wide || bytes != (wide ? 2 : 1) * static_cast<uint32_t>(id.size()))
            continue;
        const char* at = m_data->bytes.data() + begin;
        const bool same = wide ? std::memcmp(at, id.constData(), bytes) == 0
                               : std::equal(id.cbegin(), id.cend(), at,
                                   [](QChar c, char b) { return c.unicode() == static_cast<unsigned char>(b); });
        if (same)
            return static_cast<qsizetype>(row);
    }
    return -1;
}

QList<Snippet> SnippetColumns::toList() const
{
    QList<Snippet> snippets;
    snippets.reserve(size());
    for (qsizetype row = 0; row < size(); ++row)
        snippets.append(at(row));
    return snippets;
}

SnippetColumns::const_iterator SnippetColumns::begin() const
{
    return const_iterator(this, 0);
}

SnippetColumns::const_iterator SnippetColumns::end() const
{
    return const_iterator(this, size());
}

bool SnippetColumns::sameId(qsizetype row, const SnippetColumns& other, qsizetype otherRow) const
{
    return sameText(
        m_data->rows[static_cast<size_t>(row)].id, other, other.m_data->rows[static_cast<size_t>(otherRow)].id);
}

bool SnippetColumns::sameRow(qsizetype row, const SnippetColumns& other, qsizetype otherRow) const
{
    const Row& a = m_data->rows[static_cast<size_t>(row)];
    const Row& b = other.m_data->rows[static_cast<size_t>(otherRow)];
    if (a.keywordCount != b.keywordCount || a.tagCount != b.tagCount || a.isBuiltIn != b.isBuiltIn)
        return false;
    for (const auto& [x, y] :
        { std::pair { a.id, b.id }, std::pair { a.name, b.name }, std::pair { a.trigger, b.trigger },
            std::pair { a.replacement, b.replacement }, std::pair { a.category, b.category } }) {
        if (!sameText(x, other, y))
            return false;
    }
    for (uint32_t k = 0; k < a.keywordCount; ++k) {
        if (!sameText(a.firstKeyword + k, other, b.firstKeyword + k))
            return false;
    }
    return true;
}

bool operator==(const SnippetColumns& a, const SnippetColumns& b)
{
    if (a.m_data == b.m_data)
        return true;
    if (a.size() != b.size())
        return false;
    for (qsizetype row = 0; row < a.size(); ++row) {
        if (!a.sameRow(row, b, row))
            return false;
    }
    return true;
}

bool operator==(const SnippetColumns& a, const QList<Snippet>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype row = 0; row < a.size(); ++row) {
        if (a.at(row) != b.at(row))
            return false;
    }
    return true;
}

SnippetColumns::Builder::Builder(qsizetype rows, qsizetype bytes)
    : m_data(std::make_shared<Data>())
{
    m_data->rows.reserve(static_cast<size_t>(rows));
    m_data->starts.reserve(static_cast<size_t>(rows) * 6 + 1);
    m_data->bytes.reserve(static_cast<size_t>(bytes));
}

SnippetColumns::Builder::Builder(const SnippetColumns& from)
    : Builder(from.size() + 1, static_cast<qsizetype>(from.m_data->bytes.size()))
{
    for (qsizetype row = 0; row < from.size(); ++row)
        append(from, row);
}

uint32_t SnippetColumns::Builder::addCategory(const QString& category)
{
    const auto known = m_categories.constFind(category);
    if (known != m_categories.constEnd())
        return *known;
    const uint32_t number = addText(category);
    m_categories.insert(category, number);
    return number;
}

uint32_t SnippetColumns::Builder::addText(const QString& text)
{
    std::string& bytes = m_data->bytes;
    const auto number = static_cast<uint32_t>(m_data->starts.size() - 1);
    if (fitsLatin1(text)) {
        for (const QChar c : text)
            bytes += static_cast<char>(c.unicode());
    } else {
        m_data->starts.back() |= kWide;
        bytes.append(reinterpret_cast<const char*>(text.constData()), static_cast<size_t>(text.size()) * 2);
    }
    m_data->starts.push_back(static_cast<uint32_t>(bytes.size()));
    return number;
}

uint32_t SnippetColumns::Builder::copyText(const SnippetColumns& from, uint32_t number)
{
    const Data& source = *from.m_data;
    const uint32_t begin = source.starts[number] & kOffset;
    const uint32_t end = source.starts[number + 1] & kOffset;
    const auto copied = static_cast<uint32_t>(m_data->starts.size() - 1);
    m_data->starts.back() |= source.starts[number] & kWide;
    m_data->bytes.append(source.bytes, begin, end - begin);
    m_data->starts.push_back(static_cast<uint32_t>(m_data->bytes.size()));
    return copied;
}

void SnippetColumns::Builder::append(const Snippet& snippet)
{
    Row row;
    row.id = addText(snippet.id);
    row.trigger = addText(snippet.trigger);
    row.name = snippet.name == snippet.trigger ? row.trigger : addText(snippet.name);
    row.replacement = addText(snippet.replacement);
    row.category = addCategory(snippet.category);
    row.firstKeyword = static_cast<uint32_t>(m_data->starts.size() - 1);
    row.keywordCount = static_cast<uint32_t>(snippet.keywords.size());
    for (const QString& keyword : snippet.keywords)
        addText(keyword);
    row.tagCount = static_cast<int32_t>(snippet.tagCount);
    row.isBuiltIn = snippet.isBuiltIn;
    m_data->rows.push_back(row);
}

void SnippetColumns::Builder::append(const QList<Snippet>& snippets)
{
    for (const Snippet& snippet : snippets)
        append(snippet);
}

void SnippetColumns::Builder::append(const SnippetColumns& from, qsizetype row)
{
    const Row& source = from.m_data->rows[static_cast<size_t>(row)];
    Row copied = source;
    copied.id = copyText(from, source.id);
    copied.trigger = copyText(from, source.trigger);
    copied.name = source.name == source.trigger ? copied.trigger : copyText(from, source.name);
    copied.replacement = copyText(from, source.replacement);
    copied.category = addCategory(from.text(source.category));
    copied.firstKeyword = static_cast<uint32_t>(m_data->starts.size() - 1);
    for (uint32_t k = 0; k < source.keywordCount; ++k)
        copyText(from, source.firstKeyword + k);
    m_data->rows.push_back(copied);
}

SnippetColumns SnippetColumns::Builder::finish()
{
    m_data->bytes.shrink_to_fit();
    m_data->starts.shrink_to_fit();
    m_data->rows.shrink_to_fit();
    m_categories.clear();
    return SnippetColumns(std::exchange(m_data, std::make_shared<Data>()));
}

} // namespace quorvel
