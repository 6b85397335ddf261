// The escapes of a workbook's strings (OOXML's ST_Xstring): a character
// that XML cannot hold, or that a reader would change (a carriage return,
// which XML reads as a line feed), is written "_xHHHH_", its UTF-16 code
// unit in four hexadecimal digits; "_x005F_" is an underscore, so that a
// text that holds "_x0041_" itself is written "_x005F_x0041_". A code unit
// of a surrogate pair is written as two escapes in a row.
#pragma once

#include <string>
#include <string_view>

// Whether `text` may hold an escape: only then is it worth decoding.
inline bool MayHoldXstringEscape(std::string_view text) { return text.find("_x") != std::string_view::npos; }

// `text` with its escapes decoded, left to right, each character once: a
// decoded underscore starts no escape. What is not an escape stays as
// written: "_x" without four hexadecimal digits and "_" after them, and a
// surrogate without its other half. Never longer than `text`.
std::string DecodeXstring(std::string_view text);
