// The key that a missing key was most likely meant to be: the same number
// written otherwise ("20" and "20.0", "1e1" and "10"), or the same text in
// another case ("p-101" and "P-101"), another encoding (Windows-1252 and
// UTF-8) or another Unicode normalisation of its Latin letters ("Düse" with
// U+00FC, or with u and U+0308). Keys match as written, so such a key
// stops a run; the message then names the key the table has.
//
// Looked for only when a key is missing, which ends the run: it reads every
// key of the index once, and the normal path pays nothing for it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "table/data_error.h"
#include "table/key_index.h"

// The number of the first key of `keys` (a table whose decimal mark is
// `keysMark`) that equals `key` (from a table whose decimal mark is
// `keyMark`) as a number, or as text without regard to ASCII case, encoding
// and the marks on Latin letters; blanks around either ignored; none when
// no key is that near.
std::optional<std::size_t> FindNearKey(const KeyIndex& keys, char keysMark, std::string_view key, char keyMark);

// "; angles.csv has "20.0" on line 3: write the key alike in both tables",
// naming the near key of `key` in the keys of the table `tableName`, whose
// lines are named by `tableKind` ("on row 3" in a sheet); an empty text
// when there is none.
std::string NearKeyNote(const KeyIndex& keys, std::string_view tableName, PlaceKind tableKind, char keysMark,
                        std::string_view key, char keyMark);
