#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quorvel {

// One saved representation of the clipboard's contents.
struct PasteboardItem {
    QString type; // a data format name (a MIME type)
    QByteArray data;
    friend bool operator==(const PasteboardItem&, const PasteboardItem&) = default;
};

inline const QString kPlainTextType = QStringLiteral("text/plain");

// The general clipboard that applications paste from.
class Pasteboard {
public:
    Pasteboard() = default;
    Pasteboard(const Pasteboard&) = delete;
    Pasteboard& operator=(const Pasteboard&) = delete;
    virtual ~Pasteboard() = default;

    // The data formats on the clipboard, in the owner's order; absent when the clipboard
    // cannot be asked. Formats that are not data (target lists, timestamps) are left out.
    virtual std::optional<QStringList> types() = 0;
    // The bytes of one format, or none. A backend may give up on an owner that does not
    // answer within its time budget.
    virtual std::optional<QByteArray> data(const QString& type) = 0;
    // The plain text on the clipboard, or none.
    virtual std::optional<QString> string() = 0;

    // Replaces the whole contents with these items, in order; an empty list empties it.
    virtual void write(const std::vector<PasteboardItem>& items) = 0;
    // Replaces the whole contents with plain text. A transient text is marked so that
    // clipboard managers leave it out of their history, and it is handed to nobody until
    // serveTransientText: a manager that reads it the moment it appears gets nothing.
    virtual void writeString(const QString& text, bool transient) = 0;
    // From now on the transient text written last goes to the first application that asks,
    // the paste's target, and to no later one; `fetched` hears each read of it. A paste is done
    // once its target has fetched the text, so the user's clipboard can come back at once.
    virtual void serveTransientText(std::function<void()> fetched) = 0;

    // Grows whenever the contents change, by us or by another application.
    virtual int64_t changeCount() = 0;
};

} // namespace quorvel
