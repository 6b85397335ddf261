#include "clipboard.h"

#include <cstring>
#include <cwchar>

namespace {

// Tries to open the clipboard this many times, this many milliseconds apart:
// another program's hold lasts a moment, and the window must not hang on it.
constexpr int kOpenAttempts = 5;
constexpr DWORD kOpenRetryMs = 10;

// Unlocks a locked global memory block on every way out.
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : m_memory(memory), m_data(GlobalLock(memory)) {}
    ~GlobalLockScope() {
        if (m_data != nullptr) GlobalUnlock(m_memory);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;

    void* Data() const { return m_data; }

private:
    HGLOBAL m_memory;
    void* m_data;
};

}  // namespace

CClipboard::CClipboard(HWND owner) {
    for (int attempt = 1; attempt <= kOpenAttempts && !m_open; ++attempt) {
        m_open = OpenClipboard(owner) != FALSE;
        if (!m_open && attempt < kOpenAttempts) Sleep(kOpenRetryMs);
    }
}

CClipboard::~CClipboard() {
    if (m_open) CloseClipboard();
}

std::optional<CString> CClipboard::GetText() const {
    if (!m_open || !IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
    const HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    if (memory == nullptr) return std::nullopt;
    const GlobalLockScope lock(memory);
    const auto* text = static_cast<const wchar_t*>(lock.Data());
    if (text == nullptr) return std::nullopt;
    // The terminator is the other program's promise; the block's size is
    // the system's.
    const std::size_t capacity = GlobalSize(memory) / sizeof(wchar_t);
    return CString(text, wcsnlen(text, capacity));
}

bool CClipboard::SetText(const CString& text) {
    if (!m_open || !EmptyClipboard()) return false;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return false;
    {
        const GlobalLockScope lock(memory);
        if (lock.Data() == nullptr) {
            GlobalFree(memory);
            return false;
        }
        std::memcpy(lock.Data(), text.c_str(), bytes);
    }
    // Once placed, the memory is the system's; until then it is ours.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
        return false;
    }
    return true;
}
