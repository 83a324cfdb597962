// The data-field callbacks' registration: 747 fields with indices 1 to 747 each once, under the
// data-field type and local id 0, the registrars in their order; and, bound through the binding,
// what the shipped fields leave on their items: a placeholder nothing, a field that writes no
// text the request's "-", a list without rows no rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/Gui/FrontEnd/HowToPlay.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/UiLogCapture.h"

namespace
{
constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return type << 16 | index;
}

std::vector<RecordingCallbacks::Call> FieldRegistrations()
{
    XID_TypeIDSystem::GetInstance();
    RecordingCallbacks callbacks;
    EXPECT_TRUE(RegisterDataFieldCallbacks(&callbacks));
    return callbacks.calls;
}

// An item that keeps what the binding applies to it.
class FieldItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
    cNDS_Store* GetDataStore() override { return listLike ? &store : nullptr; }
    bool NeedsDataRefresh() const override { return true; }
    void SetText(const char* text, uint8_t) override { shown = text; }

    bool listLike = false;
    cNDS_Store store;
    std::string shown = "before";
};

class DataFieldBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HowToPlay::Reset();
        ASSERT_TRUE(ui.GetNDS().Initialise({&RegisterDataFieldCallbacks}));
        item.SetID(Id(7001, 1));
        scene.AddItem(&item);
    }
    void TearDown() override
    {
        scene.RemoveItem(&item);
        HowToPlay::Reset();
    }
    // The item bound to a field of the index, its data stale.
    void Bind(uint32_t index, bool string, bool table)
    {
        cNDS_Field* field = ui.GetNDS().AddField(index);
        field->m_bString = string;
        field->m_bTable = table;
        item.listLike = table;
        item.GetBinding().m_FieldID = Id(12002, index);
        item.GetBinding().m_pField = nullptr;
        item.ClearDirty(~0u);
        item.SetFlag(cIP2_2DP::kDirty_Data);
    }

    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    FieldItem item;
};
} // namespace

TEST(DataFieldRegistryTest, SevenHundredFortySevenFieldsOneToSevenFortySevenEachOnce)
{
    const std::vector<RecordingCallbacks::Call> calls = FieldRegistrations();
    ASSERT_EQ(calls.size(), 747u);
    std::vector<uint32_t> indices;
    for (const RecordingCallbacks::Call& call : calls)
    {
        EXPECT_EQ(call.global >> 16, 12002u);
        EXPECT_EQ(call.local, 0u);
        EXPECT_NE(call.function, nullptr);
        indices.push_back(call.global & 0xFFFFu);
    }
    std::vector<uint32_t> sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    std::vector<uint32_t> expected(747);
    for (uint32_t i = 0; i < 747; ++i)
        expected[i] = i + 1;
    EXPECT_EQ(sorted, expected);
    EXPECT_LT(sorted.back(), cIP2_CallbackInterface::kCapacity);
}

// Where some registrars' fields fall in the one sequence the master makes.
TEST(DataFieldRegistryTest, TheRegistrarsComeInTheirOrder)
{
    const std::vector<RecordingCallbacks::Call> calls = FieldRegistrations();
    ASSERT_EQ(calls.size(), 747u);
    std::vector<uint32_t> indices;
    for (const RecordingCallbacks::Call& call : calls)
        indices.push_back(call.global & 0xFFFFu);
    const auto at = [&](uint32_t index)
    { return static_cast<size_t>(std::find(indices.begin(), indices.end(), index) - indices.begin()); };
    const struct
    {
        const char* what;
        size_t position;
        std::vector<uint32_t> run;
    } runs[] = {
        {"the one field first", 0, {1}},
        {"the creature inspector after the settings and the weapon panel",
         1 + 32 + 108 + 26 + 21,
         {71, 72, 73, 74, 75, 76}},
        {"the first placeholders after the lobby",
         1 + 32 + 108 + 26 + 21 + 6 + 21 + 39 + 1 + 16 + 19 + 87,
         {129, 130, 131, 132, 133, 134, 135, 136}},
        {"the help topics after the local match set-up", 575, {292, 293, 294, 295}},
        {"the layout editor last", 745, {735, 736}},
    };
    for (const auto& run : runs)
    {
        SCOPED_TRACE(run.what);
        ASSERT_EQ(at(run.run.front()), run.position);
        for (size_t i = 0; i < run.run.size(); ++i)
            EXPECT_EQ(indices[run.position + i], run.run[i]);
    }
}

