// The few places where Linux and Windows differ for the converter: the
// encoding of arguments and file names, text mode, and replacing a file.
//
// File names are UTF-8 everywhere inside the program. On Windows they come
// from the UTF-16 command line and go to the wide-character file functions,
// so a name outside the ANSI code page works too.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
// UTF-8 to UTF-16 and back, for the wide-character Windows functions.
std::wstring Widen(const std::string& text);
std::string Narrow(const wchar_t* text);
#endif

// Puts standard input, output and error in binary mode, so that the output
// bytes are the same on both systems (no "\r" added before "\n") and a CRLF
// input arrives as it is. Does nothing outside Windows.
void UseBinaryStandardStreams();

// Gives a closed standard input, output or error a descriptor that fails
// every use as a closed one does, so that a file opened later cannot take
// its number and be used as that stream. Does nothing on Windows, whose
// runtime gives a missing standard stream no number.
void HoldClosedStandardDescriptors();

// The program's arguments in UTF-8, the program name first.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Opens an existing file for reading in binary mode; nullptr on failure.
std::FILE* OpenForReading(const std::string& path);

// True when something (a file, a folder, ...) is at `path`.
bool PathExists(const std::string& path);

// True when `path` is a directory (after following links).
bool IsDirectory(const std::string& path);

// True when standard input is a terminal (a console on Windows), not a
// file or a pipe.
bool StandardInputIsTerminal();

// Creates `path` for writing in binary mode, failing (nullptr, errno set)
// when it already exists. On Windows the file may be deleted while open, so
// that an interrupted run can remove it. Where the system has permission bits, the new file takes
// those of `modelPath` if that file exists, so that replacing a file keeps
// its permissions.
std::FILE* CreateNewFile(const std::string& path, const std::string& modelPath);

// Opens `path` for writing as the shell's ">" does: created when missing,
// emptied when a file. For devices, FIFOs and the like. nullptr on failure,
// with errno set.
std::FILE* OpenForWriting(const std::string& path);

// Renames `from` to `to`, replacing `to` if it exists, in one step. (Not
// "ReplaceFile": windows.h takes that name for a macro.)
bool RenameReplacing(const std::string& from, const std::string& to);

// Removes a file, ignoring failure.
void RemoveFile(const std::string& path);

// A number that differs between concurrent runs of the program.
unsigned long ProcessNumber();
