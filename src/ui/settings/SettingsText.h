#pragma once

#include <QString>
#include <QStringList>

// Text rules of the settings window's fields.
namespace quorvel::settingsText {

// Spaces and tabs removed from both ends; other white space (a line break) stays.
QString trimmedSpacesAndTabs(const QString& text);

// A trigger keeps only user-perceived characters that are letters or numbers (in the
// Unicode sense: accented and non-Latin ones too), "_" and "-"; their case is kept. A
// letter with a combining accent counts as the letter it is.
QString filteredTrigger(const QString& text);

// The comma-separated keywords field as a list: split at every ",", each piece trimmed of
// spaces and tabs, empty pieces dropped; order and duplicates kept.
QStringList splitKeywords(const QString& text);
QString joinKeywords(const QStringList& keywords);

// The trigger as it is typed: the trigger character on both sides (":shrug:").
QString wrappedTrigger(const QString& triggerCharacter, const QString& trigger);

// The text's first line, cut to at most maxCharacters user-perceived characters with "…"
// where anything was left out, for a sentence that quotes a snippet.
QString excerpt(const QString& text, int maxCharacters = 40);

} // namespace quorvel::settingsText
