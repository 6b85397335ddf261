#include "argument_split.h"

#include <algorithm>

#include "close_name.h"
#include "converter_error.h"
#include "table/field_quote.h"

namespace {

bool IsDigitOrStop(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// A load, not an option: "-.5", "-1e3", "-" and every text that does not
// start with a minus. A malformed number ("-1,5") is a load too, so that
// its message says it is not a number.
bool IsLoadText(const std::string& argument) {
    if (argument.size() < 2 || argument[0] != '-') return true;
    return IsDigitOrStop(argument[1]);
}

const OptionSpec* FindSpec(const std::vector<OptionSpec>& specs, const std::string& name) {
    for (const OptionSpec& spec : specs) {
        if (std::find(spec.names.begin(), spec.names.end(), name) != spec.names.end()) return &spec;
    }
    return nullptr;
}

[[noreturn]] void FailUnknown(const std::string& typed, const std::vector<OptionSpec>& specs) {
    std::string message = "unknown option " + CutText(typed);
    if (typed.compare(0, 2, "--") == 0) {
        std::vector<std::string> longNames;
        for (const OptionSpec& spec : specs) longNames.push_back(spec.names.back());
        if (const std::optional<std::string> meant = ClosestName(typed, longNames)) {
            message += " (did you mean " + *meant + "?)";
        }
    }
    FailUsage(message);
}

}  // namespace

SplitCommandLine SplitArguments(const std::vector<std::string>& arguments, const std::vector<OptionSpec>& specs) {
    SplitCommandLine split;
    bool onlyLoads = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (onlyLoads || IsLoadText(argument)) {
            split.loads.push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyLoads = true;
            continue;
        }

        // Step 1: the option's name, and a value joined to it ("--angle=30",
        // "-a30").
        std::string name = argument;
        std::optional<std::string> value;
        if (argument[1] == '-') {
            const std::size_t equals = argument.find('=');
            if (equals != std::string::npos) {
                name = argument.substr(0, equals);
                value = argument.substr(equals + 1);
            }
        } else if (argument.size() > 2) {
            name = argument.substr(0, 2);
            value = argument.substr(2);
        }
        const OptionSpec* spec = FindSpec(specs, name);
        if (spec == nullptr) FailUnknown(name, specs);
        if (value && !spec->takesValue && name.size() == 2) FailUnknown(argument, specs);
        const std::string& longName = spec->names.back();

        // Step 2: the value, when it takes one: joined, or the next argument
        // unless that is an option itself.
        if (!spec->takesValue && value) FailUsage(longName + " takes no value");
        if (spec->takesValue && !value) {
            if (i + 1 == arguments.size() || !IsLoadText(arguments[i + 1])) {
                FailUsage(longName + " needs a value: " + longName + " " + spec->valueName);
            }
            value = arguments[++i];
        }

        if (spec->repeatable && value) {
            split.repeated[longName].push_back(*value);
            split.options[longName] = value;
            continue;
        }
        if (!split.options.emplace(longName, value).second) FailUsage(longName + " is given twice");
    }
    return split;
}
