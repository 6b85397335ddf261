#include "output/interrupt_cleanup.h"

#if defined(_WIN32)
#include <windows.h>

#include "system/platform_files.h"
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

// The signals whose default action ends the process, all but SIGKILL,
// which cannot be caught; the real-time signals are added at run time.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
#if defined(SIGIO)
    SIGIO,
#endif
#if defined(SIGPWR)
    SIGPWR,
#endif
};

// Read by the handler, written only while the signals are blocked.
std::string cleanupPath;

// The signals handled here, blocked while the handler runs and while the
// file is created, renamed or named.
sigset_t handledSignals;

extern "C" void OnEndingSignal(int signalNumber) {
    if (!cleanupPath.empty()) unlink(cleanupPath.c_str());
    // SA_RESETHAND has restored the default action; the signal, blocked
    // while the handler runs, ends the process when it returns.
    raise(signalNumber);
}

// Handles `signalNumber` where its action is still the default one.
void Handle(int signalNumber) {
    struct sigaction previous;
    if (sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    action.sa_flags = SA_RESETHAND;
    action.sa_mask = handledSignals;
    sigaction(signalNumber, &action, nullptr);
}

void InstallHandlers() {
    static const bool installed = [] {
        sigemptyset(&handledSignals);
        for (const int signalNumber : kEndingSignals) sigaddset(&handledSignals, signalNumber);
        for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
            sigaddset(&handledSignals, signalNumber);
        }
        for (int signalNumber = 1; signalNumber <= SIGRTMAX; ++signalNumber) {
            if (sigismember(&handledSignals, signalNumber) == 1) Handle(signalNumber);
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
    sigprocmask(SIG_BLOCK, &handledSignals, &heldMask);
}

InterruptsHeld::~InterruptsHeld() { sigprocmask(SIG_SETMASK, &heldMask, nullptr); }

void SetInterruptCleanup(const std::string& path) { cleanupPath = path; }

#endif
