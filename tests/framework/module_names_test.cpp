// The names the framework derives from the executable's path: the
// application name (file name without folder and extension) and the help
// file (the whole path with ".HLP" for the extension).
#include <gtest/gtest.h>

#include <string>

#include "module_names.h"

namespace {

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

struct NamesCase {
    const wchar_t* path;
    const wchar_t* baseName;
    const wchar_t* helpFilePath;
};

const NamesCase kCases[] = {
    {L"C:\\Tools\\Parvolent.exe", L"Parvolent", L"C:\\Tools\\Parvolent.HLP"},
    {L"C:\\Tools\\Parvolent.EXE", L"Parvolent", L"C:\\Tools\\Parvolent.HLP"},
    {L"C:\\Tools\\Qorventa.exe", L"Qorventa", L"C:\\Tools\\Qorventa.HLP"},
    {L"C:\\Tools\\Parvolent", L"Parvolent", L"C:\\Tools\\Parvolent.HLP"},        // no extension
    {L"C:\\My.Tools\\Parvolent", L"Parvolent", L"C:\\My.Tools\\Parvolent.HLP"},  // a full stop only in the folder
    {L"C:\\My.Tools\\v1.2\\Parvolent.exe", L"Parvolent", L"C:\\My.Tools\\v1.2\\Parvolent.HLP"},
    {L"C:\\Tools\\Parvolent.v2.exe", L"Parvolent.v2", L"C:\\Tools\\Parvolent.v2.HLP"},  // the last full stop counts
    {L"C:\\Tools\\Parvolent.", L"Parvolent", L"C:\\Tools\\Parvolent.HLP"},              // an empty extension
    {L"C:\\Tools\\.exe", L"", L"C:\\Tools\\.HLP"},
    {L"C:\\Program Files\\Load Tools\\Parvolent Copy.exe", L"Parvolent Copy",
     L"C:\\Program Files\\Load Tools\\Parvolent Copy.HLP"},
    {L"Parvolent.exe", L"Parvolent", L"Parvolent.HLP"},  // no folder
    {L"\\\\server\\share\\Parvolent.exe", L"Parvolent", L"\\\\server\\share\\Parvolent.HLP"},
    {L"\\\\?\\C:\\Tools\\Parvolent.exe", L"Parvolent", L"\\\\?\\C:\\Tools\\Parvolent.HLP"},
    {L"Z:/tmp/build/Parvolent.exe", L"Parvolent", L"Z:/tmp/build/Parvolent.HLP"},  // Unix-style separators
    {L"C:\\도구\\하중 변환.exe", L"하중 변환", L"C:\\도구\\하중 변환.HLP"},
};

TEST(DeriveModuleNames, Table) {
    for (const NamesCase& c : kCases) {
        const ModuleNames names = DeriveModuleNames(c.path);
        EXPECT_EQ(names.baseName, c.baseName) << Narrow(c.path) << " gives " << Narrow(names.baseName);
        EXPECT_EQ(names.helpFilePath, c.helpFilePath) << Narrow(c.path) << " gives " << Narrow(names.helpFilePath);
    }
}

TEST(DeriveModuleNames, PathsOfMoreThan260CharactersKeepEveryCharacter) {
    const std::wstring folder = L"C:\\" + std::wstring(130, L'a') + L".d\\" + std::wstring(130, L'b') + L"\\";
    for (const std::wstring& name : {std::wstring(L"Parvolent"), std::wstring(40, L'p')}) {
        const std::wstring path = folder + name + L".exe";
        ASSERT_GT(path.size(), 260u);
        const ModuleNames names = DeriveModuleNames(path);
        EXPECT_EQ(names.baseName, name);
        EXPECT_EQ(names.helpFilePath, folder + name + L".HLP");
    }
}

TEST(GetModulePath, IsTheRunningExecutablesFullPath) {
    wchar_t expected[MAX_PATH] = L"";
    const DWORD length = GetModuleFileNameW(nullptr, expected, MAX_PATH);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
    EXPECT_EQ(GetModulePath(nullptr), std::wstring(expected, length));
    EXPECT_EQ(DeriveModuleNames(GetModulePath(nullptr)).baseName, L"framework_module_names_tests");
}

}  // namespace
