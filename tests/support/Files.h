#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel::test {

// Writes the file whole, making its folder first; a test failure when it cannot.
void writeFile(const QString& path, const QByteArray& contents);

} // namespace quorvel::test
