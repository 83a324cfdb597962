// The data-field callbacks' registration: 747 fields with indices 1 to 747 each once, under the
// data-field type and local id 0, the registrars in their order; and, bound through the binding,
// what the shipped fields leave on their items: a placeholder nothing, a field that writes no
// text the request's "-", a list without rows no rows.
#include <gtest/gtest.h>

#include <algorithm>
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
        {"the creature inspector after the settings and the weapon panel", 1 + 32 + 108 + 26 + 21, {71, 72, 73, 74, 75, 76}},
        {"the first placeholders after the lobby", 1 + 32 + 108 + 26 + 21 + 6 + 21 + 39 + 1 + 16 + 19 + 87,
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
