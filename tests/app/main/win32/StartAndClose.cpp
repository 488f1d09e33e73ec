// Starts a program and closes it again, as a user would, and tells how long
// its window took to stand painted:
//   start-and-close.exe [--runs N] TITLE PROGRAM
// Each run starts PROGRAM (in our working directory), waits up to 30
// seconds for a visible top-level window of that process with the title
// TITLE and for the window and all its child windows to have nothing left
// to paint, then asks it to close as its close box does (WM_SYSCOMMAND
// SC_CLOSE) and waits up to 30 seconds for the process to end. One line per
// run: "RUN MILLISECONDS EXITCODE ENDING" (the time from the start to the
// painted window, and from the close to the process's end; -1 and
// "nowindow", or "hung", when that did not happen), then
// "runs R clean C" with C the runs that showed their window and ended with
// exit code 0. Exit status 0 when every run was clean.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
    DWORD process;
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM data) {
    Search* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t text[256] = {};
    if (owner == search->process && IsWindowVisible(window) &&
        GetWindowTextW(window, text, 256) > 0 && std::wcscmp(text, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK findUnpainted(HWND window, LPARAM data) {
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(data) = true;
        return FALSE;
    }
    return TRUE;
}

// Whether the window and its children have painted everything they show:
// the window's thread has answered a message since (so it runs its loop)
// and no update region is left.
bool painted(HWND window) {
    DWORD_PTR ignored = 0;
    if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored) == 0) {
        return false;
    }
    bool unpainted = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    if (!unpainted) {
        EnumChildWindows(window, findUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    }
    return !unpainted;
}

double millisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// One run; true when it was clean.
bool runOnce(int run, const wchar_t* title, const std::wstring& program) {
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        std::printf("%d -1 nostart\n", run);
        return false;
    }
    Search search{process.dwProcessId, title, nullptr};
    double shown = -1;
    for (int attempt = 0; attempt < 30000 && shown < 0; ++attempt) {
        if (search.found == nullptr) {
            EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
        }
        if (search.found != nullptr && painted(search.found)) {
            shown = millisecondsSince(start);
        } else if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
            break;
        }
    }
    bool clean = false;
    if (shown < 0) {
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, 5000);
        std::printf("%d -1 nowindow\n", run);
    } else {
        LARGE_INTEGER closing;
        QueryPerformanceCounter(&closing);
        PostMessageW(search.found, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 99);
            WaitForSingleObject(process.hProcess, 5000);
            std::printf("%d %.1f hung\n", run, shown);
        } else {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            std::printf("%d %.1f %lu %.1f\n", run, shown, static_cast<unsigned long>(code),
                        millisecondsSince(closing));
            clean = code == 0;
        }
    }
    std::fflush(stdout);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return clean;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    int runs = 1;
    int next = 1;
    if (argc > 2 && std::wcscmp(argv[1], L"--runs") == 0) {
        runs = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
        next = 3;
    }
    if (argc - next != 2 || runs < 1) {
        std::fprintf(stderr, "usage: start-and-close.exe [--runs N] TITLE PROGRAM\n");
        return 2;
    }
    const wchar_t* title = argv[next];
    const std::wstring program = argv[next + 1];
    int clean = 0;
    for (int run = 1; run <= runs; ++run) {
        clean += runOnce(run, title, program) ? 1 : 0;
    }
    std::printf("runs %d clean %d\n", runs, clean);
    return clean == runs ? 0 : 1;
}
