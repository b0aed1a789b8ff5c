#pragma once

class QCoreApplication;

namespace quorvel {

// Loads, for the user's languages, Qt's own texts (its dialogs and buttons) and Quorvel's.
// A language without a translation keeps the English texts. The translators live as long
// as the application object.
void installTranslations(QCoreApplication& app);

} // namespace quorvel
