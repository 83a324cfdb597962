// The creature inspector's fields: a position's numbers cut toward zero and its "%f" text, also
// for positions no 32-bit number stands for; a row whose creature is gone shows its fallback and
// answers 0; the list without creatures is empty; and the placeholder answers 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/SkurlInspectorFields.h"
#include "ui/DataBinding/cNDS_Store.h"

namespace
{
// The type number sits in the high 16 bits and the row index in the low 16, so this is type 13003,
// row 1, or 0x32CB0001.
constexpr uint32_t kSkurlRow = 13003u << 16 | 1u;

std::string Text(const cNDS_FieldRequest& request)
{
    return request.m_Text.GetBuffer();
}
} // namespace

TEST(SkurlInspectorFieldsTest, APositionShowsItsCoordinatesCutTowardZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A float converts to int32_t only if its cut value fits. -2147483648 is exactly the lowest
    // int and is kept, and 2147483520 is the largest float below 2^31. 2147483648 is one past the
    // highest int, so it must give 0, as must infinity and NaN, while the text still shows the
    // real number.
    const struct
    {
        float x, y;
        int32_t value, value2;
        const char* text;
    } cases[] = {
        {12.75f, -3.5f, 12, -3, "12.750000, -3.500000"},
        {-0.9f, 0.9f, 0, 0, "-0.900000, 0.900000"},
        {-2147483648.0f, 2147483520.0f, INT32_MIN, 2147483520, "-2147483648.000000, 2147483520.000000"},
        {2147483648.0f, -3e9f, 0, 0, "2147483648.000000, -3000000000.000000"},
        {inf, nan, 0, 0, "inf, nan"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        cNDS_FieldRequest request;
        SetInspectorPosition(request, c.x, c.y);
        // x arrives in m_Value and y in m_MaxValue, so 12.75 and -3.5 are read back as 12 and -3;
        // rounding down would give -4 for the second.
        EXPECT_EQ(request.m_Value, c.value);
        EXPECT_EQ(request.m_MaxValue, c.value2);
        EXPECT_EQ(Text(request), c.text);
        EXPECT_EQ(request.m_bTextLocalised, 1);
    }
}

// No creature manager: every row's creature is gone.
TEST(SkurlInspectorFieldsTest, AGoneCreatureShowsTheFallbackAndKeepsTheItem)
{
    const struct
    {
        uint32_t index;
        const char* fallback;
    } cases[] = {{72, "0"}, {73, "-1"}, {74, "0, 0"}, {75, "-1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        const cNDS_FieldCallback field = FieldCallback(&RegisterSkurlInspectorFields, c.index);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field(nullptr), 0u);
        cNDS_FieldRequest request;
        request.m_InID = kSkurlRow;
        // The 7 is a marker that matches no fallback, so a callback that wrote 0 or -1 here would
        // be caught below.
        request.m_Value = 7;
        EXPECT_EQ(field(&request), 0u);
        EXPECT_EQ(Text(request), c.fallback);
        EXPECT_EQ(request.m_bTextLocalised, 1);
        EXPECT_EQ(request.m_OutID, kSkurlRow) << "the context is copied first";
        EXPECT_EQ(request.m_Value, 7) << "the value is left";
    }
}

TEST(SkurlInspectorFieldsTest, TheListWithoutCreaturesIsEmptyAndTheReservedFieldAnswersZero)
{
    const cNDS_FieldCallback list = FieldCallback(&RegisterSkurlInspectorFields, 71);
    // A fatal check, because the pointer is called directly afterwards.
    ASSERT_NE(list, nullptr);
    cNDS_Store store;
    cNDS_FieldRequest request;
    request.m_pStore = &store;
    EXPECT_EQ(list(&request), 0u);
    EXPECT_EQ(list(nullptr), 0u);

    const cNDS_FieldCallback reserved = FieldCallback(&RegisterSkurlInspectorFields, 76);
    ASSERT_NE(reserved, nullptr);
    // The answer 0 alone would not show that the callback did anything; the "-" does.
    cNDS_FieldRequest other;
    EXPECT_EQ(reserved(&other), 0u);
    EXPECT_EQ(Text(other), "-");
}
