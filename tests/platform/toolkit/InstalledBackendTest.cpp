/*
 * Checks that InstalledBackend makes its backend ToolkitBackend's current one for as long as it
 * lives, and takes it out before destroying it. ToolkitBackend::install swaps in a pointer and
 * returns the one it replaced, and current() throws std::logic_error when none is installed. A
 * stub backend records from its destructor whether it was still installed. The second case shows
 * that a session leaves a backend installed by other code in place rather than clearing it.
 */
#include "InstalledBackend.h"

#include "EventLoop.h"
#include "Picture.h"
#include "TextAreaPeer.h"
#include "TextFieldPeer.h"
#include "ToolkitBackend.h"
#include "WindowPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// The backend installed now, or null, leaving it installed.
ToolkitBackend* installedNow() {
    // Since install returns the backend it replaced, swapping in null and straight back reads the
    // current one without changing it.
    ToolkitBackend* const now = ToolkitBackend::install(nullptr);
    ToolkitBackend::install(now);
    return now;
}

// A backend that makes nothing and notes, as it goes, whether it was still
// installed.
class StubBackend final : public ToolkitBackend {
public:
    explicit StubBackend(bool* installedAtEnd = nullptr) : installedAtEnd_(installedAtEnd) {}
    // Runs when the session deletes it; the tests expect false, so removal must come before
    // deletion.
    ~StubBackend() override {
        if (installedAtEnd_ != nullptr) {
            *installedAtEnd_ = installedNow() == this;
        }
    }

    std::unique_ptr<ComponentPeer> createPlainPeer(Component&) override { return nullptr; }
    std::unique_ptr<WindowPeer> createWindowPeer(Component&) override { return nullptr; }
    std::unique_ptr<TextFieldPeer> createTextFieldPeer(Component&) override { return nullptr; }
    std::unique_ptr<TextAreaPeer> createTextAreaPeer(Component&) override { return nullptr; }
    std::shared_ptr<const FontFacts> fontFacts(const Font&) override { return nullptr; }
    std::unique_ptr<Picture> readPicture(const std::filesystem::path&) override { return nullptr; }
    std::unique_ptr<Picture> decodePicture(std::span<const unsigned char>) override {
        return nullptr;
    }
    // There is no clock to return a reference to, so the stub throws.
    Clock& clock() override { throw std::logic_error("no clock"); }
    std::unique_ptr<EventLoop> createEventLoop() override { return nullptr; }
    void later(std::function<void()>) override {}
    void sync() override {}
    Size screenSize() override { return {}; }
    void showNotice(Window*, const std::u16string&, const std::u16string&,
                    const std::u16string&) override {}
    bool setClipboardText(const std::u16string&) override { return true; }
    std::u16string clipboardText() override { return {}; }
    void keepClipboardAfterExit() override {}
    void exit(int) override {}

private:
    bool* installedAtEnd_;
};

TEST(InstalledBackend, InstalledWhileItLivesRemovedBeforeItIsDestroyed) {
    ASSERT_EQ(installedNow(), nullptr);
    // Starts true, so the check after the block passes only if the destructor ran and wrote false.
    bool installedAtEnd = true;
    {
        auto backend = std::make_unique<StubBackend>(&installedAtEnd);
        ToolkitBackend* const ours = backend.get();
        const InstalledBackend session(std::move(backend));
        EXPECT_EQ(&ToolkitBackend::current(), ours);
    }
    EXPECT_FALSE(installedAtEnd);
    EXPECT_EQ(installedNow(), nullptr);
    EXPECT_THROW(ToolkitBackend::current(), std::logic_error);
}

TEST(InstalledBackend, LeavesAnotherBackendInstalledInItsPlace) {
    StubBackend other;
    bool installedAtEnd = true;
    {
        const InstalledBackend session(std::make_unique<StubBackend>(&installedAtEnd));
        // Replaces the session's backend while the session still lives; this must not be undone
        // when the session ends.
        ToolkitBackend::install(&other);
    }
    EXPECT_FALSE(installedAtEnd);
    EXPECT_EQ(installedNow(), &other);
    // Leaves nothing installed, which the first case asserts on entry.
    ToolkitBackend::install(nullptr);
}

} // namespace
