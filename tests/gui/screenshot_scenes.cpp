// Sets up one scene of the running program and saves a picture of it, for
// the README; run by scripts/screenshots inside a Wine virtual desktop, so
// that the windows show with their captions and frames.
//
//   parvolent_screenshot_scenes.exe SCENE OUTPUT.bmp
//
// SCENE is one of: main-window (the window just opened), translated (the
// worked example at 30 degrees), invalid-number (the message for "abc" in
// Fy), about (the About box over the window). The picture is cropped to
// the program's windows; the program is closed afterwards.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "app_session.h"
#include "layout_reader.h"
#include "resource.h"
#include "screen_pixels.h"

namespace {

// Writes `image` as an uncompressed 24-bit BMP.
bool WriteBitmapFile(const std::wstring& path, const ScreenPixels& image) {
    const std::size_t stride = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER header{};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
    fileHeader.bfSize = static_cast<DWORD>(fileHeader.bfOffBits + stride * image.height);
    header.biSize = sizeof header;
    header.biWidth = image.width;
    header.biHeight = image.height;  // bottom-up rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    std::ofstream file(path.c_str(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    std::string row(stride, '\0');
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.At(x, y);
            row[static_cast<std::size_t>(x) * 3 + 0] = static_cast<char>(pixel & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>((pixel >> 8) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>((pixel >> 16) & 0xFF);
        }
        file.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return static_cast<bool>(file);
}

// Sets up `scene`; returns the popup it opened (or null), or false for an
// unknown scene or one that did not come about.
bool SetUpScene(const AppSession& app, const std::wstring& scene, HWND& popup) {
    popup = nullptr;
    if (scene == L"main-window") return true;
    if (scene == L"translated") {
        const std::pair<int, const wchar_t*> inputs[] = {
            {IDC_GLOBAL_FX, L"100"}, {IDC_GLOBAL_FY, L"200"}, {IDC_GLOBAL_FZ, L"300"},   {IDC_GLOBAL_MX, L"10"},
            {IDC_GLOBAL_MY, L"20"},  {IDC_GLOBAL_MZ, L"30"},  {IDC_LOCAL_X_ANGLE, L"30"}};
        for (const auto& [id, text] : inputs) app.SetText(id, text);
        app.ClickButton(app.Control(IDOK));
        return WaitUntil([&] { return !app.Text(IDC_LOCAL_FX).empty(); });
    }
    if (scene == L"invalid-number") {
        app.SetText(IDC_GLOBAL_FY, L"abc");
        app.ClickButton(app.Control(IDOK));
        popup = app.WaitForPopup().window;
        return popup != nullptr;
    }
    if (scene == L"about") {
        app.PostSysCommand(IDM_ABOUTBOX);
        popup = app.WaitForPopup().window;
        return popup != nullptr;
    }
    return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: parvolent_screenshot_scenes SCENE OUTPUT.bmp\n");
        return 2;
    }
    try {
        AppSession app;
        HWND popup = nullptr;
        if (!SetUpScene(app, argv[1], popup)) {
            std::fprintf(stderr, "scene %ls did not come about\n", argv[1]);
            return 1;
        }
        // Let the last paint finish; the mouse stays out of the picture.
        SetCursorPos(0, 0);
        Sleep(1000);
        RECT area{};
        GetWindowRect(app.MainWindow(), &area);
        if (popup != nullptr) {
            RECT box{};
            GetWindowRect(popup, &box);
            UnionRect(&area, &area, &box);
        }
        const ScreenPixels shot = CaptureScreen(area);
        if (shot.pixels.empty() || !WriteBitmapFile(argv[2], shot)) {
            std::fprintf(stderr, "cannot write %ls\n", argv[2]);
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
