// The conversation of parvolent-cli.exe with the user at its console: text
// out, answers in. Windows only.
//
// A console shows and reads UTF-16. Through the console's wide-character
// functions a table's name outside the console's code page shows as it is,
// and an answer arrives as typed, as the dialog reads its fields. Standard
// input and output that are files or pipes carry UTF-8 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writes the UTF-8 `text` to standard output at once.
void WriteConsoleText(std::string_view text);

// Reads a line from standard input, without its line end; none at the end
// of the input.
std::optional<std::wstring> ReadConsoleLine();
