#pragma once

#include "FakeElement.h"
#include "platform/Workspace.h"

#include <QList>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

namespace quorvel::fake {

// A running fake application: what the workspace reports about it, its accessibility
// element (role Application) and the window and element that have its focus.
class FakeApplication final {
public:
    explicit FakeApplication(RunningApplication info);
    FakeApplication(const FakeApplication&) = delete;
    FakeApplication& operator=(const FakeApplication&) = delete;

    RunningApplication info;
    // Where the window manager shows its window's contents; absent when it does not say.
    std::optional<Rect> windowFrame;
    // False while it is hung: the accessibility interface finds none of its elements.
    bool answers = true;

    const std::shared_ptr<FakeElement>& element() const { return m_element; }
    const std::shared_ptr<FakeElement>& focusedWindow() const { return m_focusedWindow; }
    const std::shared_ptr<FakeElement>& focusedElement() const { return m_focusedElement; }
    void setFocusedWindow(std::shared_ptr<FakeElement> window) { m_focusedWindow = std::move(window); }
    // The element that gets this application's keys while it is in front; may be null.
    void setFocusedElement(std::shared_ptr<FakeElement> element) { m_focusedElement = std::move(element); }

private:
    std::shared_ptr<FakeElement> m_element;
    std::shared_ptr<FakeElement> m_focusedWindow;
    std::shared_ptr<FakeElement> m_focusedElement;
};

class FakeWorkspace final : public Workspace {
public:
    enum class Notify {
        Now, // activation observers run inside setFrontmost
        OnDrain, // they run at the next FakeDesktop::drainEvents (every key press drains)
    };

    // Control side.
    // A process id of 0 is replaced by a fresh one.
    std::shared_ptr<FakeApplication> addApplication(RunningApplication info);
    // The application quits; when it was in front, nothing is in front afterwards (no notice).
    void removeApplication(const std::shared_ptr<FakeApplication>& application);
    // Null puts nothing in front. Observers are told only when the application changes.
    void setFrontmost(const std::shared_ptr<FakeApplication>& application, Notify notify = Notify::Now);
    const std::shared_ptr<FakeApplication>& frontmost() const { return m_frontmost; }
    // The application whose application element this is, or null.
    std::shared_ptr<FakeApplication> applicationOfElement(const AccessibleElement* element) const;
    const std::vector<std::shared_ptr<FakeApplication>>& applications() const { return m_applications; }
    void addInstalledApplication(InstalledApplication application);
    const QList<QUrl>& openedUrls() const { return m_openedUrls; }
    void setOpenUrlResult(bool result) { m_openUrlResult = result; }
    // Runs the notices held back by Notify::OnDrain.
    void deliverPendingActivations();
    int activationObserverCount() const { return static_cast<int>(m_observers.size()); }

    // Workspace
    std::optional<RunningApplication> frontmostApplication() override;
    std::optional<Rect> frontmostWindowFrame() override;
    std::vector<RunningApplication> runningApplications() override;
    std::optional<InstalledApplication> applicationForIdentifier(const QString& bundleIdentifier) override;
    bool openUrl(const QUrl& url) override;
    ObserverId addActivationObserver(std::function<void()> observer) override;
    void removeActivationObserver(ObserverId id) override;

private:
    void notifyActivation();

    std::vector<std::shared_ptr<FakeApplication>> m_applications;
    std::shared_ptr<FakeApplication> m_frontmost;
    std::vector<InstalledApplication> m_installed;
    QList<QUrl> m_openedUrls;
    bool m_openUrlResult = true;
    std::map<ObserverId, std::function<void()>> m_observers;
    ObserverId m_nextObserverId = 1;
    int64_t m_nextProcessId = 1000;
    int m_pendingActivations = 0;
};

} // namespace quorvel::fake
