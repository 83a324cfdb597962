#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "XBase/BooleanTypeInfo.h"
#include "XBase/Float32TypeInfo.h"
#include "XBase/Huxmo.h"
#include "XBase/IntegerTypeInfo.h"
#include "XBase/StringTypeInfo.h"
#include "XBase/ValueTypeInfo.h"
#include "XBase/XTypeConverter.h"

using namespace XBase;

namespace
{
class XTypeConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(XTypeConverter::StartBaseConverters(), S_OK);
        converter = XTypeConverter::GetInstance();
    }
    XTypeConverter* converter = nullptr;
};

HRESULT First(const void*, TypeInfo*, void*, TypeInfo*, uint32_t)
{
    return S_OK;
}
HRESULT Second(const void*, TypeInfo*, void*, TypeInfo*, uint32_t)
{
    return S_FALSE;
}
} // namespace

TEST_F(XTypeConverterTest, IsTheManagersSingleton)
{
    IXUnknown* singleton = Huxmo::GetInstance()->GetSingleton(&CLSID_XTypeConverter);
    EXPECT_EQ(singleton, static_cast<IXUnknown*>(converter));
    HuxClass* record = converter->GetClass();
    EXPECT_EQ(record, XTypeConverter::GetStaticClass());
    EXPECT_EQ(record->GetKind(), kHuxKind_Singleton);
    EXPECT_EQ(record->GetLiveCount(), 1u);
    EXPECT_TRUE(record->IsInitialised());
    EXPECT_STREQ(record->GetName(), "XTypeConverter");
}

