#include "system_reason.h"

#include <cerrno>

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
    default:
        return "system error " + std::to_string(error);
    }
}
