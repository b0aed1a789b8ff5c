#pragma once

#include "platform/Pasteboard.h"

#include <set>

namespace quorvel::fake {

// One change of the clipboard's contents.
struct PasteboardWrite {
    std::vector<PasteboardItem> items;
    bool transient = false;
    bool byOtherApplication = false; // made through simulateOtherApplicationWrite
};

// The clipboard as an ordered list of typed items. Starts empty with change count 0; every
// write, ours or another application's, adds one to the count and an entry to the history.
class FakePasteboard final : public Pasteboard {
public:
    // Control side.
    // Another application takes the clipboard with these contents.
    void simulateOtherApplicationWrite(std::vector<PasteboardItem> items);
    void simulateOtherApplicationWriteString(const QString& text);
    // The type stays listed but its data cannot be had (an owner that does not answer).
    void setDataUnavailable(const QString& type, bool unavailable = true);
    // types() answers absent, as when the clipboard cannot be asked.
    void setTypesUnavailable(bool unavailable) { m_typesUnavailable = unavailable; }
    const std::vector<PasteboardItem>& items() const { return m_items; }
    const std::vector<PasteboardWrite>& history() const { return m_history; }
    // Whether the current contents were written as transient.
    bool isTransient() const { return m_transient; }
    // The plain text now on the clipboard, without counting as a read by the program.
    std::optional<QString> peekString() const;
    // Another application reads the plain text, as a paste does: a transient text of ours
    // only once served and to the first reader only; the serving side hears it.
    std::optional<QString> fetchString();

    // Pasteboard
    std::optional<QStringList> types() override;
    std::optional<QByteArray> data(const QString& type) override;
    std::optional<QString> string() override { return peekString(); }
    void write(const std::vector<PasteboardItem>& items) override;
    void writeString(const QString& text, bool transient) override;
    int64_t changeCount() override { return m_changeCount; }
    void serveTransientText(std::function<void()> fetched) override;

private:
    void replace(std::vector<PasteboardItem> items, bool transient, bool byOtherApplication);
    const PasteboardItem* find(const QString& type) const;

    std::vector<PasteboardItem> m_items;
    std::vector<PasteboardWrite> m_history;
    std::set<QString> m_unavailable;
    bool m_typesUnavailable = false;
    bool m_transient = false;
    bool m_withheld = false; // our transient text, not yet served
    int64_t m_changeCount = 0;
    std::function<void()> m_fetched; // set while our served text is on the clipboard
};

} // namespace quorvel::fake
