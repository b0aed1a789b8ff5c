#include "PopupWindow.h"

#include "popup/AutocompleteViewModel.h"
#include "ui/Theme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainterPath>
#include <QQmlEngine>
#include <QRegion>
#include <QTimer>

#include <cmath>

void qml_register_types_Quorvel_Popup();

namespace quorvel {

PopupWindow::PopupWindow(AutocompleteViewModel& viewModel, UserDefaults& defaults)
    : m_presenter(viewModel, defaults)
    , m_viewModel(viewModel)
    , m_view(std::make_unique<QQuickView>())
{
    m_view->setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
        | Qt::BypassWindowManagerHint);
    QSurfaceFormat format = m_view->format();
    format.setAlphaBufferSize(8);
    m_view->setFormat(format);
    m_view->setColor(Qt::transparent);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    QTimer::singleShot(0, m_view.get(), [this] { ensureLoaded(); });
    using Model = AutocompleteViewModel;
    for (auto signal :
        { &Model::selectedIndexChanged, &Model::skinToneModeChanged, &Model::skinToneSelectedIndexChanged })
        QObject::connect(&viewModel, signal, m_view.get(), [this] { drawSoon(); });
}

PopupWindow::~PopupWindow() = default;

QQuickView& PopupWindow::view()
{
    ensureLoaded();
    return *m_view;
}

void PopupWindow::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    Theme::prepareEngine(*m_view->engine(), &qml_register_types_Quorvel_Popup);
    m_view->setInitialProperties({
        { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&m_viewModel) },
        { QStringLiteral("presenter"), QVariant::fromValue<QObject*>(&m_presenter) },
    });
    m_view->setSource(QUrl(QStringLiteral("qrc:/Quorvel/Popup/AutocompleteView.qml")));
    if (m_view->status() == QQuickView::Error)
        qWarning("The popup view could not be loaded");
    // The native window exists before the first key press that shows it.
    m_view->create();
}

void PopupWindow::show(const Rect& frame)
{
    ensureLoaded();
    m_frame = frame;
    const QRect geometry = windowGeometry(frame);
    if (m_view->geometry() != geometry) {
        m_view->setGeometry(geometry);
        applyShape(geometry.size());
    }
    if (!m_view->isVisible())
        m_view->show();
    m_view->raise();
    drawSoon();
}

void PopupWindow::hide()
{
    m_view->hide();
}

void PopupWindow::drawSoon()
{
    // The scene graph renders on an update request; a spare one finds nothing to redraw.
    if (m_view->isVisible())
        QCoreApplication::postEvent(m_view.get(), new QEvent(QEvent::UpdateRequest));
}

bool PopupWindow::isVisible() const
{
    return m_view->isVisible();
}

QRect PopupWindow::windowGeometry(const Rect& frame)
{
    return QRect(static_cast<int>(std::lround(frame.x)), static_cast<int>(std::lround(frame.y)),
        static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height)));
}

void PopupWindow::applyShape(const QSize& size)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), CornerRadius, CornerRadius);
    m_view->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

} // namespace quorvel
