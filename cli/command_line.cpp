#include "command_line.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <memory>
#include <optional>
#include <string_view>

#include "argument_split.h"
#include "converter_error.h"
#include "loads/angle_column.h"
#include "option_table.h"
#include "output/workbook_writer.h"
#include "system/platform_files.h"
#include "table/blank_text.h"
#include "table/column_name.h"
#include "table/field_quote.h"
#include "table/strict_number.h"
#include "unit_options.h"

namespace {

constexpr const char* kProgramName = "parvolent-cli";
constexpr const char* kVersionText = "parvolent-cli " PARVOLENT_VERSION;
constexpr const char* kTableHint = "tables go through --csv FILE (or --csv - for standard input)";

constexpr const char* kUsageLines =
    "Usage: parvolent-cli --angle DEG [OPTIONS] FX FY FZ MX MY MZ\n"
    "       parvolent-cli --csv FILE [--angle DEG] [OPTIONS]\n";

constexpr const char* kDescription =
    "Rotates nozzle loads from the global axes (+Y up) into the local axes of a\n"
    "machine whose local +X lies at the angle DEG, counterclockwise from global +X\n"
    "seen from above. One load set from the command line, or every row of a\n"
    "comma-, tab- or semicolon-separated table or of a workbook's sheet (.xlsx)\n"
    "with the columns Fx, Fy, Fz, Mx, My, Mz (units allowed: \"FX (N)\") and an\n"
    "optional Angle column; with --allowables, each row's local loads are checked\n"
    "against the allowable loads of its nozzle.\n";

constexpr const char* kFooter =
    "A number is one number and nothing else but blanks, with the full stop as\n"
    "decimal separator (1.5, -2e3). An argument that starts with a minus or a\n"
    "full stop and a digit (-.5, -1e3) is a load wherever it stands.\n"
    "\n"
    "Exit status: 0 done; 1 done, and some row exceeds its allowables; 64 wrong\n"
    "command line; 65 bad table (the message names file, line and column);\n"
    "66 input not readable; 70 unexpected failure; 73 output not creatable;\n"
    "74 reading or writing failed.";

// CLI11's own usage line, "parvolent-cli [OPTIONS] [loads]", would hide the
// two forms.
class ConverterFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string) const override { return kUsageLines; }
};

double ReadNumberArgument(const std::string& what, const std::string& text) {
    if (const std::optional<double> value = ReadStrictNumber(text)) return *value;
    FailUsage(what + ": " + QuoteField(text) + " is not a number");
}

// A load that is not a number but names a file, or ends like a table's
// name: the user meant --csv.
bool LooksLikeTableName(const std::string& text) {
    if (ReadStrictNumber(text)) return false;
    if (PathExists(text)) return true;
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos) return false;
    std::string suffix = text.substr(dot + 1);
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix == "csv" || suffix == "tsv" || suffix == "txt";
}

char ReadDelimiter(const std::string& text) {
    if (text == "\\t" || text == "\t") return '\t';
    if (text.size() != 1 || text == "\"" || text == "\r" || text == "\n") {
        FailUsage("--delimiter: " + QuoteField(text) + " is not one character other than a quote or a line end");
    }
    return text[0];
}

// The six load names that --column maps, matched without regard to case.
void ReadColumnMapping(const std::string& text, ConverterOptions& options) {
    const std::size_t equals = text.find('=');
    const std::string load = text.substr(0, equals);
    for (std::size_t k = 0; k < options.columnNames.size(); ++k) {
        if (equals == std::string::npos || !EqualIgnoringCase(load, kLoadComponentNames[k])) continue;
        if (equals + 1 == text.size()) FailUsage("--column " + text + ": the column name is empty");
        if (!options.columnNames[k].empty())
            FailUsage("--column: " + std::string(kLoadComponentNames[k]) + " is given twice");
        options.columnNames[k] = text.substr(equals + 1);
        return;
    }
    FailUsage("--column: " + QuoteField(text) + " is not LOAD=NAME with LOAD one of Fx, Fy, Fz, Mx, My, Mz");
}

// --key NAME, the key column of every table, or --key LOADS=TABLE, the
// load table's column LOADS matched with the keyed tables' column TABLE.
void ReadKeyNames(const std::string& text, ConverterOptions& options) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        if (IsBlankText(text)) FailUsage("--key: the column name is empty");
        options.keyName = std::string(TrimBlanks(text));
        options.loadKeyName = options.keyName;
        return;
    }
    const auto fail = [&text](const char* reason) {
        FailUsage("--key: " + QuoteField(text) + reason + "; write LOADS=TABLE, as in Node=Nozzle");
    };
    if (text.find('=', equals + 1) != std::string::npos) fail(" has more than one =");
    const std::string_view loads = TrimBlanks(std::string_view(text).substr(0, equals));
    const std::string_view table = TrimBlanks(std::string_view(text).substr(equals + 1));
    if (loads.empty()) fail(": the load table's column name, before the =, is empty");
    if (table.empty()) fail(": the keyed tables' column name, after the =, is empty");
    options.loadKeyName = std::string(loads);
    options.keyName = std::string(table);
}

