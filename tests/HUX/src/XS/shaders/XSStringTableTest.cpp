// String tables: lookups of the strings a table holds, tables built in code and read from
// archives, and damaged tables (offsets or lengths from a file that do not fit the data)
// failing cleanly instead of handing out units past the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "XS/shaders/XStringTable.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// Turns a lookup into a string that can be compared, and checks the failure rule for every caller:
// a failed GetString must leave a null pointer and length 0. The marker text keeps a failure apart
// from a valid empty string.
std::u16string Lookup(const XStringTable& table, uint32_t index, HRESULT* hr = nullptr)
{
    // Both outputs start with values that no failure may leave behind, so a GetString that returns
    // early without clearing them is caught.
    const uint16_t* units = reinterpret_cast<const uint16_t*>(u"sentinel");
    uint32_t length = 99;
    const HRESULT result = table.GetString(index, &units, &length);
    if (hr != nullptr)
        *hr = result;
    if (FAILED(result))
    {
        EXPECT_EQ(units, nullptr);
        EXPECT_EQ(length, 0u);
        return u"<failed>";
    }
    // Built from pointer and length, because strings in a table may lie inside one another and
    // need no terminator.
    return std::u16string(reinterpret_cast<const char16_t*>(units), length);
}

void Append(XStringTable& table, const std::u16string& text)
{
    // The length counts UTF-16 units, without a terminator.
    ASSERT_EQ(table.AppendString(reinterpret_cast<const uint16_t*>(text.data()),
                                 static_cast<uint32_t>(text.size())),
              S_OK);
}

// Returns void because gtest's ASSERT macros need that. For an empty vector a null result from
// Resize is accepted, since there is nothing to write.
template <class T> void Fill(HuxArrayRef<HuxArray>& field, const std::vector<T>& values)
{
    auto* out = static_cast<T*>(
        HuxArray::Resize(field.GetField(), static_cast<uint32_t>(values.size()), sizeof(T), 0));
    ASSERT_TRUE(out != nullptr || values.empty());
    for (size_t i = 0; i < values.size(); ++i)
        out[i] = values[i];
}

// Writes the three arrays directly, past the checks of AppendString, so that a test can build
// tables whose offsets, lengths and data disagree.
HuxPtr<XStringTable> MakeTable(const std::u16string& data, const std::vector<uint32_t>& offsets,
                               const std::vector<uint16_t>& lengths)
{
    HuxPtr<XStringTable> table = Make<XStringTable>();
    Fill(table->m_stringData, std::vector<uint16_t>(data.begin(), data.end()));
    Fill(table->m_stringOffset, offsets);
    Fill(table->m_stringLength, lengths);
    return table;
}

// The empty string in the middle is a valid entry with length 0 and must not shift the one after
// it.
TEST(XSStringTable, LooksUpEveryStringItHolds)
{
    HuxPtr<XStringTable> table = Make<XStringTable>();
    Append(*table, u"Play");
    Append(*table, u"");
    Append(*table, u"Options \u00E9\u263A");
    ASSERT_EQ(table->GetStringCount(), 3u);
    EXPECT_EQ(Lookup(*table, 0), u"Play");
    EXPECT_EQ(Lookup(*table, 1), u"");
    EXPECT_EQ(Lookup(*table, 2), u"Options \u00E9\u263A");
    EXPECT_EQ(table->Validate(), S_OK);

    HRESULT hr = S_OK;
    // Index 3 equals the count, the first index out of range. This is the caller's error,
    // E_INVALIDARG, distinct from the E_FAIL that damage gives.
    EXPECT_EQ(Lookup(*table, 3, &hr), u"<failed>");
    EXPECT_EQ(hr, E_INVALIDARG);
}

TEST(XSStringTable, StringsMayShareAndOverlapTheirData)
{
    // Offsets in any order, strings inside one another: all lie within the data.
    HuxPtr<XStringTable> table = MakeTable(u"Hello world", {6, 0, 0}, {5, 11, 4});
    // Offset 6 with length 5 covers units 6 to 10 of the 11, ending exactly at the end of the
    // data, which is still allowed.
    EXPECT_EQ(Lookup(*table, 0), u"world");
    EXPECT_EQ(Lookup(*table, 1), u"Hello world");
    EXPECT_EQ(Lookup(*table, 2), u"Hell");
    EXPECT_EQ(table->Validate(), S_OK);
}

TEST(XSStringTable, ATableReadFromAnArchiveLooksUpTheSame)
{
    HuxPtr<XStringTable> table = Make<XStringTable>();
    Append(*table, u"Yes");
    Append(*table, u"No");
    HuxPtr<XStringTable> read = RoundTrip<XStringTable>(table);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->GetStringCount(), 2u);
    EXPECT_EQ(Lookup(*read, 0), u"Yes");
    EXPECT_EQ(Lookup(*read, 1), u"No");
}

