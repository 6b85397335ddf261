#include "converter_error.h"

#include "system/file_error.h"

std::string HintText(DataHint hint) {
    switch (hint) {
    case DataHint::kDecimalComma:
        return "use --decimal , for a decimal comma";
    case DataHint::kDecimalPoint:
        return "use --decimal . for a decimal point";
    case DataHint::kNone:
        break;
    }
    return {};
}

std::string WithHint(const DataProblem& problem) {
    const std::string hint = HintText(problem.hint);
    return hint.empty() ? problem.message : problem.message + "; " + hint;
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
