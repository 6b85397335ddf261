// Where an --output path leads, and so how the result is written there.
//
// A regular file, or nothing yet, is replaced safely: the result goes to a
// temporary file in the same folder and is renamed over it at the end. A
// symbolic link (on Windows, a reparse point), also a chain of them, stays:
// its final target is replaced in the same way, or created when the link
// dangles. On Windows, where the target of a dangling reparse point is not
// read, such a link is refused rather than replaced.
//
// /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N name one of the
// program's own descriptors: the result goes to that descriptor itself, so
// that a file the shell opened for appending (">>") keeps what it held.
// Anything else (a device such as /dev/null or NUL, a FIFO, a socket) is
// opened and written into, without emptying it first: renaming a file over
// it would destroy it.
#pragma once

#include <string>

struct OutputPlace {
    enum class Kind {
        kReplace,      // write `file` anew through a temporary file beside it
        kDescriptor,   // write to the program's open `descriptor`
        kStraight,     // open `file` for writing and write into it
        kDirectory,    // a directory: nothing can be written
        kBrokenLink,   // Windows: a reparse point whose target cannot be reached
        kUnreachable,  // the name cannot be followed: `error` says why
    };
    Kind kind = Kind::kReplace;
    std::string file;     // kReplace, kStraight: the path (a link's final target)
    bool exists = false;  // kReplace: a file is there now
    int descriptor = -1;  // kDescriptor
    int error = 0;        // kUnreachable: an errno value; ELOOP for a loop of links
};

// Follows `path` to where the result belongs.
OutputPlace LocateOutput(const std::string& path);
