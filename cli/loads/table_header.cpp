#include "loads/table_header.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "loads/angle_column.h"
#include "loads/load_hint.h"
#include "loads/output_value_text.h"
#include "system/file_error.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/data_error.h"
#include "table/field_message.h"
#include "table/field_quote.h"
#include "table/table_number.h"

namespace {

using ComponentColumnNames = std::array<std::string, LoadSet::size()>;

// The component names with `prefix` before each: LocalFx ... LocalMz.
ComponentColumnNames PrefixedNames(const char* prefix) {
    ComponentColumnNames names;
    for (std::size_t k = 0; k < names.size(); ++k) names[k] = prefix + std::string(kLoadComponentNames[k]);
    return names;
}

const ComponentColumnNames& PlainNames() {
    static const ComponentColumnNames names = PrefixedNames("");
    return names;
}

const ComponentColumnNames& LocalNames() {
    static const ComponentColumnNames names = PrefixedNames("Local");
    return names;
}

// The names that the inverse writes, apart from the plain names it may find
// among the other columns.
const ComponentColumnNames& RestoredGlobalNames() {
    static const ComponentColumnNames names = PrefixedNames("Global");
    return names;
}

// Whether the header field `text` names the load column `name`: as
// IsColumnNamed does, and for a name of a letter and an axis ("Fx") also
// with an underscore or a hyphen between them ("F_x", "F-x (N)"), as
// programs write the components.
bool NamesLoadColumn(std::string_view text, const std::string& name) {
    if (IsColumnNamed(text, name)) return true;
    if (name.size() != 2) return false;
    for (const char mark : {'_', '-'}) {
        if (IsColumnNamed(text, std::string{name[0], mark, name[1]})) return true;
    }
    return false;
}

// Whether `text` names a component result of either direction.
bool NamesComponentResult(std::string_view text) {
    for (const ComponentColumnNames* names : {&LocalNames(), &RestoredGlobalNames()}) {
        for (const std::string& name : *names) {
            if (IsColumnNamed(text, name)) return true;
        }
    }
    return false;
}

// The unit suffix that a resultant of the three components takes: theirs
// when all three have the same unit, none otherwise.
std::string CommonSuffix(const std::array<ColumnName, 6>& components, std::size_t first) {
    const ColumnName& a = components[first];
    for (std::size_t k = first + 1; k < first + 3; ++k) {
        if (components[k].unit != a.unit) return {};
    }
    return std::string(a.suffix);
}

}  // namespace

bool TableColumns::AppendsOnly() const {
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        if (results[i]) return false;
    }
    return true;
}

std::array<std::string, 6> LoadColumnNames(const LoadsSettings& options) {
    const ComponentColumnNames& defaults =
        options.direction == RotationDirection::kGlobalToLocal ? PlainNames() : LocalNames();
    std::array<std::string, 6> names;
    for (std::size_t k = 0; k < names.size(); ++k) {
        names[k] = options.columnNames[k].empty() ? defaults[k] : options.columnNames[k];
    }
    return names;
}

bool HoldsLoadColumns(const std::vector<std::string>& fields, const std::array<std::string, 6>& names) {
    for (const std::string& name : names) {
        bool found = false;
        for (const std::string& field : fields) found = found || NamesLoadColumn(field, name);
        if (!found) return false;
    }
    return true;
}

TableLayout LoadTableLayout(const LoadsSettings& options) {
    TableLayout layout;
    layout.delimiter = options.delimiter;
    layout.isHeader = [names = LoadColumnNames(options)](const std::vector<std::string>& fields) {
        return HoldsLoadColumns(fields, names);
    };
    return layout;
}

namespace {

// The words of `text` between runs of blanks.
std::vector<std::string_view> WordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \t", begin), text.size());
        if (end > begin) words.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return words;
}

