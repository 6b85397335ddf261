// Removing the temporary output file when a run is interrupted.
//
// Every signal whose default action ends the process (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGXFSZ, SIGSEGV, the
// real-time signals, ...; on Windows Ctrl-C, Ctrl-Break or closing the
// console) removes the file last named by SetInterruptCleanup and then ends
// the process as the signal would have: by the same signal, so that a shell
// reports 128 + its number (130 for SIGINT); on Windows with status 130. A
// signal that was ignored when the program started (nohup) stays ignored,
// and one that already has a handler (a sanitizer's) keeps it.
#pragma once

#include <string>

// Holds interruptions back while it lives, so that creating or renaming the
// file and naming it for the cleanup happen as one step.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

// Names the file that an interruption removes, empty for none; installs the
// handlers on first use. Called while InterruptsHeld lives.
void SetInterruptCleanup(const std::string& path);
