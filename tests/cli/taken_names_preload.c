/* Loaded into parvolent-cli by the end-to-end tests (LD_PRELOAD, Linux
 * only): before the program creates a file exclusively under a name that
 * ends in ".tmp", this library creates it first, holding "stale\n", as a
 * run killed before its clean-up would have left it. The first
 * PARVOLENT_TEST_TAKEN_NAMES names (a number; 1 when unset) are taken so;
 * the program must then try another name, and never touch these files. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef int (*OpenFunction)(const char*, int, ...);

static long namesTaken;

static int IsExclusiveTemporary(const char* path, int flags) {
    const size_t length = strlen(path);
    return (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL) && length > 4 && strcmp(path + length - 4, ".tmp") == 0;
}

static void TakeName(const char* path, int flags) {
    const char* limit = getenv("PARVOLENT_TEST_TAKEN_NAMES");
    if (!IsExclusiveTemporary(path, flags) || namesTaken >= (limit != NULL ? atol(limit) : 1)) return;
    ++namesTaken;
    const OpenFunction realOpen = (OpenFunction)dlsym(RTLD_NEXT, "open");
    const int descriptor = realOpen(path, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (descriptor < 0) return;
    if (write(descriptor, "stale\n", 6) != 6) {
        /* The test sees a file without the text and fails. */
    }
    close(descriptor);
}

static mode_t ModeArgument(int flags, va_list arguments) {
    const int needsMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return needsMode ? (mode_t)va_arg(arguments, int) : 0;
}

static int TakeAndOpen(const char* function, const char* path, int flags, mode_t mode) {
    TakeName(path, flags);
    const OpenFunction real = (OpenFunction)dlsym(RTLD_NEXT, function);
    return real(path, flags, mode);
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return TakeAndOpen("open", path, flags, mode);
}

/* The same function under glibc's large-file name. */
int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return TakeAndOpen("open64", path, flags, mode);
}
