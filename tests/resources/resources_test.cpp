// The resources of Parvolent.exe as the system sees them: which resources
// there are and in which language, the manifest byte for byte, the version
// resource field by field, and the string table.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Turns the build's path into one Windows accepts: "/build/a.exe" becomes "Z:\build\a.exe", Z:
// being the drive on which Wine shows the Unix root. A path with a drive letter only has its
// slashes turned. Each char is widened by itself, so the path must be ASCII.
std::wstring ProgramPath() {
    std::wstring path;
    for (const char* p = PARVOLENT_EXE_PATH; *p != '\0'; ++p) path += static_cast<wchar_t>(*p == '/' ? '\\' : *p);
    return path[0] == L'\\' ? L"Z:" + path : path;
}

// The executable's resources, loaded as data (nothing of it runs).
class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override {
        module_ =
            LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        // A fatal failure here skips the test body, but TearDown still runs, hence its null check.
        ASSERT_NE(module_, nullptr) << "cannot load " << PARVOLENT_EXE_PATH;
    }
    void TearDown() override {
        if (module_ != nullptr) FreeLibrary(module_);
    }

    // Copies the resource out, so the result outlives the module. The length comes from
    // SizeofResource, which keeps embedded zero bytes; a missing resource gives an empty string.
    std::string Bytes(LPCWSTR type, LPCWSTR name, WORD language) const {
        const HRSRC resource = FindResourceExW(module_, type, name, language);
        if (resource == nullptr) return {};
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, resource)));
        return std::string(data, SizeofResource(module_, resource));
    }

    HMODULE module_ = nullptr;
};

// (type, name, language) of every resource, names and types as numbers.
using ResourceKey = std::tuple<int, int, int>;

// Innermost of three nested enumerations: types, then names, then languages. `found` carries the
// address of the caller's vector through all of them. The casts suit numeric types and names; a
// string name would arrive as a pointer and match no expected key.
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR found) {
    reinterpret_cast<std::vector<ResourceKey>*>(found)->emplace_back(
        static_cast<int>(reinterpret_cast<ULONG_PTR>(type)), static_cast<int>(reinterpret_cast<ULONG_PTR>(name)),
        language);
    // TRUE keeps the enumeration going; FALSE would end it and leave the list short.
    return TRUE;
}

BOOL CALLBACK CollectName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found) {
    EnumResourceLanguagesW(module, type, name, &CollectLanguage, found);
    return TRUE;
}

BOOL CALLBACK CollectType(HMODULE module, LPWSTR type, LONG_PTR found) {
    EnumResourceNamesW(module, type, &CollectName, found);
    return TRUE;
}

// A language identifier holds the sublanguage above the low ten bits: 0x412 is sublanguage 1 of
// Korean, 0x12.
constexpr int kKorean = 0x412;
constexpr int kEnglishUs = 0x409;

TEST_F(ProgramResources, AreKoreanExceptTheManifest) {
    std::vector<ResourceKey> found;
    EnumResourceTypesW(module_, &CollectType, reinterpret_cast<LONG_PTR>(&found));
    // Sorting by type, name and language makes the comparison independent of enumeration order.
    // Comparing whole vectors then catches extra resources as well as missing ones.
    std::sort(found.begin(), found.end());
    // Types: 2 bitmap, 3 icon image, 5 dialog, 6 string block, 14 icon
    // group, 16 version, 24 manifest. Icon images 1 to 9 belong to group
    // 128; strings 101, 61703 and 61713 lie in blocks 7, 3857 and 3858
    // (id / 16 + 1).
    const std::vector<ResourceKey> expected = {
        {2, 129, kKorean},  {3, 1, kKorean},   {3, 2, kKorean},     {3, 3, kKorean},    {3, 4, kKorean},
        {3, 5, kKorean},    {3, 6, kKorean},   {3, 7, kKorean},     {3, 8, kKorean},    {3, 9, kKorean},
        {5, 100, kKorean},  {5, 102, kKorean}, {6, 7, kKorean},     {6, 3857, kKorean}, {6, 3858, kKorean},
        {14, 128, kKorean}, {16, 1, kKorean},  {24, 1, kEnglishUs},
    };
    EXPECT_EQ(found, expected);
}

