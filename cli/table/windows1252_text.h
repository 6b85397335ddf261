// Windows-1252, the code page in which a spreadsheet on a Western Windows
// saves "CSV": a name in such a table ("Angle [°]" with the byte 0xB0,
// "Mx [kN·m]" with 0xB7) is matched as the UTF-8 text it stands for.
//
// Only the texts the converter matches are read this way; a table's bytes
// pass through unchanged. A text that is valid UTF-8 is read as UTF-8: a
// table cannot say which encoding it is in, and UTF-8 is the rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "table/utf8_text.h"

// The UTF-8 form of the Windows-1252 `bytes`. The five bytes that the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// characters of the same number, as Windows itself decodes them.
std::string DecodeWindows1252(std::string_view bytes);

// The Windows-1252 form of the UTF-8 `text`; none when it holds a character
// that the code page cannot write, or is not valid UTF-8.
std::optional<std::string> EncodeWindows1252(std::string_view text);

// The encoding of a table's names and units: UTF-8 for a text that is valid
// UTF-8, Windows-1252 for any other. A name is matched, and shown in a
// message, as it reads in its encoding, and a name or unit that the
// converter adds beside it is written in the same, so that the next run
// finds it. The header's is decided once and travels with the table's
// plan.
enum class NameEncoding { kUtf8, kWindows1252 };
NameEncoding NameEncodingOf(std::string_view text);

// `text` as UTF-8, as names are matched and messages show texts: itself
// when it is in UTF-8 (NameEncodingOf), else its Windows-1252 reading, made
// in `scratch`.
std::string_view TextAsUtf8(std::string_view text, std::string& scratch);

// The UTF-8 `text` as a table whose names are in `encoding` writes it: its
// Windows-1252 form there, or itself when it holds a character that
// Windows-1252 cannot write.
std::string InNameEncoding(std::string_view text, NameEncoding encoding);
