// The option table that the help text, the splitting of the arguments and
// the lookups all read.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "argument_split.h"
#include "command_line.h"
#include "option_table.h"

namespace {

constexpr Option kLastOption = Option::kQuiet;

TEST(OptionTable, DeclaresEveryOptionOnceUnderNamesOfItsOwn) {
    std::set<Option> declared;
    std::set<std::string> names;
    for (const OptionDeclaration& declaration : OptionTable()) {
        EXPECT_TRUE(declared.insert(declaration.option).second) << declaration.longName;
        EXPECT_TRUE(names.insert(declaration.longName).second) << declaration.longName;
        if (declaration.shortName != nullptr) {
            EXPECT_TRUE(names.insert(declaration.shortName).second) << declaration.shortName;
        }
        EXPECT_EQ(std::string(declaration.longName).rfind("--", 0), 0u) << declaration.longName;
    }
    for (int k = 0; k <= static_cast<int>(kLastOption); ++k) {
        EXPECT_EQ(declared.count(static_cast<Option>(k)), 1u) << "option " << k << " has no declaration";
        EXPECT_EQ(DeclarationOf(static_cast<Option>(k)).option, static_cast<Option>(k));
    }
}

// Each declared option is split and found under both its names, with its
// value where it takes one.
TEST(OptionTable, SplitsAndFindsWhatItDeclares) {
    for (const OptionDeclaration& declaration : OptionTable()) {
        std::vector<std::string> spellings = {declaration.longName};
        if (declaration.shortName != nullptr) spellings.push_back(declaration.shortName);
        for (const std::string& spelling : spellings) {
            std::vector<std::string> arguments = {"parvolent-cli", spelling};
            if (declaration.valueName != nullptr) arguments.push_back("v1");
            if (declaration.repeatable) arguments.insert(arguments.end(), {spelling, "v2"});
            const SplitCommandLine split = SplitArguments(arguments, OptionSpecs());
            EXPECT_TRUE(IsGiven(split, declaration.option)) << spelling;
            for (const OptionDeclaration& other : OptionTable()) {
                if (other.option != declaration.option) {
                    EXPECT_FALSE(IsGiven(split, other.option)) << spelling;
                }
            }
            if (declaration.valueName == nullptr) {
                EXPECT_EQ(ValueOf(split, declaration.option), std::nullopt) << spelling;
            } else if (declaration.repeatable) {
                EXPECT_EQ(ValuesOf(split, declaration.option), (std::vector<std::string>{"v1", "v2"})) << spelling;
            } else {
                EXPECT_EQ(ValueOf(split, declaration.option), "v1") << spelling;
            }
        }
    }
}

// The help text shows every option with the form of its value.
TEST(OptionTable, HelpShowsEveryOption) {
    const CommandLine command = ParseCommandLine({"parvolent-cli", "--help"});
    for (const OptionDeclaration& declaration : OptionTable()) {
        EXPECT_NE(command.text.find(declaration.longName), std::string::npos) << declaration.longName;
        if (declaration.valueName != nullptr) {
            EXPECT_NE(command.text.find(std::string(declaration.longName) + " " + declaration.valueName),
                      std::string::npos)
                << declaration.longName;
        }
        const std::string help = declaration.help;
        EXPECT_NE(command.text.find(help.substr(0, help.find('\n'))), std::string::npos) << declaration.longName;
    }
}

}  // namespace
