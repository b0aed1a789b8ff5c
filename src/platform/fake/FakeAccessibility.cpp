#include "FakeAccessibility.h"

#include "FakePermissions.h"
#include "FakeWorkspace.h"

namespace quorvel::fake {

namespace {
bool isInside(TextRange range, long long length)
{
    return range.location >= 0 && range.length >= 0 && range.location + range.length <= length;
}
} // namespace

FakeAccessibility::FakeAccessibility(FakeWorkspace& workspace, FakePermissions& permissions)
    : m_workspace(workspace)
    , m_permissions(permissions)
{
}

ElementRef FakeAccessibility::focusedApplication()
{
    ++m_readCount;
    const auto& frontmost = m_workspace.frontmost();
    if (!m_permissions.accessibilityGranted() || !frontmost)
        return nullptr;
    return frontmost->element();
}

ElementRef FakeAccessibility::focusedElement(const ElementRef& application)
{
    ++m_readCount;
    const auto found
        = m_permissions.accessibilityGranted() ? m_workspace.applicationOfElement(application.get()) : nullptr;
    return found && found->element() == application ? found->focusedElement() : nullptr;
}

ElementRef FakeAccessibility::focusedWindow(const ElementRef& application)
{
    ++m_readCount;
    const auto found
        = m_permissions.accessibilityGranted() ? m_workspace.applicationOfElement(application.get()) : nullptr;
    return found && found->element() == application ? found->focusedWindow() : nullptr;
}

Role FakeAccessibility::role(const ElementRef& element)
{
    const FakeElement* fake = readable(element, AccessibilityCall::Role);
    return fake ? fake->role() : Role::Other;
}

ElementRef FakeAccessibility::parent(const ElementRef& element)
{
    const FakeElement* fake = readable(element, AccessibilityCall::Parent);
    return fake ? fake->parent() : nullptr;
}

// A password field offers no text at all, as AT-SPI's do.
std::optional<QString> FakeAccessibility::text(const ElementRef& element)
{
    const FakeElement* fake = readable(element, AccessibilityCall::Text);
    if (!fake || !fake->hasText() || fake->isSecure())
        return std::nullopt;
    return fake->value();
}

std::optional<TextRange> FakeAccessibility::selection(const ElementRef& element)
{
    const FakeElement* fake = readable(element, AccessibilityCall::Selection);
    if (!fake || !fake->hasText() || fake->isSecure())
        return std::nullopt;
    return fake->selectedRange();
}

std::optional<Rect> FakeAccessibility::boundsOfRange(const ElementRef& element, TextRange range)
{
    const FakeElement* fake = readable(element, AccessibilityCall::BoundsOfRange);
    if (!fake || fake->isSecure() || (fake->hasText() && !isInside(range, fake->value().size())))
        return std::nullopt;
    return fake->boundsForRange(range);
}

std::optional<Rect> FakeAccessibility::frame(const ElementRef& element)
{
    const FakeElement* fake = readable(element, AccessibilityCall::Frame);
    return fake ? std::optional<Rect>(fake->frame()) : std::nullopt;
}

bool FakeAccessibility::selectRange(const ElementRef& element, TextRange range)
{
    const AccessibilityWrite write { element, AccessibilityCall::SelectRange, range, {}, false };
    FakeElement* fake = writable(write);
    if (!fake || !isInside(range, fake->value().size()))
        return record(write);
    if (!fake->isWriteIgnored(write.call) && !fake->selectionSticks())
        fake->setSelectedRange(range);
    return record({ element, write.call, range, {}, true });
}

bool FakeAccessibility::replaceSelection(const ElementRef& element, const QString& text)
{
    const AccessibilityWrite write { element, AccessibilityCall::ReplaceSelection, {}, text, false };
    FakeElement* fake = writable(write);
    if (!fake)
        return record(write);
    if (!fake->isWriteIgnored(write.call))
        fake->replaceSelection(text);
    return record({ element, write.call, {}, text, true });
}

FakeElement* FakeAccessibility::readable(const ElementRef& element, AccessibilityCall call)
{
    ++m_readCount;
    auto* fake = dynamic_cast<FakeElement*>(element.get());
    if (!m_permissions.accessibilityGranted() || !fake || fake->isFailing(call))
        return nullptr;
    return fake;
}

// Password fields are never written, as AT-SPI's backend refuses them.
FakeElement* FakeAccessibility::writable(const AccessibilityWrite& write)
{
    auto* fake = dynamic_cast<FakeElement*>(write.element.get());
    if (!m_permissions.accessibilityGranted() || !fake || fake->isFailing(write.call))
        return nullptr;
    return fake->hasText() && !fake->isSecure() ? fake : nullptr;
}

bool FakeAccessibility::record(AccessibilityWrite write)
{
    const bool accepted = write.accepted;
    m_writes.push_back(std::move(write));
    return accepted;
}

} // namespace quorvel::fake
