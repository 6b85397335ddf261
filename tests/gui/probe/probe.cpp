// The probe DLL: answers the GUI tests' requests from inside Parvolent.exe.
// Loaded into the program by the test's WH_GETMESSAGE hook; see
// probe_protocol.h.
#include <windows.h>
#include <psapi.h>

#include <string>

#include "probe_protocol.h"

namespace {

// Runs on the hooked thread and delivers one answer; with no receiver window the text is dropped.
void Reply(const std::wstring& text) {
    const HWND receiver = FindWindowExW(HWND_MESSAGE, nullptr, PROBE_RECEIVER_CLASS, nullptr);
    if (receiver == nullptr) return;
    COPYDATASTRUCT data{};
    data.dwData = 1;
    // Counts bytes with the terminating null: "no menu" is (7 + 1) * 2 = 16.
    data.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(text.c_str());
    // Sent, not posted: the text must stay alive until the receiver has read it.
    SendMessageW(receiver, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

std::wstring DescribeSystemMenu(HWND window) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (menu == nullptr) return L"no menu";
    std::wstring lines;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = L"";
        // Built anew for each item, because the call overwrites cch with the length of the text it
        // found.
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 255;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        // Type and state bits do not overlap, so one number carries both: a plain separator gives
        // 2048.
        lines += std::to_wstring(info.wID) + L"\t" + std::to_wstring(info.fType | info.fState) + L"\t" + text + L"\n";
    }
    return lines;
}

std::wstring MapRect(HWND window, LPARAM packed) {
    const auto field = [packed](int index) {
        // Unsigned throughout, so 0xFFFF reads as 65535, not -1; 0x0008000400020001 unpacks to 1,
        // 2, 4, 8.
        return static_cast<LONG>((static_cast<ULONG_PTR>(packed) >> (16 * index)) & 0xFFFF);
    };
    RECT rect{field(0), field(1), field(2), field(3)};
    if (!MapDialogRect(window, &rect)) return L"error " + std::to_wstring(GetLastError());
    return std::to_wstring(rect.left) + L" " + std::to_wstring(rect.top) + L" " + std::to_wstring(rect.right) + L" " +
           std::to_wstring(rect.bottom);
}

std::wstring ResourceCounts() {
    const HANDLE self = GetCurrentProcess();
    // PrivateUsage exists only in the EX form, hence the cast and the full size; zeroed, so a
    // failed query reports 0 bytes.
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    return std::to_wstring(GetGuiResources(self, GR_USEROBJECTS)) + L" " +
           std::to_wstring(GetGuiResources(self, GR_GDIOBJECTS)) + L" " + std::to_wstring(memory.PrivateUsage);
}

// MessageBeep as the program calls it: counted, then passed on.
using MessageBeepFunction = BOOL(WINAPI*)(UINT);
MessageBeepFunction g_messageBeep = nullptr;
LONG g_beeps = 0;

BOOL WINAPI CountedMessageBeep(UINT type) {
    InterlockedIncrement(&g_beeps);
    return g_messageBeep(type);
}

// Points the program's import of user32's MessageBeep at CountedMessageBeep;
// returns whether the import was found.
bool CountBeeps() {
    if (g_messageBeep != nullptr) return true;
    auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return false;
    for (auto* import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         import->Name != 0; ++import) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + import->Name), "user32.dll") != 0) continue;
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(name->Name), "MessageBeep") != 0) continue;
            DWORD protection = 0;
            if (!VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function, PAGE_READWRITE, &protection)) {
                return false;
            }
            g_messageBeep = reinterpret_cast<MessageBeepFunction>(addresses->u1.Function);
            addresses->u1.Function = reinterpret_cast<ULONG_PTR>(&CountedMessageBeep);
            VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function, protection, &protection);
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT requestMessage = RegisterWindowMessageW(PROBE_REQUEST_MESSAGE);
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg != nullptr && msg->message == requestMessage) {
        switch (msg->wParam) {
        case kProbeSystemMenu:
            Reply(DescribeSystemMenu(msg->hwnd));
            break;
        case kProbeMapDialogRect:
            Reply(MapRect(msg->hwnd, msg->lParam));
            break;
        case kProbeResourceCounts:
            Reply(ResourceCounts());
            break;
        case kProbeBeepCount:
            Reply(CountBeeps() ? std::to_wstring(g_beeps) : L"no MessageBeep import");
            break;
        default:
            Reply(L"unknown request");
            break;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
