// The record a data-field callback is handed, and the binding's calls of that callback: priming
// with a fresh record, the row an ordinary call works on, and filling an item's store.
#include <gtest/gtest.h>

#include <memory>

#include "ui/NdsTestKit.h"
#include "ui/UiLogCapture.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Resources/cRM_System.h"
#include "ui/UiTextureKit.h"

using NdsTestKit::FakeItem;
using NdsTestKit::Id;

// Checks the record handed to a data-field callback, first on its own and then through a binding.
// The free-standing tests drive the record directly: its reset, the reference it holds on a model
// asset and its texture fallback. The fixture tests bind an item to RecordingCallback and call the
// binding's entry points. The callback copies what it received into s_seen, writes back into the
// record and returns 55, so a test sees both what went in and what came out. s_seen and s_calls
// live as long as the process, so SetUp clears them first.
TEST(cNDS_CallbackDataTest, ResetKeepsTheMainTextAndRestoresTheRest)
{
    cNDS_CallbackData record;
    EXPECT_EQ(record.GetPackedColour(), 0xFFFFFFFFu);
    EXPECT_TRUE(record.m_bApplyResource);
    EXPECT_TRUE(record.m_Text == "-");
    EXPECT_EQ(record.m_TextureRect[2], 1.0f);
    EXPECT_EQ(record.m_Scale[1], 1.0f);

    record.m_TextID.Set("kept");
    record.m_ModelAnimation.Set("gone");
    record.m_Index = 4;
    record.m_InID = 9;
    record.m_bSet = record.m_bPreview = record.m_bHasTransform = true;
    record.m_Scale[0] = 3.0f;
    record.SetPackedColour(6);
    EXPECT_EQ(record.m_ColourCode[0], 6);
    EXPECT_EQ(record.m_ColourCode[1], 0);
    record.Reset();
    EXPECT_TRUE(record.m_TextID == "kept");
    EXPECT_EQ(record.m_ModelAnimation.GetLength(), 0);
    EXPECT_EQ(record.m_Index, 0);
    EXPECT_EQ(record.m_InID, 0u);
    EXPECT_FALSE(record.m_bSet || record.m_bPreview || record.m_bHasTransform);
    EXPECT_EQ(record.m_Scale[0], 1.0f);
    EXPECT_EQ(record.GetPackedColour(), 0xFFFFFFFFu);
}

namespace
{
// Release only counts down and never deletes, so the asset can live on the stack and its count can
// be read after the last holder has gone. The count starts at 1 for the test's own reference: 2
// means the record holds one, 1 means it holds none.
class CountedAsset : public IXUnknown
{
public:
    HRESULT QueryInterface(const IID*, void**) override { return -1; }
    uint32_t AddRef() override { return ++count; }
    uint32_t Release() override { return --count; }
    uint32_t count = 1;
};
} // namespace

TEST(cNDS_CallbackDataTest, TheModelAssetIsHeldOnceAndLetGoOnResetAndAtTheEnd)
{
    CountedAsset asset;
    {
        cNDS_CallbackData record;
        record.m_pModelAsset = &asset;
        record.m_pModelAsset = &asset;
        EXPECT_EQ(asset.count, 2u) << "handing the same asset again takes no second reference";
        record.Reset();
        EXPECT_EQ(asset.count, 1u);
        EXPECT_TRUE(record.m_pModelAsset == nullptr);
        // Assigned again after the Reset so that the destructor has a reference to drop; without
        // it the count would already be 1 and the last check would prove nothing.
        record.m_pModelAsset = &asset;
    }
    EXPECT_EQ(asset.count, 1u) << "the record lets go when it ends";
}