// --sheet, --angles-sheet, --allowables-sheet: each goes with the option of
// its table, and names a sheet.
void ReadSheetOptions(const SplitCommandLine& split, ConverterOptions& options) {
    const struct {
        Option sheet;
        Option table;
        std::string ConverterOptions::*value;
    } kSheetOptions[] = {
        {Option::kSheet, Option::kCsv, &ConverterOptions::sheet},
        {Option::kAnglesSheet, Option::kAngles, &ConverterOptions::anglesSheet},
        {Option::kAllowablesSheet, Option::kAllowables, &ConverterOptions::allowablesSheet},
    };
    for (const auto& sheet : kSheetOptions) {
        const auto text = ValueOf(split, sheet.sheet);
        if (!text) continue;
        const std::string name = OptionName(sheet.sheet);
        if (!IsGiven(split, sheet.table)) {
            FailUsage(name + " picks a sheet of the workbook of " + OptionName(sheet.table) + ", which is not given");
        }
        if (IsBlankText(*text)) FailUsage(name + ": the sheet's name is empty");
        options.*sheet.value = *text;
    }
}

// The options of the table form: how the table is written and which
// columns hold what.
void ReadTableOptions(const SplitCommandLine& split, ConverterOptions& options) {
    const auto valueOf = [&split](Option option) { return ValueOf(split, option); };
    if (const auto text = valueOf(Option::kDelimiter)) options.delimiter = ReadDelimiter(*text);
    if (const auto text = valueOf(Option::kDecimal)) {
        if (*text != "." && *text != ",") FailUsage("--decimal: " + QuoteField(*text) + " is neither . nor ,");
        options.decimalMark = (*text)[0];
    }
    if (options.delimiter && options.decimalMark == options.delimiter) {
        FailUsage(std::string("--decimal ") + *options.decimalMark + " and --delimiter " + *options.delimiter +
                  ": a table cannot use one character for both");
    }
    options.emptyAsZero = IsGiven(split, Option::kEmptyAsZero);
    for (const std::string& text : ValuesOf(split, Option::kColumn)) ReadColumnMapping(text, options);
    if (const auto text = valueOf(Option::kAngleColumn)) {
        if (IsBlankText(*text)) FailUsage("--angle-column: the name is empty");
        options.angleColumn = *text;
    }
    if (const auto text = valueOf(Option::kAngles)) {
        if (text->empty()) FailUsage("--angles: the file name is empty");
        if (*text == "-" && valueOf(Option::kCsv) == "-") {
            FailUsage("--angles and another table cannot both read standard input");
        }
        options.anglesPath = *text;
    }
    if (const auto text = valueOf(Option::kAllowables)) {
        if (text->empty()) FailUsage("--allowables: the file name is empty");
        const auto table = valueOf(Option::kCsv);
        if (!table) FailUsage("--allowables checks a table: give it with --csv");
        if (*text == "-" && (*table == "-" || options.anglesPath == "-")) {
            FailUsage("--allowables and another table cannot both read standard input");
        }
        options.allowablesPath = *text;
    }
    options.allowMissing = IsGiven(split, Option::kAllowMissing);
    if (options.allowMissing && options.allowablesPath.empty()) {
        FailUsage("--allow-missing goes with --allowables, which is not given");
    }
    options.quiet = IsGiven(split, Option::kQuiet);
    if (const auto text = valueOf(Option::kReport)) {
        if (text->empty()) FailUsage("--report: the file name is empty");
        if (!valueOf(Option::kCsv)) FailUsage("--report describes a table's conversion: give the table with --csv");
        if (*text == "-") FailUsage("--report writes a file beside the output; name it");
        options.reportPath = *text;
    }
    ReadSheetOptions(split, options);
    if (const auto text = valueOf(Option::kKey)) {
        if (options.anglesPath.empty() && options.allowablesPath.empty()) {
            FailUsage("--key names the key column of --angles or --allowables");
        }
        ReadKeyNames(*text, options);
    }
}

