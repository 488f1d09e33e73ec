// The stand-ins that the launcher runs on here, through the Windows calls.
#include "StandInPlatform.h"
#include "LauncherMain.h"
#include "LauncherResources.h"
#include "ResourceSet.h"
#include "WinApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// Installs a stand-in with the launcher's resources for the test's lifetime.
class StandInScope final {
public:
    // Constructing installs a StandInPlatform over the given resources and keeps the platform it
    // replaced; the destructor reinstalls that one, so the Windows calls in each test reach this
    // scope's platform only while it lives.
    explicit StandInScope(ResourceSet resources = LauncherResources::build("Ravola"))
        : platform_(std::move(resources)), previous_(WinPlatform::install(&platform_)) {}
    ~StandInScope() { WinPlatform::install(previous_); }
    StandInScope(const StandInScope&) = delete;
    StandInScope& operator=(const StandInScope&) = delete;

private:
    StandInPlatform platform_;
    WinPlatform* previous_;
};

TEST(StandInCom, ApartmentPerThread) {
    StandInScope scope;
    // A new thread starts with no apartment: the first CoInitialize gives S_OK, a repeat S_FALSE,
    // and only after as many CoUninitialize calls as inits does a fresh CoInitialize give S_OK
    // again.
    std::thread([] {
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
        CoUninitialize();
        CoUninitialize();
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        CoUninitialize();
    }).join();
}

TEST(StandInCom, ClassObjects) {
    StandInScope scope;
    std::thread([] {
        void* object = nullptr;
        const CLSID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
        // Before the thread's CoInitialize the lookup fails as not initialized; after it, an
        // unknown class gives not registered and leaves the out-pointer null.
        EXPECT_EQ(CoGetClassObject(unknown, 7, nullptr, IID_IClassFactory, &object),
                  CO_E_NOTINITIALIZED);
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        EXPECT_EQ(CoGetClassObject(unknown, 7, nullptr, IID_IClassFactory, &object),
                  REGDB_E_CLASSNOTREG);
        EXPECT_EQ(object, nullptr);
        CoUninitialize();
    }).join();
}

TEST(StandInMessages, QuitPostedBeforeTheLoopEndsItAtOnce) {
    StandInScope scope;
    std::thread([] {
        ASSERT_EQ(CoInitialize(nullptr), S_OK); // makes the thread's queue
        const DWORD self = GetCurrentThreadId();
        // Both messages are posted from another thread before the loop starts; the WM_USER one
        // does not end the loop, and the quit's wParam, the value of E_FAIL, comes back as the
        // loop's result.
        std::thread([self] {
            EXPECT_TRUE(PostThreadMessageA(self, WM_USER, 1, 2));
            EXPECT_TRUE(PostThreadMessageA(self, WM_QUIT, 0x80004005u, 0));
        }).join();
        EXPECT_EQ(RunMessageLoop(), E_FAIL);
        CoUninitialize();
    }).join();
}

TEST(StandInMessages, NoQueueNoPost) {
    StandInScope scope;
    EXPECT_FALSE(PostThreadMessageA(0xFFFFFFF0u, WM_QUIT, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

TEST(StandInResources, FindSizeLoadLock) {
    ResourceSet set;
    set.put(RT_RCDATA_ID, 1001, 0, {'x', 0});
    // The scope copies the set, so it is filled before the scope is made; the 2 bytes include the
    // NUL that lets the locked data be read as a C string.
    StandInScope scope(set);
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1001), RT_RCDATA);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(module, found), 2u);
    EXPECT_STREQ(static_cast<const char*>(LockResource(LoadResource(module, found))), "x");
    // A missing id of a present type and a type with no entries at all give different last errors.
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(1000), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(1), RT_STRING), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
}

TEST(StandInResources, StringTableTexts) {
    StandInScope scope;
    char buffer[512];
    const struct {
        UINT id;
        const char* text;
    } texts[] = {
        {38200, "The virtual machine does not support this application."},
        {38201, "Unable to start the application.  The virtual machine cannot be found."},
        {38202, "Unable to start the application.  Unable to locate class file."},
        {38203, "Unable to start the application.  Invalid class resource."},
        {38204, "Unable to start the application.  No main class specified."},
        {38205, "Unable to start the application.  You may need to install a newer virtual "
                "machine."},
    };
    // Ids 38192 to 38207 lie in string block 2388, since block n holds ids 16 × (n − 1) to 16 × (n
    // − 1) + 15 and 38192 = 16 × 2387; LoadStringA returns the length without the NUL.
    for (const auto& t : texts) {
        EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), t.id, buffer, sizeof buffer),
                  static_cast<int>(std::strlen(t.text)));
        EXPECT_STREQ(buffer, t.text);
    }
    // The other ids of the block are empty; a short buffer cuts the text.
    EXPECT_EQ(LoadStringA(nullptr, 38206, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadStringA(nullptr, 38192, buffer, sizeof buffer), 0);
    // With room for 8 chars, 7 are copied plus the NUL, and 7 is returned.
    EXPECT_EQ(LoadStringA(nullptr, 38200, buffer, 8), 7);
    EXPECT_STREQ(buffer, "The vir");
}

TEST(StandInResources, AttachedBlockRoundTrip) {
    // No scope is needed: the set is serialized and read back directly, after a 7-byte prefix that
    // attachedOffset must skip.
    const ResourceSet set = LauncherResources::build("Ravola");
    std::vector<BYTE> file = {0x7F, 'E', 'L', 'F', 1, 2, 3};
    const std::vector<BYTE> block = set.serialize();
    file.insert(file.end(), block.begin(), block.end());
    EXPECT_EQ(ResourceSet::attachedOffset(file), 7u);
    const std::optional<ResourceSet> read = ResourceSet::readAttached(file);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->entries().size(), 3u);
    EXPECT_EQ(read->find(RT_RCDATA_ID, 1001)->data,
              (std::vector<BYTE>{'R', 'a', 'v', 'o', 'l', 'a', 0}));
    // The string block of ids 38192 to 38207 is stored under its block number 2388.
    EXPECT_EQ(read->find(RT_STRING_ID, 2388)->language, 1033);
    file[file.size() - 16] = 9; // more entries than the block holds
    EXPECT_FALSE(ResourceSet::readAttached(file).has_value());
}

TEST(StandInSystemTexts, WindowsWording) {
    StandInScope scope;
    char buffer[512];
    const struct {
        DWORD code;
        const char* text;
    } texts[] = {
        {static_cast<DWORD>(REGDB_E_CLASSNOTREG), "Class not registered\r\n"},
        {static_cast<DWORD>(E_FAIL), "Unspecified error\r\n"},
        {static_cast<DWORD>(E_OUTOFMEMORY),
         "Not enough memory resources are available to complete this operation.\r\n"},
        {0x80070002u, "The system cannot find the file specified.\r\n"},
        {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
    };
    for (const auto& t : texts) {
        // The same text comes for the HRESULT wrapping a Win32 error and for the plain error code;
        // the returned count covers the text with its CRLF but not the NUL, and an unknown code
        // gives 0.
        EXPECT_EQ(FormatMessageA(0x1200, nullptr, t.code, 0x400, buffer, sizeof buffer, nullptr),
                  std::strlen(t.text));
        EXPECT_STREQ(buffer, t.text);
    }
    EXPECT_EQ(FormatMessageA(0x1200, nullptr, 0x80001234u, 0x400, buffer, sizeof buffer, nullptr),
              0u);
}

} // namespace
