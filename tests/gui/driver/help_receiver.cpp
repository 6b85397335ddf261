/*
 * Receives help requests through a window on a worker thread and hands them to the test thread.
 * The constructor starts Run and blocks until the window exists or its creation has failed; from
 * then on WindowProc unpacks records on the worker thread and appends them to a list that Requests
 * and WaitForRequests read. One mutex guards that list and the start-up flag, and one condition
 * variable announces both. The destructor ends the message loop through the window and joins the
 * thread.
 */
#include "help_receiver.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

constexpr wchar_t kHelpEngineClass[] = L"MS_WINHELP";
constexpr ULONG_PTR kWineHelpMagic = 0x0A1DE505;

// The record that Wine's WinHelpA sends, laid out as the 16-bit Windows Help
// engine received it: the file name and any data follow it in one block.
#pragma pack(push, 1)
struct WineHelpRecord {
    // The fields add up to 16 bytes, and ofsFilename counts from the start of this record, so a
    // name placed right behind it has offset 16.
    WORD size;
    WORD command;
    LONG data;
    LONG reserved;
    WORD ofsFilename;
    WORD ofsData;
};
#pragma pack(pop)

}  // namespace

HelpReceiver::HelpReceiver(HelpAnswer answer) : answer_(answer) {
    // The thread starts in the body, not in the initializer list, because thread_ is declared
    // before the mutex, the condition variable and the flag that Run uses.
    thread_ = std::thread([this] { Run(); });
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return ready_; });
    // Run sets ready_ on failure too, otherwise this wait would never end. The thread must be
    // joined before the throw, since destroying a joinable std::thread terminates the process.
    if (window_ == nullptr) {
        lock.unlock();
        thread_.join();
        throw std::runtime_error("cannot open the MS_WINHELP window");
    }
}

HelpReceiver::~HelpReceiver() {
    // A window can be destroyed only by the thread that created it, so the close is posted:
    // WM_CLOSE leads to WM_DESTROY, then to WM_QUIT, which ends the loop in Run and lets the join
    // return.
    PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
}

void HelpReceiver::Run() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &HelpReceiver::WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kHelpEngineClass;
    RegisterClassW(&windowClass);  // fails harmlessly when already registered
    // A hidden top-level window: FindWindow finds it, a message-only window
    // it would not.
    const HWND window = CreateWindowExW(0, kHelpEngineClass, L"Help engine stand-in", WS_POPUP, 0, 0, 0, 0, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    // Messages sent during CreateWindowExW come before this pointer is stored, which is why
    // WindowProc allows for a null self.
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        window_ = window;
        ready_ = true;
    }
    changed_.notify_all();
    if (window == nullptr) return;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
}

LRESULT CALLBACK HelpReceiver::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HelpReceiver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (self == nullptr || data == nullptr || data->dwData != kWineHelpMagic ||
            data->cbData < sizeof(WineHelpRecord)) {
            return FALSE;
        }
        // The block belongs to the sender and is valid only while this message is handled, so the
        // record and the name are copied out.
        const auto* bytes = static_cast<const char*>(data->lpData);
        WineHelpRecord record;
        std::memcpy(&record, bytes, sizeof record);
        HelpRequest request;
        request.sender = reinterpret_cast<HWND>(wParam);
        request.command = record.command;
        request.data = static_cast<ULONG>(record.data);
        // The name is bounded by the block as well as by its terminator: with cbData 40 and offset
        // 16, at most 24 bytes are read. An offset of 0 or one past the block leaves the file
        // empty.
        if (record.ofsFilename != 0 && record.ofsFilename < data->cbData) {
            request.file.assign(bytes + record.ofsFilename,
                                strnlen(bytes + record.ofsFilename, data->cbData - record.ofsFilename));
        }
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->requests_.push_back(request);
        }
        self->changed_.notify_all();
        return self->answer_ == HelpAnswer::Accept ? TRUE : FALSE;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

std::vector<HelpRequest> HelpReceiver::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool HelpReceiver::WaitForRequests(std::size_t count, DWORD timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // The list is never cleared, so count is a total since construction: to wait for a second
    // request, pass 2. Requests that came before the call count at once.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count; });
}
