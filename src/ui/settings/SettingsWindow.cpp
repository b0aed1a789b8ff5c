#include "SettingsWindow.h"

#include "AppIconProvider.h"
#include "SettingsView.h"
#include "WidgetFileDialogs.h"
#include "data/SnippetStore.h"
#include "platform/Platform.h"
#include "preferences/Preferences.h"
#include "ui/Theme.h"
#include "updates/UpdaterService.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QScreen>

void qml_register_types_Quorvel_Settings();

namespace quorvel {

namespace {

SnippetStore& storeOrOwn(const Platform& platform, SnippetStore* shared, std::unique_ptr<SnippetStore>& own)
{
    if (shared)
        return *shared;
    own = std::make_unique<SnippetStore>(platform.clock, Preferences::appSupportDirectory());
    return *own;
}

} // namespace

SettingsWindow::SettingsWindow(const Platform& platform, SnippetStore* snippetStore, UpdaterService* updates,
    std::unique_ptr<FileDialogs> fileDialogs)
    : m_fileDialogs(fileDialogs ? std::move(fileDialogs) : std::make_unique<WidgetFileDialogs>())
    , m_view(std::make_unique<QQuickView>())
{
    SnippetStore& store = storeOrOwn(platform, snippetStore, m_ownStore);
    m_settings = std::make_unique<SettingsView>(
        platform, store, updates ? *updates : UpdaterService::shared(), *m_fileDialogs);
    Theme::prepareEngine(*m_view->engine(), &qml_register_types_Quorvel_Settings);
    m_view->engine()->addImageProvider(AppIconProvider::ProviderName, new AppIconProvider);
    m_view->setTitle(QCoreApplication::translate("SettingsWindow", "Quorvel Settings"));
    m_view->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint
        | Qt::CustomizeWindowHint);
    m_view->setMinimumSize(MinimumSize);
    m_view->resize(InitialSize);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->setInitialProperties({ { QStringLiteral("settings"), QVariant::fromValue<QObject*>(m_settings.get()) } });
    m_view->setSource(QUrl(QStringLiteral("qrc:/Quorvel/Settings/SettingsView.qml")));
    if (m_view->status() == QQuickView::Error) {
        for (const QQmlError& error : m_view->errors())
            qWarning("The settings view could not be loaded: %s", qPrintable(error.toString()));
    }
}

SettingsWindow::~SettingsWindow()
{
    // The view binds to the models: it goes first.
    m_view.reset();
}

bool SettingsWindow::isVisible() const
{
    return m_view->isVisible();
}

void SettingsWindow::showAndActivate()
{
    if (!m_view->isVisible()) {
        if (QScreen* screen = m_view->screen()) {
            const QRect area = screen->availableGeometry();
            m_view->setPosition(area.center() - QPoint(m_view->width() / 2, m_view->height() / 2));
        }
    }
    m_view->show();
    m_view->raise();
    m_view->requestActivate();
}

void SettingsWindow::close()
{
    m_view->close();
}

} // namespace quorvel
