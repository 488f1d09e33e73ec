// The smallest Qt program that shows a window of the main window's size: the
// yardstick for Ravola's start-up time and memory.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setFixedSize(243, 95);
    window.show();
    return QApplication::exec();
}
