// Stands in for the Windows Help engine, so that a test sees every help
// request the program makes.
//
//   HelpReceiver help;                     // before F1 is pressed
//   app.PressKey(VK_F1);
//   ASSERT_TRUE(help.WaitForRequests(1));
//   EXPECT_EQ(help.Requests()[0].context, 131174u);
//
// WinHelpW under Wine looks for a top-level window of class "MS_WINHELP"
// and sends it WM_COPYDATA (dwData 0x0A1DE505) holding a WINHELP record: the
// command, its data (the context number for HELP_CONTEXT) and the help file
// name in the system's ANSI code page; the sender's window comes in wParam,
// and the answer to the message is WinHelpW's result. Only when no such
// window exists does Wine start its own viewer, winhlp32.exe. The receiver's
// window lives on a thread of its own, so requests arrive while the test
// waits in any way it likes.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One request as the Help engine received it.
struct HelpRequest {
    HWND sender = nullptr;  // the window handed to WinHelpW
    UINT command = 0;       // HELP_CONTEXT, HELP_QUIT, ...
    ULONG data = 0;         // for HELP_CONTEXT: the topic number
    std::string file;       // the help file path, ANSI
};

// How the receiver answers each request.
enum class HelpAnswer {
    Accept,  // TRUE, as a working Help engine does
    Refuse,  // FALSE, as a Help engine that failed would
};

class HelpReceiver {
public:
    // Opens the "MS_WINHELP" window, which gives every request `answer`.
    explicit HelpReceiver(HelpAnswer answer = HelpAnswer::Accept);
    // Closes the window; later requests find no Help engine.
    ~HelpReceiver();
    HelpReceiver(const HelpReceiver&) = delete;
    HelpReceiver& operator=(const HelpReceiver&) = delete;

    // The requests received so far, oldest first.
    std::vector<HelpRequest> Requests() const;
    // Waits until at least `count` requests have come; returns whether they
    // did within `timeoutMs`.
    bool WaitForRequests(std::size_t count, DWORD timeoutMs = 10000) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Run();

    HelpAnswer answer_;
    HWND window_ = nullptr;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool ready_ = false;
    std::vector<HelpRequest> requests_;
};
