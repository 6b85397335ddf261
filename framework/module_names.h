// The names an application derives from its executable's path.
#pragma once

#include <string>

#include <windows.h>

struct ModuleNames {
    std::wstring baseName;      // file name without folder and extension
    std::wstring helpFilePath;  // full path, extension replaced by ".HLP"
};

// Returns the full path of `module`, however long it is.
std::wstring GetModulePath(HMODULE module);

// Derives the names from a full path. The extension is what follows the
// last full stop of the file name; a name without one keeps it whole.
ModuleNames DeriveModuleNames(const std::wstring& path);