TEST_F(ProgramResources, ManifestAsksForCommonControlsSixOfThisArchitecture) {
#if defined(_M_X64) || defined(__x86_64__)
    // The choice follows the architecture this test is built for, so test and program must be
    // built for the same one.
    const char* architecture = "amd64";
#else
    const char* architecture = "x86";
#endif
    const std::string expected =
        std::string(
            "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\r\n"
            "  <dependency>\r\n"
            "    <dependentAssembly>\r\n"
            "      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" "
            "version=\"6.0.0.0\" processorArchitecture=\"") +
        architecture +
        "\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\r\n"
        "    </dependentAssembly>\r\n"
        "  </dependency>\r\n"
        "</assembly>\r\n";
    // Equality covers the CRLF line ends and the length, so a byte order mark or a trailing zero
    // would fail.
    EXPECT_EQ(Bytes(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1), kEnglishUs), expected);
}

TEST_F(ProgramResources, VersionResourceHasEveryField) {
    const std::string version = Bytes(MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), kKorean);
    ASSERT_FALSE(version.empty());
    // VerQueryValueW returns pointers into this block, so the copy must live until the last check.
    std::vector<char> copy(version.begin(), version.end());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    EXPECT_EQ(fixed->dwFileDateMS, 0u);
    EXPECT_EQ(fixed->dwFileDateLS, 0u);

    WORD* translation = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(copy.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &size));
    // Four bytes are exactly one pair of language and code page; the check also keeps the two
    // reads below inside the value.
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(translation[0], 0x0412);
    EXPECT_EQ(translation[1], 949);

    const std::pair<const wchar_t*, const wchar_t*> strings[] = {
        {L"CompanyName", L"Ostemaro"},
        {L"FileDescription", L"전역 좌표계의 하중을 로컬 좌표계의 하중으로 변환하는 프로그램"},
        {L"FileVersion", L"1.0.0.1"},
        {L"InternalName", L"Parvolent.exe"},
        {L"LegalCopyright", L"Copyright (C) 2026 Ostemaro"},
        {L"OriginalFilename", L"Parvolent.exe"},
        {L"ProductName", L"Parvolent Nozzle Load Translator"},
        {L"ProductVersion", L"1.0.0.1"},
    };
    for (const auto& [key, value] : strings) {
        wchar_t* text = nullptr;
        // The table's name is the translation pair in hex: language 0412, then code page 949 as
        // 03b5. Were either to change, every lookup here would fail.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\041203b5\\") + key;
        ASSERT_TRUE(VerQueryValueW(copy.data(), query.c_str(), reinterpret_cast<void**>(&text), &size))
            << "missing " << testing::PrintToString(std::wstring(key));
        EXPECT_EQ(std::wstring(text), value) << testing::PrintToString(std::wstring(key));
    }
}

TEST_F(ProgramResources, StringTableHoldsTheThreeStringsAndNoTitle) {
    const std::pair<UINT, const wchar_t*> strings[] = {
        {101, L"Parvolent 정보(&A)..."},
        {61703, L"Failed to launch help."},
        {61713, L"Please enter a number."},
        {57344, L""},  // no application title: the name comes from the file
    };
    for (const auto& [id, text] : strings) {
        const wchar_t* resource = nullptr;
        // With a buffer size of 0, LoadStringW copies nothing and stores a pointer to the string
        // inside the resource. That string need not end in a zero, so the returned length bounds
        // it. An absent string has length 0 and compares as empty, which is what 57344 expects:
        // its block, 57344 / 16 + 1 = 3585, is not among the resources listed above.
        const int length = LoadStringW(module_, id, reinterpret_cast<LPWSTR>(&resource), 0);
        EXPECT_EQ(std::wstring(resource != nullptr ? resource : L"", static_cast<std::size_t>(length)), text)
            << "string " << id;
    }
}

}  // namespace
