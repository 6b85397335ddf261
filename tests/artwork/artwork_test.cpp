// Checks the formats of the committed artwork, the axes diagram
// res/axes_diagram.bmp and the application icon res/Parvolent.ico, as the
// program and the resource compiler need them. That the pictures are what
// the generators in tools/ draw is regeneration_check.py's part. The files
// are parsed byte by byte (little-endian), without Windows headers, so the
// test runs on any host. PARVOLENT_RES_DIR names the folder that holds them,
// as a string literal.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef PARVOLENT_RES_DIR
#error "PARVOLENT_RES_DIR must name the res/ folder as a string literal"
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

// The whole file res/<name>; empty when it cannot be read.
Bytes ReadResource(const std::string& name) {
    std::ifstream in(std::string(PARVOLENT_RES_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian readers. Past the end they read zero bytes, so a truncated
// file fails the checks instead of crashing the test.
std::uint32_t U8(const Bytes& b, std::size_t at) { return at < b.size() ? b[at] : 0u; }
std::uint32_t U16(const Bytes& b, std::size_t at) { return U8(b, at) | U8(b, at + 1) << 8; }
std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::int32_t I32(const Bytes& b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

// A non-negative count or coordinate as a byte offset.
std::size_t Index(int n) { return static_cast<std::size_t>(n); }

// Bytes of one bitmap row of `width` pixels at `bpp` bits, padded to four.
std::size_t RowBytes(int width, int bpp) { return (Index(width) * Index(bpp) + 31) / 32 * 4; }

struct Bgr {
    std::uint32_t b, g, r;
};

// ---------------------------------------------------------------------------
// The axes diagram: 224 x 215 pixels, 24 bits per pixel, bottom-up rows.

constexpr int kDiagramWidth = 224;
constexpr int kDiagramHeight = 215;
constexpr std::size_t kDiagramPixelsAt = 14 + 40;  // file header, info header

class AxesDiagram : public ::testing::Test {
protected:
    void SetUp() override {
        bmp_ = ReadResource("axes_diagram.bmp");
        ASSERT_FALSE(bmp_.empty()) << "cannot read " PARVOLENT_RES_DIR "/axes_diagram.bmp";
        ASSERT_EQ(bmp_.size(), kDiagramPixelsAt + RowBytes(kDiagramWidth, 24) * kDiagramHeight);
    }

    // The pixel at (x, y), y counted from the top.
    Bgr Pixel(int x, int y) const {
        const std::size_t at =
            kDiagramPixelsAt + RowBytes(kDiagramWidth, 24) * Index(kDiagramHeight - 1 - y) + 3 * Index(x);
        return {U8(bmp_, at), U8(bmp_, at + 1), U8(bmp_, at + 2)};
    }

    Bytes bmp_;
};

TEST_F(AxesDiagram, HeadersDescribeAnUncompressedBottomUp24BitImage) {
    EXPECT_EQ(U8(bmp_, 0), std::uint32_t{'B'});
    EXPECT_EQ(U8(bmp_, 1), std::uint32_t{'M'});
    EXPECT_EQ(U32(bmp_, 2), bmp_.size());        // file size
    EXPECT_EQ(U32(bmp_, 10), kDiagramPixelsAt);  // no palette in between
    EXPECT_EQ(U32(bmp_, 14), 40u);               // BITMAPINFOHEADER
    EXPECT_EQ(I32(bmp_, 18), kDiagramWidth);
    EXPECT_EQ(I32(bmp_, 22), kDiagramHeight);  // positive: bottom-up
    EXPECT_EQ(U16(bmp_, 26), 1u);              // planes
    EXPECT_EQ(U16(bmp_, 28), 24u);             // bits per pixel
    EXPECT_EQ(U32(bmp_, 30), 0u);              // BI_RGB
    const std::uint32_t image_size = U32(bmp_, 34);
    EXPECT_TRUE(image_size == 0 || image_size == RowBytes(kDiagramWidth, 24) * kDiagramHeight) << image_size;
    EXPECT_EQ(U32(bmp_, 46), 0u);  // colours used
}

TEST_F(AxesDiagram, EveryPixelIsGrey) {
    int coloured = 0;
    for (int y = 0; y < kDiagramHeight; ++y) {
        for (int x = 0; x < kDiagramWidth; ++x) {
            const Bgr p = Pixel(x, y);
            if ((p.r != p.g || p.g != p.b) && ++coloured <= 5) {
                ADD_FAILURE() << "(" << x << ", " << y << ") is R" << p.r << " G" << p.g << " B" << p.b;
            }
        }
    }
    EXPECT_EQ(coloured, 0);
}

TEST_F(AxesDiagram, CornersAreWhitePaper) {
    const int corners[][2] = {
        {0, 0}, {kDiagramWidth - 1, 0}, {0, kDiagramHeight - 1}, {kDiagramWidth - 1, kDiagramHeight - 1}};
    for (const auto& c : corners) {
        EXPECT_EQ(Pixel(c[0], c[1]).g, 255u) << "(" << c[0] << ", " << c[1] << ")";
    }
}

// ---------------------------------------------------------------------------
// The application icon: nine images, each a BITMAPINFOHEADER with doubled
// height, a palette at 4 and 8 bits, the colour bitmap and a 1-bit AND mask.

constexpr std::size_t kIconDirBytes = 6;
constexpr std::size_t kIconEntryBytes = 16;

struct IconCase {
    int size;
    int bpp;
    std::uint32_t colour_count;  // as the directory gives it: 16, or 0 for 256 and more
    std::uint32_t bytes;
};

// In the icon's order.
const IconCase kIconCases[] = {
    {48, 4, 16, 1640}, {32, 4, 16, 744},  {16, 4, 16, 296},  //
    {48, 8, 0, 3752},  {32, 8, 0, 2216},  {16, 8, 0, 1384},  //
    {48, 24, 0, 7336}, {32, 24, 0, 3240}, {16, 24, 0, 872},  //
};
constexpr std::size_t kIconCount = sizeof kIconCases / sizeof kIconCases[0];

// One image of the icon, read in place.
struct IconImage {
    const Bytes* file;
    std::size_t at;  // offset of its BITMAPINFOHEADER
    int size;
    int bpp;

    std::size_t PaletteBytes() const { return bpp <= 8 ? std::size_t{4} << bpp : 0; }
    std::size_t XorAt() const { return at + 40 + PaletteBytes(); }
    std::size_t MaskAt() const { return XorAt() + RowBytes(size, bpp) * Index(size); }
    std::size_t EndAt() const { return MaskAt() + RowBytes(size, 1) * Index(size); }

    // The colour of a 24-bit pixel, y counted from the top.
    Bgr Pixel(int x, int y) const {
        const std::size_t p = XorAt() + RowBytes(size, 24) * Index(size - 1 - y) + 3 * Index(x);
        return {U8(*file, p), U8(*file, p + 1), U8(*file, p + 2)};
    }
    bool Transparent(int x, int y) const {
        const std::size_t p = MaskAt() + RowBytes(size, 1) * Index(size - 1 - y) + Index(x / 8);
        return ((U8(*file, p) >> (7 - x % 8)) & 1u) != 0;
    }
};

class AppIcon : public ::testing::Test {
protected:
    void SetUp() override {
        ico_ = ReadResource("Parvolent.ico");
        ASSERT_FALSE(ico_.empty()) << "cannot read " PARVOLENT_RES_DIR "/Parvolent.ico";
    }

    static std::size_t EntryAt(std::size_t i) { return kIconDirBytes + kIconEntryBytes * i; }
    std::size_t ImageAt(std::size_t i) const { return U32(ico_, EntryAt(i) + 12); }
    IconImage Image(std::size_t i) const { return {&ico_, ImageAt(i), kIconCases[i].size, kIconCases[i].bpp}; }
    // The true-colour image of the given size.
    IconImage TrueColour(int size) const {
        for (std::size_t i = 0; i < kIconCount; ++i) {
            if (kIconCases[i].bpp == 24 && kIconCases[i].size == size) return Image(i);
        }
        ADD_FAILURE() << "no 24-bit image of " << size << " pixels";
        return {&ico_, 0, size, 24};
    }

    Bytes ico_;
};

TEST_F(AppIcon, DirectoryHoldsNineIcons) {
    EXPECT_EQ(U16(ico_, 0), 0u);  // reserved
    EXPECT_EQ(U16(ico_, 2), 1u);  // 1: icon, 2: cursor
    EXPECT_EQ(U16(ico_, 4), kIconCount);
}

TEST_F(AppIcon, EachEntryAndImageHeaderMatchesItsSizeAndDepth) {
    for (std::size_t i = 0; i < kIconCount; ++i) {
        const IconCase& c = kIconCases[i];
        SCOPED_TRACE("image " + std::to_string(i + 1) + ": " + std::to_string(c.size) + " x " + std::to_string(c.size) +
                     " at " + std::to_string(c.bpp) + " bits");
        const std::size_t e = EntryAt(i);
        EXPECT_EQ(U8(ico_, e), static_cast<std::uint32_t>(c.size));
        EXPECT_EQ(U8(ico_, e + 1), static_cast<std::uint32_t>(c.size));
        EXPECT_EQ(U8(ico_, e + 2), c.colour_count);
        EXPECT_EQ(U8(ico_, e + 3), 0u);   // reserved
        EXPECT_EQ(U16(ico_, e + 4), 1u);  // planes
        EXPECT_EQ(U16(ico_, e + 6), static_cast<std::uint32_t>(c.bpp));
        EXPECT_EQ(U32(ico_, e + 8), c.bytes);
        const std::size_t at = ImageAt(i);
        ASSERT_LE(at + c.bytes, ico_.size()) << "the image runs past the end of the file";

        EXPECT_EQ(U32(ico_, at), 40u);  // a BITMAPINFOHEADER, not a PNG
        EXPECT_EQ(I32(ico_, at + 4), c.size);
        EXPECT_EQ(I32(ico_, at + 8), 2 * c.size);  // colour bitmap and mask
        EXPECT_EQ(U16(ico_, at + 12), 1u);         // planes
        EXPECT_EQ(U16(ico_, at + 14), static_cast<std::uint32_t>(c.bpp));
        EXPECT_EQ(U32(ico_, at + 16), 0u);  // BI_RGB
        // The byte count is exactly header, palette, bitmap and mask.
        EXPECT_EQ(Image(i).EndAt() - at, c.bytes);
    }
}

TEST_F(AppIcon, ImagesFollowTheDirectoryWithoutOverlapping) {
    for (std::size_t i = 0; i < kIconCount; ++i) {
        EXPECT_GE(ImageAt(i), EntryAt(kIconCount)) << "image " << i + 1;
        for (std::size_t j = i + 1; j < kIconCount; ++j) {
            const bool apart =
                ImageAt(i) + kIconCases[i].bytes <= ImageAt(j) || ImageAt(j) + kIconCases[j].bytes <= ImageAt(i);
            EXPECT_TRUE(apart) << "images " << i + 1 << " and " << j + 1;
        }
    }
}

// The true-colour pictures: transparent rows at the top and the bottom (mask
// 1, colour black), then a black frame of the given thickness, then the field.
struct FrameCase {
    int size;
    int clear_rows;  // transparent rows at the top and at the bottom
    int frame_rows;  // frame thickness at the top and at the bottom
    int frame_cols;  // frame thickness at the left and at the right
};

const FrameCase kFrameCases[] = {
    {48, 2, 1, 1},
    {32, 2, 2, 1},
    {16, 0, 0, 0},
};

TEST_F(AppIcon, TrueColourImagesHaveTheirTransparentRowsAndFrame) {
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(std::to_string(c.size) + " x " + std::to_string(c.size));
        const IconImage image = TrueColour(c.size);
        int wrong = 0;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                const bool clear = y < c.clear_rows || y >= c.size - c.clear_rows;
                const bool frame =
                    !clear && (y < c.clear_rows + c.frame_rows || y >= c.size - c.clear_rows - c.frame_rows ||
                               x < c.frame_cols || x >= c.size - c.frame_cols);
                const Bgr p = image.Pixel(x, y);
                const bool black = p.r == 0 && p.g == 0 && p.b == 0;
                const bool ok = image.Transparent(x, y) == clear && (black || !(clear || frame));
                if (!ok && ++wrong <= 5) {
                    const char* want = clear ? "transparent black" : frame ? "opaque black" : "opaque";
                    ADD_FAILURE() << "(" << x << ", " << y << ") should be " << want << ", has mask bit "
                                  << (image.Transparent(x, y) ? 1 : 0) << " and R" << p.r << " G" << p.g << " B" << p.b;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(AppIcon, TrueColourImagesShowBlackLetteringOnPink) {
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(std::to_string(c.size) + " x " + std::to_string(c.size));
        const IconImage image = TrueColour(c.size);
        // The central quarter of the picture: mostly the pink field (red 233,
        // green 186, blue 211), with some of the lettering's black.
        int pink = 0;
        int dark = 0;
        int all = 0;
        for (int y = c.size / 4; y < 3 * c.size / 4; ++y) {
            for (int x = c.size / 4; x < 3 * c.size / 4; ++x) {
                const Bgr p = image.Pixel(x, y);
                pink += p.r == 233 && p.g == 186 && p.b == 211 ? 1 : 0;
                dark += p.r < 64 && p.g < 64 && p.b < 64 ? 1 : 0;
                ++all;
            }
        }
        EXPECT_GE(3 * pink, all) << pink << " of " << all << " pixels pink";
        EXPECT_GE(10 * dark, all) << dark << " of " << all << " pixels dark";
    }
}

}  // namespace
