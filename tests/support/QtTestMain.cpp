#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// The toolkit, the widgets and the windows need a QApplication; the tests run
// on Qt's offscreen platform.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
