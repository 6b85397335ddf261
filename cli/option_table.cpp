#include "option_table.h"

#include <stdexcept>

namespace {

const std::vector<OptionDeclaration> kOptionTable = {
    {Option::kHelp, "-h", "--help", nullptr, "Print this help and exit", false},
    {Option::kVersion, nullptr, "--version", nullptr, "Print the version and exit", false},
    {Option::kAngle, "-a", "--angle", "DEG", "Angle of local +X in degrees (tables: default)", false},
    {Option::kCsv, nullptr, "--csv", "FILE", "Convert the table FILE; - is standard input", false},
    {Option::kSheet, nullptr, "--sheet", "NAME|N",
     "The sheet of a --csv workbook, by name or number\n"
     "(default: the first whose header names the loads)",
     false},
    {Option::kOutput, "-o", "--output", "FILE",
     "Write to FILE (.xlsx, .xlsm: a workbook), replaced only if all went well", false},
    {Option::kDigits, nullptr, "--digits", "one|full", "one decimal (default), or full: exact", false},
    {Option::kResultants, nullptr, "--resultants", nullptr, "Add F and M, the force and moment magnitudes", false},
    {Option::kInverse, nullptr, "--inverse", nullptr, "Local loads in, global loads out", false},
    {Option::kUnits, nullptr, "--units", "FORCE,MOMENT", "Convert every load into these units, e.g. kN,kN.m", false},
    {Option::kFrom, nullptr, "--from", "FORCE,MOMENT", "The units of the six loads typed (with --units)", false},
    {Option::kDelimiter, nullptr, "--delimiter", "CHAR", "Table delimiter: , ; or \\t (default: from the header)",
     false},
    {Option::kDecimal, nullptr, "--decimal", ".|,",
     "Decimal mark of a table: . or , (default: , for ; tables; tab tables: as written)", false},
    {Option::kEmptyAsZero, nullptr, "--empty-as-zero", nullptr, "Read an empty load field as 0", false},
    {Option::kAngleColumn, nullptr, "--angle-column", "NAME", "The angle column's name (default: Angle)", false},
    {Option::kColumn, nullptr, "--column", "LOAD=NAME", "The column of a load: Fx=\"Force X\"; repeatable", true},
    {Option::kAngles, nullptr, "--angles", "FILE", "A table of the angle of each key", false},
    {Option::kAnglesSheet, nullptr, "--angles-sheet", "NAME|N",
     "The sheet of an --angles workbook, by name or number\n"
     "(default: the first with a key and an angle column)",
     false},
    {Option::kKey, nullptr, "--key", "NAME|LOADS=TABLE",
     "Key column of --angles and --allowables (default: their first)\n"
     "and of the loads; LOADS=TABLE where the two names differ",
     false},
    {Option::kAllowables, nullptr, "--allowables", "FILE", "Check each row against the allowables in FILE", false},
    {Option::kAllowablesSheet, nullptr, "--allowables-sheet", "NAME|N",
     "The sheet of an --allowables workbook, by name or number\n"
     "(default: the first named for allowables or limits)",
     false},
    {Option::kAllowMissing, nullptr, "--allow-missing", nullptr, "A row whose key has no allowables gets NO LIMITS",
     false},
    {Option::kReport, nullptr, "--report", "FILE", "Write the conversion and check as a page to print (HTML)", false},
    {Option::kQuiet, "-q", "--quiet", nullptr, "No summary or other notes on standard error", false},
};

}  // namespace

const std::vector<OptionDeclaration>& OptionTable() { return kOptionTable; }

const OptionDeclaration& DeclarationOf(Option option) {
    for (const OptionDeclaration& declaration : kOptionTable) {
        if (declaration.option == option) return declaration;
    }
    throw std::logic_error("an option without its declaration");
}

std::string OptionName(Option option) { return DeclarationOf(option).longName; }

std::vector<OptionSpec> OptionSpecs() {
    std::vector<OptionSpec> specs;
    for (const OptionDeclaration& declaration : kOptionTable) {
        OptionSpec spec;
        if (declaration.shortName != nullptr) spec.names.push_back(declaration.shortName);
        spec.names.push_back(declaration.longName);
        spec.takesValue = declaration.valueName != nullptr;
        if (spec.takesValue) spec.valueName = declaration.valueName;
        spec.repeatable = declaration.repeatable;
        specs.push_back(spec);
    }
    return specs;
}

bool IsGiven(const SplitCommandLine& split, Option option) { return split.options.count(OptionName(option)) != 0; }

std::optional<std::string> ValueOf(const SplitCommandLine& split, Option option) {
    const auto found = split.options.find(OptionName(option));
    return found == split.options.end() ? std::nullopt : found->second;
}

std::vector<std::string> ValuesOf(const SplitCommandLine& split, Option option) {
    const auto found = split.repeated.find(OptionName(option));
    return found == split.repeated.end() ? std::vector<std::string>() : found->second;
}
