#pragma once

#include "QmlWarnings.h"
#include "SettingsFixture.h"
#include "ui/QuickItems.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/SettingsWindow.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace quorvel {

// The settings window offscreen over the fake desktop: what each tab shows in its main
// states, driven by clicks and typing as a user would.
class SettingsViewTest : public testing::Test, protected test::SettingsFixture {
protected:
    ~SettingsViewTest() override
    {
        EXPECT_TRUE(test::QmlWarnings::lines().isEmpty()) << test::QmlWarnings::lines().join('\n').toStdString();
    }

    SettingsWindow& open(int tab = 0)
    {
        auto dialogs = std::make_unique<test::ScriptedFileDialogs>();
        m_dialogs = dialogs.get();
        m_window = std::make_unique<SettingsWindow>(platform(), store.get(), &updates, std::move(dialogs));
        m_window->settings().setCurrentIndex(tab);
        m_window->showAndActivate();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window->view()));
        return *m_window;
    }
    SettingsView& settings() { return m_window->settings(); }
    // The window's whole scene: the sheet lives in the overlay, outside the root item.
    QQuickItem* scene() { return m_window->view().contentItem(); }
    QQuickItem* named(const QString& name)
    {
        const QList<QQuickItem*> items = test::itemsNamed(scene(), name);
        return items.isEmpty() ? nullptr : items.first();
    }
    QList<QQuickItem*> allNamed(const QString& name) { return test::itemsNamed(scene(), name); }
    bool shows(const QString& text)
    {
        settle();
        return test::visibleTextItem(scene(), text) != nullptr;
    }
    QStringList texts()
    {
        settle();
        return test::visibleTexts(scene());
    }
    // Grabbing lays the scene out and draws it, as the screen would.
    void settle() { m_window->view().grabWindow(); }
    void screenshot(const QString& name) { test::grab(m_window->view(), QStringLiteral("settings-") + name); }
    // Scrolls the page so that the item is in view, as a user would before clicking it.
    void reveal(QQuickItem* item)
    {
        for (QQuickItem* page = item->parentItem(); page; page = page->parentItem()) {
            if (!page->inherits("QQuickFlickable"))
                continue;
            auto* content = page->property("contentItem").value<QQuickItem*>();
            const double top = item->mapToItem(content, QPointF(0, 0)).y();
            const double shown = page->property("contentY").toDouble();
            const double most = std::max(0.0, page->property("contentHeight").toDouble() - page->height());
            if (top < shown || top + item->height() > shown + page->height())
                page->setProperty("contentY", std::clamp(top - 12, 0.0, most));
            return;
        }
    }
    void click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        reveal(item);
        settle();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&m_window->view(), Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    void type(QQuickItem* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(&m_window->view(), c.toLatin1());
        settle();
    }
    static QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

    // The colour drawn a few pixels inside an item's right edge, halfway down: its background.
    QColor backgroundOf(QQuickItem* item)
    {
        const QImage image = m_window->view().grabWindow();
        const QPointF inside = item->mapToScene(QPointF(item->width() - 5, item->height() / 2));
        const qreal ratio = m_window->view().devicePixelRatio();
        return image.pixelColor((inside * ratio).toPoint());
    }

    test::QmlWarnings warnings;
    test::ScriptedFileDialogs* m_dialogs = nullptr;
    std::unique_ptr<SettingsWindow> m_window;
};

} // namespace quorvel
