#include "TempHome.h"

#include <QDir>
#include <QStandardPaths>

namespace quorvel::test {

TempHome::TempHome() : m_oldData(qgetenv("XDG_DATA_HOME")), m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
}

TempHome::~TempHome()
{
    qputenv("XDG_DATA_HOME", m_oldData);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

QString TempHome::dataHome() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("data"));
}

QString TempHome::configHome() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("config"));
}

QString TempHome::dataFolder() const
{
    return QDir(dataHome()).filePath(QStringLiteral("Quorvel"));
}

} // namespace quorvel::test
