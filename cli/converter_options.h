// What the command line asked for, checked and converted: the one input of
// both forms of the converter.
#pragma once

#include <array>
#include <optional>
#include <string>

// The six components of a load set in the order Fx, Fy, Fz, Mx, My, Mz,
// global or local as the direction says.
using LoadComponents = std::array<double, 6>;

enum class RotationDirection {
    kGlobalToLocal,  // the default: global loads in, local loads out
    kLocalToGlobal,  // --inverse
};

enum class DigitStyle {
    kOneDecimal,  // the dialog's result text
    kShortest,    // --digits full: the shortest text that reads back exactly
};

struct ConverterOptions {
    // The table to convert, "-" for standard input; empty for the single-set
    // form, which takes `components` instead.
    std::string tablePath;
    LoadComponents components{};

    // --angle; a table's Angle column overrides it row by row.
    std::optional<double> angle;

    // Where the result goes; empty or "-" for standard output.
    std::string outputPath;

    RotationDirection direction = RotationDirection::kGlobalToLocal;
    DigitStyle digits = DigitStyle::kOneDecimal;
    bool resultants = false;

    // --allowables: the table of allowable loads per key; empty for none.
    // --key names the key column of both tables (empty: the allowables'
    // first column); --allow-missing lets a row whose key has no allowables
    // pass as NO LIMITS; --quiet drops the summary of the check.
    std::string allowablesPath;
    std::string keyName;
    bool allowMissing = false;
    bool quiet = false;

    bool IsTable() const { return !tablePath.empty(); }
};
