#include "command_line.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>

#include "blank_text.h"
#include "column_name.h"
#include "converter_error.h"
#include "strict_number.h"

namespace {

constexpr const char* kProgramName = "parvolent-cli";

constexpr const char* kUsageLines =
    "Usage: parvolent-cli --angle DEG [OPTIONS] FX FY FZ MX MY MZ\n"
    "       parvolent-cli --csv FILE [--angle DEG] [OPTIONS]\n";

constexpr const char* kDescription =
    "Rotates nozzle loads from the global axes (+Y up) into the local axes of a\n"
    "machine whose local +X lies at the angle DEG, counterclockwise from global +X\n"
    "seen from above. One load set from the command line, or every row of a\n"
    "comma- or tab-separated table with the columns Fx, Fy, Fz, Mx, My, Mz and an\n"
    "optional Angle column; with --allowables, each row's local loads are checked\n"
    "against the allowable loads of its nozzle.\n";

constexpr const char* kFooter =
    "A number is one number and nothing else but blanks, with the full stop as\n"
    "decimal separator (1.5, -2e3). Write a value that starts with \"-.\" as -0.5\n"
    "or after \"--\".\n"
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

[[noreturn]] void FailUsage(const std::string& reason) { throw ConverterError(ExitStatus::kUsage, reason); }

double ReadNumberArgument(const std::string& what, const std::string& text) {
    if (const std::optional<double> value = ReadStrictNumber(text)) return *value;
    FailUsage(what + ": \"" + text + "\" is not a number");
}

char ReadDelimiter(const std::string& text) {
    if (text == "\\t" || text == "\t") return '\t';
    if (text.size() != 1 || text == "\"" || text == "\r" || text == "\n") {
        FailUsage("--delimiter: \"" + text + "\" is not one character other than a quote or a line end");
    }
    return text[0];
}

// The six load names that --column maps, matched without regard to case.
void ReadColumnMapping(const std::string& text, ConverterOptions& options) {
    static constexpr const char* kLoads[] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
    const std::size_t equals = text.find('=');
    const std::string load = text.substr(0, equals);
    for (std::size_t k = 0; k < options.columnNames.size(); ++k) {
        if (equals == std::string::npos || !EqualIgnoringCase(load, kLoads[k])) continue;
        if (equals + 1 == text.size()) FailUsage("--column " + text + ": the column name is empty");
        if (!options.columnNames[k].empty()) FailUsage("--column: " + std::string(kLoads[k]) + " is given twice");
        options.columnNames[k] = text.substr(equals + 1);
        return;
    }
    FailUsage("--column: \"" + text + "\" is not LOAD=NAME with LOAD one of Fx, Fy, Fz, Mx, My, Mz");
}

void ReadTableOptions(const CLI::App& app, const std::string& delimiterText, const std::string& decimalText,
                      const std::vector<std::string>& columnTexts, ConverterOptions& options) {
    if (app.count("--delimiter") != 0) options.delimiter = ReadDelimiter(delimiterText);
    if (app.count("--decimal") != 0) {
        if (decimalText != "." && decimalText != ",") FailUsage("--decimal: \"" + decimalText + "\" is neither . nor ,");
        options.decimalMark = decimalText[0];
    }
    if (options.delimiter && options.decimalMark == options.delimiter) {
        FailUsage(std::string("--decimal ") + *options.decimalMark + " and --delimiter " + *options.delimiter +
                  ": a table cannot use one character for both");
    }
    for (const std::string& text : columnTexts) ReadColumnMapping(text, options);
    if (app.count("--angle-column") != 0 && IsBlankText(options.angleColumn)) FailUsage("--angle-column: the name is empty");
    if (app.count("--angles") != 0 && options.anglesPath.empty()) FailUsage("--angles: the file name is empty");
    if (app.count("--key") != 0 && options.anglesPath.empty() && options.allowablesPath.empty()) {
        FailUsage("--key names the key column of --angles or --allowables");
    }
    if (app.count("--key") != 0 && IsBlankText(options.keyName)) FailUsage("--key: the column name is empty");
    if (app.count("--allowables") != 0) {
        if (options.allowablesPath.empty()) FailUsage("--allowables: the file name is empty");
        if (app.count("--csv") == 0) FailUsage("--allowables checks a table: give it with --csv");
        for (const std::string* other : {&options.tablePath, &options.anglesPath}) {
            if (options.allowablesPath == "-" && *other == "-") {
                FailUsage("--allowables and another table cannot both read standard input");
            }
        }
    } else if (options.allowMissing) {
        FailUsage("--allow-missing goes with --allowables, which is not given");
    }
}

}  // namespace