// One kind of damage: the offsets and lengths to put over the data, and the index that both the
// lookup and Validate must blame. The two lists may differ in size.
struct DamageCase
{
    const char* what;
    std::vector<uint32_t> offsets;
    std::vector<uint16_t> lengths;
    uint32_t damagedIndex;
};

TEST(XSStringTable, ADamagedTableFailsCleanly)
{
    // Data "abcdef": string 0 ("ab") is sound in every case.
    const DamageCase cases[] = {
        {"offset past the data", {0, 7}, {2, 0}, 1},
        {"length past the end", {0, 4}, {2, 3}, 1},
        {"offset and length wrapping round 2^32", {0, 0xFFFFFFFFu}, {2, 2}, 1},
        {"a huge length", {0, 0}, {2, 0xFFFF}, 1},
        {"no length for the string", {0, 2}, {2}, 1},
    };
    // The data has 6 units. Offset 7 is past it even with length 0, and 4 + 3 = 7 is one too many.
    // 0xFFFFFFFF + 2 wraps to 1 in 32 bits, so a check that just adds the two would accept it.
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        HuxPtr<XStringTable> table = MakeTable(u"abcdef", c.offsets, c.lengths);
        // The count follows the offsets: the last case has two offsets and one length and still
        // reports 2.
        ASSERT_EQ(table->GetStringCount(), 2u);
        EXPECT_EQ(Lookup(*table, 0), u"ab");
        HRESULT hr = S_OK;
        EXPECT_EQ(Lookup(*table, c.damagedIndex, &hr), u"<failed>");
        EXPECT_EQ(hr, E_FAIL);
        uint32_t firstBad = 0;
        EXPECT_EQ(table->Validate(&firstBad), E_FAIL);
        EXPECT_EQ(firstBad, c.damagedIndex);
        // A damaged table takes no more strings: the new entry would pair with a wrong length.
        if (c.lengths.size() != c.offsets.size())
        {
            EXPECT_EQ(table->AppendString(reinterpret_cast<const uint16_t*>(u"x"), 1), E_FAIL);
        }
    }
}

TEST(XSStringTable, ADamagedTableFromAnArchiveFailsCleanly)
{
    // The kind of table a corrupted bundle carries: an offset beyond its data.
    HuxPtr<XStringTable> damaged = MakeTable(u"Quit", {0, 2, 1000}, {4, 2, 4});
    // The read itself succeeds, so damage shows up at the lookup and not earlier. The sound
    // strings stay usable; offset 1000 in 4 units of data fails.
    HuxPtr<XStringTable> read = RoundTrip<XStringTable>(damaged);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(Lookup(*read, 0), u"Quit");
    EXPECT_EQ(Lookup(*read, 1), u"it");
    HRESULT hr = S_OK;
    EXPECT_EQ(Lookup(*read, 2, &hr), u"<failed>");
    EXPECT_EQ(hr, E_FAIL);
}

TEST(XSStringTable, ExtraLengthsAreDamageEvenThoughNoLookupReachesThem)
{
    HuxPtr<XStringTable> table = MakeTable(u"abc", {0}, {3, 1});
    EXPECT_EQ(Lookup(*table, 0), u"abc");
    uint32_t firstBad = 0;
    EXPECT_EQ(table->Validate(&firstBad), E_FAIL);
    // One offset and two lengths: the first entry without a partner is index 1, although GetString
    // has no string of that index.
    EXPECT_EQ(firstBad, 1u);
}

TEST(XSStringTable, RefusesStringsLongerThanALengthCanSay)
{
    HuxPtr<XStringTable> table = Make<XStringTable>();
    const std::vector<uint16_t> tooLong(XStringTable::kMaxStringLength + 1, 'x');
    // The refusal must come before anything is stored; units left in the data without an entry
    // would be a half-finished append.
    EXPECT_EQ(table->AppendString(tooLong.data(), static_cast<uint32_t>(tooLong.size())), E_INVALIDARG);
    EXPECT_EQ(table->GetStringCount(), 0u);
    EXPECT_EQ(table->m_stringData.GetCount(), 0u);
    // The limit itself is still accepted, so the comparison in AppendString has to be "greater
    // than".
    EXPECT_EQ(table->AppendString(tooLong.data(), XStringTable::kMaxStringLength), S_OK);
    EXPECT_EQ(Lookup(*table, 0).size(), size_t(XStringTable::kMaxStringLength));
}
} // namespace
