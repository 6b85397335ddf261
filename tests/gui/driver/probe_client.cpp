/*
 * Carries questions to a hook procedure inside another process and brings the answers back as
 * text. The constructor creates a message-only receiver window and installs the hook on one thread
 * of the program; Ask posts a registered message and then pumps messages until ReceiverProc has
 * stored the reply. The answer fields have no lock, so construction, Ask and destruction belong on
 * one thread, the one that owns the receiver window.
 */
#include "probe_client.h"

#include <sstream>
#include <stdexcept>

namespace {

std::wstring ProbePath() {
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring folder(path, length);
    // For C:\t\gui.exe this gives C:\t\parvolent_probe.dll. Without any separator, find_last_of
    // returns npos, adding 1 wraps it to 0, and the bare DLL name remains.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"parvolent_probe.dll";
}

}  // namespace

ProbeClient::ProbeClient(DWORD threadId) {
    WNDCLASSW receiverClass{};
    receiverClass.lpfnWndProc = &ProbeClient::ReceiverProc;
    receiverClass.hInstance = GetModuleHandleW(nullptr);
    receiverClass.lpszClassName = PROBE_RECEIVER_CLASS;
    RegisterClassW(&receiverClass);  // fails harmlessly when already registered
    receiver_ = CreateWindowW(PROBE_RECEIVER_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(receiver_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    probe_ = LoadLibraryW(ProbePath().c_str());
    if (probe_ == nullptr) throw std::runtime_error("cannot load parvolent_probe.dll");
    const auto hookProc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe_, "ProbeHook")));
    // A WH_GETMESSAGE hook sees messages as the thread takes them from its queue. For a thread of
    // another process the procedure must lie in a DLL, which Windows loads there.
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, hookProc, probe_, threadId);
    if (hook_ == nullptr) throw std::runtime_error("cannot hook the program's thread");
}

ProbeClient::~ProbeClient() {
    // The hook goes first, while the DLL that holds its procedure is still loaded here.
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    if (receiver_ != nullptr) DestroyWindow(receiver_);
    if (probe_ != nullptr) FreeLibrary(probe_);
}

LRESULT CALLBACK ProbeClient::ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* client = reinterpret_cast<ProbeClient*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (client != nullptr && data != nullptr && data->lpData != nullptr) {
            // The text is copied because the sender's data is valid only until this procedure
            // returns.
            client->answer_ = static_cast<const wchar_t*>(data->lpData);
            client->answered_ = true;
        }
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring ProbeClient::Ask(HWND window, ProbeRequest request, LPARAM argument, DWORD timeoutMs) {
    // Registering the same string yields the same message number in both processes.
    static const UINT requestMessage = RegisterWindowMessageW(PROBE_REQUEST_MESSAGE);
    answered_ = false;
    answer_.clear();
    // The request must be posted: a sent message would bypass the queue, and a WH_GETMESSAGE hook
    // would not see it.
    PostMessageW(window, requestMessage, static_cast<WPARAM>(request), argument);
    // The answer arrives as a sent message, delivered while this thread
    // waits in the message functions.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    // The 20 ms slices let the deadline be checked even when no message comes. PeekMessageW also
    // delivers pending sent messages, and that is when ReceiverProc runs.
    while (!answered_ && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return answer_;
}

RECT ProbeClient::MapDialogRect(HWND window, RECT dialogUnits) {
    const auto pack = [](LONG value, int index) { return static_cast<ULONG_PTR>(value & 0xFFFF) << (16 * index); };
    // Four 16-bit values share one LPARAM, left in the lowest bits: (7, 7, 57, 21) becomes
    // 0x0015003900070007. The mask stops a negative value from spilling into its neighbours.
    const LPARAM packed = static_cast<LPARAM>(pack(dialogUnits.left, 0) | pack(dialogUnits.top, 1) |
                                              pack(dialogUnits.right, 2) | pack(dialogUnits.bottom, 3));
    std::wistringstream answer(Ask(window, kProbeMapDialogRect, packed));
    // With an empty answer the extractions store nothing, so a rectangle of -1 values means that
    // no reply came.
    RECT pixels{-1, -1, -1, -1};
    answer >> pixels.left >> pixels.top >> pixels.right >> pixels.bottom;
    return pixels;
}
