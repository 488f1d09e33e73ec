// Every way a start can go, each call failing in turn: what the user sees,
// what is run, what is freed and released and left in which order, what the
// worker posts and what the process ends with.
#include "LauncherMain.h"
#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The texts the launcher's boxes are expected to show; the rows compare whole log entries, so any
// change of wording in the launcher has to be made here as well.
const std::string kUnsupported = "The virtual machine does not support this application.";
const std::string kNotFound =
    "Unable to start the application.  The virtual machine cannot be found.";
const std::string kNoClassFile = "Unable to start the application.  Unable to locate class file.";
const std::string kInvalidResource = "Unable to start the application.  Invalid class resource.";
const std::string kNoMainClass = "Unable to start the application.  No main class specified.";
const std::string kTooOld =
    "Unable to start the application.  You may need to install a newer virtual machine.";

// Builds the log entry of one message box: the launcher's text, then, only when a system text is
// given, a blank line, that text and a line end. Example: box("x") is "box: x", and box("",
// "Catastrophic failure") is "box: " followed by "\r\n\r\nCatastrophic failure\r\n".
std::string box(const std::string& text, const std::string& systemText = "") {
    return "box: " + text + (systemText.empty() ? "" : "\r\n\r\n" + systemText + "\r\n");
}

using Log = std::vector<std::string>;

