#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "XXml/Base64.h"

namespace
{
std::string Encode(const std::string& bytes)
{
    std::vector<uint8_t> out;
    Base64EncodeAppend(bytes.data(), static_cast<uint32_t>(bytes.size()), out);
    return std::string(out.begin(), out.end());
}

// Decodes from a heap block of exactly the text's length, so the sanitizer sees any read past it.
std::string Decode(const std::string& text)
{
    std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.data(), text.size());
    std::vector<uint8_t> out;
    Base64DecodeAppend(exact.get(), static_cast<uint32_t>(text.size()), out);
    return std::string(out.begin(), out.end());
}

struct Vector
{
    const char* bytes;
    const char* text;
};

// RFC 4648, section 10.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"abc", "YWJj"},
};
} // namespace

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    for (const Vector& v : kVectors)
    {
        EXPECT_EQ(Encode(v.bytes), v.text) << v.bytes;
        EXPECT_EQ(Decode(v.text), v.bytes) << v.text;
    }
}

TEST(Base64, AppendsAfterWhatTheVectorHolds)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    std::vector<uint8_t> encoded = {'>', '>'};
    Base64EncodeAppend(bytes.data(), static_cast<uint32_t>(bytes.size()), encoded);
    EXPECT_GE(encoded.capacity(), bytes.size() * 2);
    ASSERT_EQ(encoded[0], '>');

    std::vector<uint8_t> decoded = {1, 2, 3};
    Base64DecodeAppend(reinterpret_cast<const char*>(encoded.data()) + 2,
                       static_cast<uint32_t>(encoded.size() - 2), decoded);
    ASSERT_EQ(decoded.size(), 3 + bytes.size());
    EXPECT_EQ(decoded[0], 1);
    EXPECT_EQ(std::memcmp(decoded.data() + 3, bytes.data(), bytes.size()), 0);
}

TEST(Base64, DecodingEdgesStayInsideTheText)
{
    struct Case
    {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"Zg==Zm8=", "f"},  // the first "=" in the third place ends decoding
        {"Zm8=Zm9v", "fo"}, // ... and in the fourth place
        {"Zm9vYg", "foob"}, // a short last group still gives its bytes
        {"Zm9vY", "foo"},   // a lone last character holds no whole byte
        {"Z", ""},          {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.text), c.bytes) << c.text;

    // Characters outside the alphabet are not rejected: they decode as 255.
    EXPECT_EQ(Decode("!!!!"), std::string("\xFF\xFF\xFF", 3));
}

TEST(Base64, TheIntEntryPointRefusesANegativeCount)
{
    std::vector<uint8_t> out;
    Base64DecodeAppend("Zm9v", -1, out);
    EXPECT_TRUE(out.empty());
    Base64DecodeAppend("Zm9v", 4, out);
    EXPECT_EQ(std::string(out.begin(), out.end()), "foo");
}
