#pragma once

#include "platform/CandidateList.h"
#include "platform/InputChannel.h"

#include <functional>
#include <memory>
#include <optional>

namespace quorvel::ibus {

class EngineHost;

// The input-method channel: the IBus engine "quorvel", served by this process. While the
// user has it as the input source, the application hands every key of its focused field to
// it first, says where the caret is and what the field is for, shows what it is given as
// pre-edit and takes committed text. A password or PIN field gets nothing of it: its keys are
// not looked at. Where no ibus-daemon runs the channel serves no field, and it starts serving
// as soon as one runs.
//
// The state lives here, not in the engine instances: ibus-daemon makes one instance per
// input context and destroys and remakes them as it likes.
class IBusChannel final : public InputChannel, public EventTap, public CandidateList {
public:
    // Connects to ibus-daemon now, or whenever one starts or restarts.
    static std::unique_ptr<IBusChannel> create();
    // Talks to no daemon: engine instances made with newEngine() on engineHost() and no
    // connection are driven directly, as benchmarks do.
    static std::unique_ptr<IBusChannel> createUnconnected();
    ~IBusChannel() override;

    // Connected to an ibus-daemon, which has taken the engine from us.
    bool isConnected() const;
    // IBus does not say which application a field belongs to; the desktop may know.
    void setApplicationIdProbe(std::function<std::optional<QString>()> probe);
    // Whether the program a field's client names (GTK's "gtk3-im:chromium") is a web browser,
    // where a Backspace takes a whole emoji.
    void setWebBrowserProbe(std::function<bool(const QString& program)> probe);
    EngineHost& engineHost();

    // InputChannel
    EventTap& keys() override { return *this; }
    bool servesFocusedField() const override;
    std::optional<QString> applicationId() override;
    FocusedField focusedField() override;
    bool compose(const QString& typed) override;
    void replace(const ShortcodeReplacement& replacement, Done done) override;
    bool undo(const InsertedExpansion& expansion, Done done) override;

    // EventTap
    bool create(Callback callback) override;
    void destroy() override;
    bool exists() const override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    void setWithholdableKeys(const std::vector<int64_t>&) override { }
    // The engine sees every key of the field itself: the combination needs no reservation.
    void setShortcut(const std::optional<KeyChord>& chord) override;
    bool isShortcutHeldElsewhere() const override { return false; }
    bool isSecureInputActive() const override;
    // A commit reaches the field whole, before any key that follows it.
    void holdUserKeys(bool) override { }

    // CandidateList
    void showCandidates(const QString& header, const QList<Row>& rows, int selected) override;
    void hideCandidates() override;

private:
    struct Impl;
    explicit IBusChannel(bool connect);

    std::unique_ptr<Impl> m_impl;
};

} // namespace quorvel::ibus
