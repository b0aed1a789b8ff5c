// A Qt 6 window with one line edit, for the input-method tests: started with its title as the
// argument (and the field's first text as the second, if any), it prints the field's text and
// ends when Return reaches the field.
#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLineEdit field;
    field.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Line edit"));
    field.setMinimumWidth(400);
    if (argc > 2)
        field.setText(QString::fromUtf8(argv[2]));
    QObject::connect(&field, &QLineEdit::returnPressed, &app, [&field] {
        std::fputs(field.text().toUtf8().append('\n').constData(), stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    field.show();
    return QApplication::exec();
}
