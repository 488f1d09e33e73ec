// Time from Enter in the main window's input line to the coloured line being
// on the clipboard and in the status line, in process, on the offscreen
// platform: a real key event through the window's whole handling.
#include "RavolaFrame.h"

#include "ChatText.h"
#include "Toolkit.h"

#include "QtBackend.h"
#include "QtPeerCore.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

struct RavolaFrameProbe {
    static ChatText& textField(RavolaFrame& f) { return *f.textField; }
    static void setMethod(RavolaFrame& f, int method) { f.settings.rendMode = method; }
};

namespace {

void BM_EnterToClipboard(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "ravola-enter-bench";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir); // no ravola.ini: the initial settings
    RavolaFrame frame;
    frame.show();
    RavolaFrameProbe::setMethod(frame, static_cast<int>(state.range(0)));
    ChatText& field = RavolaFrameProbe::textField(frame);
    const QString line = QStringLiteral("Sziasztok, ma este \u00F6tkor tal\u00E1lkozunk ott");
    for (auto _ : state) {
        field.setText(line.toStdU16String());
        QTest::keyClick(QtPeerCore::widgetOf(field), Qt::Key_Return);
    }
    if (Toolkit::getClipboardText().empty()) {
        state.SkipWithError("nothing reached the clipboard");
    }
}
BENCHMARK(BM_EnterToClipboard)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->ArgName("method")
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QtBackend backend;
    ToolkitBackend::install(&backend);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
