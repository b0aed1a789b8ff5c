#include "app/CommandLine.h"
#include "app/Version.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Commands run before any GUI object exists, so they need no display.
    if (const std::optional<int> exitCode = quorvel::runCommandLine(argc, argv))
        return *exitCode;

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(quorvel::version::Short));
    QTextStream out(stdout);
    out << "Quorvel " << quorvel::version::Short << ": the desktop program is not built yet." << Qt::endl;
    return 0;
}
