// Times Windows programs from process start to their first visible window,
// alternating between them, and prints the figures of each.
//
//   startup_timer RUNS PROGRAM...
//
// Each run starts every PROGRAM in turn: the clock starts just before
// CreateProcess and stops when a visible top-level window of the new
// process exists, looked for every millisecond. The window is then asked to
// close (WM_CLOSE, which a dialog answers like Cancel), and the process is
// ended if it is still there after ten seconds. The output gives the best
// and the median time of each program and the ratio of each median to the
// last program's.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Starts `program` and returns the seconds until its window showed, or a
// negative value when it did not start or showed nothing within 30 seconds.
double TimeOneStart(const std::wstring& program, const LARGE_INTEGER& frequency) {
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start, now;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return -1;
    }
    Search search{process.dwProcessId, nullptr};
    double elapsed = -1;
    for (;;) {
        EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
        QueryPerformanceCounter(&now);
        if (search.found != nullptr) {
            elapsed = Seconds(start, now, frequency);
            break;
        }
        if (Seconds(start, now, frequency) > 30 || WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    if (search.found != nullptr) PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc >= 3 ? _wtoi(argv[1]) : 0;
    if (runs <= 0) {
        std::fprintf(stderr, "usage: startup_timer RUNS PROGRAM...\n");
        return 2;
    }
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);

    std::vector<std::wstring> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const double seconds = TimeOneStart(programs[i], frequency);
            if (seconds < 0) {
                std::fprintf(stderr, "%ls: no visible window\n", programs[i].c_str());
                return 1;
            }
            times[i].push_back(seconds);
        }
    }

    std::vector<double> medians;
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        medians.push_back(t[t.size() / 2]);
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("%ls: best %.3f s, median %.3f s, %.2fx the last program's median\n", programs[i].c_str(),
                    times[i].front(), medians[i], medians[i] / medians.back());
    }
    return 0;
}
