#include "FakeWorkspace.h"

#include <algorithm>

namespace quorvel::fake {

FakeApplication::FakeApplication(RunningApplication runningInfo)
    : info(std::move(runningInfo))
    , m_element(FakeElement::create(Role::Application))
{
}

std::shared_ptr<FakeApplication> FakeWorkspace::addApplication(RunningApplication info)
{
    if (info.processId == 0)
        info.processId = m_nextProcessId++;
    auto application = std::make_shared<FakeApplication>(std::move(info));
    m_applications.push_back(application);
    return application;
}

void FakeWorkspace::removeApplication(const std::shared_ptr<FakeApplication>& application)
{
    std::erase(m_applications, application);
    if (m_frontmost == application)
        m_frontmost.reset();
}

void FakeWorkspace::setFrontmost(const std::shared_ptr<FakeApplication>& application, Notify notify)
{
    if (m_frontmost == application)
        return;
    m_frontmost = application;
    if (notify == Notify::Now)
        notifyActivation();
    else
        ++m_pendingActivations;
}

std::shared_ptr<FakeApplication> FakeWorkspace::applicationOfElement(const AccessibleElement* element) const
{
    const auto found = std::find_if(m_applications.begin(), m_applications.end(),
        [&](const auto& application) { return application->element().get() == element; });
    return found == m_applications.end() ? nullptr : *found;
}

void FakeWorkspace::addInstalledApplication(InstalledApplication application)
{
    m_installed.push_back(std::move(application));
}

void FakeWorkspace::deliverPendingActivations()
{
    while (m_pendingActivations > 0) {
        --m_pendingActivations;
        notifyActivation();
    }
}

std::optional<RunningApplication> FakeWorkspace::frontmostApplication()
{
    if (!m_frontmost)
        return std::nullopt;
    return m_frontmost->info;
}

std::optional<Rect> FakeWorkspace::frontmostWindowFrame()
{
    return m_frontmost ? m_frontmost->windowFrame : std::nullopt;
}

std::vector<RunningApplication> FakeWorkspace::runningApplications()
{
    std::vector<RunningApplication> result;
    for (const auto& application : m_applications)
        result.push_back(application->info);
    return result;
}

std::optional<InstalledApplication> FakeWorkspace::applicationForIdentifier(const QString& bundleIdentifier)
{
    for (const auto& application : m_installed) {
        if (application.bundleIdentifier == bundleIdentifier)
            return application;
    }
    return std::nullopt;
}

bool FakeWorkspace::openUrl(const QUrl& url)
{
    m_openedUrls.append(url);
    return m_openUrlResult;
}

Workspace::ObserverId FakeWorkspace::addActivationObserver(std::function<void()> observer)
{
    const ObserverId id = m_nextObserverId++;
    m_observers.emplace(id, std::move(observer));
    return id;
}

void FakeWorkspace::removeActivationObserver(ObserverId id)
{
    m_observers.erase(id);
}

void FakeWorkspace::notifyActivation()
{
    // An observer may add or remove observers; work on a copy.
    const auto observers = m_observers;
    for (const auto& [id, observer] : observers) {
        if (m_observers.contains(id) && observer)
            observer();
    }
}

} // namespace quorvel::fake
