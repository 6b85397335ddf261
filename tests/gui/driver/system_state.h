// What a run of the program could leave behind on the machine, and places
// to run it from.
//
//   const SystemTrace before = ReadSystemTrace(L"Maker", folders);
//   ... run the program ...
//   EXPECT_EQ(ReadSystemTrace(L"Maker", folders), before);
//
//   ScratchFolder folder(L"shell");       // a new folder, removed at the end
//   std::wstring copy = folder.Add(L"Qorventa.exe");
//   CopyFileW(ProgramPath().c_str(), LongPathForm(copy).c_str(), TRUE);
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The registry keys and values and the files that the program must never
// create, as one comparable record.
struct SystemTrace {
    std::vector<std::wstring> keys;          // the program's registry keys that exist
    std::vector<std::wstring> previewPages;  // keys under HKCU\Software holding a "PreviewPages" value
    std::vector<std::wstring> files;         // files in the watched folders and *.ini of the Windows folder

    bool operator==(const SystemTrace& other) const {
        return keys == other.keys && previewPages == other.previewPages && files == other.files;
    }
};

// Reads the trace: the keys named `registryKey` under the user's and the
// machine's Software keys (the 32-bit view too), and the files of
// `folders` besides the Windows folder's *.ini files.
SystemTrace ReadSystemTrace(const std::wstring& registryKey, const std::vector<std::wstring>& folders);

// The folder part of a path, without the final backslash.
std::wstring FolderOf(const std::wstring& path);

// `path` in the "\\?\" form that lifts the 260-character limit of the file
// functions.
std::wstring LongPathForm(const std::wstring& path);

// A new folder under `parent` (the temporary folder if empty), removed
// with all it holds when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& name, const std::wstring& parent = L"");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    // Creates the folders of `relative` below this one, except its last
    // part, and returns the whole path.
    std::wstring Add(const std::wstring& relative) const;
    // Copies the program under test to `relative` (as Add places it), so
    // that it runs under another name or from another place; returns the
    // copy's path, or empty if the copy failed.
    std::wstring AddProgramCopy(const std::wstring& relative) const;

private:
    std::wstring path_;
};

// Writes `text` into a new file at `path`; returns whether it could.
bool WriteFileText(const std::wstring& path, const std::string& text);

// The ids of the running processes whose executable is named `name`.
std::vector<DWORD> ProcessesNamed(const std::wstring& name);

// The full path of the executable that process `processId` runs, or empty.
std::wstring ProcessImagePath(DWORD processId);

// Whether this program runs under Wine.
bool RunsUnderWine();
