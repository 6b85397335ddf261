// The command line of parvolent-cli, read with CLI11:
//
//     parvolent-cli --angle DEG [OPTIONS] FX FY FZ MX MY MZ
//     parvolent-cli --csv FILE [--angle DEG] [OPTIONS]
#pragma once

#include <string>
#include <vector>

#include "converter_options.h"

struct CommandLine {
    enum class Action { kConvert, kPrintText };

    Action action = Action::kConvert;
    ConverterOptions options;  // for kConvert
    std::string text;          // for kPrintText: the help or version text
};

// Reads `arguments` (UTF-8, program name first). Throws ConverterError
// (kUsage) with a one-line reason for a command line that asks for no valid
// conversion, a value that is not a number included.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage lines that follow the reason of a usage error.
std::string UsageText();

// "parvolent-cli VERSION", as --version prints it.
std::string VersionText();
