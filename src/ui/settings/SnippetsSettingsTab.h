#pragma once

#include "base/Lifetime.h"
#include "data/Result.h"
#include "data/Snippet.h"
#include "data/SnippetImport.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace quorvel {

class Clock;
class FileDialogs;
class Pasteboard;
class Scheduler;
class SnippetEditorModel;
class SnippetListModel;
class SnippetStore;
class TriggerCharacterSetting;

// Which editor sheet is open: a new snippet, or an existing one.
struct SnippetSheetState {
    std::optional<Snippet> editing; // absent for a new snippet
    // Tells one presentation of the sheet from another: "new", or the snippet's id.
    QString identity() const { return editing ? editing->id : QStringLiteral("new"); }
};

// The Snippets tab: the user's snippets with edit and delete, the editor sheet, and import
// and export through the file panels with the import message. A clean import's message is
// short-lived; one that reports a failure or skipped records stays, as does the failure of
// a delete or an export, until it is replaced or dismissed. What stands in the way of the
// user's snippets (the store's storageProblem) shows for as long as it holds.
class SnippetsSettingsTab final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_MOC_INCLUDE("ui/settings/SnippetEditorModel.h")
    // The user snippets, in store order (SnippetListModel's roles).
    Q_PROPERTY(QObject* snippetList READ snippetListObject CONSTANT)
    Q_PROPERTY(bool hasUserSnippets READ hasUserSnippets NOTIFY rowsChanged)
    Q_PROPERTY(QString builtInCountText READ builtInCountText NOTIFY rowsChanged)
    // Empty when there is none.
    Q_PROPERTY(QString importMessage READ importMessage NOTIFY importMessageChanged)
    // Whether the import message reports a failure or skipped records: it stays, drawn as a problem.
    Q_PROPERTY(bool importMessageIsProblem READ importMessageIsProblem NOTIFY importMessageChanged)
    // Why the last delete or export failed; empty when it did not.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // A data folder or user file that cannot be read or written; empty when there is none.
    Q_PROPERTY(QString storageProblem READ storageProblem NOTIFY storageProblemChanged)
    // "" while no sheet is open, else the open sheet's identity.
    Q_PROPERTY(QString sheetIdentity READ sheetIdentity NOTIFY sheetChanged)
    Q_PROPERTY(quorvel::SnippetEditorModel* editor READ editorObject NOTIFY sheetChanged)
    // While the trash button's question is open: "Delete the snippet “Shrug” (:shrug:)?".
    Q_PROPERTY(QString deletionQuestion READ deletionQuestion NOTIFY deletionChanged)

public:
    static constexpr std::chrono::milliseconds ImportMessageLifetime { 3000 };
    static inline const QString SuggestedExportName = QStringLiteral("quorvel-snippets.json");

    SnippetsSettingsTab(Pasteboard& pasteboard, const Clock& clock, Scheduler& scheduler, SnippetStore& store,
        TriggerCharacterSetting& trigger, FileDialogs& fileDialogs, QObject* parent = nullptr);
    ~SnippetsSettingsTab() override;

    // "Imported 3 snippets", "Imported 1 snippet", "Imported 3 snippets; skipped 2: record 4
    // has an empty trigger", or the store's error ("Import failed: ...", "Could not save: ...").
    static QString importMessageFor(const Result<snippetImport::Summary>& result);

    SnippetListModel& snippetList() { return *m_snippetList; }
    bool hasUserSnippets() const;
    QString builtInCountText() const;
    QString importMessage() const { return m_importMessage.value_or(QString()); }
    bool importMessageIsProblem() const { return m_importMessageIsProblem; }
    QString errorMessage() const { return m_errorMessage; }
    QString storageProblem() const;
    const std::optional<SnippetSheetState>& sheetState() const { return m_sheetState; }
    QString sheetIdentity() const { return m_sheetState ? m_sheetState->identity() : QString(); }
    SnippetEditorModel* editor() const { return m_editor.get(); }
    SnippetEditorModel* editorObject() const;
    QObject* snippetListObject() const;

    Q_INVOKABLE void addSnippet();
    Q_INVOKABLE void editSnippet(const QString& id);
    Q_INVOKABLE void deleteSnippet(const QString& id);
    // The trash button: asks first; only confirmDeletion() deletes.
    Q_INVOKABLE void requestDeletion(const QString& id);
    Q_INVOKABLE void confirmDeletion();
    Q_INVOKABLE void cancelDeletion();
    QString deletionQuestion() const;
    Q_INVOKABLE void importSnippets();
    Q_INVOKABLE void exportSnippets();
    // The sheet closed by its own means (the window's dismissal).
    Q_INVOKABLE void closeSheet();
    // Clears the import message and the error message.
    Q_INVOKABLE void dismissMessages();

signals:
    void rowsChanged();
    void importMessageChanged();
    void errorMessageChanged();
    void storageProblemChanged();
    void sheetChanged();
    void deletionChanged();

private:
    std::optional<Snippet> userSnippet(const QString& id) const;
    void openSheet(SnippetSheetState state);
    void setImportMessage(std::optional<QString> message, bool isProblem = false);
    void setErrorMessage(const QString& message);

    Pasteboard& m_pasteboard;
    const Clock& m_clock;
    Scheduler& m_scheduler;
    SnippetStore& m_store;
    TriggerCharacterSetting& m_trigger;
    FileDialogs& m_fileDialogs;
    std::unique_ptr<SnippetListModel> m_snippetList;
    std::optional<SnippetSheetState> m_sheetState;
    std::unique_ptr<SnippetEditorModel, void (*)(SnippetEditorModel*)> m_editor;
    std::optional<QString> m_importMessage;
    bool m_importMessageIsProblem = false;
    bool m_importMessageClearing = false; // a clear is scheduled
    QString m_errorMessage;
    std::optional<QString> m_pendingDeletion; // the id the question is about
    Lifetime m_lifetime;
};

} // namespace quorvel
