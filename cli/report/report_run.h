// What the check report tells of the run beside the conversion itself:
// when, by which program, with which options, from which tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "loads/loads_settings.h"

// One table the run read.
struct ReportInput {
    std::string role;  // report_text::kLoadTableRole and the like
    std::string name;  // as messages name it
    // None for standard input, a pipe or a device, which are not kept.
    std::optional<std::uint64_t> size;
    std::string sha256;
    bool once = false;  // a pipe or a device, not standard input
};

struct ReportRun {
    std::string version;  // "parvolent-cli 1.2.0"
    std::string date;     // RunDate()
    std::string options;  // the arguments as given, joined
    std::vector<ReportInput> inputs;
    std::string tableName;  // the load table's, for the title
    // How the page names the --angle that a row took: "--angle 30", or the
    // drop mode's "the angle typed, 30".
    std::string angleOption;
    // The units the loads were converted into (--units), or empty.
    std::string unitsGiven;
    // The units in the allowables' limit columns, and their conversion
    // into the loads' ("allowables converted from lbf to N"), or empty.
    std::string limitUnits;
    std::string limitsNote;
    // The units row's unit of each load column, Fx ... Mz, whose name gives
    // none; empty where the name gives it or no units row does.
    std::array<std::string, 6> loadRowUnits;
    RotationDirection direction = RotationDirection::kGlobalToLocal;
    DigitStyle digits = DigitStyle::kOneDecimal;
};

// The date of the run in UTC, "2027-01-02 05:40 UTC": SOURCE_DATE_EPOCH's
// where it is set to a number of seconds, so that a run can be repeated to
// the byte; the clock's otherwise.
std::string RunDate();

// The table at `path` ("-" for standard input) in its `role`, named `name`:
// its size and SHA-256, read from the file where it is a regular one. Throws FileError (kReadWrite)
// when it cannot be read.
ReportInput DescribeInput(const std::string& role, const std::string& path, const std::string& name);

// The arguments as given, each quoted where the shell would need it.
std::string ArgumentsText(const std::vector<std::string>& arguments);
