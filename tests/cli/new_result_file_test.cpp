// The result file of a dropped table: its names beside the table, and its
// creation, which never replaces a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "output/new_result_file.h"
#include "system/file_error.h"
#include "system/platform_files.h"

namespace {

struct PathCase {
    const char* table;
    int number;
    const char* result;
};

// clang-format off
const PathCase kPaths[] = {
    {"loads.csv",                  1, "loads-local.csv"},
    {"loads.csv",                  2, "loads-local (2).csv"},
    {"C:\\data\\pump loads.tsv",   3, "C:\\data\\pump loads-local (3).tsv"},
    {"archive.tar.gz",             1, "archive.tar-local.gz"},
    {"run.v2/loads",               1, "run.v2/loads-local"},     // the full stop is the folder's
    {"C:run.v2\\loads",            1, "C:run.v2\\loads-local"},
    {".csv",                       1, ".csv-local"},             // a name, no extension
    {"data/.csv",                  1, "data/.csv-local"},
};
// clang-format on

TEST(ResultPath, NamesTheResultBesideTheTable) {
    for (const PathCase& c : kPaths) EXPECT_EQ(ResultPath(c.table, c.number), c.result) << c.table;
}

std::string Content(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// Without opening the file: Windows opens no file that another handle
// holds without sharing, as the result file is held until its commit.
bool Exists(const std::string& path) { return PathExists(path); }

constexpr const char* kTable = "new_result_file_test.csv";

TEST(NewResultFile, TakesTheFirstFreeNameAndKeepsTheOthers) {
    Write(ResultPath(kTable, 1), "old result");
    {
        NewResultFile result(kTable);
        EXPECT_EQ(result.name(), ResultPath(kTable, 2));
        std::fputs("new result", result.stream());
        result.Commit();
    }
    EXPECT_EQ(Content(ResultPath(kTable, 1)), "old result");
    EXPECT_EQ(Content(ResultPath(kTable, 2)), "new result");

    // Not committed: the file goes again.
    {
        NewResultFile result(kTable);
        EXPECT_EQ(result.name(), ResultPath(kTable, 3));
        EXPECT_TRUE(Exists(ResultPath(kTable, 3)));
    }
    EXPECT_FALSE(Exists(ResultPath(kTable, 3)));
    std::remove(ResultPath(kTable, 1).c_str());
    std::remove(ResultPath(kTable, 2).c_str());
}

TEST(NewResultFile, RefusesWhenEveryNameIsTaken) {
    for (int number = 1; number <= kResultNames; ++number) Write(ResultPath(kTable, number), "taken");
    try {
        NewResultFile result(kTable);
        ADD_FAILURE() << "created " << result.name();
    } catch (const FileError& error) {
        EXPECT_EQ(error.failure(), FileFailure::kCreate);
        EXPECT_EQ(error.message(),
                  "new_result_file_test-local.csv and the names up to new_result_file_test-local (100).csv are "
                  "taken; move older results away");
    }
    for (int number = 1; number <= kResultNames; ++number) {
        EXPECT_EQ(Content(ResultPath(kTable, number)), "taken");
        std::remove(ResultPath(kTable, number).c_str());
    }
}

}  // namespace
