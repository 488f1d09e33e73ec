#pragma once

#include <memory>

class ToolkitBackend;

// A session's backend: installed (ToolkitBackend::install) for as long as
// this lives. At the end it is removed, unless another one has been
// installed in its place meanwhile, which stays; then it is destroyed.
class InstalledBackend final {
public:
    explicit InstalledBackend(std::unique_ptr<ToolkitBackend> backend);
    ~InstalledBackend();
    InstalledBackend(const InstalledBackend&) = delete;
    InstalledBackend& operator=(const InstalledBackend&) = delete;

private:
    std::unique_ptr<ToolkitBackend> backend_;
};
