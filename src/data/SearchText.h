#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Text as search compares it: lower-cased with the Unicode default mapping, canonically
// composed, with a space written as "_" (so "thumbs down" finds the keyword thumbs_down and
// the name "thumbs down" alike), matched on whole user-perceived characters only.
namespace quorvel::search {

QString fold(const QString& text);
bool isAscii(QStringView text);

// One bit per ASCII letter and digit, shared bits for other characters. A text can hold
// another only if its mask covers the other's, which rejects most candidates at once.
uint64_t characterMask(QStringView folded);
uint64_t characterBit(QChar c);

// One of 256 bits for every pair of neighbouring code units: a text can hold another only
// if it has all of the other's pairs. Sharper than the character mask for longer queries.
struct PairMask {
    std::array<uint64_t, 4> bits {};

    void add(QStringView folded);
    bool covers(const PairMask& other) const
    {
        return (bits[0] & other.bits[0]) == other.bits[0] && (bits[1] & other.bits[1]) == other.bits[1]
            && (bits[2] & other.bits[2]) == other.bits[2] && (bits[3] & other.bits[3]) == other.bits[3];
    }
};

// For every pair of neighbouring code units, the entries with a key that holds it, in entry
// order. A key holds a query only if it holds each of the query's pairs, so the entries
// listed under the query's rarest pair are all that can match it. ASCII pairs are listed
// exactly; other pairs share hashed lists.
class PairPostings final {
public:
    void clear();
    // Entries are added in increasing order, each with all its keys, before finish().
    void add(uint32_t entry, QStringView folded);
    void finish();
    // For a query of at least two code units.
    std::span<const uint32_t> rarest(QStringView folded) const;
    // The entries with a key that holds this pair of ASCII units, in entry order.
    std::span<const uint32_t> asciiHolders(char16_t first, char16_t second) const;

private:
    static uint32_t bucket(char16_t first, char16_t second);

    std::vector<uint32_t> m_offsets; // per bucket, into m_entries; one more at the end
    std::vector<uint32_t> m_entries;
    std::vector<std::pair<uint32_t, uint32_t>> m_pending; // bucket and entry, until finish()
    std::vector<uint32_t> m_lastAdded; // per bucket, the last entry added plus one
};

// A folded text with its grapheme boundaries.
class FoldedText final {
public:
    FoldedText() = default;
    explicit FoldedText(const QString& text);
    // For a text that fold() has already produced.
    static FoldedText fromFolded(const QString& folded);

    QStringView view() const { return m_folded; }
    const QString& folded() const { return m_folded; }
    qsizetype length() const { return m_length; }
    // ASCII without CR LF: every position is a character boundary.
    bool isSimple() const { return m_simple; }
    uint64_t mask() const { return m_mask; }

    bool equals(QStringView query) const { return m_folded == query; }
    // Whether query occurs at position at, starting and ending on character boundaries.
    bool occursAt(QStringView query, qsizetype at) const;
    bool startsWith(QStringView query) const { return occursAt(query, 0); }
    bool contains(QStringView query) const;

private:
    bool isBoundary(qsizetype position) const;

    QString m_folded;
    qsizetype m_length = 0;
    bool m_simple = true;
    uint64_t m_mask = 0;
    std::vector<qsizetype> m_boundaries; // only when not simple
};

// A trigger's words: the pieces between "_" characters, empty pieces dropped.
std::vector<FoldedText> triggerWords(const FoldedText& trigger);

} // namespace quorvel::search
