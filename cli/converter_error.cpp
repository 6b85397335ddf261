#include "converter_error.h"

#include "loads/load_hint.h"
#include "option_table.h"
#include "output/file_error.h"

namespace {

std::string LoadHintText(LoadHint hint) {
    switch (hint) {
    case LoadHint::kEmptyAsZero:
        return "use " + OptionName(Option::kEmptyAsZero) + " to read it as 0";
    case LoadHint::kAngleColumn:
        return "name the angle column with " + OptionName(Option::kAngleColumn);
    case LoadHint::kAnglesTable:
        return "a table of angles alone goes with " + OptionName(Option::kAngles);
    case LoadHint::kCheckAgain:
        return "check again with " + OptionName(Option::kAllowables) + ", or remove or rename the column";
    case LoadHint::kNoAngleOption:
        return "and no " + OptionName(Option::kAngle);
    case LoadHint::kNoFallbackAngle:
        return "and there is no " + OptionName(Option::kAngle);
    case LoadHint::kAllowMissing:
        return "(" + OptionName(Option::kAllowMissing) + " passes it)";
    }
    return {};
}

// What joins a hint to its problem's message: the end of the sentence, a
// semicolon, for a hint of what to do; a space for one that ends it.
const char* HintJoint(DataHint hint) {
    const bool endsSentence = hint == AsDataHint(LoadHint::kNoAngleOption) ||
                              hint == AsDataHint(LoadHint::kNoFallbackAngle) ||
                              hint == AsDataHint(LoadHint::kAllowMissing);
    return endsSentence ? " " : "; ";
}

}  // namespace

std::string HintText(DataHint hint) {
    switch (hint) {
    case DataHint::kDecimalComma:
        return "use " + OptionName(Option::kDecimal) + " , for a decimal comma";
    case DataHint::kDecimalPoint:
        return "use " + OptionName(Option::kDecimal) + " . for a decimal point";
    case DataHint::kNone:
        return {};
    case DataHint::kFirstOfLayerAbove:
        break;
    }
    return LoadHintText(static_cast<LoadHint>(static_cast<int>(hint)));
}

std::string WithHint(const DataProblem& problem) {
    const std::string hint = HintText(problem.hint);
    return (hint.empty() ? problem.message : problem.message + HintJoint(problem.hint) + hint) + problem.after;
}

void RethrowAsConverterError() {
    try {
        throw;
    } catch (const DataError& error) {
        throw ConverterError(ExitStatus::kData, AtPlace(error.file(), error.line(), WithHint(error.problem())));
    } catch (const DecimalMarkClash& error) {
        throw ConverterError(ExitStatus::kUsage, std::string("--decimal ") + error.mark() + ": " + error.file() +
                                                     " is separated by the same character; give its delimiter "
                                                     "with --delimiter");
    } catch (const FileError& error) {
        throw ConverterError(error.failure() == FileFailure::kCreate ? ExitStatus::kCannotCreate : ExitStatus::kIoError,
                             error.message());
    }
}
