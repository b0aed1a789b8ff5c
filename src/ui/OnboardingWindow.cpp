#include "OnboardingWindow.h"

#include "platform/Platform.h"
#include "ui/Theme.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QScreen>

namespace quorvel {

namespace {
const QSize kContentSize(520, 480);
} // namespace

OnboardingWindow::OnboardingWindow(const Platform& platform)
    : m_model(platform.userDefaults, platform.permissions, platform.inputSources, platform.scheduler)
    , m_view(std::make_unique<QQuickView>())
{
    Theme::prepareEngine(*m_view->engine(), &qml_register_types_Quorvel);
    m_view->setTitle(QCoreApplication::translate("OnboardingWindow", "Welcome to Quorvel"));
    m_view->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    m_view->setMinimumSize(kContentSize);
    m_view->setMaximumSize(kContentSize);
    m_view->resize(kContentSize);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->setInitialProperties({ { QStringLiteral("onboarding"), QVariant::fromValue<QObject*>(&m_model) } });
    m_view->setSource(QUrl(QStringLiteral("qrc:/Quorvel/OnboardingView.qml")));
    if (m_view->status() == QQuickView::Error) {
        for (const QQmlError& error : m_view->errors())
            qWarning("The onboarding view could not be loaded: %s", qPrintable(error.toString()));
    }
    QObject::connect(&m_model, &OnboardingModel::finished, m_view.get(), [this] { close(); });
}

OnboardingWindow::~OnboardingWindow() = default;

void OnboardingWindow::showCentred()
{
    if (QScreen* screen = m_view->screen()) {
        const QRect area = screen->availableGeometry();
        m_view->setPosition(area.center() - QPoint(kContentSize.width() / 2, kContentSize.height() / 2));
    }
    showAndActivate();
}

void OnboardingWindow::showAndActivate()
{
    m_view->show();
    m_view->raise();
    m_view->requestActivate();
}

bool OnboardingWindow::isVisible() const
{
    return m_view->isVisible();
}

void OnboardingWindow::close()
{
    m_view->close();
}

} // namespace quorvel
