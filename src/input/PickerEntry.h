#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace quorvel {

// The entry the picker key opens: a query typed apart from the field, from empty on. Every
// key that edits it is the picker's and never reaches the field, so a pick deletes nothing.
// Letters, marks, numbers, "_", "-", "+" and a space between words extend the query; Delete
// shortens it and, on an empty query, closes the picker; Return and Tab confirm, also an
// empty query (the list shows suggestions then); Escape closes it. A chord with Control,
// Alt or Super and a key that types nothing (Home, F5) close it and go on to the field.
class PickerEntry final {
public:
    bool isOpen() const { return m_query.has_value(); }
    // Empty while closed.
    QString query() const { return m_query.value_or(QString()); }

    // Opens with an empty query and reports it.
    void open();
    // Closes without a callback.
    void close() { m_query.reset(); }

    // One key press while open; true when the key is the picker's.
    bool handleKey(const std::optional<QString>& characters, int64_t keyCode, uint64_t flags);

    // Each one is skipped while unset; they run after the state has changed.
    std::function<void(const QString& query)> onQueryChanged;
    std::function<void(const QString& query)> onConfirm;
    std::function<void()> onCancel;

private:
    bool handleCharacters(const std::optional<QString>& characters);
    void setQuery(const QString& query);
    void confirm();
    void cancel();

    std::optional<QString> m_query;
};

} // namespace quorvel
