#include "FakeAccessibility.h"

#include "FakePermissions.h"
#include "FakeWorkspace.h"

namespace quorvel::fake {

namespace {
const QString kRoleSystemWide = QStringLiteral("AXSystemWide");

AXResult success(AXValue value)
{
    return AXResult { AXError::Success, std::move(value) };
}

AXResult failure(AXError error)
{
    return AXResult { error, {} };
}

AXResult elementOrNoValue(const std::shared_ptr<FakeElement>& element)
{
    return element ? success(ElementRef(element)) : failure(AXError::NoValue);
}

bool isInside(TextRange range, long long length)
{
    return range.location >= 0 && range.length >= 0 && range.location + range.length <= length;
}
} // namespace

FakeAccessibility::FakeAccessibility(FakeWorkspace& workspace, FakePermissions& permissions)
    : m_workspace(workspace)
    , m_permissions(permissions)
    , m_systemWide(FakeElement::create(kRoleSystemWide))
{
}

AXResult FakeAccessibility::copyAttribute(const ElementRef& element, const QString& attribute)
{
    ++m_readCount;
    if (!m_permissions.accessibilityGranted())
        return failure(AXError::NotTrusted);
    const auto fake = std::dynamic_pointer_cast<FakeElement>(element);
    if (!fake)
        return failure(AXError::Failure);
    if (const AXResult* forced = fake->readOverride(attribute))
        return *forced;
    if (fake == m_systemWide)
        return readSystemWide(attribute);
    return readApplication(*fake, attribute);
}

AXResult FakeAccessibility::copyParameterizedAttribute(
    const ElementRef& element, const QString& attribute, const AXValue& parameter)
{
    ++m_readCount;
    if (!m_permissions.accessibilityGranted())
        return failure(AXError::NotTrusted);
    const auto fake = std::dynamic_pointer_cast<FakeElement>(element);
    if (!fake)
        return failure(AXError::Failure);
    if (const AXResult* forced = fake->readOverride(attribute))
        return *forced;
    if (attribute != ax::BoundsForRange || !fake->hasBoundsForRange() || fake->isSecure())
        return failure(AXError::AttributeUnsupported);
    const auto* range = std::get_if<TextRange>(&parameter);
    if (!range || (fake->hasText() && !isInside(*range, fake->value().size())))
        return failure(AXError::Failure);
    const auto bounds = fake->boundsForRange(*range);
    return bounds ? success(*bounds) : failure(AXError::NoValue);
}

AXError FakeAccessibility::setAttribute(const ElementRef& element, const QString& attribute, const AXValue& value)
{
    AXError result = AXError::Failure;
    const auto fake = std::dynamic_pointer_cast<FakeElement>(element);
    if (!m_permissions.accessibilityGranted())
        result = AXError::NotTrusted;
    else if (fake)
        result = write(*fake, attribute, value);
    m_writes.push_back(AXWrite { element, attribute, value, result });
    return result;
}

AXResult FakeAccessibility::readSystemWide(const QString& attribute) const
{
    const auto& frontmost = m_workspace.frontmost();
    if (attribute == ax::FocusedApplication)
        return elementOrNoValue(frontmost ? frontmost->element() : nullptr);
    if (attribute == ax::FocusedUIElement)
        return elementOrNoValue(frontmost ? frontmost->focusedElement() : nullptr);
    if (attribute == ax::Role)
        return success(kRoleSystemWide);
    return failure(AXError::AttributeUnsupported);
}

AXResult FakeAccessibility::readApplication(const FakeElement& element, const QString& attribute) const
{
    if (attribute == ax::FocusedUIElement || attribute == ax::FocusedWindow) {
        const auto application = m_workspace.applicationOfElement(&element);
        if (!application)
            return failure(AXError::AttributeUnsupported);
        return elementOrNoValue(
            attribute == ax::FocusedWindow ? application->focusedWindow() : application->focusedElement());
    }
    return readElement(element, attribute);
}

AXResult FakeAccessibility::readElement(const FakeElement& element, const QString& attribute) const
{
    if (attribute == ax::Role)
        return success(element.role());
    if (attribute == ax::Parent)
        return elementOrNoValue(element.parent());
    if (attribute == ax::Position)
        return success(element.position());
    if (attribute == ax::Size)
        return success(element.size());
    return readText(element, attribute);
}

AXResult FakeAccessibility::readText(const FakeElement& element, const QString& attribute) const
{
    const bool known = attribute == ax::Value || attribute == ax::SelectedTextRange || attribute == ax::SelectedText;
    if (!known)
        return failure(AXError::AttributeUnsupported);
    if (!element.hasText())
        return failure(attribute == ax::Value ? AXError::NoValue : AXError::AttributeUnsupported);
    // A password field offers no text at all, as AT-SPI's do.
    if (element.isSecure())
        return failure(AXError::AttributeUnsupported);
    if (attribute == ax::SelectedTextRange)
        return success(element.selectedRange());
    return success(attribute == ax::Value ? element.value() : element.selectedText());
}

AXError FakeAccessibility::write(FakeElement& element, const QString& attribute, const AXValue& value)
{
    if (const auto error = element.writeError(attribute))
        return *error;
    const bool known = attribute == ax::Value || attribute == ax::SelectedTextRange || attribute == ax::SelectedText;
    if (!known || !element.hasText())
        return AXError::AttributeUnsupported;
    const auto* range = std::get_if<TextRange>(&value);
    const auto* text = std::get_if<QString>(&value);
    const bool wellTyped = attribute == ax::SelectedTextRange ? range != nullptr : text != nullptr;
    if (!wellTyped || (range && !isInside(*range, element.value().size())))
        return AXError::Failure;
    if (element.isWriteIgnored(attribute) || (range && element.selectionSticks()))
        return AXError::Success;
    if (range)
        element.setSelectedRange(*range);
    else if (attribute == ax::SelectedText)
        element.replaceSelection(*text);
    else
        element.setValue(*text);
    return AXError::Success;
}

} // namespace quorvel::fake
