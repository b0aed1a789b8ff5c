#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace quorvel::test {

// Points XDG_DATA_HOME and XDG_CONFIG_HOME into a fresh temporary folder while it lives, so
// no test reads or writes the user's real files.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return m_dir.path(); }
    QString dataHome() const;
    QString configHome() const;
    // The program's data folder inside it.
    QString dataFolder() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
};

} // namespace quorvel::test
