// The virtual machine runs the application's toolkit on a thread of its own,
// not the process's main thread: a QApplication made there shows a window
// and ends its event loop.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(QtOffMainThread, ApplicationRunsAWindowAndQuits) {
    bool shown = false;
    int result = -1;
    std::thread guiThread([&] {
        int argc = 1;
        char name[] = "qt_off_main_thread";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        QWidget window;
        window.resize(120, 80);
        window.show();
        QTimer::singleShot(0, &app, [&] {
            shown = window.isVisible();
            window.close();
            QApplication::quit();
        });
        result = QApplication::exec();
    });
    guiThread.join();
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, 0);
}

} // namespace
