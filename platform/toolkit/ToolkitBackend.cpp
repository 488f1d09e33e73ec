/*
 * Keeps the installed backend in a file-level pointer that install swaps and current reads,
 * throwing when none is installed.
 */
#include "ToolkitBackend.h"

#include <stdexcept>
#include <utility>

namespace {

ToolkitBackend* installed = nullptr;

} // namespace

ToolkitBackend& ToolkitBackend::current() {
    if (installed == nullptr) {
        throw std::logic_error("no toolkit backend is installed: open the display first");
    }
    return *installed;
}

ToolkitBackend* ToolkitBackend::install(ToolkitBackend* backend) {
    return std::exchange(installed, backend);
}

std::vector<Point> ToolkitBackend::windowsTitled(const std::u16string& /*title*/) {
    // A backend that does not override this reports no windows.
    return {};
}
