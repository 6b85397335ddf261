#include "user_input.h"

#include <algorithm>
#include <cstdio>

namespace {

INPUT KeyEvent(UINT key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT MouseEvent(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

// Moves the pointer through the same input stream as the buttons, and
// returns once the system has it there.
bool MovePointerTo(POINT point) {
    INPUT move = MouseEvent(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    move.mi.dx = static_cast<LONG>((static_cast<LONGLONG>(point.x) * 65536 + width - 1) / width);
    move.mi.dy = static_cast<LONG>((static_cast<LONGLONG>(point.y) * 65536 + height - 1) / height);
    if (SendInput(1, &move, sizeof(INPUT)) != 1) return false;
    const ULONGLONG deadline = GetTickCount64() + 5000;
    for (POINT at{}; GetCursorPos(&at) && (at.x != point.x || at.y != point.y); Sleep(20)) {
        if (GetTickCount64() >= deadline) return false;
    }
    return true;
}

// Whether a window of `thread` takes the mouse within `milliseconds`.
bool WaitForCapture(DWORD thread, ULONGLONG milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    for (; GetGUIThreadInfo(thread, &info); Sleep(10)) {
        if (info.hwndCapture != nullptr) return true;
        if (GetTickCount64() >= deadline) return false;
    }
    return false;
}

}  // namespace

bool TypeKey(UINT key, const std::vector<UINT>& modifiers) {
    std::vector<INPUT> events;
    for (UINT modifier : modifiers) events.push_back(KeyEvent(modifier, false));
    events.push_back(KeyEvent(key, false));
    events.push_back(KeyEvent(key, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) events.push_back(KeyEvent(*it, true));
    const UINT sent = SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
    return sent == events.size();
}

bool ClickAt(POINT point) {
    if (!MovePointerTo(point)) return false;
    // A caption button tracks the press in a loop of its own: it takes the
    // mouse on the button-down, follows the pointer, and acts on the release
    // only if the last move it saw was over the button. Under Wine a release
    // sent at once, or after a fixed 100 ms, was lost: the window closed on
    // none of six runs. A hand holds the button until the window has it and
    // moves a little before letting go; so does this. In a run from a clean
    // clone a press went nowhere at all (no window took the mouse within
    // 5 s); a hand would press again, and so does this, up to three times.
    const DWORD thread = GetWindowThreadProcessId(WindowFromPoint(point), nullptr);
    INPUT down = MouseEvent(MOUSEEVENTF_LEFTDOWN), up = MouseEvent(MOUSEEVENTF_LEFTUP);
    constexpr int kPresses = 3;
    for (int press = 1; press <= kPresses; ++press) {
        if (SendInput(1, &down, sizeof(INPUT)) != 1) return false;
        const bool taken = WaitForCapture(thread, 2000);
        if (taken && !MovePointerTo(POINT{point.x + 1, point.y})) return false;
        if (SendInput(1, &up, sizeof(INPUT)) != 1) return false;
        if (taken) return true;
        if (press == kPresses) break;
        // Said aloud, so that a window that stops taking presses shows up.
        std::fprintf(stderr, "RETRY: no window took the mouse at (%ld, %ld) within 2 s; pressing again\n", point.x,
                     point.y);
        if (!MovePointerTo(point)) return false;
    }
    return false;
}

POINT CloseBoxCentre(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const auto isCloseBox = [window](LONG x, LONG y) {
        return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE;
    };
    // The caption buttons stand in the top right corner: walk down the
    // frame's right part to the caption row that holds the close box, then
    // along that row, then along the column through its middle.
    const LONG searchLeft = std::max(frame.left, frame.right - 4 * GetSystemMetrics(SM_CXSIZE));
    const LONG searchBottom = std::min(frame.bottom, frame.top + 3 * GetSystemMetrics(SM_CYCAPTION));
    for (LONG y = frame.top; y < searchBottom; y += 2) {
        LONG left = LONG_MAX, right = LONG_MIN;
        for (LONG x = searchLeft; x < frame.right; ++x) {
            if (isCloseBox(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (left > right) continue;
        const LONG x = (left + right) / 2;
        LONG top = y, bottom = y;
        while (top > frame.top && isCloseBox(x, top - 1)) --top;
        while (bottom + 1 < frame.bottom && isCloseBox(x, bottom + 1)) ++bottom;
        return POINT{x, (top + bottom) / 2};
    }
    return POINT{-1, -1};
}
