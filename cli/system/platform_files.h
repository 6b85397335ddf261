// The few places where Linux and Windows differ for the converter: the
// encoding of arguments and file names, text mode, reading files. (Writing
// the output is in output_files.h.)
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

// The errno value closest to a Windows error code (GetLastError()), for
// SystemReason.
int ErrnoOfSystemError(unsigned long error);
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
