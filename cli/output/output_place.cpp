#include "output/output_place.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

#include <cctype>
#include <cerrno>
#include <vector>

#include "system/platform_files.h"

#if defined(_WIN32)

namespace {

// CON, NUL, COM1 and the other names that Windows keeps for devices in
// every folder, and paths that start with \\.\ (Older Windows versions also take
// "nul.csv" for NUL; Windows 11 does not, so such a name is left to the
// look at what it opens.)
bool IsDeviceName(const std::string& path) {
    if (path.compare(0, 4, "\\\\.\\") == 0) return true;
    const std::size_t slash = path.find_last_of("/\\:");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices) {
        if (name == device) return true;
    }
    return name.size() == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0) && name[3] >= '1' &&
           name[3] <= '9';
}

// True when the folder lists an entry under `path` that could not be
// opened: a reparse point whose target is missing. (Wine shows a dangling
// Unix link as no file at all, but does not say "not found" for it.)
bool NameIsListed(const std::string& path) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Widen(path).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        return true;
    }
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

}  // namespace

OutputPlace LocateOutput(const std::string& path) {
    // Step 1: a device name needs no look: it cannot be replaced, even
    // where it cannot be opened (CON in a program without a console). Else
    // open what the name leads to, through reparse points, asking
    // neither to read nor to write. Nothing there: a new file, unless a
    // link that leads nowhere holds the name.
    if (IsDeviceName(path)) return {OutputPlace::Kind::kStraight, path};
    const HANDLE file = CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            if (NameIsListed(path)) return {OutputPlace::Kind::kBrokenLink, path};
            return {OutputPlace::Kind::kReplace, path};
        }
        OutputPlace unreachable{OutputPlace::Kind::kUnreachable, path};
        unreachable.error = ErrnoOfSystemError(error);
        return unreachable;
    }

    // Step 2: a device or a pipe is written into.
    OutputPlace place{OutputPlace::Kind::kStraight, path};
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK) {
        // Written into, below.
    } else if (GetFileInformationByHandle(file, &information) != 0 &&
               (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        place.kind = OutputPlace::Kind::kDirectory;
    } else {
        // Step 3: a file, replaced under the name that the handle reached:
        // a reparse point's final target, a plain file's own full name.
        place.kind = OutputPlace::Kind::kReplace;
        place.exists = true;
        std::wstring target(MAX_PATH, L'\0');
        DWORD length = GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
        if (length >= target.size()) {
            target.resize(length);
            length = GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
        }
        if (length != 0 && length < target.size()) {
            target.resize(length);
            place.file = Narrow(target.c_str());
        }
    }
    CloseHandle(file);
    return place;
}

#else

namespace {

// The kernel's limit on links in one path; a longer chain is a loop.
constexpr int kMostLinks = 40;

constexpr long kProcFileSystem = 0x9fa0;  // PROC_SUPER_MAGIC

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The number N of a name in the program's own descriptor folder
// (/proc/self/fd/N, /dev/fd/N), whether or not N is open; -1 for any other
// name.
int OwnDescriptor(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    struct stat folder;
    struct stat ownFolder;
    if (stat(FolderOf(path).c_str(), &folder) != 0 || stat("/proc/self/fd", &ownFolder) != 0) return -1;
    return SameFile(folder, ownFolder) ? std::stoi(name) : -1;
}

// A link in /proc (another process's descriptor, say) names an open file
// rather than a place in a folder: renaming onto its target would miss
// whatever the descriptor writes to.
bool IsProcessLink(const std::string& path) {
    struct statfs system;
    return statfs(FolderOf(path).c_str(), &system) == 0 && system.f_type == kProcFileSystem;
}

// The target of the link `path`; false with errno set on failure.
bool ReadLink(const std::string& path, std::string& target) {
    std::vector<char> text(256);
    for (;;) {
        const ssize_t length = readlink(path.c_str(), text.data(), text.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) < text.size()) {
            target.assign(text.data(), static_cast<std::size_t>(length));
            return true;
        }
        text.resize(text.size() * 2);
    }
}

OutputPlace Unreachable(int error) {
    OutputPlace place{OutputPlace::Kind::kUnreachable, {}};
    place.error = error;
    return place;
}

}  // namespace

OutputPlace LocateOutput(const std::string& path) {
    std::string current = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        const int descriptor = OwnDescriptor(current);
        if (descriptor >= 0) {
            OutputPlace place{OutputPlace::Kind::kDescriptor, current};
            place.descriptor = descriptor;
            return place;
        }
        struct stat status;
        if (lstat(current.c_str(), &status) != 0) {
            // A missing folder is left to the temporary file's creation,
            // which names the folder's absence as the reason.
            if (errno == ENOENT) return {OutputPlace::Kind::kReplace, current};
            return Unreachable(errno);
        }
        if (S_ISREG(status.st_mode)) return {OutputPlace::Kind::kReplace, current, true};
        if (S_ISDIR(status.st_mode)) return {OutputPlace::Kind::kDirectory, current};
        if (!S_ISLNK(status.st_mode) || IsProcessLink(current)) return {OutputPlace::Kind::kStraight, current};
        // A relative target is relative to the link's folder.
        std::string target;
        if (!ReadLink(current, target)) return Unreachable(errno);
        current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
    }
    return Unreachable(ELOOP);
}

#endif
