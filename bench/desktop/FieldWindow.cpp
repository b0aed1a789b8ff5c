// A Qt line edit that reports every change of its text to a file as a terminal would have
// received it: one DEL (0x7f) per character taken off the end, then the bytes added. The
// latency benchmark watches that file, so a text written through accessibility (the direct
// path) is timed by the same rule as keys typed into a terminal.
//
//   bench_field_window TITLE FILE
#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <string>

int main(int argc, char** argv)
{
    // Direct insertion needs the field on the accessibility bus whatever the session says.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return 1;
    QLineEdit field;
    field.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    field.setMinimumWidth(400);
    std::u32string shown;
    QObject::connect(&field, &QLineEdit::textChanged, &app, [&](const QString& text) {
        const std::u32string now = text.toStdU32String();
        size_t common = 0;
        while (common < shown.size() && common < now.size() && shown[common] == now[common])
            ++common;
        QByteArray change(static_cast<qsizetype>(shown.size() - common), '\x7f');
        change += QString::fromStdU32String(now.substr(common)).toUtf8();
        file.write(change);
        shown = now;
    });
    field.show();
    return QApplication::exec();
}
