#include "output/output_files.h"

#if defined(_WIN32)
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>

#include "system/platform_files.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>

#if defined(_WIN32)

namespace {

// A C stream on `handle`, which it then owns; nullptr when the handle is
// invalid, with errno set from the system's error.
std::FILE* StreamOnHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOfSystemError(GetLastError());
        return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr) _close(descriptor);
    return file;
}

}  // namespace

std::FILE* CreatePrivateFile(const std::string& path) {
    return StreamOnHandle(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool SyncToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (FlushFileBuffers(handle) != 0) return true;
    errno = ErrnoOfSystemError(GetLastError());
    return false;
}

void TakeModeAndOwner(std::FILE*, const std::string&) {}

bool RenameReplacing(const std::string& from, const std::string& to) {
    if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
        return true;
    }
    errno = ErrnoOfSystemError(GetLastError());
    return false;
}

void RemoveFile(const std::string& path) { _wremove(Widen(path).c_str()); }

int WriteRefusal(const std::string& path) {
    const std::wstring name = Widen(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
    // What the file's permissions say; a file that another program holds
    // open is left to the rename, which says so if it still is at the end.
    const HANDLE handle =
        CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return 0;
    }
    return GetLastError() == ERROR_ACCESS_DENIED ? EACCES : 0;
}

std::FILE* OpenForWritingInto(const std::string& path) {
    return StreamOnHandle(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::FILE* OpenDescriptorForWriting(int) {
    errno = EBADF;
    return nullptr;
}

// Windows writes into devices and pipes only (output_place.cpp).
bool IsRegularFile(std::FILE*) { return false; }

bool SameRegularFile(std::FILE*, std::FILE*) { return false; }

bool IsFileAt(std::FILE* file, const std::string& path) {
    const HANDLE open = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    BY_HANDLE_FILE_INFORMATION opened;
    if (open == INVALID_HANDLE_VALUE || GetFileType(open) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(open, &opened) == 0) {
        return false;
    }
    // No access asked: the attributes are read whatever the file's rights,
    // and a file another program holds open is opened too.
    const HANDLE named = CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION found;
    const bool read = GetFileInformationByHandle(named, &found) != 0;
    CloseHandle(named);
    return read && opened.dwVolumeSerialNumber == found.dwVolumeSerialNumber &&
           opened.nFileIndexHigh == found.nFileIndexHigh && opened.nFileIndexLow == found.nFileIndexLow;
}

#else

namespace {

// What open(..., 0666) gives a new file.
constexpr mode_t kNewFileMode = 0666;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t CurrentUmask() {
    // The only way to read it is to set it; nothing is created meanwhile.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

std::FILE* StreamOnDescriptor(int descriptor) {
    if (descriptor < 0) return nullptr;
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) close(descriptor);
    return file;
}

}  // namespace

std::FILE* CreatePrivateFile(const std::string& path) {
    return StreamOnDescriptor(open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
}

bool SyncToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

void TakeModeAndOwner(std::FILE* file, const std::string& replaced) {
    const int descriptor = fileno(file);
    struct stat model;
    // A failure here or below leaves the file private: the safe side.
    if (stat(replaced.c_str(), &model) != 0) {
        fchmod(descriptor, kNewFileMode & ~CurrentUmask());
        return;
    }
    // Owner and group first: giving a file away clears the set-user-ID and
    // set-group-ID bits, which the mode then sets again.
    struct stat own;
    if (fstat(descriptor, &own) == 0 && (own.st_uid != model.st_uid || own.st_gid != model.st_gid)) {
        // Only root may give a file away; another user may still give one
        // of their groups.
        if (fchown(descriptor, model.st_uid, model.st_gid) != 0 &&
            fchown(descriptor, static_cast<uid_t>(-1), model.st_gid) != 0) {
            // The file stays the running user's, as a new file would be.
        }
    }
    fchmod(descriptor, model.st_mode & 07777);
}

bool RenameReplacing(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    // The rename is in the folder: flushing it makes the rename survive a
    // crash. Some file systems cannot flush a folder; the result is in
    // place either way, so a failure here is not one of the run.
    const int folder = open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

int WriteRefusal(const std::string& path) {
    // The effective user's rights, as open() checks them.
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

std::FILE* OpenForWritingInto(const std::string& path) {
    return StreamOnDescriptor(open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
}

std::FILE* OpenDescriptorForWriting(int descriptor) {
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags == -1) return nullptr;
    if ((flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return nullptr;
    }
    // A duplicate shares the open file: its offset and its append flag.
    return StreamOnDescriptor(fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
}

bool IsRegularFile(std::FILE* file) {
    struct stat status;
    return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

bool SameRegularFile(std::FILE* a, std::FILE* b) {
    struct stat first;
    struct stat second;
    return fstat(fileno(a), &first) == 0 && fstat(fileno(b), &second) == 0 && S_ISREG(first.st_mode) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool IsFileAt(std::FILE* file, const std::string& path) {
    struct stat opened;
    struct stat found;
    return fstat(fileno(file), &opened) == 0 && stat(path.c_str(), &found) == 0 && S_ISREG(opened.st_mode) &&
           opened.st_dev == found.st_dev && opened.st_ino == found.st_ino;
}

#endif
