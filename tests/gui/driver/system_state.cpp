/*
 * Takes comparable snapshots of registry keys and files, manages scratch folders on disk, and
 * looks up running processes. ReadSystemTrace gathers its record through the helpers FindValue,
 * KeyExists and ListFiles, so two calls with the same arguments can be compared around a run.
 * ScratchFolder clears and creates its folder on construction and removes the tree on destruction;
 * its other methods build paths below it. File paths pass through LongPathForm just before a
 * system call, while stored and returned paths stay in their plain form.
 */
#include "system_state.h"

#include <tlhelp32.h>

#include <algorithm>

#include "app_session.h"

namespace {

// Every key below `path` that holds a value named `value`.
void FindValue(HKEY root, const std::wstring& path, const wchar_t* value, std::vector<std::wstring>& found) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return;
    if (RegQueryValueExW(key, value, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) found.push_back(path);
    std::vector<std::wstring> children;
    // Key names have at most 255 characters, so 256 leaves room for the terminator. The call
    // overwrites the length with that of the name found, hence the reset on each pass.
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        children.emplace_back(name, length);
    }
    RegCloseKey(key);
    // Recursing after the enumeration and the close keeps one key open at a time, however deep the
    // tree is.
    for (const std::wstring& child : children) FindValue(root, path + L"\\" + child, value, found);
}

// The 64-bit view is asked for explicitly, so a 32-bit build is not redirected and the Wow6432Node
// entry in ReadSystemTrace stays distinct from the plain one.
bool KeyExists(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

void ListFiles(const std::wstring& pattern, std::vector<std::wstring>& files) {
    WIN32_FIND_DATAW data;
    const HANDLE search = FindFirstFileW(LongPathForm(pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return;
    const std::wstring folder = FolderOf(pattern);
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) files.push_back(folder + L"\\" + data.cFileName);
    } while (FindNextFileW(search, &data));
    FindClose(search);
}

// Works depth first, because RemoveDirectoryW takes only empty folders. A folder that doesn't
// exist passes through without effect.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    const HANDLE search = FindFirstFileW(LongPathForm(folder + L"\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // Following these two entries would recurse into the same folder or climb to its
            // parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                DeleteFileW(LongPathForm(path).c_str());
            }
        } while (FindNextFileW(search, &data));
        // An open search handle would keep the folder itself from being removed below.
        FindClose(search);
    }
    RemoveDirectoryW(LongPathForm(folder).c_str());
}

}  // namespace

SystemTrace ReadSystemTrace(const std::wstring& registryKey, const std::vector<std::wstring>& folders) {
    SystemTrace trace;
    const struct {
        HKEY root;
        const wchar_t* rootName;
        const wchar_t* parent;
    } keys[] = {
        {HKEY_CURRENT_USER, L"HKCU\\", L"Software\\"},
        {HKEY_LOCAL_MACHINE, L"HKLM\\", L"Software\\"},
        {HKEY_LOCAL_MACHINE, L"HKLM\\", L"Software\\Wow6432Node\\"},
    };
    for (const auto& key : keys) {
        const std::wstring path = key.parent + registryKey;
        if (KeyExists(key.root, path.c_str())) trace.keys.push_back(key.rootName + path);
    }
    FindValue(HKEY_CURRENT_USER, L"Software", L"PreviewPages", trace.previewPages);

    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    ListFiles(std::wstring(windows) + L"\\*.ini", trace.files);
    for (const std::wstring& folder : folders) ListFiles(folder + L"\\*", trace.files);
    // The search order depends on the file system, and the comparison of traces is sensitive to
    // order.
    std::sort(trace.files.begin(), trace.files.end());
    return trace;
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t end = path.find_last_of(L'\\');
    // "C:\a\b.ini" gives "C:\a"; a bare "b.ini" gives an empty string.
    return end == std::wstring::npos ? std::wstring() : path.substr(0, end);
}

std::wstring LongPathForm(const std::wstring& path) {
    // Already prefixed paths stay as they are, as do network paths. The prefix turns off path
    // normalisation, so callers must pass absolute paths with backslashes.
    if (path.rfind(L"\\\\", 0) == 0) return path;
    return L"\\\\?\\" + path;
}

ScratchFolder::ScratchFolder(const std::wstring& name, const std::wstring& parent) {
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = parent.empty() ? std::wstring(temp) : parent;
    if (folder.back() != L'\\') folder += L'\\';
    // The process id keeps simultaneous runs apart. Within one process, live objects under the
    // same parent need different names, since construction empties the folder.
    path_ = folder + L"parvolent-" + name + L"-" + std::to_wstring(GetCurrentProcessId());
    RemoveTree(path_);  // left over from an earlier run of the same id
    CreateDirectoryW(LongPathForm(path_).c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

std::wstring ScratchFolder::Add(const std::wstring& relative) const {
    std::wstring path = path_;
    std::size_t start = 0;
    // For "a\b\c.exe" this creates "a", then "a\b", and leaves "c.exe" to the caller. A folder
    // that already exists just makes the call fail harmlessly, so paths can share folders.
    for (std::size_t end = relative.find(L'\\'); end != std::wstring::npos; end = relative.find(L'\\', start)) {
        path += L"\\" + relative.substr(start, end - start);
        CreateDirectoryW(LongPathForm(path).c_str(), nullptr);
        start = end + 1;
    }
    return path + L"\\" + relative.substr(start);
}

std::wstring ScratchFolder::AddProgramCopy(const std::wstring& relative) const {
    const std::wstring copy = Add(relative);
    return CopyFileW(ProgramPath().c_str(), LongPathForm(copy).c_str(), FALSE) ? copy : std::wstring();
}

bool WriteFileText(const std::wstring& path, const std::string& text) {
    const HANDLE file =
        CreateFileW(LongPathForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CREATE_NEW makes this fail for an existing file, which is left untouched.
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size();
}

std::vector<DWORD> ProcessesNamed(const std::wstring& name) {
    std::vector<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // The entry holds the file name without its folder; case is ignored, as in Windows file
        // names.
        if (_wcsicmp(entry.szExeFile, name.c_str()) == 0) ids.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return ids;
}

std::wstring ProcessImagePath(DWORD processId) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) return {};
    // Room for the longest path Windows allows, 32767 characters and a terminator. The query
    // replaces the length with the characters written, and a failure sets it to 0, so the resize
    // yields an empty path.
    std::wstring path(32768, L'\0');
    DWORD length = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &length)) length = 0;
    CloseHandle(process);
    path.resize(length);
    return path;
}

bool RunsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports this function and that of Windows does not.
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
