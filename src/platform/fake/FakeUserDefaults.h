#pragma once

#include "platform/common/JsonObjectDefaults.h"

namespace quorvel::fake {

// The preference store in memory, with the same typing and change rules as the file-backed
// one. Every set and every removal of a present key calls the change observer.
class FakeUserDefaults final : public JsonObjectDefaults {
public:
    // Stores any JSON value, a wrongly typed one included, without calling the observer.
    void setRawValue(const QString& key, const QJsonValue& value) { values().setRaw(key, value); }
    QJsonValue rawValue(const QString& key) const { return values().object().value(key); }
    bool contains(const QString& key) const { return values().object().contains(key); }
    // Writes and removals made by the program.
    int writeCount() const { return m_writeCount; }

private:
    void stored(const QString&) override { ++m_writeCount; }

    int m_writeCount = 0;
};

} // namespace quorvel::fake
