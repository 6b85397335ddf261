// The check report's pieces that the end-to-end tests cannot reach alone:
// the SHA-256 of the inputs across its block boundaries, and the escaping
// of table texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "report/html_text.h"
#include "report/sha256.h"

namespace {

struct SumCase {
    std::string text;
    const char* sum;  // FIPS 180-4's examples, and `sha256sum` of the others
};

TEST(Sha256, GivesTheSumsOfTheStandardAndOfEveryPaddingCase) {
    const SumCase cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // 55, 56, 63, 64 and 65 bytes: the length's place in the last block.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const SumCase& c : cases) EXPECT_EQ(Sha256Hex(c.text), c.sum) << c.text.size() << " bytes";
}

TEST(Sha256, GivesOneSumForATextUpdatedInPieces) {
    const std::string text(1000, 'x');
    Sha256 pieces;
    for (std::size_t at = 0; at < text.size(); at += 7)
        pieces.Update(text.data() + at, std::min<std::size_t>(7, text.size() - at));
    EXPECT_EQ(pieces.FinishHex(), Sha256Hex(text));
}

TEST(HtmlText, ShowsMarkupAndControlsAsCharacters) {
    EXPECT_EQ(Escaped("<script>alert(1)</script>"), "&lt;script&gt;alert(1)&lt;/script&gt;");
    EXPECT_EQ(Escaped("a&b \"q\" 'r'"), "a&amp;b &quot;q&quot; &#39;r&#39;");
    // NUL, a C0 and a C1 control, DEL: not allowed in a page.
    EXPECT_EQ(Escaped(std::string("a\0b\x1b"
                                  "c\xc2\x85"
                                  "d\x7f",
                                  9)),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c\xEF\xBF\xBD"
              "d\xEF\xBF\xBD");
    EXPECT_EQ(Escaped("tab\there\nline \xc3\xa9"), "tab\there\nline \xc3\xa9");
}

}  // namespace
