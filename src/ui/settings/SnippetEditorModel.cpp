#include "SnippetEditorModel.h"

#include "SettingsText.h"
#include "TriggerCharacterSetting.h"
#include "data/SnippetImport.h"
#include "data/SnippetStore.h"
#include "data/TemplateVariables.h"

namespace quorvel {

SnippetEditorModel::SnippetEditorModel(SnippetStore& store, std::optional<Snippet> editingSnippet,
    TriggerCharacterSetting& trigger, Pasteboard& pasteboard, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_editingSnippet(std::move(editingSnippet))
    , m_triggerCharacter(trigger)
    , m_pasteboard(pasteboard)
    , m_clock(clock)
{
    if (m_editingSnippet) {
        m_name = m_editingSnippet->name;
        m_trigger = m_editingSnippet->trigger;
        m_replacement = m_editingSnippet->replacement;
        m_keywords = settingsText::joinKeywords(m_editingSnippet->keywords);
    }
    connect(&m_triggerCharacter, &TriggerCharacterSetting::changed, this, &SnippetEditorModel::previewChanged);
    if (m_editingSnippet)
        connect(&m_store, &SnippetStore::userSnippetsChanged, this, &SnippetEditorModel::checkOutsideChange);
}

std::optional<Snippet> SnippetEditorModel::storedVersion() const
{
    const qsizetype row = m_store.userSnippets().indexOfId(m_editingSnippet->id);
    if (row < 0)
        return std::nullopt;
    return m_store.userSnippets().at(row);
}

void SnippetEditorModel::checkOutsideChange()
{
    const std::optional<Snippet> stored = storedVersion();
    QString notice;
    if (!stored) {
        notice = tr("This snippet was deleted outside Quorvel while you were editing it. Save keeps it, with your "
                    "changes; Cancel leaves it deleted.");
    } else if (!(*stored == *m_editingSnippet)) {
        notice = tr("This snippet was changed outside Quorvel while you were editing it: it is now “%1” (%2), "
                    "%3. Save replaces that with your version; Cancel keeps it.")
                     .arg(stored->name, m_triggerCharacter.wrap(stored->trigger),
                         settingsText::excerpt(stored->replacement));
    }
    if (notice == m_outsideChange)
        return;
    m_outsideChange = notice;
    emit outsideChangeChanged();
}

QString SnippetEditorModel::title() const
{
    return isEditing() ? tr("Edit Snippet") : tr("New Snippet");
}

QString SnippetEditorModel::confirmTitle() const
{
    return isEditing() ? tr("Save") : tr("Add");
}

void SnippetEditorModel::setName(const QString& name)
{
    m_name = name;
    changed();
}

// Notifies even when filtering left the text as it was, so a field showing the unfiltered
// text takes the filtered one back.
void SnippetEditorModel::setTrigger(const QString& trigger)
{
    m_trigger = settingsText::filteredTrigger(trigger);
    changed();
}

void SnippetEditorModel::setReplacement(const QString& replacement)
{
    m_replacement = replacement;
    changed();
}

void SnippetEditorModel::setKeywords(const QString& keywords)
{
    m_keywords = keywords;
    changed();
}

void SnippetEditorModel::changed()
{
    emit fieldsChanged();
    emit previewChanged();
}

bool SnippetEditorModel::isValid() const
{
    return !m_name.isEmpty() && !m_trigger.isEmpty() && !m_replacement.isEmpty();
}

std::optional<QString> SnippetEditorModel::snippetProblem() const
{
    if (std::optional<QString> problem = snippetImport::triggerProblem(m_trigger))
        return problem;
    return snippetImport::replacementProblem(m_replacement);
}

QString SnippetEditorModel::previewTrigger() const
{
    return m_triggerCharacter.wrap(m_trigger);
}

QString SnippetEditorModel::previewText() const
{
    return expandTemplateVariables(m_replacement, m_pasteboard, m_clock);
}

Snippet SnippetEditorModel::snippetToSave(const QString& id) const
{
    Snippet snippet;
    snippet.id = id;
    snippet.name = m_name;
    snippet.trigger = m_trigger;
    snippet.replacement = m_replacement;
    snippet.keywords = settingsText::splitKeywords(m_keywords);
    snippet.category = QStringLiteral("Custom");
    snippet.isBuiltIn = false;
    return snippet;
}

void SnippetEditorModel::save()
{
    if (!isValid())
        return;
    // The rules an import holds records to: a trigger that can be typed, a text that can be inserted.
    if (const std::optional<QString> problem = snippetProblem()) {
        setErrorMessage(tr("This snippet %1.").arg(*problem));
        return;
    }
    // A new snippet's id is made once, so that a retried add is the same snippet.
    if (!m_editingSnippet && m_newId.isEmpty())
        m_newId = newSnippetId();
    const Result<> saved = !m_editingSnippet ? m_store.addSnippet(snippetToSave(m_newId))
        : storedVersion()                    ? m_store.updateSnippet(snippetToSave(m_editingSnippet->id))
                                             : m_store.addSnippet(snippetToSave(m_editingSnippet->id));
    if (!saved) {
        setErrorMessage(saved.error());
        return;
    }
    setErrorMessage({});
    emit closed();
}

void SnippetEditorModel::setErrorMessage(const QString& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void SnippetEditorModel::cancel()
{
    emit closed();
}

} // namespace quorvel
