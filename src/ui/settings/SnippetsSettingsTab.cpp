#include "SnippetsSettingsTab.h"

#include "FileDialogs.h"
#include "SnippetEditorModel.h"
#include "SnippetListModel.h"
#include "TriggerCharacterSetting.h"
#include "base/Log.h"
#include "data/SnippetStore.h"
#include "platform/Scheduler.h"

#include <QCoreApplication>

#include <utility>

namespace quorvel {

namespace {

// The view may still be drawing the closing sheet: let the event loop delete it.
void deleteLaterEditor(SnippetEditorModel* editor)
{
    if (editor)
        editor->deleteLater();
}

FileDialogRequest jsonRequest(const QString& title, const QString& suggestedName = {})
{
    return { title, suggestedName, QCoreApplication::translate("SnippetsSettingsTab", "JSON files"),
        QStringLiteral("json") };
}

} // namespace

SnippetsSettingsTab::SnippetsSettingsTab(Pasteboard& pasteboard, const Clock& clock, Scheduler& scheduler,
    SnippetStore& store, TriggerCharacterSetting& trigger, FileDialogs& fileDialogs, QObject* parent)
    : QObject(parent)
    , m_pasteboard(pasteboard)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_store(store)
    , m_trigger(trigger)
    , m_fileDialogs(fileDialogs)
    , m_snippetList(std::make_unique<SnippetListModel>(trigger))
    , m_editor(nullptr, &deleteLaterEditor)
{
    m_snippetList->setSnippets(m_store.userSnippets());
    connect(&m_store, &SnippetStore::userSnippetsChanged, this, [this] {
        m_snippetList->setSnippets(m_store.userSnippets());
        emit rowsChanged();
    });
    connect(&m_store, &SnippetStore::builtInSnippetsChanged, this, &SnippetsSettingsTab::rowsChanged);
    connect(&m_store, &SnippetStore::storageProblemChanged, this, &SnippetsSettingsTab::storageProblemChanged);
}

SnippetsSettingsTab::~SnippetsSettingsTab() = default;

QString SnippetsSettingsTab::importMessageFor(const Result<snippetImport::Summary>& result)
{
    return result ? result.value().text() : result.error();
}

QString SnippetsSettingsTab::storageProblem() const
{
    return m_store.storageProblem();
}

bool SnippetsSettingsTab::hasUserSnippets() const
{
    return !m_store.userSnippets().isEmpty();
}

QString SnippetsSettingsTab::builtInCountText() const
{
    return tr("Built-in emojis: %1").arg(m_store.builtInSnippets().size());
}

SnippetEditorModel* SnippetsSettingsTab::editorObject() const
{
    return m_editor.get();
}

QObject* SnippetsSettingsTab::snippetListObject() const
{
    return m_snippetList.get();
}

std::optional<Snippet> SnippetsSettingsTab::userSnippet(const QString& id) const
{
    const qsizetype row = m_store.userSnippets().indexOfId(id);
    if (row < 0)
        return std::nullopt;
    return m_store.userSnippets().at(row);
}

void SnippetsSettingsTab::addSnippet()
{
    openSheet({});
}

void SnippetsSettingsTab::editSnippet(const QString& id)
{
    if (auto snippet = userSnippet(id))
        openSheet({ std::move(snippet) });
}

void SnippetsSettingsTab::openSheet(SnippetSheetState state)
{
    m_editor.reset(new SnippetEditorModel(m_store, state.editing, m_trigger, m_pasteboard, m_clock));
    connect(m_editor.get(), &SnippetEditorModel::closed, this, &SnippetsSettingsTab::closeSheet);
    m_sheetState = std::move(state);
    emit sheetChanged();
}

void SnippetsSettingsTab::closeSheet()
{
    if (!m_sheetState)
        return;
    m_sheetState.reset();
    m_editor.reset();
    emit sheetChanged();
}

void SnippetsSettingsTab::deleteSnippet(const QString& id)
{
    const std::optional<Snippet> snippet = userSnippet(id);
    if (!snippet)
        return;
    const Result<> deleted = m_store.deleteSnippet(*snippet);
    setErrorMessage(deleted ? QString() : deleted.error());
}

void SnippetsSettingsTab::requestDeletion(const QString& id)
{
    if (!userSnippet(id))
        return;
    m_pendingDeletion = id;
    emit deletionChanged();
}

void SnippetsSettingsTab::confirmDeletion()
{
    if (!m_pendingDeletion)
        return;
    const QString id = *std::exchange(m_pendingDeletion, std::nullopt);
    emit deletionChanged();
    deleteSnippet(id);
}

void SnippetsSettingsTab::cancelDeletion()
{
    if (!m_pendingDeletion)
        return;
    m_pendingDeletion.reset();
    emit deletionChanged();
}

QString SnippetsSettingsTab::deletionQuestion() const
{
    const std::optional<Snippet> snippet = m_pendingDeletion ? userSnippet(*m_pendingDeletion) : std::nullopt;
    if (!snippet)
        return {};
    return tr("Delete the snippet “%1” (%2)? This cannot be undone.")
        .arg(snippet->name, m_trigger.wrap(snippet->trigger));
}

void SnippetsSettingsTab::importSnippets()
{
    const std::optional<QString> path = m_fileDialogs.openFile(jsonRequest(tr("Import Snippets")));
    if (!path)
        return;
    const Result<snippetImport::Summary> imported = m_store.importSnippets(*path);
    setImportMessage(importMessageFor(imported), !imported || imported.value().skipped > 0);
}

void SnippetsSettingsTab::exportSnippets()
{
    const std::optional<QString> path = m_fileDialogs.saveFile(jsonRequest(tr("Export Snippets"), SuggestedExportName));
    if (!path)
        return;
    const Result<> result = m_store.exportSnippets(*path);
    if (!result)
        logLine(QStringLiteral("[Settings] ") + result.error());
    setErrorMessage(result ? QString() : result.error());
}

void SnippetsSettingsTab::dismissMessages()
{
    setImportMessage(std::nullopt);
    setErrorMessage({});
}

// A clean message lives 3 s from the moment it appears; a message that replaces it while it
// is shown does not start another timer. A problem stays until it is replaced or dismissed.
void SnippetsSettingsTab::setImportMessage(std::optional<QString> message, bool isProblem)
{
    if (!message && !m_importMessage)
        return;
    const bool clean = message && !isProblem;
    m_importMessage = std::move(message);
    m_importMessageIsProblem = m_importMessage.has_value() && isProblem;
    emit importMessageChanged();
    if (!clean || m_importMessageClearing)
        return;
    m_importMessageClearing = true;
    m_scheduler.callAfter(ImportMessageLifetime, m_lifetime.guard([this] {
        m_importMessageClearing = false;
        if (!m_importMessageIsProblem)
            setImportMessage(std::nullopt);
    }));
}

void SnippetsSettingsTab::setErrorMessage(const QString& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

} // namespace quorvel
