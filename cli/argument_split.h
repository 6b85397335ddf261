// The first reading of the command line: which arguments are options, which
// argument is the value of which option, and which are loads.
//
// The option list comes from the caller (the options that the help text
// shows), so that an option is described in one place. The rules are
// getopt's, with two for numbers: an argument that starts with a minus or a
// full stop followed by a digit or full stop ("-.5", "-1e3", ".5") is a
// load wherever it stands, and so is everything after "--".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct OptionSpec {
    std::vector<std::string> names;  // with their dashes: "-a", "--angle"; the last is the long name
    bool takesValue = false;
    std::string valueName;    // "DEG", for the message of a missing value
    bool repeatable = false;  // may be given more than once: --column
};

struct SplitCommandLine {
    // Each option given, by its long name, with its value when it takes
    // one: "--angle" -> "30", "--inverse" -> nothing.
    std::map<std::string, std::optional<std::string>> options;
    std::vector<std::string> loads;  // in the order given
    // Every value of each repeatable option, in the order given.
    std::map<std::string, std::vector<std::string>> repeated;
};

// Splits `arguments` (program name first). Throws ConverterError (kUsage)
// for an unknown option (naming the close one, if any), an option without
// its value, a value given to an option that takes none, and an option
// that is not repeatable given twice.
SplitCommandLine SplitArguments(const std::vector<std::string>& arguments, const std::vector<OptionSpec>& specs);