// How many words of `text`, between blanks, name one of the load columns
// `names`.
std::size_t LoadWordCount(std::string_view text, const std::array<std::string, 6>& names) {
    const std::vector<std::string_view> words = WordsOf(text);
    return static_cast<std::size_t>(std::count_if(words.begin(), words.end(), [&names](std::string_view word) {
        return std::any_of(names.begin(), names.end(),
                           [word](const std::string& name) { return NamesLoadColumn(word, name); });
    }));
}

// Whether one field of the header `texts` holds, as words between blanks,
// every load column that the header lacks and two load columns at least:
// a report whose columns are lined up by blanks, read as one column. Two
// words, not two names: --column may give two loads one name ("Fx=Fy"),
// and a field that is that one name is a column of a delimited table.
bool HasLinedUpColumns(const std::vector<std::string>& texts, const std::array<std::optional<std::size_t>, 6>& found,
                       const std::array<std::string, 6>& names) {
    for (const std::string& text : texts) {
        const std::vector<std::string_view> words = WordsOf(text);
        bool holdsMissing = true;
        for (std::size_t k = 0; k < names.size(); ++k) {
            bool isWord = false;
            for (const std::string_view word : words) isWord = isWord || NamesLoadColumn(word, names[k]);
            holdsMissing = holdsMissing && (isWord || found[k].has_value());
        }
        if (holdsMissing && LoadWordCount(text, names) >= 2) return true;
    }
    return false;
}

// How to mend a report whose columns are lined up by blanks.
constexpr const char* kSeparateColumns =
    ": separate them by commas, tabs or semicolons (save the report as CSV or tab-separated)";

// `text` in lower case, its ASCII letters and digits only.
std::string LettersAndDigits(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') kept.push_back(static_cast<char>(c - 'A' + 'a'));
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) kept.push_back(c);
    }
    return kept;
}

// Whether the column name `text` looks like the load `name` (a letter and
// an axis, "Fx") written another way: beginning or ending with its letters
// ("FX-GLOBAL", "Global Fx", "Fx1") or with the word and the axis ("Force
// X", "MomentZ total").
bool LooksLikeLoad(std::string_view text, std::string_view name) {
    if (name.size() != 2) return false;
    const std::string letters = LettersAndDigits(text);
    const std::string wanted = LettersAndDigits(name);
    const std::string word = (wanted[0] == 'f' ? "force" : wanted[0] == 'm' ? "moment" : "") + wanted.substr(1);
    const auto startsWith = [&](const std::string& start) { return letters.compare(0, start.size(), start) == 0; };
    const bool endsWithName =
        letters.size() >= wanted.size() && letters.compare(letters.size() - wanted.size(), wanted.size(), wanted) == 0;
    return startsWith(wanted) || endsWithName || (word.size() > 1 && startsWith(word));
}

// The hint for a missing load column that a column of another name may
// hold, with the mapping that reads it: the first such column of the
// header, not read as a load, a result or by name, nor names of loads
// lined up by blanks ("Fx  Fy"), which no one column holds; empty for none.
DataProblem ColumnOptionHint(const std::array<std::optional<std::size_t>, 6>& found,
                             const std::array<std::string, 6>& names, const std::vector<std::string>& texts) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (found[k]) continue;
        for (const std::string& text : texts) {
            const bool named = NamesComponentResult(text) ||
                               std::any_of(names.begin(), names.end(),
                                           [&](const std::string& name) { return NamesLoadColumn(text, name); });
            if (named || LoadWordCount(text, names) >= 2 || !LooksLikeLoad(SplitColumnName(text).name, names[k])) {
                continue;
            }
            const std::string option = names[k] + "=" + CutText(SplitColumnName(text).name);
            const bool quoted = option.find_first_of(" \t\"'") != std::string::npos;
            return WithLoadHint("; to read " + QuoteField(TrimBlanks(text)) + " as " + names[k] + ",",
                                LoadHint::kColumn, " " + (quoted ? "\"" + option + "\"" : option));
        }
    }
    return DataProblem("");
}