// The master's sequence cut into its 49 registrars by their counts: each one's lowest and highest
// index, so a registrar out of its place, or one that registers a field more or less, shows.
TEST(DataFieldRegistryTest, EachRegistrarHasItsCountAndIndexRangeInItsPlace)
{
    const struct
    {
        uint32_t count, lowest, highest;
    } registrars[] = {
        {1, 1, 1},      {32, 2, 658},   {108, 6, 727},  {26, 162, 738}, {21, 60, 667},  {6, 71, 76},
        {21, 77, 568},  {39, 80, 729},  {1, 95, 95},    {16, 96, 523},  {19, 103, 747}, {0, 0, 0},
        {0, 0, 0},      {87, 108, 709}, {8, 129, 136},  {0, 0, 0},      {7, 231, 712},  {1, 146, 146},
        {35, 147, 739}, {5, 156, 728},  {17, 29, 427},  {0, 0, 0},      {14, 210, 676}, {2, 208, 209},
        {38, 218, 734}, {33, 224, 746}, {5, 233, 237},  {29, 238, 515}, {4, 239, 296},  {4, 292, 295},
        {28, 327, 706}, {17, 350, 636}, {17, 366, 650}, {4, 371, 488},  {20, 375, 703}, {13, 379, 546},
        {3, 409, 411},  {11, 452, 651}, {10, 534, 569}, {3, 548, 550},  {5, 637, 649},  {6, 652, 662},
        {0, 0, 0},      {2, 656, 657},  {2, 654, 655},  {12, 668, 686}, {8, 713, 720},  {5, 721, 726},
        {2, 735, 736},
    };
    const std::vector<RecordingCallbacks::Call> calls = FieldRegistrations();
    ASSERT_EQ(calls.size(), 747u);
    size_t at = 0;
    for (size_t position = 0; position < std::size(registrars); ++position)
    {
        const auto& registrar = registrars[position];
        SCOPED_TRACE("registrar " + std::to_string(position + 1));
        if (registrar.count == 0)
            continue;
        uint32_t lowest = 0xFFFFu, highest = 0;
        for (size_t i = at; i < at + registrar.count; ++i)
        {
            lowest = std::min(lowest, calls[i].global & 0xFFFFu);
            highest = std::max(highest, calls[i].global & 0xFFFFu);
        }
        EXPECT_EQ(lowest, registrar.lowest);
        EXPECT_EQ(highest, registrar.highest);
        at += registrar.count;
    }
    EXPECT_EQ(at, calls.size());
}

TEST(DataFieldRegistryTest, AnIndexRegisteredTwiceKeepsTheFirstAndIndexZeroIsRefused)
{
    XID_TypeIDSystem::GetInstance();
    cIP2_CallbackInterface callbacks;
    ASSERT_TRUE(callbacks.Initialise({&RegisterDataFieldCallbacks}));
    const cIP2_CallbackFunc first = callbacks.GetCallback(292);
    ASSERT_NE(first, nullptr);
    const auto other = reinterpret_cast<cIP2_CallbackFunc>(callbacks.GetCallback(293));
    const struct
    {
        uint32_t index;
        std::string message;
    } cases[] = {
        {0, "Problem Registering NDS Primer Interface Callback [12002][0]"},
        {292, "Problem Registering NDS Interface Callback [NDS --> Field][292] Already Exists"},
    };
    for (const auto& c : cases)
    {
        UiLogCapture log;
        EXPECT_FALSE(callbacks.RegisterCallback(other, Id(12002, c.index), 0));
        EXPECT_EQ(log.Lines(), std::vector<std::string>{UiLogCapture::Warning(c.message)});
    }
    EXPECT_EQ(callbacks.GetCallback(292), first);
}

TEST_F(DataFieldBindingTest, WhatTheShippedFieldsLeaveOnTheirItems)
{
    // A placeholder answers 0: the item keeps its text and stays stale.
    Bind(129, true, false);
    item.UpdateData();
    EXPECT_EQ(item.shown, "before");
    EXPECT_TRUE(item.GetDirty() & cIP2_2DP::kDirty_Data);

    // The layout editor's accept answers 1 and writes no text: the request's own shows.
    Bind(735, true, false);
    item.UpdateData();
    EXPECT_EQ(item.shown, "-");

    // The help topics without pages: no rows.
    Bind(292, false, true);
    item.UpdateData();
    const auto* ids = static_cast<const cNDS_ID_Store*>(item.store.GetTyped());
    EXPECT_EQ(ids != nullptr ? ids->GetRowCount() : 0, 0);
    EXPECT_EQ(item.GetNDSDataMaxElements(), 0);
}
