// Every option of parvolent-cli, declared once: its names, the form of its
// value and its help text. The help text, the splitting of the arguments
// (argument_split.h) and the lookups of the options given are all read
// from this one table, so that adding an option is adding one line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "argument_split.h"

enum class Option {
    kHelp,
    kVersion,
    kAngle,
    kCsv,
    kSheet,
    kOutput,
    kDigits,
    kResultants,
    kInverse,
    kUnits,
    kFrom,
    kDelimiter,
    kDecimal,
    kEmptyAsZero,
    kAngleColumn,
    kColumn,
    kAngles,
    kAnglesSheet,
    kKey,
    kAllowables,
    kAllowablesSheet,
    kAllowMissing,
    kReport,
    kQuiet,
};

struct OptionDeclaration {
    Option option;
    const char* shortName;  // with its dash, "-a"; null for none
    const char* longName;   // with its dashes, "--angle"
    const char* valueName;  // "DEG"; null for an option that takes no value
    const char* help;       // the help text's description
    bool repeatable;        // may be given more than once, each value kept
};

// The options in the order the help text lists them.
const std::vector<OptionDeclaration>& OptionTable();

// The declaration of `option`.
const OptionDeclaration& DeclarationOf(Option option);

// "--angle": how messages name `option`.
std::string OptionName(Option option);

// The options as SplitArguments reads them.
std::vector<OptionSpec> OptionSpecs();

// Whether `option` is given in `split`.
bool IsGiven(const SplitCommandLine& split, Option option);

// The value of `option` in `split` (the last one of a repeatable option);
// none when it is not given or takes no value.
std::optional<std::string> ValueOf(const SplitCommandLine& split, Option option);

// Every value of the repeatable `option`, in the order given.
std::vector<std::string> ValuesOf(const SplitCommandLine& split, Option option);
