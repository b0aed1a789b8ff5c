#pragma once

#include "platform/LoginItem.h"

namespace quorvel {

// Start at login through an XDG autostart entry: $XDG_CONFIG_HOME/autostart/quorvel.desktop.
class XdgLoginItem final : public LoginItem {
public:
    // The program the entry starts; by default this executable.
    explicit XdgLoginItem(QString executable = {});

    Status status() override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

    static QString entryPath();
    // The Exec value for a program path, quoted as the desktop entry format asks.
    static QString execLine(const QString& executable);

private:
    QString m_executable;
};

} // namespace quorvel
