// Where an --output path leads, and so how the result is written there.
//
// A regular file, or nothing yet, is replaced safely: the result goes to a
// temporary file in the same folder and is renamed over it at the end. A
// symbolic link (on Windows, a reparse point), also a chain of them, stays:
// its final target is replaced in the same way, or created when the link
// dangles. Anything else (a device such as /dev/null or NUL, a FIFO, a
// socket, /dev/stdout or /dev/fd/N) is written into directly, as the
// shell's ">" would; renaming a file over it would destroy it.
#pragma once

#include <string>

struct OutputPlace {
    enum class Kind {
        kReplace,    // write `file` anew through a temporary file beside it
        kStraight,   // open `file` for writing and write into it
        kDirectory,  // a directory: nothing can be written
    };
    Kind kind = Kind::kReplace;
    std::string file;  // the path to replace or write into (a link's final target)
};

// Follows `path` to where the result belongs. A chain of links too long to
// follow (a loop) ends as kReplace of the last name reached, which then
// fails with the system's reason.
OutputPlace LocateOutput(const std::string& path);
