// UTF-16 text, as a spreadsheet saves "Unicode text", to and from the UTF-8
// that the rest of the converter reads and writes.
//
// The two directions are exact inverses on any sequence of 16-bit units: a
// surrogate without its partner becomes the three bytes that would encode
// its value in UTF-8 (as WTF-8 does), and goes back to the same unit. So a
// passed-through column comes out unit for unit, whatever it holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The byte-order mark of UTF-8: kept from the input for the output.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

enum class TextEncoding {
    kUtf8,
    kUtf16LittleEndian,  // starts with the bytes FF FE
    kUtf16BigEndian,     // starts with the bytes FE FF
};

// The encoding that the first bytes of a file announce with a UTF-16
// byte-order mark, kUtf8 otherwise. The mark itself is text (U+FEFF) to
// both functions below.
TextEncoding EncodingOfStart(std::string_view firstBytes);

// The UTF-16 encoding of a file without a byte-order mark, told from its
// first bytes `firstBytes` (all of them when `atEnd`): up to the LF that
// ends the first line of text (blank lines before it included), or to the
// end, every 16-bit unit has one zero byte and one that is not, the zero
// byte first (big-endian) or second (little-endian); and there is text.
// kUtf8 otherwise: a UTF-8 table has no such run of zero bytes, and one
// NUL in it is not taken for UTF-16. None while the bytes so far fit and
// the line has not ended: more bytes decide, however many the line takes,
// so that the outcome never depends on how the file is read. An odd last
// byte is left to the decoder.
std::optional<TextEncoding> EncodingOfFirstLine(std::string_view firstBytes, bool atEnd);

// Appends the UTF-8 form of the UTF-16 `bytes` to `out` and returns how many
// bytes it took: all of them, but for an odd last byte and, unless `atEnd`,
// a last high surrogate, which wait for the next bytes.
std::size_t DecodeUtf16(std::string_view bytes, TextEncoding encoding, std::string& out, bool atEnd = false);

// Appends the UTF-16 form of the UTF-8 `text` to `out` and returns how many
// bytes it took: all of them, but for a sequence cut at the end, which waits
// for the next bytes. A byte that starts no sequence (kMalformed in
// utf8_text.h) becomes U+FFFD; a surrogate or an overlong form becomes the
// units of its value.
std::size_t EncodeUtf16(std::string_view text, TextEncoding encoding, std::string& out);
