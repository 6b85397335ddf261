// The tables a run reads, as the command line and the drop mode share
// them: the load table, and the two that serve it, read whole before it: an
// angles table (the angle of each key) and an allowables table (the limits
// of each key, with their angles or without). This is where they are
// opened, read and converted with, where their conflicts are worded and
// where the check report finds them. Which of them gives the keys' angles
// is the loads layer's rule (KeyAnglesOf), which the conversion asks too.
//
// The two modes name the tables differently: the command line by the
// options that give them ("--angles"), the drop by the files dropped; the
// conflicts are worded in the terms of each.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "converter_options.h"
#include "loads/allowables.h"
#include "loads/angles_by_key.h"
#include "loads/conversion_observer.h"
#include "loads/loads_settings.h"
#include "loads/table_conversion.h"
#include "output/output_buffer.h"
#include "report/report_run.h"

// How a run names its tables in messages.
enum class TableNaming {
    kOptions,       // by the options that give them: --angles, --allowables
    kDroppedFiles,  // by the names of the files dropped on the program
};

// A table read whole before the load table.
enum class TableRole { kAngles, kAllowables };

struct InputTable {
    std::string path;   // as given; "-" for standard input
    std::string name;   // what messages and the check report call it
    std::string sheet;  // a workbook's sheet by name or number; empty: looked for
};

// How the summary and the messages name the sheet `sheet` of `table`:
// "loads.xlsx, sheet Loads"; the table's name alone for no sheet.
std::string TablePlaceName(const InputTable& table, const std::string& sheet);

// Closes a table's file, but never standard input.
struct InputCloser {
    void operator()(std::FILE* file) const {
        if (file != stdin) std::fclose(file);
    }
};
using InputFile = std::unique_ptr<std::FILE, InputCloser>;

// The file of `table`, standard input for "-". Throws ConverterError
// (kNoInput) when it cannot be opened for reading, a folder included.
InputFile OpenTable(const InputTable& table);

// The load table that `options` name with --csv, standard input called
// "<stdin>"; none for the single-set form.
std::optional<InputTable> LoadTableOf(const ConverterOptions& options);

// The angles and allowables tables of a run, and what a load table is read
// and converted with.
class InputTables {
public:
    InputTables(TableNaming naming, std::optional<InputTable> angles, std::optional<InputTable> allowables);

    // The tables that --angles and --allowables name, standard input called
    // "<stdin>".
    static InputTables OfCommandLine(const ConverterOptions& options);

    // Opens the angles and allowables tables, in that order, where given,
    // and tells `opened` of each file as it is opened, which may throw to
    // refuse it. Throws ConverterError (kNoInput) as OpenTable does.
    void OpenServing(const std::function<void(TableRole, std::FILE*)>& opened);

    // Reads the angles table and then the allowables whole, each opened
    // first unless OpenServing has, with the key name, decimal mark and
    // angle column of `settings`; closes their files. A sheet looked for in
    // a workbook is never one that the load table `loads` (when given) or
    // the angles read from the same workbook. Throws ConverterError
    // (kUsage) for an allowables table whose angles compete with the angles
    // table, and for two key columns of different names where `settings`
    // name none; ConverterError for a workbook without the sheet, and a
    // sheet given for a table that is not a workbook (kUsage); the errors
    // of the tables themselves as DataError.
    void ReadServing(const LoadsSettings& settings, const InputTable* loads = nullptr);

    // Whether the rows of the load table `loads` have angles without asking
    // for one: from the serving tables or from its own angle column. Fails
    // as the conversion would for a table without its load columns; a
    // table without a header is left to the conversion to refuse.
    bool LoadsHaveAngles(const InputTable& loads, const LoadsSettings& settings) const;

    // Converts the load table `loads`, whose file is `file`, into `out`
    // with the serving tables read (table_conversion.h); the report's
    // sheet is the workbook's sheet read, as anglesSheet() names one.
    TableReport ConvertLoads(const InputTable& loads, std::FILE* file, const LoadsSettings& settings, OutputBuffer& out,
                             ConversionObserver* observer) const;

    // The angle of each key: the angles table's, else the allowables'
    // angle column; null for neither.
    const AnglesByKey* KeyAngles() const;
    const AnglesByKey* anglesTable() const { return angles_ ? &*angles_ : nullptr; }
    const Allowables* allowables() const { return allowables_ ? &*allowables_ : nullptr; }

    const std::optional<InputTable>& anglesInput() const { return anglesInput_; }
    const std::optional<InputTable>& allowablesInput() const { return allowablesInput_; }
    // The sheets the angles and the allowables were read from, as the
    // summary names them: empty for delimited text, and for a workbook of
    // one sheet, where there was none to choose.
    const std::string& anglesSheet() const { return anglesShown_; }
    const std::string& allowablesSheet() const { return allowablesShown_; }

    // The notes that name the workbook sheets that a run's tables were
    // read from, the load table `loads` read from `loadsSheet` first:
    // "loads read from loads.xlsx, sheet Loads"; none for a table without a
    // sheet to name (anglesSheet()).
    std::vector<std::string> SheetNotes(const InputTable& loads, const std::string& loadsSheet) const;

    // The tables of a run that converts `loads`, the load table first, as
    // the check report lists them: each file read again for its sum. Throws
    // FileError (kReadWrite) for one that cannot be read.
    std::vector<ReportInput> DescribeInputs(const InputTable& loads) const;

private:
    TableNaming naming_;
    std::optional<InputTable> anglesInput_;
    std::optional<InputTable> allowablesInput_;
    InputFile anglesFile_;
    InputFile allowablesFile_;
    std::optional<AnglesByKey> angles_;
    std::optional<Allowables> allowables_;
    std::string anglesSheet_;  // the sheets read, which no sheet looked for is
    std::string allowablesSheet_;
    std::string anglesShown_;
    std::string allowablesShown_;
};