TEST(cNDS_CallbackDataTest, ATextureTheResourcesLackBecomesTheDefaultTexture)
{
    cRM_System resources;
    cNDS_CallbackData record;
    // Nothing has been added to the resources yet, so the lookup of index 5 fails; the id turns
    // into the default and the rectangle covers the whole texture.
    record.SetTexture(Id(9003, 5));
    EXPECT_EQ(record.m_TextureID, cNDS_CallbackData::kDefaultTexture);
    EXPECT_EQ(record.m_TextureID, Id(9003, 141));
    EXPECT_EQ(record.m_TextureRect[0], 0.0f);
    EXPECT_EQ(record.m_TextureRect[2], 1.0f);

    record.SetTexture(Id(9003, 0));
    EXPECT_EQ(record.m_TextureID, Id(9003, 141)) << "an incomplete id is not looked up";

    // Held by the resources: kept, with its rectangle.
    UiTextureKit::AddTexture("frame.png", 16, 16, 1)->SetTextureRect(0.25f, 0.0f, 0.5f, 1.0f);
    UiTextureKit::AddTexture("badge.png", 16, 16, 2)->SetTextureRect(0.25f, 0.0f, 0.5f, 1.0f);
    record.SetTexture(Id(9003, 1));
    EXPECT_EQ(record.m_TextureID, Id(9003, 1));
    EXPECT_EQ(record.m_TextureRect[0], 0.25f);
    EXPECT_EQ(record.m_TextureRect[2], 0.5f);
    EXPECT_EQ(record.m_TextureRect[3], 1.0f);
    record.SetDefaultTexture();
    EXPECT_EQ(record.m_TextureID, Id(9003, 141));
    EXPECT_EQ(record.m_TextureRect[0], 0.0f) << "not the part of the texture shown before";
    EXPECT_EQ(record.m_TextureRect[2], 1.0f);
    EXPECT_EQ(record.m_TextureRect[3], 1.0f);
}

namespace
{
cNDS_CallbackData s_seen;
int s_calls = 0;

// The row is copied to s_seen before 17 is written over it, so s_seen keeps the row passed in
// while the caller's record shows whether the new one comes back. 55 can't be mistaken for the 0
// that a binding returns when no callback runs.
uint32_t RecordingCallback(cNDS_CallbackData* data)
{
    ++s_calls;
    s_seen.m_pItem = data->m_pItem;
    s_seen.m_pStore = data->m_pStore;
    s_seen.m_InID = data->m_InID;
    s_seen.m_Index = data->m_Index;
    data->m_Index = 17;
    if (data->m_pStore != nullptr)
        data->m_pStore->Create(cNDS_Store::kType_ID);
    return 55;
}

bool RegisterRecording(cIP2_CallbackInterface* callbacks)
{
    // The cast drops the real signature, so the function may only be called after a cast back to
    // it.
    return callbacks->RegisterCallback(Id(12002, 5), reinterpret_cast<cIP2_CallbackFunc>(&RecordingCallback));
}

class cNDS_FieldCallbackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        cIP2_2DSystem::GetInstance();
        nds = std::make_unique<cNDS_System>();
        nds->Initialise({&RegisterRecording});
        // Index 5 now has both a field and a callback. Index 6 has neither, which the test of a
        // binding without a callback relies on.
        nds->AddField(5);
        s_calls = 0;
        s_seen.Reset();
        scene.AddItem(&item);
        scene.AddItem(&parent);
        item.GetBinding().m_FieldID = Id(12002, 5);
        item.GetBinding().m_ID = Id(13007, 3);
    }

    UiLogCapture log;
    std::unique_ptr<cNDS_System> nds;
    cIP2_2DScene scene;
    FakeItem item{Id(7001, 1)};
    FakeItem parent{Id(7001, 2)};
};
} // namespace

TEST_F(cNDS_FieldCallbackTest, PrimingUsesAFreshRecordAndBringsItsRowBack)
{
    cNDS_CallbackData record;
    record.m_pItem = &item;
    // This pointer is not a store, only a non-null value. If priming passed it on, the callback
    // would call Create on the record's own bytes.
    record.m_pStore = reinterpret_cast<cNDS_Store*>(&record); // not handed on when priming
    record.m_Index = 3;
    // Priming hands over the item and the data id but not the caller's row: the callback sees row
    // 0, not 3. Afterwards the 17 it wrote is copied to the caller's record.
    EXPECT_EQ(item.GetBinding().CallFieldCallback(&record, true), 55u);
    EXPECT_EQ(s_seen.m_pItem, &item);
    EXPECT_EQ(s_seen.m_pStore, nullptr);
    EXPECT_EQ(s_seen.m_Index, 0);
    EXPECT_EQ(s_seen.m_InID, Id(13007, 3));
    EXPECT_EQ(record.m_Index, 17);
    EXPECT_NE(item.GetBinding().m_Flags & cNDS_ID::kGotInitialVals, 0);
}

