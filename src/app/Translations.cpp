#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quorvel {

namespace {
void install(QCoreApplication& app, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    // The user's languages in their order of preference; English needs no file.
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

void installTranslations(QCoreApplication& app)
{
    // Qt's widgets and dialogs, then Qt Quick's controls.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    install(app, QStringLiteral("qtbase"), qtFolder);
    install(app, QStringLiteral("qtdeclarative"), qtFolder);
    install(app, QStringLiteral("quorvel"), QStringLiteral(":/quorvel/translations"));
}

} // namespace quorvel
