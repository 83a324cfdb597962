// Which object of a found node a binding writes, by its flag word: bit 0 wins over all others,
// bit 5 over bits 1 and 2, bit 1 over bit 2, and the blend bits choose nothing.
#include <gtest/gtest.h>

#include "XSAnim/XAnimBinding.h"

namespace
{
struct Case
{
    uint16_t flags;
    XAnimTarget target;
};

TEST(XAnimBinding, TheFlagsChooseTheTargetInTheirOrderOfPrecedence)
{
    const Case cases[] = {
        {0x00, XAnimTarget::Node},       {0x01, XAnimTarget::Geometry}, {0x21, XAnimTarget::Geometry},
        {0x07, XAnimTarget::Geometry},   {0x22, XAnimTarget::Node},     {0x24, XAnimTarget::Node},
        {0x02, XAnimTarget::ColorSet},   {0x06, XAnimTarget::ColorSet}, {0x04, XAnimTarget::TextureGen},
        {0x08, XAnimTarget::Node},       {0x10, XAnimTarget::Node},     {0x20, XAnimTarget::Node},
        {0x1C, XAnimTarget::TextureGen}, {0xFF00, XAnimTarget::Node},   {0xFF02, XAnimTarget::ColorSet},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XAnimTargetOf(c.flags), c.target) << std::hex << c.flags;
}
} // namespace