// The options as the help text shows them, from the option table; the
// arguments are read by SplitArguments, so that every message is ours.
void DescribeOptions(CLI::App& app) {
    for (const OptionDeclaration& declaration : OptionTable()) {
        std::string names = declaration.longName;
        if (declaration.shortName != nullptr) names = declaration.shortName + ("," + names);
        if (declaration.option == Option::kHelp) {
            app.set_help_flag(names, declaration.help);
        } else if (declaration.option == Option::kVersion) {
            app.set_version_flag(names, kVersionText, declaration.help);
        } else if (declaration.valueName == nullptr) {
            app.add_flag(names, declaration.help);
        } else {
            CLI::Option* option =
                app.add_option(names)->description(declaration.help)->type_name(declaration.valueName);
            if (declaration.repeatable) option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        }
    }
    app.add_option("loads")->description("The six loads of one load set")->type_name("FX FY FZ MX MY MZ");
}

// The six loads of the single-set form, and its angle.
void ReadLoadSet(const std::vector<std::string>& componentTexts, ConverterOptions& options) {
    for (const std::string& text : componentTexts) {
        if (LooksLikeTableName(text)) FailUsage(QuoteField(text) + " is not a load; " + kTableHint);
    }
    if (componentTexts.empty()) {
        // Input piped in without --csv is a table that would be ignored.
        if (!StandardInputIsTerminal()) FailUsage(std::string("no loads given; ") + kTableHint);
        FailUsage("give six loads, or a table with --csv");
    }
    if (componentTexts.size() != options.components.size()) {
        FailUsage("six loads expected (FX FY FZ MX MY MZ), " + std::to_string(componentTexts.size()) + " given");
    }
    if (!options.angle) FailUsage("--angle is required with six loads");
    for (std::size_t k = 0; k < componentTexts.size(); ++k) {
        // Named as the usage lines name the loads: FX ... MZ.
        std::string name = kLoadComponentNames[k];
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        options.components[k] = ReadNumberArgument(name, componentTexts[k]);
    }
}

}  // namespace

std::string VersionText() { return kVersionText; }

std::string UsageText() { return std::string(kUsageLines) + "Run 'parvolent-cli --help' for the options.\n"; }

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // CLI11 holds the options for the help text.
    CLI::App app(kDescription, kProgramName);
    app.formatter(std::make_shared<ConverterFormatter>());
    app.footer(kFooter);
    DescribeOptions(app);
    const SplitCommandLine split = SplitArguments(arguments, OptionSpecs());
    const auto given = [&split](Option option) { return IsGiven(split, option); };
    const auto valueOf = [&split](Option option) { return *ValueOf(split, option); };

    if (given(Option::kHelp)) return {CommandLine::Action::kPrintText, {}, app.help()};
    if (given(Option::kVersion)) return {CommandLine::Action::kPrintText, {}, std::string(kVersionText) + "\n"};

    CommandLine command;
    ConverterOptions& options = command.options;
    if (given(Option::kAngle)) {
        options.angle = ReadNumberArgument("--angle", valueOf(Option::kAngle));
        const std::string problem = AngleProblem(*options.angle, valueOf(Option::kAngle));
        if (!problem.empty()) FailUsage("--angle: " + problem);
    }
    if (given(Option::kOutput)) {
        // An empty name is an unset variable in a script, not standard output.
        options.outputPath = valueOf(Option::kOutput);
        if (options.outputPath.empty()) FailUsage("--output: the file name is empty");
    }
    const std::string digitsText = given(Option::kDigits) ? valueOf(Option::kDigits) : "one";
    if (digitsText != "one" && digitsText != "full")
        FailUsage("--digits: " + QuoteField(digitsText) + " is neither one nor full");
    options.digits = digitsText == "full" ? DigitStyle::kShortest : DigitStyle::kOneDecimal;
    options.resultants = given(Option::kResultants);
    options.direction = given(Option::kInverse) ? RotationDirection::kLocalToGlobal : RotationDirection::kGlobalToLocal;

    ReadTableOptions(split, options);
    ReadUnitOptions(split, options);
    const std::vector<std::string>& componentTexts = split.loads;
    if (given(Option::kCsv)) {
        options.tablePath = valueOf(Option::kCsv);
        if (options.tablePath.empty()) FailUsage("--csv: the file name is empty");
        if (!componentTexts.empty()) FailUsage("--csv takes no loads on the command line");
        return command;
    }
    // The one load set is written as lines of text, which a sheet would
    // hold as texts, not numbers.
    if (IsWorkbookOutputName(options.outputPath)) {
        FailUsage("--output " + options.outputPath +
                  ": a workbook holds a table of loads; give the table with --csv, or write the load set as text");
    }
    ReadLoadSet(componentTexts, options);
    return command;
}
