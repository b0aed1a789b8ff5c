#pragma once

#include "support/Wait.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

namespace quorvel::test {

// Reading what a Qt Quick view shows: its items, the texts of the visible ones, and a
// screenshot for a person to look at when QUORVEL_SCREENSHOT_DIR names a folder.

inline QList<QQuickItem*> allItems(QQuickItem* root)
{
    QList<QQuickItem*> items { root };
    for (QQuickItem* child : root->childItems())
        items += allItems(child);
    return items;
}

inline QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& objectName, bool visibleOnly = true)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : allItems(root))
        if (item->objectName() == objectName && (!visibleOnly || item->isVisible()))
            found.append(item);
    return found;
}

inline QQuickItem* itemNamed(QQuickItem* root, const QString& objectName)
{
    const QList<QQuickItem*> found = itemsNamed(root, objectName, false);
    return found.isEmpty() ? nullptr : found.first();
}

inline bool isTextItem(const QQuickItem* item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickLabel");
}

// Visible and not faded out, itself and every item around it.
inline bool isShown(const QQuickItem* item)
{
    if (!item->isVisible())
        return false;
    for (const QQuickItem* it = item; it; it = it->parentItem())
        if (it->opacity() <= 0)
            return false;
    return true;
}

// The texts of every shown text item, top to bottom as the tree holds them.
inline QStringList visibleTexts(QQuickItem* root)
{
    QStringList texts;
    for (QQuickItem* item : allItems(root))
        if (isTextItem(item) && isShown(item))
            texts.append(item->property("text").toString());
    return texts;
}

inline QQuickItem* visibleTextItem(QQuickItem* root, const QString& text)
{
    for (QQuickItem* item : allItems(root))
        if (isTextItem(item) && isShown(item) && item->property("text").toString() == text)
            return item;
    return nullptr;
}

// Grabs the window (which also lays it out) and keeps the picture when asked to.
inline QImage grab(QQuickWindow& window, const QString& name)
{
    const QImage image = window.grabWindow();
    const QString folder = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    return image;
}

} // namespace quorvel::test