// What to do about the missing load columns, when the header tells: an
// empty text, or the hint that ends the message.
DataProblem MissingColumnsHint(const std::array<std::optional<std::size_t>, 6>& found,
                               const std::array<std::string, 6>& names, const std::vector<std::string>& texts,
                               const LoadsSettings& options) {
    // The converter's own result columns and no load column: a converted
    // table, or local loads, to be turned back into global ones.
    const bool noneFound = std::none_of(found.begin(), found.end(), [](const auto& f) { return f.has_value(); });
    if (options.direction == RotationDirection::kGlobalToLocal && noneFound && HoldsLoadColumns(texts, LocalNames())) {
        return WithLoadHint("; " + LocalNames().front() + " ... " + LocalNames().back() + " are local loads:",
                            LoadHint::kInverse);
    }
    if (HasLinedUpColumns(texts, found, names))
        return std::string("; the columns are lined up by blanks") + kSeparateColumns;
    return DataProblem("");
}

// The hint for a report whose column names, lined up by blanks, stand
// below a title that the header search took for the header: the line of
// the first of the next records that holds them all, among as many as the
// header search reads. Read only when the run stops; an empty text when
// none does, or when reading on fails (the missing columns are the error
// to report).
std::string LinedUpLineHint(TableSource& reader, const std::array<std::string, 6>& names) {
    const std::array<std::optional<std::size_t>, 6> noneFound{};
    Record record;
    std::string scratch;
    std::vector<std::string> texts;
    try {
        for (std::size_t read = 0; read < TableSource::kHeaderSearchLines && reader.Next(record); ++read) {
            texts.clear();
            for (const Field& field : record.fields) texts.emplace_back(FieldText(field, scratch));
            if (HasLinedUpColumns(texts, noneFound, names)) {
                return "; " + LineText(reader.placeKind(), record.line) + " holds them lined up by blanks" +
                       kSeparateColumns;
            }
        }
    } catch (const DataError&) {
    } catch (const FileError&) {
    }
    return {};
}

// The field index of each load column `found` in the header on `line`.
// Fails naming every load column missing, `names` in order, and the
// header's columns `texts`, with a hint when the header shows what to do.
std::array<std::size_t, 6> RequireLoadColumns(TableSource& reader, std::size_t line,
                                              const std::array<std::optional<std::size_t>, 6>& found,
                                              const std::array<std::string, 6>& names,
                                              const std::vector<std::string>& texts, const LoadsSettings& options) {
    std::array<std::size_t, 6> components{};
    std::string missing;
    int missingCount = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (found[k].has_value()) {
            components[k] = *found[k];
            continue;
        }
        missing += (missingCount++ == 0 ? "" : ", ") + names[k];
    }
    if (missingCount != 0) {
        DataProblem hint = MissingColumnsHint(found, names, texts, options);
        if (hint.message.empty()) hint = LinedUpLineHint(reader, names);
        if (hint.message.empty()) hint = ColumnOptionHint(found, names, texts);
        hint.message = (missingCount == 1 ? "missing column " : "missing columns ") + missing + "; " +
                       ColumnList(texts) + hint.message;
        reader.Fail(line, hint);
    }
    return components;
}

}  // namespace

