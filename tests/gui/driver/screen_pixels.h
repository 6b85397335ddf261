// Pixels of the screen, of bitmap files and of icons drawn by the tests, for
// checks of what a window really shows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A rectangle of pixels, 0x00RRGGBB each, rows top to bottom.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Copies `area` (screen coordinates) of the desktop.
ScreenPixels CaptureScreen(const RECT& area);

// A 24-bit uncompressed BMP file; an empty image if it cannot be read.
ScreenPixels ReadBitmapFile(const std::wstring& path);

// `icon` drawn at `width` x `height` over a plain `background`, as a static
// icon control draws it.
ScreenPixels RenderIcon(HICON icon, int width, int height, std::uint32_t background);

// The number of pixels in which `a` and `b` differ (all of them if the sizes
// differ).
std::size_t CountDifferences(const ScreenPixels& a, const ScreenPixels& b);

// Waits up to 5 s until `area` of the screen shows `icon`, drawn at the
// area's size over the colour of its top-left pixel (an icon control's first
// paint may still be on its way), and returns the last capture.
ScreenPixels WaitForIconOnScreen(const RECT& area, HICON icon);