std::string UsageText() {
    return std::string(kUsageLines) + "Run 'parvolent-cli --help' for the options.\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CLI::App app(kDescription, kProgramName);
    app.formatter(std::make_shared<ConverterFormatter>());
    app.footer(kFooter);
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", std::string(kProgramName) + " " + PARVOLENT_VERSION,
                         "Print the version and exit");

    CommandLine command;
    ConverterOptions& options = command.options;
    std::string angleText;
    std::string digitsText = "one";
    bool inverse = false;
    std::vector<std::string> componentTexts;
    std::string delimiterText;
    std::string decimalText;
    std::vector<std::string> columnTexts;

    app.add_option("-a,--angle", angleText, "Angle of local +X in degrees (tables: default)")
        ->type_name("DEG");
    app.add_option("--csv", options.tablePath, "Convert the table FILE; - is standard input")->type_name("FILE");
    app.add_option("-o,--output", options.outputPath, "Write to FILE, replaced only if all went well")
        ->type_name("FILE");
    app.add_option("--digits", digitsText, "one decimal (default), or full: exact")
        ->type_name("one|full");
    app.add_flag("--resultants", options.resultants, "Add F and M, the force and moment magnitudes");
    app.add_flag("--inverse", inverse, "Local loads in, global loads out");
    app.add_option("--delimiter", delimiterText, "Table delimiter: , ; or \\t (default: from the header)")
        ->type_name("CHAR");
    app.add_option("--decimal", decimalText, "Decimal mark of a table: . or , (default: , for ; tables)")
        ->type_name(".|,");
    app.add_flag("--empty-as-zero", options.emptyAsZero, "Read an empty load field as 0");
    app.add_option("--angle-column", options.angleColumn, "The angle column's name (default: Angle)")
        ->type_name("NAME");
    app.add_option("--column", columnTexts, "The column of a load, e.g. Fx=\"Force X\"; repeatable")
        ->type_name("LOAD=NAME");
    app.add_option("--angles", options.anglesPath, "A table of the angle of each key")->type_name("FILE");
    app.add_option("--key", options.keyName, "The key column of --angles and --allowables (default: first)")
        ->type_name("NAME");
    app.add_option("--allowables", options.allowablesPath, "Check each row against the allowables in FILE")
        ->type_name("FILE");
    app.add_flag("--allow-missing", options.allowMissing, "A row whose key has no allowables gets NO LIMITS");
    app.add_flag("-q,--quiet", options.quiet, "No summary of the check on standard error");
    // At most six, so that a seventh is reported by name.
    app.add_option("loads", componentTexts, "The six loads of one load set")
        ->type_name("FX FY FZ MX MY MZ")
        ->expected(0, 6);

    // CLI11 takes the arguments last first, without the program name.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    if (!reversed.empty()) reversed.pop_back();
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {CommandLine::Action::kPrintText, {}, app.help()};
    } catch (const CLI::CallForVersion& version) {
        return {CommandLine::Action::kPrintText, {}, std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        FailUsage(error.what());
    }

    if (app.count("--angle") != 0) options.angle = ReadNumberArgument("--angle", angleText);
    if (digitsText != "one" && digitsText != "full") FailUsage("--digits: \"" + digitsText + "\" is neither one nor full");
    options.digits = digitsText == "full" ? DigitStyle::kShortest : DigitStyle::kOneDecimal;
    options.direction = inverse ? RotationDirection::kLocalToGlobal : RotationDirection::kGlobalToLocal;

    ReadTableOptions(app, delimiterText, decimalText, columnTexts, options);
    if (app.count("--csv") != 0) {
        if (options.tablePath.empty()) FailUsage("--csv: the file name is empty");
        if (!componentTexts.empty()) FailUsage("--csv takes no loads on the command line");
        return command;
    }
    if (componentTexts.empty()) FailUsage("give six loads, or a table with --csv");
    if (componentTexts.size() != options.components.size()) {
        FailUsage("six loads expected (FX FY FZ MX MY MZ), " + std::to_string(componentTexts.size()) + " given");
    }
    if (!options.angle) FailUsage("--angle is required with six loads");
    static constexpr const char* kNames[] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
    for (std::size_t k = 0; k < componentTexts.size(); ++k) {
        options.components[k] = ReadNumberArgument(kNames[k], componentTexts[k]);
    }
    return command;
}