TEST_F(XTypeConverterTest, BaseConversionPairs)
{
    struct Pair
    {
        TypeInfo* from;
        TypeInfo* to;
        bool registered;
    };
    const Pair pairs[] = {
        {&g_BooleanTypeInfo, &g_Uint8TypeInfo, true},   {&g_Uint8TypeInfo, &g_BooleanTypeInfo, true},
        {&g_BooleanTypeInfo, &g_Int8TypeInfo, true},    {&g_BooleanTypeInfo, &g_Uint16TypeInfo, true},
        {&g_BooleanTypeInfo, &g_Int16TypeInfo, true},   {&g_BooleanTypeInfo, &g_Uint32TypeInfo, true},
        {&g_BooleanTypeInfo, &g_Int32TypeInfo, true},   {&g_Float32TypeInfo, &g_Uint8TypeInfo, true},
        {&g_Uint8TypeInfo, &g_Float32TypeInfo, true},   {&g_Float32TypeInfo, &g_Uint16TypeInfo, true},
        {&g_Uint16TypeInfo, &g_Float32TypeInfo, true},  {&g_Float32TypeInfo, &g_Uint32TypeInfo, true},
        {&g_Uint32TypeInfo, &g_Float32TypeInfo, true},  {&g_Float32TypeInfo, &g_Int8TypeInfo, true},
        {&g_Int8TypeInfo, &g_Float32TypeInfo, true},    {&g_Float32TypeInfo, &g_Int16TypeInfo, true},
        {&g_Int16TypeInfo, &g_Float32TypeInfo, true},   {&g_Float32TypeInfo, &g_Int32TypeInfo, true},
        {&g_Int32TypeInfo, &g_Float32TypeInfo, true},   {&g_Int32TypeInfo, &g_Uint32TypeInfo, false},
        {&g_StringTypeInfo, &g_Int32TypeInfo, false},   {&g_Int8TypeInfo, &g_BooleanTypeInfo, false},
        {&g_Uint64TypeInfo, &g_Float32TypeInfo, false}, {&g_XFourCCTypeInfo, &g_Uint32TypeInfo, false},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(converter->CanConvert(p.from, p.to), p.registered)
            << p.from->GetName() << " -> " << p.to->GetName();
}

TEST_F(XTypeConverterTest, FloatsTruncateTowardZero)
{
    const float from[] = {2.9f, -2.9f, 0.5f};
    int32_t to[3] = {};
    ASSERT_EQ(converter->ConvertArray(from, &g_Float32TypeInfo, to, &g_Int32TypeInfo, 3), S_OK);
    EXPECT_EQ(to[0], 2);
    EXPECT_EQ(to[1], -2);
    EXPECT_EQ(to[2], 0);
}

TEST_F(XTypeConverterTest, FloatsOutsideTheRangeStopAtItsEnds)
{
    const float from[] = {1e10f, -1e10f, std::numeric_limits<float>::quiet_NaN(), -5.0f, 300.0f};
    int32_t wide[5] = {};
    ASSERT_EQ(converter->ConvertArray(from, &g_Float32TypeInfo, wide, &g_Int32TypeInfo, 5), S_OK);
    EXPECT_EQ(wide[0], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(wide[1], std::numeric_limits<int32_t>::min());
    EXPECT_EQ(wide[2], 0);
    uint8_t narrow[5] = {};
    ASSERT_EQ(converter->ConvertArray(from, &g_Float32TypeInfo, narrow, &g_Uint8TypeInfo, 5), S_OK);
    EXPECT_EQ(narrow[3], 0);
    EXPECT_EQ(narrow[4], 255);
}

TEST_F(XTypeConverterTest, Uint8ToBooleanAndBack)
{
    const uint8_t from[] = {0, 1, 200};
    bool to[3] = {true, false, false};
    ASSERT_EQ(converter->ConvertArray(from, &g_Uint8TypeInfo, to, &g_BooleanTypeInfo, 3), S_OK);
    EXPECT_FALSE(to[0]);
    EXPECT_TRUE(to[1]);
    EXPECT_TRUE(to[2]);
    int16_t wide[3] = {};
    ASSERT_EQ(converter->ConvertArray(to, &g_BooleanTypeInfo, wide, &g_Int16TypeInfo, 3), S_OK);
    EXPECT_EQ(wide[2], 1);
}

TEST_F(XTypeConverterTest, LargeIntegersRoundToNearestFloat)
{
    const uint32_t from = 16777217;
    float to = 0;
    ASSERT_EQ(converter->Convert(&from, &g_Uint32TypeInfo, &to, &g_Float32TypeInfo), S_OK);
    EXPECT_EQ(to, 16777216.0f);
    const int32_t negative = -16777219; // halfway between two floats: ties to even
    ASSERT_EQ(converter->Convert(&negative, &g_Int32TypeInfo, &to, &g_Float32TypeInfo), S_OK);
    EXPECT_EQ(to, -16777220.0f);
}

TEST_F(XTypeConverterTest, SameTypeCopiesWithoutAFunction)
{
    const uint64_t from[2] = {uint64_t{1} << 40, 7};
    uint64_t to[2] = {};
    EXPECT_FALSE(converter->CanConvert(&g_Uint64TypeInfo, &g_Uint64TypeInfo));
    ASSERT_EQ(converter->ConvertArray(from, &g_Uint64TypeInfo, to, &g_Uint64TypeInfo, 2), S_OK);
    EXPECT_EQ(to[0], from[0]);
    EXPECT_EQ(to[1], from[1]);
}

TEST_F(XTypeConverterTest, UnknownPairWritesNothing)
{
    const int32_t from = 5;
    uint32_t to = 99;
    EXPECT_EQ(converter->Convert(&from, &g_Int32TypeInfo, &to, &g_Uint32TypeInfo), E_NOTIMPL);
    EXPECT_EQ(to, 99u);
}

TEST_F(XTypeConverterTest, RegisteringAgainReplacesAndAnswersTheOldFunction)
{
    EXPECT_EQ(converter->Register(&g_Uint64TypeInfo, &g_Int8TypeInfo, &First), nullptr);
    EXPECT_EQ(converter->Register(&g_Uint64TypeInfo, &g_Int8TypeInfo, &Second), &First);
    EXPECT_EQ(converter->GetConverter(&g_Uint64TypeInfo, &g_Int8TypeInfo), &Second);
    const uint64_t from = 1;
    int8_t to = 0;
    EXPECT_EQ(converter->Convert(&from, &g_Uint64TypeInfo, &to, &g_Int8TypeInfo), S_FALSE);
    converter->Register(&g_Uint64TypeInfo, &g_Int8TypeInfo, nullptr);
    EXPECT_FALSE(converter->CanConvert(&g_Uint64TypeInfo, &g_Int8TypeInfo));
}

TEST_F(XTypeConverterTest, StopLetsTheManagerDropTheSingleton)
{
    HuxClass* record = XTypeConverter::GetStaticClass();
    ASSERT_EQ(record->GetLiveCount(), 1u);
    ASSERT_EQ(XTypeConverter::StopBaseConverters(), S_OK);
    // Nobody else held it: it is gone, and the next request makes a fresh one.
    EXPECT_EQ(record->GetLiveCount(), 0u);
    EXPECT_EQ(XTypeConverter::StopBaseConverters(), S_OK);
    ASSERT_EQ(XTypeConverter::StartBaseConverters(), S_OK);
    EXPECT_EQ(record->GetLiveCount(), 1u);
    EXPECT_TRUE(XTypeConverter::GetInstance()->CanConvert(&g_Float32TypeInfo, &g_Int32TypeInfo));
}

// The module start pass starts the value types' holder, which keeps a reference on the
// converter: a stop must still end the converter, and the start after it must reach the holder.
TEST_F(XTypeConverterTest, AStopAndAStartCarryTheValueTypesHolderToTheFreshConverter)
{
    HuxClass* record = XTypeConverter::GetStaticClass();
    ASSERT_EQ(ValueTypeInfo::StartTypeConverterHolder(), S_OK);
    ASSERT_EQ(ValueTypeInfo::TypeConverterHolder().Get(), static_cast<IXTypeConverter*>(converter));

    ASSERT_EQ(XTypeConverter::StopBaseConverters(), S_OK);
    EXPECT_EQ(record->GetLiveCount(), 0u) << "the holder kept the stopped converter alive";
    EXPECT_EQ(ValueTypeInfo::TypeConverterHolder().Get(), nullptr);

    ASSERT_EQ(XTypeConverter::StartBaseConverters(), S_OK);
    EXPECT_EQ(record->GetLiveCount(), 1u);
    EXPECT_EQ(ValueTypeInfo::TypeConverterHolder().Get(), static_cast<IXTypeConverter*>(XTypeConverter::GetInstance()));

    // A holder that is stopped stays empty through the converter's next start.
    ASSERT_EQ(ValueTypeInfo::StopTypeConverterHolder(), S_OK);
    ASSERT_EQ(XTypeConverter::StopBaseConverters(), S_OK);
    ASSERT_EQ(XTypeConverter::StartBaseConverters(), S_OK);
    EXPECT_EQ(ValueTypeInfo::TypeConverterHolder().Get(), nullptr);
    EXPECT_EQ(record->GetLiveCount(), 1u);
}
