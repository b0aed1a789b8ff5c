#pragma once

#include <chrono>

namespace quorvel::x11 {

class XConnection;

// Asks the CLIPBOARD owner for its target list on our own connection and waits a bounded
// time for the answer. Qt's clipboard waits up to five seconds for an owner that does not
// answer, with the keyboard road blocked meanwhile; this finds such an owner first.
class SelectionProbe final {
public:
    enum class Owner { Nobody, Answers, Silent };

    explicit SelectionProbe(XConnection& connection);
    ~SelectionProbe();
    SelectionProbe(const SelectionProbe&) = delete;
    SelectionProbe& operator=(const SelectionProbe&) = delete;

    Owner probe(std::chrono::milliseconds timeout);

private:
    XConnection& m_connection;
    unsigned long m_window = 0;
};

} // namespace quorvel::x11