// Appends b to a copy of a, so a row can be written as its own steps followed by a shared ending
// without changing either operand.
Log operator+(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// After the worker has posted: the main thread's release chain.
const Log kMainEnd = {"wait for thread", "close thread", "release executor", "release class factory",
                      "CoUninitialize main"};
// The class source selection that the worker logs just before it runs; rows that fail before that
// point leave it out.
const Log kSelect = {"select kind 1 resource 1000"};

// The worker's ending: it leaves its apartment, then posts WM_QUIT with the result as eight hex
// digits, and the main thread's release chain follows.
Log workerEnd(const std::string& posted) {
    return Log{"CoUninitialize worker", "post WM_QUIT " + posted} + kMainEnd;
}

// One case of the table: a name for the test and its failure messages, the changes made to a
// default ScriptedPlatform, the whole log expected in order, and the status LauncherMain must
// return.
struct Row {
    const char* name;
    std::function<void(ScriptedPlatform&)> script;
    Log log;
    int exitStatus;
};

// Failures name the row, not its bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// A name resource of `size` bytes whose last byte is its NUL, so the name itself has size - 1
// letters: 1024 gives the 1023 'A's the run shows, while 1025 is refused.
std::vector<BYTE> nameOfSize(std::size_t size) {
    std::vector<BYTE> name(size, 'A');
    name.back() = 0;
    return name;
}

// Across these rows the expected exit status is 1 where the failing value is negative and 0 where
// it is zero or positive. For example, S_FALSE from the class object request still shows a box,
// yet the process ends with 0.
const Row kRows[] = {
    // The main thread.
    {"main apartment refused",
     [](ScriptedPlatform& p) { p.coInitializeMain = E_OUTOFMEMORY; },
     {box(kUnsupported, "Not enough memory resources are available to complete this operation.")},
     1},
    {"engine class not registered",
     [](ScriptedPlatform& p) { p.getClassObject = REGDB_E_CLASSNOTREG; },
     {box(kNotFound, "Class not registered"), "CoUninitialize main"},
     1},
    {"class object request gives a positive result",
     [](ScriptedPlatform& p) { p.getClassObject = S_FALSE; },
     {box(kNotFound, "Incorrect function."), "CoUninitialize main"},
     0},
    {"execution interface refused",
     [](ScriptedPlatform& p) { p.createInstance = E_NOINTERFACE; },
     {box(kUnsupported, "No such interface supported"), "release class factory",
      "CoUninitialize main"},
     1},
    {"worker thread not created",
     [](ScriptedPlatform& p) {
         // threadError supplies the system text of the box; when it is left at 0, as in the next
         // row, the box has no system text and the status is 0.
         p.threadFails = true;
         p.threadError = ERROR_NOT_ENOUGH_MEMORY;
     },
     {box(kUnsupported, "Not enough memory resources are available to process this command."),
      "release executor", "release class factory", "CoUninitialize main"},
     1},
    {"worker thread not created, last error 0",
     [](ScriptedPlatform& p) { p.threadFails = true; },
     {box(kUnsupported), "release executor", "release class factory", "CoUninitialize main"},
     0},

    // The worker: its apartment and the main class name.
    {"worker apartment refused", [](ScriptedPlatform& p) { p.coInitializeWorker = E_OUTOFMEMORY; },
     Log{"post WM_QUIT 0x8007000E"} + kMainEnd, 1},
    {"worker apartment already joined", [](ScriptedPlatform& p) { p.coInitializeWorker = S_FALSE; },
     Log{"post WM_QUIT 0x00000001"} + kMainEnd, 0},
    {"main class name missing", [](ScriptedPlatform& p) { p.nameResource.reset(); },
     Log{box(kNoMainClass, "The specified resource name cannot be found in the image file.")} +
         workerEnd("0x80004005"),
     1},
    {"main class name not loadable", [](ScriptedPlatform& p) { p.loadFails = true; },
     Log{box(kNoMainClass, "The specified image file did not contain a resource section.")} +
         workerEnd("0x80004005"),
     1},
    {"main class name of 1025 bytes",
     [](ScriptedPlatform& p) { p.nameResource = nameOfSize(1025); },
     Log{box(kNoMainClass)} + workerEnd("0x80004005"), 1},
    {"main class name without its NUL in 1024 bytes",
     [](ScriptedPlatform& p) { p.nameResource = std::vector<BYTE>(1024, 'A'); },
     Log{box(kNoMainClass)} + workerEnd("0x80004005"), 1},
    {"main class name of 1024 bytes",
     [](ScriptedPlatform& p) { p.nameResource = nameOfSize(1024); },
     kSelect + Log{"run " + std::string(1023, 'A') + " ()", "free #1"} + workerEnd("0x00000000"),
     0},

    // Arguments: allocation #1 is the class name, #2 the array, then one per argument.
    {"arguments converted in order",
     [](ScriptedPlatform& p) {
         // The last argument is the UTF-8 of one accented letter, which the run log shows as "?".
         // Frees come in reverse order: the three arguments #5 to #3, then the array #2, then the
         // class name #1.
         p.argv = {"ravola", "a", "b c", "\xC3\xA1"};
     },
     kSelect +
         Log{"run Ravola (a, b c, ?)", "free #5", "free #4", "free #3", "free #2", "free #1"} +
         workerEnd("0x00000000"),
     0},
    {"argument array not allocated",
     [](ScriptedPlatform& p) {
         // Failing allocation #2, the array, shows a box, but the run still goes ahead with no
         // arguments and ends with 0.
         p.argv = {"ravola", "a"};
         p.failAllocation = 2;
     },
     Log{box(kUnsupported,
             "Not enough memory resources are available to complete this operation.")} +
         kSelect + Log{"run Ravola ()", "free #1"} + workerEnd("0x00000000"),
     0},
    {"second argument not converted",
     [](ScriptedPlatform& p) {
         // The class name's conversion is the first, so the third conversion is that of "b". The
         // run gets only the arguments before it, "c" is dropped too, and no box is shown.
         p.argv = {"ravola", "a", "b", "c"};
         p.failWideConversion = 3;
     },
     kSelect + Log{"run Ravola (a)", "free #3", "free #2", "free #1"} + workerEnd("0x00000000"), 0},
    {"first argument's memory runs out",
     [](ScriptedPlatform& p) {
         // Allocation #3 is the first argument's memory: the run gets no arguments, yet the array
         // #2 and the name #1 are still freed.
         p.argv = {"ravola", "a"};
         p.failAllocation = 3;
     },
     kSelect + Log{"run Ravola ()", "free #2", "free #1"} + workerEnd("0x00000000"), 0},
    {"class name's memory runs out", [](ScriptedPlatform& p) { p.failAllocation = 1; },
     Log{box(kUnsupported,
             "Not enough memory resources are available to complete this operation.")} +
         workerEnd("0x8007000E"),
     1},

    // The class source.
    {"class source kind not offered", [](ScriptedPlatform& p) { p.selectResult = S_FALSE; },
     kSelect + Log{box(kTooOld), "free #1"} + workerEnd("0x00000001"), 0},
    {"class source unusable",
     [](ScriptedPlatform& p) { p.selectResult = HRESULT_FROM_WIN32(ERROR_INVALID_DATA); },
     kSelect + Log{box(kInvalidResource, "The data is invalid."), "free #1"} +
         workerEnd("0x8007000D"),
     1},
    {"class source gives another positive value", [](ScriptedPlatform& p) { p.selectResult = 2; },
     kSelect + Log{box(kInvalidResource, "The system cannot find the file specified."), "free #1"} +
         workerEnd("0x00000002"),
     0},

    // The run.
    {"main class not in the archive",
     [](ScriptedPlatform& p) { p.runResult = static_cast<HRESULT>(0x80070002u); },
     kSelect + Log{"run Ravola ()", box(kNoClassFile), "free #1"} + workerEnd("0x80070002"), 1},
    {"main class not in the archive, with an error object",
     [](ScriptedPlatform& p) {
         // 0x80070002 shows the fixed class-file text even when an error object exists; the object
         // is released, but its description is not shown and no "free #2" is logged for it.
         p.runResult = static_cast<HRESULT>(0x80070002u);
         p.errorDescription = u"not shown";
     },
     kSelect + Log{"run Ravola ()", box(kNoClassFile), "release error object", "free #1"} +
         workerEnd("0x80070002"),
     1},
    {"error object", [](ScriptedPlatform& p) { p.errorDescription = u"Class Ravola failed."; },
     kSelect +
         Log{"run Ravola ()", box("Class Ravola failed."), "free #2", "release error object",
             "free #1"} +
         workerEnd("0x80004005"),
     1},
    {"error object with a failure result",
     [](ScriptedPlatform& p) {
         // Once there is an error object, its description becomes the box text and 0x80004005 is
         // posted, whatever run result was set (here E_UNEXPECTED).
         p.errorDescription = u"x";
         p.runResult = E_UNEXPECTED;
     },
     kSelect + Log{"run Ravola ()", box("x"), "free #2", "release error object", "free #1"} +
         workerEnd("0x80004005"),
     1},
    {"error object with an empty description",
     [](ScriptedPlatform& p) { p.errorDescription = u""; },
     kSelect + Log{"run Ravola ()", box(""), "release error object", "free #1"} +
         workerEnd("0x80004005"),
     1},
    {"error object without a description", [](ScriptedPlatform& p) { p.descriptionFails = true; },
     kSelect + Log{"run Ravola ()", "release error object", "free #1"} + workerEnd("0x80004005"),
     1},
    {"negative result, no error object", [](ScriptedPlatform& p) { p.runResult = E_UNEXPECTED; },
     kSelect + Log{"run Ravola ()", box("", "Catastrophic failure"), "free #1"} +
         workerEnd("0x8000FFFF"),
     1},
    {"negative result without a system text",
     [](ScriptedPlatform& p) { p.runResult = static_cast<HRESULT>(0x80000000u); },
     kSelect + Log{"run Ravola ()", box(""), "free #1"} + workerEnd("0x80000000"), 1},
    {"positive result", [](ScriptedPlatform& p) { p.runResult = 0x7FFFFFFF; },
     kSelect + Log{"run Ravola ()", "free #1"} + workerEnd("0x7FFFFFFF"), 0},
    {"success", [](ScriptedPlatform&) {},
     kSelect + Log{"run Ravola ()", "free #1"} + workerEnd("0x00000000"), 0},
};

// Parameterized fixture; each entry of kRows becomes one test, named by rowName.
class LauncherFailureTable : public testing::TestWithParam<Row> {};

// The row's script only changes the platform before LauncherMain runs. The log must match entry
// for entry and in order, and every allocation the platform counted must have been freed, failure
// paths included.
TEST_P(LauncherFailureTable, ReportsReleasesAndEnds) {
    const Row& row = GetParam();
    ScriptedPlatform platform;
    row.script(platform);
    const int status = LauncherMain(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(platform.log, row.log);
    EXPECT_EQ(status, row.exitStatus);
    EXPECT_EQ(platform.liveAllocations(), 0u);
}

// gtest names accept only letters, digits and underscores, so every other character becomes '_';
// "main class name of 1024 bytes" gives "main_class_name_of_1024_bytes".
std::string rowName(const testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, LauncherFailureTable, testing::ValuesIn(kRows), rowName);

// With no arguments set on the platform, the request the launcher hands over carries its own size,
// a null array and a count of 0.
TEST(LauncherRequest, NoArgumentsPassNoArray) {
    ScriptedPlatform platform;
    LauncherMain(nullptr, nullptr, nullptr, 0);
    ASSERT_TRUE(platform.request.has_value());
    EXPECT_EQ(platform.request->size, sizeof(ExecutionRequest));
    EXPECT_EQ(platform.request->args, nullptr);
    EXPECT_EQ(platform.request->argCount, 0);
}

// Without a string table the launcher's own text is empty, but the system text still follows it in
// the box.
TEST(LauncherErrorBoxes, MissingStringTableLeavesTheSystemText) {
    ScriptedPlatform platform;
    platform.stringTableMissing = true;
    platform.getClassObject = REGDB_E_CLASSNOTREG;
    LauncherMain(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(platform.log, (Log{box("", "Class not registered"), "CoUninitialize main"}));
}

// A failure that has only the launcher's text shows no box at all when the table is missing;
// compared with the "class source kind not offered" row, only the box entry is gone and the status
// is still 0.
TEST(LauncherErrorBoxes, MissingStringTableShowsNoBoxForATextAlone) {
    ScriptedPlatform platform;
    platform.stringTableMissing = true;
    platform.selectResult = S_FALSE;
    EXPECT_EQ(LauncherMain(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(platform.log, kSelect + Log{"free #1"} + workerEnd("0x00000001"));
}

} // namespace
