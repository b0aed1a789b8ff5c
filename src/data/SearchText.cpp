#include "SearchText.h"

#include "base/Text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace quorvel::search {

namespace {
constexpr int kNonAsciiBit = 63;
constexpr uint32_t kAsciiPairs = 128 * 128;
constexpr uint32_t kBuckets = kAsciiPairs + 256;

uint32_t pairHash(char16_t first, char16_t second)
{
    return ((first * 0x9E3779B1U) ^ (second * 0x85EBCA77U)) >> 24;
}

int maskBit(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return c - u'a';
    if (c >= u'0' && c <= u'9')
        return 26 + (c - u'0');
    if (c < 0x80)
        return 36 + c % 27;
    return kNonAsciiBit;
}

QString asciiLower(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
        else if (c == u' ')
            c = u'_';
    }
    return result;
}

std::vector<qsizetype> boundaries(const QString& text)
{
    std::vector<qsizetype> result { 0 };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position = 0;
    while ((position = finder.toNextBoundary()) > 0)
        result.push_back(position);
    return result;
}
} // namespace

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

QString fold(const QString& text)
{
    if (isAscii(text))
        return asciiLower(text);
    // Composing first makes canonically equivalent inputs identical before case mapping.
    return text.normalized(QString::NormalizationForm_C)
        .toLower()
        .normalized(QString::NormalizationForm_C)
        .replace(u' ', u'_');
}

uint64_t characterMask(QStringView folded)
{
    uint64_t mask = 0;
    for (QChar c : folded)
        mask |= uint64_t { 1 } << maskBit(c.unicode());
    return mask;
}

uint64_t characterBit(QChar c)
{
    return uint64_t { 1 } << maskBit(c.unicode());
}

void PairMask::add(QStringView folded)
{
    for (qsizetype i = 1; i < folded.size(); ++i) {
        const uint32_t bit = pairHash(folded[i - 1].unicode(), folded[i].unicode());
        bits[bit >> 6] |= uint64_t { 1 } << (bit & 63);
    }
}

uint32_t PairPostings::bucket(char16_t first, char16_t second)
{
    if (first < 128 && second < 128)
        return first * 128U + second;
    return kAsciiPairs + pairHash(first, second);
}

void PairPostings::clear()
{
    m_offsets.assign(kBuckets + 1, 0);
    m_entries.clear();
    m_pending.clear();
    m_lastAdded.assign(kBuckets, 0);
}

void PairPostings::add(uint32_t entry, QStringView folded)
{
    for (qsizetype i = 1; i < folded.size(); ++i) {
        const uint32_t b = bucket(folded[i - 1].unicode(), folded[i].unicode());
        if (m_lastAdded[b] == entry + 1)
            continue;
        m_lastAdded[b] = entry + 1;
        m_pending.emplace_back(b, entry);
    }
}

void PairPostings::finish()
{
    m_offsets.assign(kBuckets + 1, 0);
    for (const auto& [b, entry] : m_pending)
        ++m_offsets[b + 1];
    for (uint32_t b = 0; b < kBuckets; ++b)
        m_offsets[b + 1] += m_offsets[b];
    m_entries.resize(m_pending.size());
    std::vector<uint32_t> next(m_offsets.begin(), m_offsets.end() - 1);
    for (const auto& [b, entry] : m_pending) // in entry order, so each list is too
        m_entries[next[b]++] = entry;
    // Swapped, not assigned {}: that would keep the capacity, a big collection's tens of MB.
    std::vector<std::pair<uint32_t, uint32_t>>().swap(m_pending);
    std::vector<uint32_t>().swap(m_lastAdded);
}

std::span<const uint32_t> PairPostings::rarest(QStringView folded) const
{
    if (m_offsets.empty())
        return {};
    uint32_t best = bucket(folded[0].unicode(), folded[1].unicode());
    for (qsizetype i = 2; i < folded.size(); ++i) {
        const uint32_t b = bucket(folded[i - 1].unicode(), folded[i].unicode());
        if (m_offsets[b + 1] - m_offsets[b] < m_offsets[best + 1] - m_offsets[best])
            best = b;
    }
    return std::span<const uint32_t>(m_entries).subspan(m_offsets[best], m_offsets[best + 1] - m_offsets[best]);
}

std::span<const uint32_t> PairPostings::asciiHolders(char16_t first, char16_t second) const
{
    if (m_offsets.empty())
        return {};
    const uint32_t b = bucket(first, second);
    return std::span<const uint32_t>(m_entries).subspan(m_offsets[b], m_offsets[b + 1] - m_offsets[b]);
}

FoldedText::FoldedText(const QString& text)
    : FoldedText(fromFolded(fold(text)))
{
}

FoldedText FoldedText::fromFolded(const QString& folded)
{
    FoldedText result;
    result.m_folded = folded;
    result.m_simple = isAscii(folded) && !folded.contains(QLatin1String("\r\n"));
    result.m_length = result.m_simple ? folded.size() : text::graphemeCount(folded);
    result.m_mask = characterMask(folded);
    if (!result.m_simple)
        result.m_boundaries = boundaries(folded);
    return result;
}

bool FoldedText::isBoundary(qsizetype position) const
{
    return m_simple || std::binary_search(m_boundaries.begin(), m_boundaries.end(), position);
}

bool FoldedText::occursAt(QStringView query, qsizetype at) const
{
    if (at + query.size() > m_folded.size())
        return false;
    return QStringView(m_folded).sliced(at, query.size()) == query && isBoundary(at) && isBoundary(at + query.size());
}

bool FoldedText::contains(QStringView query) const
{
    for (qsizetype at = m_folded.indexOf(query); at >= 0; at = m_folded.indexOf(query, at + 1)) {
        if (isBoundary(at) && isBoundary(at + query.size()))
            return true;
    }
    return false;
}

std::vector<FoldedText> triggerWords(const FoldedText& trigger)
{
    std::vector<FoldedText> words;
    for (const QString& piece : trigger.folded().split(u'_', Qt::SkipEmptyParts))
        words.push_back(FoldedText::fromFolded(piece));
    return words;
}

} // namespace quorvel::search
