#include "command_line.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>

#include "blank_text.h"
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

    app.add_option("-a,--angle", angleText, "Angle of local +X in degrees (tables: default)")
        ->type_name("DEG");
    app.add_option("--csv", options.tablePath, "Convert the table FILE; - is standard input")->type_name("FILE");
    app.add_option("-o,--output", options.outputPath, "Write to FILE, replaced only if all went well")
        ->type_name("FILE");
    app.add_option("--digits", digitsText, "one decimal (default), or full: exact")
        ->type_name("one|full");
    app.add_flag("--resultants", options.resultants, "Add F and M, the force and moment magnitudes");
    app.add_flag("--inverse", inverse, "Local loads in, global loads out");
    app.add_option("--allowables", options.allowablesPath, "Check each row against the allowables in FILE")
        ->type_name("FILE");
    app.add_option("--key", options.keyName, "The key column of both tables (default: the allowables' first)")
        ->type_name("NAME");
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

    if (app.count("--allowables") != 0) {
        if (options.allowablesPath.empty()) FailUsage("--allowables: the file name is empty");
        if (app.count("--csv") == 0) FailUsage("--allowables checks a table: give it with --csv");
        if (options.allowablesPath == "-" && options.tablePath == "-") {
            FailUsage("--csv and --allowables cannot both read standard input");
        }
    } else {
        if (app.count("--key") != 0) FailUsage("--key names the key column of --allowables, which is not given");
        if (options.allowMissing) FailUsage("--allow-missing goes with --allowables, which is not given");
    }
    options.keyName = std::string(TrimBlanks(options.keyName));
    if (app.count("--key") != 0 && options.keyName.empty()) FailUsage("--key: the column name is empty");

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
