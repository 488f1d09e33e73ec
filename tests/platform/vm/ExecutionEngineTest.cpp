// The virtual machine stand-in through its execution interface.
#include "ExecutionEngine.h"
#include "LauncherResources.h"
#include "MainClassRegistry.h"
#include "StandInPlatform.h"
#include "WinApi.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// Members are built in declaration order: the platform, then its install (keeping the previous
// one), then engine_, so the engine is created while this fixture's platform is in place; the
// destructor releases the engine before the old platform returns.
class EngineFixture : public testing::Test {
protected:
    explicit EngineFixture(ResourceSet resources = LauncherResources::build("Ravola"))
        : platform_(std::move(resources)), previous_(WinPlatform::install(&platform_)) {}
    ~EngineFixture() override {
        engine_->Release();
        // The registry is shared by every test, so registered classes and the event loop are
        // cleared for the next one.
        MainClassRegistry::clear();
        WinPlatform::install(previous_);
    }

    HRESULT select() {
        // Resource 1000 holds the class archive: DamagedArchive corrupts that id, and id 999,
        // which is absent, gives the resource-not-found code.
        ResourceClassSource source{GetModuleHandleA(nullptr), 1000};
        return engine_->SelectClassSource(CLASS_SOURCE_RESOURCE, &source, sizeof source);
    }

    // Runs a class; the error object's description, or "" without one.
    HRESULT run(const char16_t* className, std::vector<const char16_t*> args,
                std::u16string& description) {
        ExecutionRequest request{};
        request.size = sizeof request;
        request.className = className;
        request.args = args.empty() ? nullptr : args.data();
        request.argCount = static_cast<LONG>(args.size());
        // Seeded with a non-null value that is no object, so a run passes only if the engine
        // writes the out-parameter on every path, null when it has no error; a value left as it
        // was would be taken for an error object here.
        IErrorInfo* error = reinterpret_cast<IErrorInfo*>(1);
        const HRESULT r = engine_->RunMainClass(&request, &error);
        description.clear();
        if (error != nullptr) {
            BSTR text = nullptr;
            EXPECT_EQ(error->GetDescription(&text), S_OK);
            description.assign(text, SysStringLen(text));
            SysFreeString(text);
            error->Release();
        }
        return r;
    }

    StandInPlatform platform_;
    WinPlatform* previous_;
    IExecutionEngine* engine_ = ExecutionEngine::create();
};

TEST_F(EngineFixture, ClassSourceKinds) {
    EXPECT_EQ(engine_->SelectClassSource(2, nullptr, 0), S_FALSE);
    ResourceClassSource other{GetModuleHandleA(nullptr), 999};
    EXPECT_EQ(engine_->SelectClassSource(CLASS_SOURCE_RESOURCE, &other, sizeof other),
              HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(select(), S_OK);
}

// The entry gets the arguments unchanged, including the non-ASCII one, runs on a thread other than
// the test's, and the event loop runs after it on that same thread.
TEST_F(EngineFixture, RunsTheRegisteredEntryOnAThreadOfItsOwnThenTheEventLoop) {
    std::vector<std::u16string> received;
    std::thread::id entryThread;
    std::thread::id loopThread;
    MainClassRegistry::registerMainClass(u"Ravola", [&](const std::vector<std::u16string>& args) {
        received = args;
        entryThread = std::this_thread::get_id();
    });
    MainClassRegistry::setEventLoop([&] {
        loopThread = std::this_thread::get_id();
        return 0;
    });
    ASSERT_EQ(select(), S_OK);
    std::u16string description;
    EXPECT_EQ(run(u"Ravola", {u"a", u"\u00E1"}, description), S_OK);
    EXPECT_EQ(description, u"");
    EXPECT_EQ(received, (std::vector<std::u16string>{u"a", u"\u00E1"}));
    EXPECT_NE(entryThread, std::this_thread::get_id());
    EXPECT_EQ(loopThread, entryThread);
}

// Each failure has its own result: no class source selected; a class the archive lacks, with no
// error object; a class with no registered entry; an entry that throws, whose message is quoted;
// and an event loop ending with a nonzero code, which fails even though the entry returned.
TEST_F(EngineFixture, Failures) {
    MainClassRegistry::registerMainClass(
        u"Help", [](const std::vector<std::u16string>&) { throw std::runtime_error("no window"); });
    MainClassRegistry::registerMainClass(u"ChatText", [](const std::vector<std::u16string>&) {});
    MainClassRegistry::setEventLoop([] { return 3; });
    std::u16string description;
    EXPECT_EQ(run(u"Ravola", {}, description), E_UNEXPECTED); // no class source yet
    ASSERT_EQ(select(), S_OK);
    EXPECT_EQ(run(u"Nobody", {}, description), static_cast<HRESULT>(0x80070002u));
    EXPECT_EQ(description, u"");
    EXPECT_EQ(run(u"RvButton", {}, description), E_FAIL);
    EXPECT_EQ(description, u"Class RvButton has no entry point in this program.");
    EXPECT_EQ(run(u"Help", {}, description), E_FAIL);
    EXPECT_EQ(description, u"Class Help failed: no window");
    EXPECT_EQ(run(u"ChatText", {}, description), E_FAIL);
    EXPECT_EQ(description, u"The application ended with exit code 3.");
}

class DamagedArchive : public EngineFixture {
protected:
    // Static because it runs before the base fixture is built; changing byte 1 breaks the
    // archive's magic, so selecting the source is refused with a code of its own.
    static ResourceSet damaged() {
        ResourceSet set = LauncherResources::build("Ravola");
        std::vector<BYTE> archive = set.find(RT_RCDATA_ID, 1000)->data;
        archive[1] = 'X';
        set.put(RT_RCDATA_ID, 1000, 0, archive);
        return set;
    }
    DamagedArchive() : EngineFixture(damaged()) {}
};

TEST_F(DamagedArchive, IsRefused) {
    EXPECT_EQ(select(), static_cast<HRESULT>(0x8007000Du));
}

} // namespace
