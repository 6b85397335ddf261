#include "system/system_reason.h"

#include <cctype>
#include <cerrno>
#include <cstring>

std::string SystemReason(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "no such file or directory";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EISDIR:
        return "is a directory";
    case ENOSPC:
        return "no space left on the device";
#if defined(EDQUOT)
    case EDQUOT:
        return "the disk quota is used up";
#endif
    case EFBIG:
        return "the file would be larger than allowed";
    case EROFS:
        return "read-only file system";
    case ENXIO:
        return "no such device or address";
    case EPIPE:
        return "the reader has gone";
    case ENAMETOOLONG:
        return "the name is too long";
    case EMFILE:
    case ENFILE:
        return "too many open files";
    case EBADF:
        return "the descriptor is closed or opened the other way";
    case EBUSY:
        return "in use by the system or another program";
    case ELOOP:
        return "the links lead round in a loop";
    case EEXIST:
        return "the name is taken";
    case EIO:
        return "input/output error on the device";
    case ENOMEM:
        return "out of memory";
    case EXDEV:
        return "not on the same file system";
    default: {
        // Rarer reasons in the system's own words, without its capital.
        std::string text = std::strerror(error);
        if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    }
    }
}