TEST_F(cNDS_FieldCallbackTest, AnOrdinaryCallWorksOnTheIndexTheOffsetOrTheParentsRow)
{
    cNDS_ID& binding = item.GetBinding();
    // The row is the index plus an offset above 0, unless the parent flag is set. Then the
    // parent's row is taken alone: with index 4, offset 2 and parent row 8 the result is 8, not
    // 10.
    const struct
    {
        const char* what;
        uint32_t index;
        int32_t offset;
        bool useParent;
        int32_t row;
    } cases[] = {
        {"the index", 4, -1, false, 4},
        {"index plus a positive offset", 4, 2, false, 6},
        {"an offset of 0 adds nothing", 4, 0, false, 4},
        {"the parent's current row", 4, 2, true, 8},
        // Both numbers come from the scene file as they stand: the sum wraps as 32-bit rows do.
        {"an index past the int range", 4294967295u, 2, false, 1},
        {"a sum past the int range", 2147483647u, 1, false, -2147483647 - 1},
    };
    parent.m_currentRow = 8;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        binding.m_Index = c.index;
        binding.m_OffsetIndex = c.offset;
        // The binding is reused from case to case, so the flag has to be cleared as well as set;
        // the other bits stay as the calls left them.
        binding.m_Flags = c.useParent ? (binding.m_Flags | cNDS_ID::kUseParentCursorIndex)
                                      : (binding.m_Flags & ~cNDS_ID::kUseParentCursorIndex);
        binding.m_DataParentID = c.useParent ? parent.GetFullID() : 0;
        cNDS_CallbackData record;
        record.m_pItem = &item;
        EXPECT_EQ(binding.CallFieldCallback(&record, false), 55u);
        EXPECT_EQ(s_seen.m_Index, c.row);
    }
    EXPECT_EQ(binding.CallFieldCallback(nullptr, false), 0u);
    EXPECT_EQ(binding.CallCallback(nullptr), 0u);
    cNDS_CallbackData record;
    // A record without an item is enough here, since the field id alone finds the callback.
    EXPECT_EQ(binding.CallCallback(&record), 55u);
}

TEST_F(cNDS_FieldCallbackTest, FillingResetsTheStoreAndRemembersTheDataId)
{
    cNDS_Store store;
    store.Create(cNDS_Store::kType_Int);
    store.SetRemembered(0, 4);
    // The cursor row is what arrives as the record's m_Index, which would otherwise be 0.
    item.SetCursorRow(2);
    EXPECT_EQ(item.GetBinding().FillStore(&item, &store), 55u);
    EXPECT_EQ(s_seen.m_pStore, &store);
    EXPECT_EQ(s_seen.m_Index, 2);
    EXPECT_EQ(store.GetRemembered(0), -1) << "reset before the fill";
    EXPECT_EQ(item.GetBinding().m_SentToID, Id(13007, 3));
    EXPECT_EQ(store.GetTyped()->GetType(), 1u) << "the callback chose the type";
}

TEST_F(cNDS_FieldCallbackTest, ABindingWithoutACallbackDoesNothing)
{
    cNDS_ID& binding = item.GetBinding();
    cNDS_CallbackData record;
    record.m_pItem = &item;
    // An index with no callback, the registered index under another type, and no id at all.
    for (uint32_t field : {Id(12002, 6), Id(12001, 5), 0u})
    {
        binding.Reset();
        binding.m_FieldID = field;
        EXPECT_EQ(binding.CallFieldCallback(&record, true), 0u);
        EXPECT_EQ(binding.FillStore(&item, nullptr), 0u);
    }
    EXPECT_EQ(s_calls, 0);
}
