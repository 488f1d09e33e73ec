#include "QtBackend.h"
#include "QtToolkitDriver.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// The toolkit, the widgets and the windows need a QApplication and the Qt
// backend installed, the tests a driver of that backend; they run on Qt's
// offscreen platform.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QtBackend backend;
    ToolkitBackend::install(&backend);
    QtToolkitDriver driver;
    ToolkitDriver::install(&driver);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    ToolkitDriver::install(nullptr);
    ToolkitBackend::install(nullptr);
    return status;
}
