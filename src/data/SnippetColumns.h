#pragma once

#include "data/Snippet.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

// A list of snippets kept compact, for the user's collection, which may hold a hundred
// thousand: every text in one buffer (one byte a unit where all its units fit in Latin-1,
// else two), each row the numbers of its texts, a repeated category and a name equal to
// its trigger stored once. A Snippet value is made on demand, for the few a caller looks
// at. Never changed once made: a change builds another (Builder), and copies share one
// buffer. Offsets are 31 bits: the texts take at most 2 GiB.
class SnippetColumns final {
public:
    class Builder;
    class const_iterator;
    using iterator = const_iterator;
    using value_type = Snippet;

    SnippetColumns();
    static SnippetColumns of(const QList<Snippet>& snippets);

    qsizetype size() const { return static_cast<qsizetype>(m_data->rows.size()); }
    bool isEmpty() const { return m_data->rows.empty(); }
    Snippet at(qsizetype row) const;
    Snippet operator[](qsizetype row) const { return at(row); }
    Snippet first() const { return at(0); }
    QString id(qsizetype row) const { return text(m_data->rows[static_cast<size_t>(row)].id); }
    QString trigger(qsizetype row) const { return text(m_data->rows[static_cast<size_t>(row)].trigger); }
    // The trigger into a string that keeps its buffer between calls: a pass over every row
    // allocates nothing.
    void readTrigger(qsizetype row, QString& into) const;
    // The first row with this id, or -1; compares without making strings.
    qsizetype indexOfId(const QString& id) const;
    QList<Snippet> toList() const;
    // Whether a row of this list and one of another hold the same id, or the same snippet.
    bool sameId(qsizetype row, const SnippetColumns& other, qsizetype otherRow) const;
    bool sameRow(qsizetype row, const SnippetColumns& other, qsizetype otherRow) const;

    const_iterator begin() const;
    const_iterator end() const;

    friend bool operator==(const SnippetColumns& a, const SnippetColumns& b);
    friend bool operator==(const SnippetColumns& a, const QList<Snippet>& b);

private:
    // A text's number: its units run from starts[n] to starts[n + 1], with the top bit of
    // starts[n] set when they take two bytes each.
    struct Row {
        uint32_t id = 0;
        uint32_t name = 0;
        uint32_t trigger = 0;
        uint32_t replacement = 0;
        uint32_t category = 0;
        uint32_t firstKeyword = 0; // the keywords are texts in a row
        uint32_t keywordCount = 0;
        int32_t tagCount = -1;
        bool isBuiltIn = false;
    };
    struct Data {
        std::string bytes;
        std::vector<uint32_t> starts { 0 };
        std::vector<Row> rows;
    };

    explicit SnippetColumns(std::shared_ptr<const Data> data);
    QString text(uint32_t number) const;
    void readText(uint32_t number, QString& into) const;
    bool sameText(uint32_t number, const SnippetColumns& other, uint32_t otherNumber) const;

    std::shared_ptr<const Data> m_data;
};

// Gathers rows one at a time; finish() gives the list.
class SnippetColumns::Builder final {
public:
    // bytes: about how many the texts will take, so that the buffer is sized once.
    explicit Builder(qsizetype rows = 0, qsizetype bytes = 0);
    // Starts with the rows of a list.
    explicit Builder(const SnippetColumns& from);

    void append(const Snippet& snippet);
    void append(const QList<Snippet>& snippets);
    // A row of another list, its texts copied as they are.
    void append(const SnippetColumns& from, qsizetype row);
    SnippetColumns finish();

private:
    uint32_t addText(const QString& text);
    uint32_t copyText(const SnippetColumns& from, uint32_t number);
    uint32_t addCategory(const QString& category);

    std::shared_ptr<Data> m_data;
    QHash<QString, uint32_t> m_categories; // interned: most lists hold a handful
};

// Goes through the rows, making each Snippet as it is reached.
class SnippetColumns::const_iterator final {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Snippet;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = Snippet;

    const_iterator() = default;
    const_iterator(const SnippetColumns* list, qsizetype row)
        : m_list(list)
        , m_row(row)
    {
    }
    Snippet operator*() const { return m_list->at(m_row); }
    const_iterator& operator++()
    {
        ++m_row;
        return *this;
    }
    const_iterator operator++(int)
    {
        const_iterator before = *this;
        ++m_row;
        return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_row == b.m_row; }

private:
    const SnippetColumns* m_list = nullptr;
    qsizetype m_row = 0;
};

} // namespace quorvel