TableColumns FindColumns(TableSource& reader, const Record& header, const LoadsSettings& options,
                         std::string_view keyName, std::string_view keyTable) {
    const std::array<std::string, 6> names = LoadColumnNames(options);
    const ComponentColumnNames& resultNames =
        options.direction == RotationDirection::kGlobalToLocal ? LocalNames() : RestoredGlobalNames();
    std::array<std::optional<std::size_t>, 6> found;
    std::array<ColumnName, 6> loadNames;
    std::vector<std::string> texts;
    TableColumns columns;
    columns.width = header.fields.size();
    columns.resultCount = options.resultants ? kQuantityCount : 6;

    // Step 1: each field against the names read and written.
    std::string scratch;
    for (std::size_t index = 0; index < header.fields.size(); ++index) {
        texts.emplace_back(FieldText(header.fields[index], scratch));
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const std::string& text = texts[index];
        std::optional<std::size_t>* slot = nullptr;
        std::string name;
        for (std::size_t k = 0; k < names.size() && slot == nullptr; ++k) {
            if (NamesLoadColumn(text, names[k])) {
                slot = &found[k];
                name = names[k];
                loadNames[k] = SplitColumnName(text);
            }
        }
        // F and M are found without --resultants too: written anew, never
        // left from an earlier run beside new results.
        for (std::size_t i = 0; i < kQuantityCount && slot == nullptr; ++i) {
            const std::string& resultName = i < LoadSet::size() ? resultNames[i] : std::string(kQuantityNames[i]);
            if (IsColumnNamed(text, resultName)) {
                slot = &columns.results[i];
                name = resultName;
            }
        }
        if (slot == nullptr && !keyName.empty() && IsColumnNamed(text, keyName)) {
            slot = &columns.key;
            name = std::string(keyName);
        }
        if (slot == nullptr) {
            DataProblem reason("");
            switch (MatchAngleColumn(text, options.angleColumn, reason)) {
            case AngleColumnMatch::kAngle:
                slot = &columns.angle;
                name = std::string(TrimBlanks(AngleColumnName(options.angleColumn)));
                break;
            case AngleColumnMatch::kRefused:
                reader.Fail(header.line, reason);
            case AngleColumnMatch::kOther:
                break;
            }
        }
        columns.namesComponentResults = columns.namesComponentResults || NamesComponentResult(text);
        if (slot == nullptr) continue;
        // A second column of the same name would leave the reader to guess
        // which one the engineer meant.
        if (slot->has_value()) reader.Fail(header.line, "column " + name + " appears twice");
        *slot = index;
    }

    // Step 2: every component present, all missing ones named at once.
    columns.components = RequireLoadColumns(reader, header.line, found, names, texts, options);
    if (!keyName.empty() && !columns.key) {
        reader.Fail(header.line, "missing column " + std::string(keyName) + ", the key of " + std::string(keyTable) +
                                     "; " + ColumnList(texts));
    }

    // Step 3: the names of the results, with their sources' units.
    for (std::size_t k = 0; k < 6; ++k) columns.resultNames[k] = resultNames[k] + std::string(loadNames[k].suffix);
    for (const std::size_t k : {kForceResultant, kMomentResultant}) {
        columns.resultNames[k] = kQuantityNames[k] + CommonSuffix(loadNames, FirstComponentOf(k));
    }
    return columns;
}

bool ResultNameHolds(std::string_view written, std::string_view resultName) {
    return SplitColumnName(written).unit == SplitColumnName(resultName).unit;
}

void RequireResultantsOfAnEarlierRun(const TableSource& reader, const Record& header, const TableColumns& columns) {
    if (columns.namesComponentResults) return;
    std::string scratch;
    for (const std::size_t k : {kForceResultant, kMomentResultant}) {
        if (!columns.results[k]) continue;
        const std::string_view written = TrimBlanks(FieldText(header.fields[*columns.results[k]], scratch));
        if (ResultNameHolds(written, columns.resultNames[k])) continue;
        const std::string_view unit = SplitColumnName(columns.resultNames[k]).unit;
        reader.Fail({header.line, *columns.results[k] + 1},
                    "column " + CutText(written) + ": the converter writes its " + (IsForce(k) ? "force" : "moment") +
                        " resultant in this column" + (unit.empty() ? std::string() : ", in " + QuoteField(unit)) +
                        "; rename the column to keep it");
    }
}

bool HoldsResultantText(std::string_view text, char decimalMark, std::string& scratch) {
    double value;
    if (IsBlankText(text) || TryReadTableNumber(text, decimalMark, scratch, &value)) return true;
    // The texts of the values that have no number, as either digit style
    // writes them.
    const std::string_view word = TrimBlanks(text);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const double special : {kInfinity, -kInfinity, std::nan("")}) {
        for (const DigitStyle style : {DigitStyle::kOneDecimal, DigitStyle::kShortest}) {
            char written[kValueTextCapacity];
            if (word == std::string_view(written, WriteValueText(special, style, written))) return true;
        }
    }
    return false;
}
