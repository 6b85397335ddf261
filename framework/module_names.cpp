#include "module_names.h"

std::wstring GetModulePath(HMODULE module) {
    // GetModuleFileNameW truncates silently when the buffer is too small, so
    // grow it until the path fits; long paths reach 32767 characters.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 65536) return {};
        path.resize(path.size() * 2);
    }
}

ModuleNames DeriveModuleNames(const std::wstring& path) {
    const std::size_t folderEnd = path.find_last_of(L"\\/");
    const std::size_t nameStart = folderEnd == std::wstring::npos ? 0 : folderEnd + 1;
    std::size_t extension = path.find_last_of(L'.');
    if (extension == std::wstring::npos || extension < nameStart) extension = path.size();
    return {path.substr(nameStart, extension - nameStart), path.substr(0, extension) + L".HLP"};
}
