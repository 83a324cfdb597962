// The platform names of the catalogue's manifests, their codes and which codes this build shows.
#include <gtest/gtest.h>

#include <cstdint>

#include "Skurls/Catalogue/CosmeticCatalogue.h"

namespace
{
TEST(PlatformCodesTest, EachNameItsCodeAndWhetherItIsShown)
{
    struct Row
    {
        const char* name;
        uint32_t code;
        bool isName;
    };
    const Row rows[] = {
        {"PC", 0, true},     {"PS4", 1, true},  {"XB1", 2, true},       {"NX", 3, true},   {"STEAM", 7, true},
        {"GOG", 7, true},    {"ALL", 6, true},  {"", 6, true},          {nullptr, 6, false}, {"all", 6, false},
        {"pc", 6, false},    {" ALL", 6, false}, {"PC,ALL", 6, false},  {"IOS", 6, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name != nullptr ? row.name : "null");
        EXPECT_EQ(GetPlatformCode(row.name), row.code);
        EXPECT_EQ(IsPlatformName(row.name), row.isName);
        EXPECT_EQ(IsPlatformCodeShown(GetPlatformCode(row.name)), row.code == 6);
    }
    for (uint32_t code = 0; code < 9; ++code)
        EXPECT_EQ(IsPlatformCodeShown(code), code == 5 || code == 6) << code;
}
} // namespace
