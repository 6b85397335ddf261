// The reason for a failed file operation, in the converter's own words, the
// same on Linux and Windows (whose runtimes word strerror differently).
#pragma once

#include <string>

// The reason for the errno value `error`: "no such file or directory",
// "permission denied", "is a directory", ...; a rarer one in the system's
// words, never as a bare number.
std::string SystemReason(int error);
