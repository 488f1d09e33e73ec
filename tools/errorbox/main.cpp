// ravola-errorbox TEXT [CAPTION]: shows TEXT in a modal box with an error
// icon and an OK button, and returns when the user closes it. The stand-in
// message box runs it in a process of its own, so Qt never runs on the
// caller's threads.
#include <QApplication>
#include <QMessageBox>
#include <QString>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString text = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString caption = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Error");
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
    return 0;
}
