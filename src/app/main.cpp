#include "app/Version.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(quorvel::version::Short));
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--version"))) {
        out << "Quorvel " << quorvel::version::Short << Qt::endl;
        return 0;
    }
    out << "Quorvel " << quorvel::version::Short << ": the desktop program is not built yet." << Qt::endl;
    return 0;
}
