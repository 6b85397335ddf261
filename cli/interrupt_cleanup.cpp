#include "interrupt_cleanup.h"

#if defined(_WIN32)
#include <windows.h>

#include "platform_files.h"
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)

// The console handler runs on a thread of its own; the lock makes it wait
// while the main thread creates, renames or names the file.
CRITICAL_SECTION lock;
std::wstring cleanupPath;

// Conventional for Ctrl-C (128 + SIGINT); used for every console event.
constexpr UINT kInterruptedStatus = 130;

BOOL WINAPI OnConsoleEvent(DWORD) {
    EnterCriticalSection(&lock);
    // The file is open for writing on the main thread, shared for
    // deletion: it goes when the process ends, which closes it.
    if (!cleanupPath.empty()) DeleteFileW(cleanupPath.c_str());
    // Not ExitProcess: the main thread may hold the runtime's locks.
    TerminateProcess(GetCurrentProcess(), kInterruptedStatus);
    return TRUE;
}

void InstallHandlers() {
    static const bool installed = [] {
        InitializeCriticalSection(&lock);
        SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
        return true;
    }();
    (void)installed;
}

#else

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler, written only while the signals are blocked.
std::string cleanupPath;

extern "C" void OnInterrupt(int signalNumber) {
    if (!cleanupPath.empty()) unlink(cleanupPath.c_str());
    // SA_RESETHAND has restored the default action; the signal, blocked
    // while the handler runs, ends the process when it returns.
    raise(signalNumber);
}

void InstallHandlers() {
    static const bool installed = [] {
        for (const int signalNumber : kSignals) {
            struct sigaction previous;
            if (sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
            struct sigaction action {};
            action.sa_handler = OnInterrupt;
            action.sa_flags = SA_RESETHAND;
            sigemptyset(&action.sa_mask);
            for (const int other : kSignals) sigaddset(&action.sa_mask, other);
            sigaction(signalNumber, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

sigset_t heldMask;

#endif

}  // namespace

#if defined(_WIN32)

InterruptsHeld::InterruptsHeld() {
    InstallHandlers();
    EnterCriticalSection(&lock);
}

InterruptsHeld::~InterruptsHeld() { LeaveCriticalSection(&lock); }

void SetInterruptCleanup(const std::string& path) { cleanupPath = Widen(path); }

#else

InterruptsHeld::InterruptsHeld() {
    InstallHandlers();
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signalNumber : kSignals) sigaddset(&signals, signalNumber);
    sigprocmask(SIG_BLOCK, &signals, &heldMask);
}

InterruptsHeld::~InterruptsHeld() { sigprocmask(SIG_SETMASK, &heldMask, nullptr); }

void SetInterruptCleanup(const std::string& path) { cleanupPath = path; }

#endif
