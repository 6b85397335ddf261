/*
 * Implements one set of file, argument and stream functions twice, on Win32 and on POSIX calls,
 * with _WIN32 choosing at compile time. Names arrive as UTF-8: the Windows half converts them with
 * Widen just before the system call, the POSIX half passes their bytes on unchanged. Failures come
 * back as return values, with errno for the reason where a stream is created, so a caller must
 * read errno before its next call.
 */
#include "platform_files.h"

#if defined(_WIN32)
// windows.h first: shellapi.h relies on its types.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#if defined(_WIN32)

std::wstring Widen(const std::string& text) {
    // A length of zero is an error for MultiByteToWideChar, so empty text is answered here.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call only measures, the second fills. With an explicit size no terminator is
    // counted: the two UTF-8 bytes of "é" give a length of 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The -1 above makes the length include the terminator: "ab" gives 3, an empty string 1, and a
    // failure 0.
    if (length <= 1) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    narrow.pop_back();  // the terminator
    return narrow;
}

void HoldClosedStandardDescriptors() {}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    // The narrow argv is in the ANSI code page, and mingw's runtime also
    // expands wildcards in it; the wide command line is neither.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // If the command line cannot be split, the narrow arguments are used as they are.
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Narrow(wide[i]));
    // CommandLineToArgvW returns the pointers and strings as one block, so one LocalFree releases
    // them, after Narrow has copied each string.
    LocalFree(wide);
    return arguments;
}

std::FILE* OpenForReading(const std::string& path) { return _wfopen(Widen(path).c_str(), L"rb"); }

bool PathExists(const std::string& path) { return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

// The model path has no use here, as no permission bits are copied. CREATE_NEW makes the check for
// an existing file and the creation one step.
std::FILE* CreateNewFile(const std::string& path, const std::string&) {
    const HANDLE handle = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Win32 reports through GetLastError, while callers read errno. The EEXIST case matters
        // most: OutputTarget tries another name only for that value. Codes not listed become
        // EACCES.
        switch (GetLastError()) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            errno = EEXIST;
            break;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            errno = ENOENT;
            break;
        case ERROR_DISK_FULL:
            errno = ENOSPC;
            break;
        default:
            errno = EACCES;
        }
        return nullptr;
    }
    // On success the descriptor owns the handle, so from here on closing the descriptor closes
    // both; only a failure leaves the handle to be closed by itself.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    // Without a stream the descriptor still belongs to this function; with one, fclose releases
    // it.
    if (file == nullptr) _close(descriptor);
    return file;
}

std::FILE* OpenForWriting(const std::string& path) { return _wfopen(Widen(path).c_str(), L"wb"); }

bool RenameReplacing(const std::string& from, const std::string& to) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy, so
    // `from` has to be on the volume of `to`.
    return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

void RemoveFile(const std::string& path) { _wremove(Widen(path).c_str()); }

unsigned long ProcessNumber() { return static_cast<unsigned long>(_getpid()); }

#else

void UseBinaryStandardStreams() {}

void HoldClosedStandardDescriptors() {
    // Goes upwards because open() returns the lowest free number. For the same reason this must
    // run before other files are opened.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // F_GETFD only queries the descriptor. EBADF means it is closed; an open one, or another
        // error, is left alone.
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // /dev/null opened the other way: a write to standard output still
        // fails with EBADF, as on the closed descriptor. The lower numbers
        // are taken, so open() returns this one.
        open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::FILE* OpenForReading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

bool PathExists(const std::string& path) {
    struct stat status;
    // lstat looks at the link itself, so a dangling link counts as existing; stat in IsDirectory
    // follows it.
    return lstat(path.c_str(), &status) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool StandardInputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

std::FILE* CreateNewFile(const std::string& path, const std::string& modelPath) {
    // O_EXCL makes the check and the creation one step, and a symbolic link already at `path` is
    // refused, not followed.
    const int descriptor = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0666);
    if (descriptor < 0) return nullptr;
    struct stat model;
    // fchmod is not reduced by the umask, as the mode given to open() is: under umask 022, 0666
    // becomes 0644, but a model of 0664 is copied as 0664. The mask drops the file type bits. If
    // this fails, the file keeps the mode from open().
    if (stat(modelPath.c_str(), &model) == 0) fchmod(descriptor, model.st_mode & 07777);
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) close(descriptor);
    return file;
}

std::FILE* OpenForWriting(const std::string& path) {
    // O_TRUNC empties a regular file and has no effect on a FIFO or a terminal. Opening a FIFO
    // waits here until a reader has it open.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (descriptor < 0) return nullptr;
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) close(descriptor);
    return file;
}

bool RenameReplacing(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

#endif
