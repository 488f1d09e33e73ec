/*
 * Installs the owned backend for this object's lifetime. On destruction it uninstalls it only if
 * it is still the one installed, and the unique_ptr then destroys it.
 */
#include "InstalledBackend.h"

#include "ToolkitBackend.h"

#include <utility>

InstalledBackend::InstalledBackend(std::unique_ptr<ToolkitBackend> backend)
    : backend_(std::move(backend)) {
    ToolkitBackend::install(backend_.get());
}

InstalledBackend::~InstalledBackend() {
    ToolkitBackend* const before = ToolkitBackend::install(nullptr);
    if (before != backend_.get()) {
        ToolkitBackend::install(before); // another one, not ours to remove
    }
}
