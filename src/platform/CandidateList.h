#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// A candidate list drawn by the input method's host (the desktop shell) next to the caret,
// for desktops where a program cannot place a window of its own there.
class CandidateList {
public:
    struct Row {
        QString glyph;
        QString label; // ":trigger:  name"
    };

    CandidateList() = default;
    CandidateList(const CandidateList&) = delete;
    CandidateList& operator=(const CandidateList&) = delete;
    virtual ~CandidateList() = default;

    // Shows these rows with the one at `selected` marked, under a header line; a second call
    // replaces what is shown.
    virtual void showCandidates(const QString& header, const QList<Row>& rows, int selected) = 0;
    virtual void hideCandidates() = 0;
};

} // namespace quorvel
