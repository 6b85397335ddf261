#include "table/near_key.h"

#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/table_number.h"
#include "table/utf8_text.h"
#include "table/windows1252_text.h"

namespace {

// The characters U+00C0 ... U+017F (Latin-1 and Latin Extended-A) that
// are a Latin letter with a mark, each as that letter; "." for the others
// (Æ, ×, ß, Đ, Ł, Œ, ...). A letter is listed when its canonical
// decomposition is that letter followed by combining marks of U+0300 ...
// U+036F, as Python's unicodedata.normalize("NFD", c) gives it.
constexpr std::string_view kLatinLetterBases =
    "AAAAAA.CEEEEIIII.NOOOOO..UUUUY.."   // U+00C0
    "aaaaaa.ceeeeiiii.nooooo..uuuuy.y"   // U+00E0
    "AaAaAaCcCcCcCcDd..EeEeEeEeEeGgGg"   // U+0100
    "GgGgHh..IiIiIiIiI...JjKk.LlLlLl."   // U+0120
    "...NnNnNn...OoOoOo..RrRrRrSsSsSs"   // U+0140
    "SsTtTt..UuUuUuUuUuUuWwYyYZzZzZz.";  // U+0160
constexpr char32_t kFirstLatinLetter = 0xC0;

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// `key` as the near-key search compares texts that may differ in their
// encoding or their Unicode normalisation: read as UTF-8, or as
// Windows-1252 when it is not UTF-8; without the combining marks U+0300 ...
// U+036F; and each letter of kLatinLetterBases as its plain letter. So
// "Düse" in NFC (U+00FC), in NFD (u, U+0308) and in Windows-1252 (0xFC)
// are alike, as European keys are typed. The fold also makes "Duse" alike,
// a slip as likely as another case; a key written in another script, or
// with a letter that has no such decomposition, stays as it is. (The full
// Unicode normalisation takes tables of thousands of entries, a library
// that the Windows build does not have, for keys that are Latin text.)
std::string FoldedKey(std::string_view key) {
    std::string scratch;
    const std::string_view text = TextAsUtf8(key, scratch);
    std::string folded;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = Utf8At(text, at);
        const std::size_t length = decoded.length != 0 ? decoded.length : 1;
        const char32_t c = decoded.c;
        const bool isLatinLetter = c >= kFirstLatinLetter && c < kFirstLatinLetter + kLatinLetterBases.size() &&
                                   kLatinLetterBases[c - kFirstLatinLetter] != '.';
        if (isLatinLetter) {
            folded += kLatinLetterBases[c - kFirstLatinLetter];
        } else if (c < 0x300 || c > 0x36F || decoded.length == 0) {
            folded.append(text, at, length);
        }
        at += length;
    }
    return folded;
}

}  // namespace

std::optional<std::size_t> FindNearKey(const KeyIndex& keys, char keysMark, std::string_view key, char keyMark) {
    std::string scratch;
    const std::string_view wanted = TrimBlanks(key);
    const std::optional<double> wantedNumber = ReadTableNumber(wanted, keyMark, scratch);
    // A text of ASCII alone folds to itself: two such texts need no fold.
    const bool wantedIsAscii = IsAscii(wanted);
    const std::string wantedFolded = FoldedKey(wanted);
    for (std::size_t number = 0; number < keys.size(); ++number) {
        const std::string_view text = keys.KeyText(number);
        if (EqualIgnoringCase(text, wanted)) return number;
        if (!(wantedIsAscii && IsAscii(text)) && EqualIgnoringCase(FoldedKey(text), wantedFolded)) return number;
        if (!wantedNumber) continue;
        const std::optional<double> value = ReadTableNumber(text, keysMark, scratch);
        if (value && *value == *wantedNumber) return number;
    }
    return std::nullopt;
}

std::string NearKeyNote(const KeyIndex& keys, std::string_view tableName, PlaceKind tableKind, char keysMark,
                        std::string_view key, char keyMark) {
    const std::optional<std::size_t> near = FindNearKey(keys, keysMark, key, keyMark);
    if (!near) return {};
    return "; " + std::string(tableName) + " has " + QuoteField(keys.KeyText(*near)) + " on " +
           LineText(tableKind, keys.LineOf(*near)) + ": write the key alike in both tables";
}
