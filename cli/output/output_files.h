// The system calls behind OutputTarget, where Linux and Windows differ: the
// private temporary file, its way to the disk, its mode and owner, the
// rename over the output file, and the places that are written into.
//
// Functions that can fail return false or nullptr with errno set (on
// Windows, the nearest errno value to the system's error), for
// SystemReason.
#pragma once

#include <cstdio>
#include <string>

// Creates `path` for writing in binary mode, open to the running user alone
// (mode 0600; on Windows shared with no reader while open), failing with
// EEXIST when anything has the name, a link included. On Windows the file
// may be deleted while open, so that an interrupted run can remove it.
std::FILE* CreatePrivateFile(const std::string& path);

// Hands what `file` holds to the system and waits until it is on the disk
// (fsync, FlushFileBuffers), so that a crash after the rename cannot leave
// an empty or partial file under the output's name.
bool SyncToDisk(std::FILE* file);

// Gives `file`, which is about to replace `replaced`, the permission bits
// of `replaced` and, where the running user may (root), its owner and
// group; when `replaced` does not exist, the mode that the shell's ">"
// would give a new file (0666 less the umask). Another user's file that
// an ordinary user may write becomes that user's, as the rename makes it.
// Does nothing on Windows, where the file takes its folder's permissions.
void TakeModeAndOwner(std::FILE* file, const std::string& replaced);

// Renames `from` to `to`, replacing `to` if it exists, in one step, and
// then makes the rename itself durable (the folder flushed on POSIX; on
// Windows the move is written through). (Not "ReplaceFile": windows.h
// takes that name for a macro.)
bool RenameReplacing(const std::string& from, const std::string& to);

// Removes a file, ignoring failure.
void RemoveFile(const std::string& path);

// 0 when the running user may write into the existing file `path`, as the
// shell's ">" would; otherwise the errno value of the refusal (EACCES for a
// read-only file, EROFS, ...). On Windows the read-only attribute refuses,
// whoever runs the program.
int WriteRefusal(const std::string& path);

// Opens `path`, a device, FIFO or the like, for writing without creating
// or emptying anything.
std::FILE* OpenForWritingInto(const std::string& path);

// A stream that writes to the program's open descriptor `descriptor`
// itself, with its offset and its append flag; EBADF when the descriptor
// is not open for writing. Always fails on Windows, which has no such names.
std::FILE* OpenDescriptorForWriting(int descriptor);

// True when `file` is a regular file: a place written into that turns out
// to be one was reached some other way than the names of output_place.h
// (another process's descriptor), and writing into it would not replace it.
bool IsRegularFile(std::FILE* file);

// True when `a` and `b` are the same regular file, however opened.
bool SameRegularFile(std::FILE* a, std::FILE* b);

// True when `file`, open for reading, is the file that `path` leads to:
// the same device and inode (on Windows, the same volume and file index),
// so that a hard link or any other path to it counts.
bool IsFileAt(std::FILE* file, const std::string& path);
