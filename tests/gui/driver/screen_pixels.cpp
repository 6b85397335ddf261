/*
 * Brings pixels from the screen, from icons and from bitmap files into one form, top-down rows of
 * 0x00RRGGBB, so that they can be compared directly. Screen captures and icons are drawn by GDI
 * into a Canvas, whose memory is then copied out; bitmap files are decoded by hand.
 * WaitForIconOnScreen joins these parts, capturing and comparing again until the screen matches a
 * freshly rendered icon.
 */
#include "screen_pixels.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app_session.h"

namespace {

// A top-down 32-bit DIB section with its own memory DC.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows run from top to bottom, so Read can copy them in order.
        // At 32 bits per pixel the rows need no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (dc_ == nullptr || bitmap_ == nullptr) throw std::runtime_error("cannot make a bitmap");
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        // A bitmap cannot be deleted while it is selected into a DC, so the old one is put back
        // first.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_; }

    ScreenPixels Read() const {
        // GDI may batch drawing calls; they must be finished before the bitmap's memory is read
        // directly.
        GdiFlush();
        ScreenPixels pixels;
        pixels.width = width_;
        pixels.height = height_;
        const auto* source = static_cast<const std::uint32_t*>(bits_);
        const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
        pixels.pixels.reserve(count);
        // The top byte is no part of the colour and drawing may leave different values in it, so
        // it is cleared to keep equal colours equal.
        for (std::size_t i = 0; i < count; ++i) pixels.pixels.push_back(source[i] & 0x00FFFFFFu);
        return pixels;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

}  // namespace

ScreenPixels RenderIcon(HICON icon, int width, int height, std::uint32_t background) {
    Canvas canvas(width, height);
    // GDI colours are 0x00BBGGRR.
    const COLORREF colour = RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF);
    const HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, width, height};
    // The fill must come before the icon, whose transparent parts let it show through.
    FillRect(canvas.Dc(), &all, brush);
    DeleteObject(brush);
    DrawIconEx(canvas.Dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    return canvas.Read();
}

std::size_t CountDifferences(const ScreenPixels& a, const ScreenPixels& b) {
    // Images of different sizes never count as equal unless both hold no pixels: 10 x 10 against 8
    // x 8 gives 100.
    if (a.width != b.width || a.height != b.height) return std::max(a.pixels.size(), b.pixels.size());
    std::size_t differences = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] != b.pixels[i]) ++differences;
    }
    return differences;
}

ScreenPixels CaptureScreen(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    // An empty or inverted area yields an empty image before any bitmap is requested.
    if (width <= 0 || height <= 0) return ScreenPixels{};
    Canvas canvas(width, height);
    const HDC screen = GetDC(nullptr);
    BitBlt(canvas.Dc(), 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return canvas.Read();
}

ScreenPixels ReadBitmapFile(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER header{};
    // A file that could not be opened gives no bytes and ends here, with an empty image.
    if (bytes.size() < sizeof fileHeader + sizeof header) return ScreenPixels{};
    std::memcpy(&fileHeader, bytes.data(), sizeof fileHeader);
    std::memcpy(&header, bytes.data() + sizeof fileHeader, sizeof header);
    if (fileHeader.bfType != 0x4D42 || header.biBitCount != 24 || header.biCompression != BI_RGB) return ScreenPixels{};
    ScreenPixels image;
    image.width = header.biWidth;
    image.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and occupy 16.
    const std::size_t stride = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
    // This ensures that all rows lie within the bytes read before the loops below access them
    // without further checks.
    if (fileHeader.bfOffBits + stride * image.height > bytes.size()) return ScreenPixels{};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // With a positive height the file stores the bottom row first: in an image of height 3,
        // output row 0 comes from file row 2. A negative height means that the rows are already
        // top-down.
        const int row = header.biHeight > 0 ? image.height - 1 - y : y;  // bottom-up rows
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + fileHeader.bfOffBits + stride * row;
        for (int x = 0; x < image.width; ++x, p += 3) {
            // The file stores blue, green, red, so the third byte goes to the top of the value.
            image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
        }
    }
    return image;
}

ScreenPixels WaitForIconOnScreen(const RECT& area, HICON icon) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    ScreenPixels shown;
    WaitUntil(
        [&] {
            shown = CaptureScreen(area);
            // The background is taken anew from each capture, so it follows whatever colour the
            // screen has at that moment. This relies on the icon being transparent in its top-left
            // pixel; otherwise the icon's own colour would be used as the background.
            return CountDifferences(shown, RenderIcon(icon, width, height, shown.At(0, 0))) == 0;
        },
        5000);
    // After a timeout this is the last capture that did not match, so the caller still has to
    // compare it.
    return shown;
}
