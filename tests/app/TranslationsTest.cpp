#include "app/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Installs the translations for one locale and takes them away again afterwards.
class TranslationsTest : public testing::Test {
protected:
    void installFor(const QLocale& locale)
    {
        QLocale::setDefault(locale);
        installTranslations(*QCoreApplication::instance());
    }
    ~TranslationsTest() override
    {
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
        QLocale::setDefault(QLocale::c());
    }
};

TEST_F(TranslationsTest, GermanLoadsQtsOwnTextsAndQuorvels)
{
    installFor(QLocale(QLocale::German, QLocale::Germany));
    // A button of Qt's own dialogs, from Qt's translations.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("Updater", "Checking for updates…"), QStringLiteral("Suche nach Updates …"));
}

TEST_F(TranslationsTest, AnotherLanguageFallsBackToEnglishAndAnAustrianGetsGerman)
{
    installFor(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(QCoreApplication::translate("Updater", "Checking for updates…"), QStringLiteral("Checking for updates…"));
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
    installFor(QLocale(QLocale::German, QLocale::Austria));
    EXPECT_EQ(QCoreApplication::translate("Updater", "Checking for updates…"), QStringLiteral("Suche nach Updates …"));
}

} // namespace
} // namespace quorvel
