#pragma once

#include "data/Snippet.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvel {

class Clock;
class Pasteboard;
class SnippetStore;
class TriggerCharacterSetting;

// The snippet editor sheet: adds a new user snippet or edits one. The trigger field keeps
// only the characters a trigger may hold; the snippet is valid once name, trigger and
// replacement are not empty (untrimmed), and only then shows its preview and may be saved.
// A save that the store could not write leaves the sheet open with the fields as they are
// and says why, so that it can be tried again.
//
// The fields are the user's alone: when the snippets are loaded again from outside, the
// form keeps what was typed, and says so if the edited snippet was changed or deleted
// there. Save then stores the user's version (adding it back if it was deleted); Cancel
// leaves the other.
class SnippetEditorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString confirmTitle READ confirmTitle CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString trigger READ trigger WRITE setTrigger NOTIFY fieldsChanged)
    Q_PROPERTY(QString replacement READ replacement WRITE setReplacement NOTIFY fieldsChanged)
    Q_PROPERTY(QString keywords READ keywords WRITE setKeywords NOTIFY fieldsChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY fieldsChanged)
    Q_PROPERTY(QString previewTrigger READ previewTrigger NOTIFY previewChanged)
    // The replacement with its template variables filled in, read afresh on every request.
    Q_PROPERTY(QString previewText READ previewText NOTIFY previewChanged)
    // What happened to the edited snippet outside the program while the sheet is open, and
    // what Save and Cancel then do; empty while nothing did.
    Q_PROPERTY(QString outsideChange READ outsideChange NOTIFY outsideChangeChanged)
    // Why the last save failed ("Could not save: no space left on device"); empty otherwise.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    // With a snippet, its fields fill the form (keywords joined with ", ").
    SnippetEditorModel(SnippetStore& store, std::optional<Snippet> editingSnippet, TriggerCharacterSetting& trigger,
        Pasteboard& pasteboard, const Clock& clock, QObject* parent = nullptr);

    bool isEditing() const { return m_editingSnippet.has_value(); }
    QString title() const;
    QString confirmTitle() const;
    QString name() const { return m_name; }
    void setName(const QString& name);
    QString trigger() const { return m_trigger; }
    // Stores the text with every character a trigger may not hold removed.
    void setTrigger(const QString& trigger);
    QString replacement() const { return m_replacement; }
    void setReplacement(const QString& replacement);
    QString keywords() const { return m_keywords; }
    void setKeywords(const QString& keywords);
    bool isValid() const;
    QString previewTrigger() const;
    QString previewText() const;
    QString errorMessage() const { return m_errorMessage; }
    QString outsideChange() const { return m_outsideChange; }

    // The snippet that saving would store, with `id` as its identifier.
    Snippet snippetToSave(const QString& id) const;
    // Adds or updates the snippet and closes the sheet once it is saved; nothing while the
    // form is not valid. When the store cannot save, the sheet stays open with errorMessage.
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();

signals:
    void fieldsChanged();
    void previewChanged();
    void errorMessageChanged();
    void outsideChangeChanged();
    // The sheet is done (saved or cancelled).
    void closed();

private:
    void changed();
    void setErrorMessage(const QString& message);
    std::optional<QString> snippetProblem() const;
    // The stored snippet with the edited one's id, if there is one.
    std::optional<Snippet> storedVersion() const;
    void checkOutsideChange();

    SnippetStore& m_store;
    std::optional<Snippet> m_editingSnippet;
    TriggerCharacterSetting& m_triggerCharacter;
    Pasteboard& m_pasteboard;
    const Clock& m_clock;
    QString m_name;
    QString m_trigger;
    QString m_replacement;
    QString m_keywords;
    QString m_newId; // made by the first save of a new snippet
    QString m_errorMessage;
    QString m_outsideChange;
};

} // namespace quorvel
