// SHA-256 against the FIPS 180-2 example messages and the padding boundaries, where one
// byte more or less moves the length field into a second block.
#include <gtest/gtest.h>

#include <string>

#include "ports_std/sha256.hpp"

namespace tw {
namespace {

TEST(Sha256, MatchesTheStandardsExampleMessages) {
    struct Case {
        std::string message;
        const char* hex;
    };
    const Case cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sha256_hex(c.message), c.hex) << "length " << c.message.size();
    }
}

TEST(Sha256, PadsCorrectlyAroundBlockBoundaries) {
    struct Case {
        size_t length;
        const char* hex;
    };
    // 55 bytes is the longest message whose padding fits one block; 56 and 63 need two.
    const Case cases[] = {
        {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {119, "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {120, "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sha256_hex(std::string(c.length, 'a')), c.hex) << "length " << c.length;
    }
}

TEST(Sha256, DigestPortHashesBytesIncludingNulAndHighBytes) {
    const Sha256Digest digest;
    const std::string bytes("a\0b\xff", 4);
    EXPECT_EQ(digest.sha256_hex(bytes),
              "a37cc3026aae4d519e0b19c298fa913b4dccfdf0658cbccbb7deaa0226d5acdb");
    EXPECT_EQ(digest.sha256_hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace tw
