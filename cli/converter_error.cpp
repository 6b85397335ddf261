#include "converter_error.h"

#include "loads/load_hint.h"
#include "option_table.h"
#include "output/workbook_name.h"
#include "system/file_error.h"

namespace {

// A hint in words, and what joins it to its problem's message: "; " after
// a whole sentence, " " where it ends the sentence.
struct HintWords {
    const char* joint;
    std::string words;
};

HintWords LoadHintWords(LoadHint hint) {
    switch (hint) {
    case LoadHint::kEmptyAsZero:
        return {"; ", "use " + OptionName(Option::kEmptyAsZero) + " to read it as 0"};
    case LoadHint::kAngleColumn:
        return {"; ", "name the angle column with " + OptionName(Option::kAngleColumn)};
    case LoadHint::kAnglesTable:
        return {"; ", "a table of angles alone goes with " + OptionName(Option::kAngles)};
    case LoadHint::kCheckAgain:
        return {"; ", "check again with " + OptionName(Option::kAllowables) + ", or remove or rename the column"};
    case LoadHint::kNoAngleOption:
        return {" ", "and no " + OptionName(Option::kAngle)};
    case LoadHint::kNoFallbackAngle:
        return {" ", "and there is no " + OptionName(Option::kAngle)};
    case LoadHint::kAllowMissing:
        return {" ", "(" + OptionName(Option::kAllowMissing) + " passes it)"};
    case LoadHint::kInverse:
        return {" ", "use " + OptionName(Option::kInverse) + " to turn them into global ones"};
    case LoadHint::kColumn:
        return {" ", "use " + OptionName(Option::kColumn)};
    case LoadHint::kLocalLoadNames:
        return {"; ", "for local loads, name the columns LocalFx ... LocalMz and use " + OptionName(Option::kInverse)};
    case LoadHint::kConvertUnits:
        return {" ", "convert them with " + OptionName(Option::kUnits)};
    case LoadHint::kUnitsConvertLoads:
        return {" ", "but " + OptionName(Option::kUnits) + " converts the loads into"};
    }
    return {"", {}};
}

HintWords WordsOf(DataHint hint) {
    switch (hint) {
    case DataHint::kDecimalComma:
        return {"; ", "use " + OptionName(Option::kDecimal) + " , for a decimal comma"};
    case DataHint::kDecimalPoint:
        return {"; ", "use " + OptionName(Option::kDecimal) + " . for a decimal point"};
    case DataHint::kNone:
        return {"", {}};
    case DataHint::kFirstOfLayerAbove:
        break;
    }
    return LoadHintWords(static_cast<LoadHint>(static_cast<int>(hint)));
}

}  // namespace

std::string HintText(DataHint hint) { return WordsOf(hint).words; }

std::string WithHint(const DataProblem& problem) {
    const HintWords hint = WordsOf(problem.hint);
    return (hint.words.empty() ? problem.message : problem.message + hint.joint + hint.words) + problem.after;
}

void RethrowAsConverterError() {
    try {
        throw;
    } catch (const DataError& error) {
        throw ConverterError(ExitStatus::kData,
                             AtPlace(error.file(), error.place(), WithHint(error.problem()), error.placeKind()));
    } catch (const DecimalMarkClash& error) {
        throw ConverterError(ExitStatus::kUsage, OptionName(Option::kDecimal) + " " + error.mark() + ": " +
                                                     error.file() +
                                                     " is separated by the same character; give its delimiter with " +
                                                     OptionName(Option::kDelimiter));
    } catch (const WorkbookKindClash& clash) {
        const std::string what = clash.sourceName().empty() ? std::string("a new workbook holds no macros")
                                 : clash.holdsMacros()      ? clash.sourceName() + " holds macros, which a " +
                                                             std::string(WorkbookExtension(false)) + " workbook cannot"
                                                       : clash.sourceName() + " holds no macros";
        throw ConverterError(ExitStatus::kUsage, OptionName(Option::kOutput) + " " + clash.outputName() + ": " + what +
                                                     "; name the output " +
                                                     WorkbookNameOfKind(clash.outputName(), clash.holdsMacros()));
    } catch (const FileError& error) {
        throw ConverterError(error.failure() == FileFailure::kCreate ? ExitStatus::kCannotCreate : ExitStatus::kIoError,
                             error.message());
    }
}
