#pragma once

#include "popup/AutocompletePresenter.h"
#include "popup/PopupSurface.h"

#include <QObject>

namespace quorvel {

class AutocompleteViewModel;
class CandidateList;

// The popup drawn as the input method's candidate list, where the desktop shell shows it at
// the caret and our own window cannot stand there (Wayland). The shell places it, so the
// frame the panel asks for is only kept. The list shows the results, or the skin-tone row
// in their place while it is open, with the selection marked and the typed shortcode and
// the match count as its header.
class CandidateListSurface final : public QObject, public PopupSurface {
    Q_OBJECT

public:
    CandidateListSurface(AutocompleteViewModel& viewModel, UserDefaults& defaults, CandidateList& candidateList);

    void show(const Rect& frame) override;
    void hide() override;
    bool isVisible() const override { return m_visible; }
    Rect frame() const override { return m_frame; }

private:
    void redraw();
    void drawResults();
    void drawSkinTones();

    AutocompleteViewModel& m_viewModel;
    AutocompletePresenter m_presenter;
    CandidateList& m_candidateList;
    bool m_visible = false;
    Rect m_frame;
};

} // namespace quorvel
