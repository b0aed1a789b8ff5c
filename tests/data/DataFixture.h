#pragma once

#include "data/Snippet.h"
#include "support/Files.h"
#include "support/Printers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvel::test {

// A resources folder and a data folder in a temporary directory; the data folder is not
// created until something writes to it.
class DataFixture {
public:
    QString resources() const { return m_dir.filePath(QStringLiteral("resources")); }
    QString data() const { return m_dir.filePath(QStringLiteral("data/Quorvel")); }
    QString dataFile(const QString& name) const { return QDir(data()).filePath(name); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString root() const { return m_dir.path(); }

    void writeResource(const QString& name, const QByteArray& bytes) const { write(resources(), name, bytes); }
    void writeData(const QString& name, const QByteArray& bytes) const { write(data(), name, bytes); }
    void writeFile(const QString& name, const QByteArray& bytes) const { write(m_dir.path(), name, bytes); }

    QByteArray readData(const QString& name) const { return read(dataFile(name)); }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

private:
    static void write(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        test::writeFile(QDir(folder).filePath(name), bytes);
    }

    QTemporaryDir m_dir;
};

inline EmojiData record(const QString& trigger, const QStringList& keywords = {}, const QString& replacement = {})
{
    return EmojiData { trigger + QStringLiteral(" name"), trigger, replacement.isEmpty() ? trigger : replacement,
        keywords, QStringLiteral("Category") };
}

inline QByteArray dataFileJson(const QList<EmojiData>& records)
{
    QJsonArray array;
    for (const EmojiData& r : records) {
        QJsonObject object { { QStringLiteral("name"), r.name }, { QStringLiteral("trigger"), r.trigger },
            { QStringLiteral("replacement"), r.replacement },
            { QStringLiteral("keywords"), QJsonArray::fromStringList(r.keywords) },
            { QStringLiteral("category"), r.category } };
        if (r.tagCount >= 0)
            object.insert(QStringLiteral("tagCount"), r.tagCount);
        array.append(object);
    }
    return QJsonDocument(array).toJson();
}

inline Snippet userSnippet(const QString& trigger, const QStringList& keywords = {}, const QString& id = {})
{
    return Snippet { id.isEmpty() ? newSnippetId() : id, trigger + QStringLiteral(" name"), trigger,
        QStringLiteral("text of ") + trigger, keywords, QStringLiteral("Custom"), false };
}

} // namespace quorvel::test
