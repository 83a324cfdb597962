// An item pulling its bound data: a custom field's count and index, a list's rows and the row
// it stands on, and a value field's record applied through the data setters.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// Packs a type into the upper 16 bits and an index into the lower 16. An index above 65535 would
// spill into the type.
constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return (type << 16) | index;
}

// Indices of the fields under type 12002, named after the kind that SetUp gives each of them.
constexpr uint32_t kCustom = 5, kTable = 6, kString = 7, kValue = 8;

// What the fields' callback does this time (every field goes through it).
std::function<uint32_t(cNDS_CallbackData*)> s_field;

// The callback must be a plain function, which cannot carry a lambda's captures, so it forwards to
// s_field. With nothing set it answers 0, the same as a field that has no data.
uint32_t Field(cNDS_CallbackData* record)
{
    return s_field ? s_field(record) : 0u;
}

// All four fields share one callback. The cast hides its signature from the compiler, so Field has
// to keep the parameter and return type that the data system calls it with.
bool RegisterFields(cIP2_CallbackInterface* callbacks)
{
    for (uint32_t index : {kCustom, kTable, kString, kValue})
        if (!callbacks->RegisterCallback(Id(12002, index), reinterpret_cast<cIP2_CallbackFunc>(&Field)))
            return false;
    return true;
}

// A file object that lives on the stack: Release counts down but deletes nothing, so the count can
// still be read after the item and the record are done with it.
class CountedFile : public IXUnknown
{
public:
    HRESULT QueryInterface(const IID*, void**) override { return -1; }
    uint32_t AddRef() override { return count++; }
    uint32_t Release() override { return --count; }
    uint32_t count = 1;
};

// An item that keeps what the data setters hand it.
class DataItem : public cIP2_2DP
{
public:
    // A null list makes the item a plain one. Flipping listLike lets one object serve both the
    // list and the value tests.
    cNDS_Store* GetDataList() override { return listLike ? &store : nullptr; }
    // Null means that the item has no value yet, which the redraw test needs to tell apart from a
    // value that happens to be equal.
    int32_t* GetDataValuePtr() override { return hasValue ? &value : nullptr; }
    bool NeedsDataRefresh() const override { return needsRefresh; }
    bool IsDataDirty() const override { return dataDirty; }
    // Counts instead of clearing dataDirty. Clearing is the last step of a pull, so the count
    // tells how many pulls ran to their end.
    void ClearDataDirty() override { ++cleared; }
    void SetDataText(const char* text) override { dataText = text; }
    void SetText(const char* text, uint8_t flags) override { shownText = text, textFlags = flags; }
    // Taking a value also makes the item one that has a value, so a test that reuses the item must
    // reset hasValue before its next pull.
    void SetDataValue(int32_t v) override
    {
        value = v;
        hasValue = true;
    }
    void SetDataFloat(float f) override { floatValue = f; }
    void SetDataString(const char* text) override { dataString = text; }
    void SetFont(uint32_t id) override { font = id; }
    bool SetDataBitmap(uint32_t id, const float rect[4], const cNDS_CallbackData&) override
    {
        bitmap = id;
        bitmapLeft = rect[0];
        return true;
    }
    // Keeps the bare pointer without adding a reference, so any change left in the file's count
    // comes from the pull itself.
    bool SetDataTextureFile(const char* path, IXUnknown* file) override
    {
        texturePath = path;
        fileObject = file;
        return true;
    }

    bool listLike = false;
    bool hasValue = false;
    // On by default, so that an item with neither rows nor a value is still filled unless a test
    // says otherwise.
    bool needsRefresh = true;
    bool dataDirty = false;
    int32_t value = 0;
    int cleared = 0;
    cNDS_Store store;
    std::string dataText, shownText, dataString, texturePath;
    uint8_t textFlags = 0;
    float floatValue = 0.0f;
    uint32_t font = 0, bitmap = 0;
    // Starts outside the values the tests write, so a rectangle that was never handed over shows.
    float bitmapLeft = -1.0f;
    IXUnknown* fileObject = nullptr;
};

class cIP2_2DPDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui.GetNDS().Initialise({&RegisterFields}));
        // Each field gets exactly one kind, as the kind decides which path a pull takes.
        ui.GetNDS().AddField(kCustom)->m_bCustom = true;
        ui.GetNDS().AddField(kTable)->m_bTable = true;
        ui.GetNDS().AddField(kString)->m_bString = true;
        ui.GetNDS().AddField(kValue)->m_bValue = true;
        item.SetID(Id(7001, 1));
        scene.AddItem(&item);
    }
    void TearDown() override
    {
        // s_field is global and its lambdas hold references to locals of the test that has just
        // ended, so it must not survive into the next one.
        s_field = nullptr;
        scene.RemoveItem(&item);
    }
    // Bound to the field with its data stale and nothing else marked.
    void Bind(uint32_t field)
    {
        item.GetBinding().m_FieldID = Id(12002, field);
        // The same item is bound to different fields in turn; without this reset it would still
        // hold the pointer that belongs to the previous field.
        item.GetBinding().m_pField = nullptr;
        item.ClearDirty(~0u);
        item.SetFlag(cIP2_2DP::kDirty_Data);
    }

    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    DataItem item;
};

// The store as a table callback leaves it: rows of ids 13003:100 + r, the selected row.
uint32_t FillRows(cNDS_CallbackData* record, int32_t rows, int32_t selected)
{
    // The store has to be given its type before the typed view can be cast to a list of IDs.
    record->m_pStore->Create(cNDS_Store::kType_ID);
    auto* ids = static_cast<cNDS_ID_Store*>(record->m_pStore->GetTyped());
    // Room for the rows is allocated first and the count set after they are written. With 3 rows
    // the IDs are 13003:100, 101 and 102.
    uint32_t* values = ids->Allocate(rows);
    for (int32_t r = 0; r < rows; ++r)
        values[r] = Id(13003, 100 + static_cast<uint32_t>(r));
    ids->SetCount(rows);
    // A selection of -1 stands for no selected row.
    ids->m_SelectedRow = selected;
    return 1;
}
} // namespace

// The answer of a custom field is the element count itself and not just a sign of success: 4
// becomes the maximum and the index comes from the record.
TEST_F(cIP2_2DPDataTest, ACustomFieldGivesTheElementCountAndIndexAndEndsThePull)
{
    Bind(kCustom);
    item.SetDataRefreshRequested(true); // which the custom pull leaves standing
    cIP2_2DP* owner = nullptr;
    s_field = [&](cNDS_CallbackData* record)
    {
        owner = record->m_pItem;
        record->m_Index = 2;
        return 4u;
    };
    item.UpdateData();
    EXPECT_EQ(owner, &item);
    EXPECT_EQ(item.GetNDSDataMaxElements(), 4);
    EXPECT_EQ(item.GetNDSDataIndex(), 2);
    EXPECT_TRUE(item.IsDataSent());
    // Masking both bits checks two things at once: the data is no longer stale, and a redraw is
    // wanted.
    EXPECT_EQ(item.GetDirty() & (cIP2_2DP::kDirty_Data | cIP2_2DP::kDirty_Redraw), cIP2_2DP::kDirty_Redraw);
    EXPECT_EQ(item.cleared, 0) << "the pull stops before its last step";
    EXPECT_TRUE(item.IsDataRefreshRequested());
}

// Every case starts on index 2 with the context 13003:999 and a callback that writes three rows,
// so the differences come from the selection, the remember flag and the answer.
TEST_F(cIP2_2DPDataTest, AListTakesItsRowsAndTheRowItStandsOn)
{
    struct Case
    {
        const char* what;
        uint32_t answer;
        int32_t selected;
        bool remember;
        int32_t index;
        int32_t count;
        uint32_t context;
    };
    // Selecting row 1 gives 13003:101. Without a selection index 2 stays and gives 13003:102. A
    // list that remembers its row ignores the selected 0 and keeps both index and context. An
    // answer of 0 empties all three, although the rows were written.
    const Case cases[] = {
        {"a selected row is taken", 1, 1, false, 1, 3, Id(13003, 101)},
        {"no selection keeps the index", 1, -1, false, 2, 3, Id(13003, 102)},
        {"a list that remembers its own row", 1, 0, true, 2, 3, Id(13003, 999)},
        {"a fill that fails", 0, 1, false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        item.listLike = true;
        item.hasValue = false;
        Bind(kTable);
        item.GetBinding().m_Flags = c.remember ? cNDS_ID::kUsesStoreRemember : 0;
        item.SetNDSDataIndex(2);
        item.SetNDSGlobalContext(Id(13003, 999));
        item.SetDataSent(false);
        // Written by the second thread and read by the test, hence atomic.
        std::atomic<bool> lockedDuringFill{false};
        s_field = [&](cNDS_CallbackData* record)
        {
            EXPECT_EQ(record->m_pStore, &item.store);
            // Another thread finds the list locked while the binding fills it.
            std::thread other(
                [&]
                {
                    // The try must come from another thread, as the pulling thread is the one that
                    // holds the lock. If it does succeed the lock is given back at once.
                    if (item.store.GetLock().try_lock())
                        item.store.GetLock().unlock();
                    else
                        lockedDuringFill = true;
                });
            // Joining inside the callback makes sure the attempt falls within the fill and not
            // after it.
            other.join();
            FillRows(record, 3, c.selected);
            // The case's answer replaces the 1 from FillRows, which is how a failed fill with rows
            // in the store is produced.
            return c.answer;
        };
        item.UpdateData();
        EXPECT_TRUE(lockedDuringFill);
        EXPECT_EQ(item.GetNDSDataIndex(), c.index);
        EXPECT_EQ(item.GetNDSDataMaxElements(), c.count);
        EXPECT_EQ(item.GetNDSGlobalContext(), c.context);
        EXPECT_TRUE(item.IsDataSent());
        EXPECT_TRUE(item.store.GetLock().try_lock()) << "and unlocked after";
        // The check above took the lock, so it is released here or the next case would start with
        // the list held.
        item.store.GetLock().unlock();
        EXPECT_EQ(item.cleared, 1);
        item.cleared = 0;
    }
}

// The field's kind picks the path, not the item's shape: a table field skips an item without rows,
// while a value field calls back even for a list.
TEST_F(cIP2_2DPDataTest, ATableFieldFillsOnlyListsAndAValueFieldFillsListsToo)
{
    int calls = 0;
    s_field = [&](cNDS_CallbackData* record)
    {
        ++calls;
        return record->m_pStore != nullptr ? FillRows(record, 1, 0) : 1u;
    };
    Bind(kTable);
    item.UpdateData();
    EXPECT_EQ(calls, 0) << "a table field on an item with no rows";
    item.listLike = true;
    Bind(kValue);
    item.UpdateData();
    EXPECT_EQ(calls, 1) << "a value field on a list is filled as a value";
    // One row was written, yet the count stays 0, because a value pull does not take its element
    // count from the store.
    EXPECT_EQ(item.GetNDSDataMaxElements(), 0);
}

// Two conditions can let a pull through: the item needs refreshing or it has a value. With both
// off the field is not called and the pull's last step is not reached.
TEST_F(cIP2_2DPDataTest, AnItemWithNothingToShowAndNoNeedToRefreshIsNotFilled)
{
    int calls = 0;
    s_field = [&](cNDS_CallbackData*) { return uint32_t(++calls); };
    item.needsRefresh = false;
    Bind(kValue);
    item.UpdateData();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(item.cleared, 0);
    // The data is not marked again here. The skipped pull left it stale, which is why the second
    // call goes through.
    item.hasValue = true;
    item.UpdateData();
    EXPECT_EQ(calls, 1) << "an item with a value is";
}

// The callback fills nearly every part of the record and the checks follow each part to its
// setter. The binding's flags hold back transform, font and colour; texts, value, context and
// texture arrive in both cases.
TEST_F(cIP2_2DPDataTest, AValueRecordIsAppliedThroughTheDataSetters)
{
    struct Case
    {
        const char* what;
        uint16_t flags;
        bool applied;
    };
    const Case cases[] = {
        {"the binding allows transform, font and colour",
         uint16_t(cNDS_ID::kAllowPrimerTransformation | cNDS_ID::kAllowPrimerFont |
                  cNDS_ID::kAllowColourCoding),
         true},
        {"the binding allows none of them", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DataItem fresh;
        fresh.SetID(Id(7001, 2));
        scene.AddItem(&fresh);
        // These values differ from a new item's and from the callback's, so the checks can tell a
        // kept transform from an applied one and see that the record was filled in beforehand.
        fresh.SetPosition(1.0f, 2.0f);
        fresh.SetAngle(5.0f);
        fresh.GetBinding().m_FieldID = Id(12002, kString);
        fresh.GetBinding().m_Flags = c.flags;
        fresh.ClearDirty(~0u);
        fresh.SetFlag(cIP2_2DP::kDirty_Data);
        CountedFile file;
        float seenPosition[3] = {}, seenAngle = 0.0f;
        s_field = [&](cNDS_CallbackData* record)
        {
            for (int i = 0; i < 3; ++i)
                seenPosition[i] = record->m_Position[i];
            seenAngle = record->m_Angle;
            record->m_TextID.Set("FE.Title");
            record->m_Text.Set("Hello");
            record->m_bTextLocalised = 1;
            record->m_Value = 7;
            record->m_MaxValue = 25;
            // The outgoing ID becomes both the item's context and the sent value in its binding.
            record->m_OutID = Id(13005, 4);
            record->m_KeyboardText.Set("keyboard");
            record->m_Position[0] = 10.0f;
            record->m_Position[1] = 20.0f;
            record->m_Scale[0] = record->m_Scale[1] = 2.0f;
            record->m_Angle = 90.0f;
            record->m_FontID = Id(6001, 3);
            record->SetPackedColour(cIP2_PackColour(255, 0, 0, 255));
            record->m_TextureID = Id(9003, 12);
            record->m_TextureRect[0] = 0.25f;
            record->m_ModelAssetName.Set("photo.png");
            record->m_pModelAsset = &file;
            return 1u;
        };
        fresh.UpdateData();
        EXPECT_EQ(seenPosition[0], 1.0f) << "the record starts from the item's transform";
        EXPECT_EQ(seenPosition[1], 2.0f);
        EXPECT_EQ(seenAngle, 5.0f);
        EXPECT_EQ(fresh.dataText, "FE.Title");
        EXPECT_EQ(fresh.shownText, "Hello");
        EXPECT_EQ(fresh.textFlags, 1);
        EXPECT_TRUE(fresh.HasFlagBits(cIP2_2DP::kFlag_TextDone));
        EXPECT_EQ(fresh.value, 7);
        EXPECT_EQ(fresh.floatValue, 25.0f);
        EXPECT_EQ(fresh.GetNDSGlobalContext(), Id(13005, 4));
        EXPECT_EQ(fresh.GetBinding().m_SentToID, Id(13005, 4));
        EXPECT_EQ(fresh.dataString, "keyboard");
        // With the flags the position goes from 1 to the record's 10; without them it stays at 1.
        EXPECT_EQ(fresh.GetX(), c.applied ? 10.0f : 1.0f);
        EXPECT_EQ(fresh.GetScale()[0], c.applied ? 2.0f : 1.0f);
        EXPECT_EQ(fresh.GetAngle(), c.applied ? 90.0f : 5.0f);
        EXPECT_EQ(fresh.font, c.applied ? Id(6001, 3) : 0u);
        // White is the colour the item starts with, so it is what remains when colour coding is
        // not allowed.
        EXPECT_EQ(fresh.GetColour(),
                  c.applied ? cIP2_PackColour(255, 0, 0, 255) : cIP2_PackColour(255, 255, 255, 255));
        EXPECT_EQ(fresh.bitmap, Id(9003, 12));
        EXPECT_EQ(fresh.bitmapLeft, 0.25f);
        EXPECT_EQ(fresh.texturePath, "photo.png");
        EXPECT_EQ(fresh.fileObject, &file);
        // The file began with one reference and must end with one, so whatever the pull takes it
        // also gives back.
        EXPECT_EQ(file.count, 1u) << "the file object is let go";
        EXPECT_TRUE(fresh.IsDataSent());
        EXPECT_EQ(fresh.GetDirty() & cIP2_2DP::kDirty_Data, 0u);
        EXPECT_EQ(fresh.cleared, 1);
        scene.RemoveItem(&fresh);
    }
}

// A record starts on the default texture: a model the field found is what the item is handed,
// unless the field chose a texture of its own; with neither the default texture stays.
TEST_F(cIP2_2DPDataTest, AModelTheFieldFoundWinsOverTheDefaultTextureOnly)
{
    struct Case
    {
        const char* what;
        uint32_t texture; // 0: the record's own start
        uint32_t model;
        uint32_t handed;
    };
    const uint32_t model = Id(9001, 3), chosen = Id(9003, 12);
    const Case cases[] = {
        {"a model only", 0, model, model},
        {"a texture of its own and a model", chosen, model, chosen},
        {"a texture only", chosen, 0, chosen},
        {"neither", 0, 0, cNDS_CallbackData::kDefaultTexture},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DataItem fresh;
        fresh.SetID(Id(7001, 2));
        scene.AddItem(&fresh);
        fresh.GetBinding().m_FieldID = Id(12002, kString);
        fresh.ClearDirty(~0u);
        fresh.SetFlag(cIP2_2DP::kDirty_Data);
        s_field = [&](cNDS_CallbackData* record)
        {
            // A case with 0 leaves the record's texture untouched. Writing the 0 would replace the
            // default texture and no longer test the start that a record is given.
            if (c.texture != 0)
                record->m_TextureID = c.texture;
            record->m_ModelID = c.model;
            return 1u;
        };
        fresh.UpdateData();
        EXPECT_EQ(fresh.bitmap, c.handed);
        scene.RemoveItem(&fresh);
    }
}

// A text has to pass two gates: the field must be a string field, and the text must be non-empty
// or marked as present.
TEST_F(cIP2_2DPDataTest, TextsGoOnlyToAStringFieldAndAnEmptyOneOnlyWhenMarked)
{
    struct Case
    {
        const char* what;
        uint32_t field;
        const char* text;
        bool marked;
        const char* shown;
    };
    const Case cases[] = {
        {"a value field shows no text", kValue, "Hello", false, "unset"},
        {"an empty text is not shown", kString, "", false, "unset"},
        {"an empty text marked present clears the shown one", kString, "", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bind(c.field);
        // A marker that no callback writes, so a setter that was not called can be told from one
        // called with an empty text.
        item.shownText = "unset";
        s_field = [&](cNDS_CallbackData* record)
        {
            record->m_Text.Set(c.text);
            record->m_bForceText = c.marked;
            return 1u;
        };
        item.UpdateData();
        EXPECT_EQ(item.shownText, c.shown);
    }
}

// The redraw depends on comparing the value before and after the pull, and only for a value field;
// a string field redraws even when 7 stays 7.
TEST_F(cIP2_2DPDataTest, AValueFieldRedrawsOnlyWhenItsValueChanged)
{
    struct Case
    {
        const char* what;
        uint32_t field;
        bool hadValue;
        int32_t before;
        int32_t after;
        bool redraw;
    };
    const Case cases[] = {
        {"the same value", kValue, true, 7, 7, false},
        {"a new value", kValue, true, 7, 8, true},
        {"no value before", kValue, false, 7, 7, true},
        {"a string field always", kString, true, 7, 7, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bind(c.field);
        // The previous case's pull turned hasValue on, so it is set anew. When it is off there is
        // no old value to compare with, and the equal 7 still redraws.
        item.hasValue = c.hadValue;
        item.value = c.before;
        s_field = [&](cNDS_CallbackData* record)
        {
            record->m_Value = c.after;
            return 1u;
        };
        item.UpdateData();
        EXPECT_EQ((item.GetDirty() & cIP2_2DP::kDirty_Redraw) != 0, c.redraw);
        EXPECT_EQ(item.GetDirty() & cIP2_2DP::kDirty_Data, 0u);
    }
}

// Being changed and having a refresh requested each make the field take the value, but publishing
// to the hinge needs the change.
TEST_F(cIP2_2DPDataTest, AChangedItemAsksItsFieldToTakeItsValueAndPublishesItsHinge)
{
    struct Case
    {
        const char* what;
        bool dirty;
        bool refresh;
        uint8_t hinge;
        bool set;
        bool published;
    };
    // The index 150 lies past the hinge table: the field is still asked to set, and nothing is
    // published. The third case shows a request alone setting the field with hinge 3 left as it
    // was.
    const Case cases[] = {
        {"changed, with a hinge", true, false, 3, true, true},
        {"unchanged", false, false, 3, false, false},
        {"unchanged, a refresh asked for", false, true, 3, true, false},
        {"changed, a hinge past the table", true, false, 150, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The hinges belong to the system and outlast a case, so a change published by the first
        // would be mistaken for one by the second.
        for (cNDS_Hinge& hinge : ui.GetNDS().m_Hinges)
            hinge = cNDS_Hinge{};
        Bind(kValue);
        item.dataDirty = c.dirty;
        item.SetDataRefreshRequested(c.refresh);
        item.GetBinding().m_HingeSet = c.hinge;
        bool asked = false;
        s_field = [&](cNDS_CallbackData* record)
        {
            asked = record->m_bSet;
            // The outgoing ID is what gets published as the hinge's value, converted to a signed
            // number.
            record->m_OutID = Id(13005, 9);
            return 1u;
        };
        item.UpdateData();
        EXPECT_EQ(asked, c.set);
        EXPECT_EQ(ui.GetNDS().m_Hinges[3].m_bChanged, c.published);
        EXPECT_EQ(ui.GetNDS().m_Hinges[3].m_Value, c.published ? int32_t(Id(13005, 9)) : 0);
        // A normal pull uses the request up, unlike the custom pull, which leaves it standing.
        EXPECT_FALSE(item.IsDataRefreshRequested()) << "asked once";
    }
}

// An answer of 0 discards the whole record, even the parts the callback had filled in. The data
// bit stays, so a later update asks again.
TEST_F(cIP2_2DPDataTest, AFieldThatAnswersNothingLeavesTheItemAsItWasToAskAgain)
{
    Bind(kString);
    item.dataText = "before";
    s_field = [&](cNDS_CallbackData* record)
    {
        record->m_TextID.Set("after");
        record->m_OutID = Id(13005, 9);
        return 0u;
    };
    item.UpdateData();
    EXPECT_EQ(item.dataText, "before");
    EXPECT_EQ(item.GetNDSGlobalContext(), 0u);
    EXPECT_FALSE(item.IsDataSent());
    EXPECT_NE(item.GetDirty() & cIP2_2DP::kDirty_Data, 0u) << "still stale";
}

// The checks compare the full set of bits, so marking anything beyond the changed part fails too.
TEST(cIP2_2DPDataTransformTest, OnlyWhatDiffersIsMarked)
{
    cIP2_2DP item;
    item.SetPosition(10.0f, 20.0f);
    item.ClearDirty(~0u);
    const float same[3] = {10.0f, 20.0f, 0.0f}, unit[3] = {1.0f, 1.0f, 1.0f}, twice[3] = {2.0f, 2.0f, 1.0f};
    item.SetDataTransform(same, unit, 0.0f);
    EXPECT_EQ(item.GetDirty(), 0u);
    item.SetDataTransform(same, twice, 0.0f);
    // A new scale also changes the size, so two bits are expected: going from 1 to 2 marks both.
    EXPECT_EQ(item.GetDirty(), cIP2_2DP::kDirty_Scale | cIP2_2DP::kDirty_Size);
    item.ClearDirty(~0u);
    // Position and scale repeat what the item now has, leaving the angle as the one difference.
    item.SetDataTransform(same, twice, 45.0f);
    EXPECT_EQ(item.GetDirty(), cIP2_2DP::kDirty_Rotation);
    item.ClearDirty(~0u);
    const float moved[3] = {11.0f, 20.0f, 0.0f};
    item.SetDataTransform(moved, twice, 45.0f);
    EXPECT_EQ(item.GetDirty(), cIP2_2DP::kDirty_Position);
}

namespace
{
// Counts the two calls and does nothing else, so the walk over the tree can be watched without the
// real activator check or screen report.
class CountingMenu : public cIP2_2DP
{
public:
    explicit CountingMenu(bool menu) : menu(menu) {}
    bool IsMenu() const override { return menu; }
    void CheckActivator() override { ++checks; }
    void RequestScreenReport() override { ++reports; }
    bool menu;
    int checks = 0;
    int reports = 0;
};
} // namespace

// Even with both arguments false, where no item gets a bit, the menu still checks and reports. A
// redraw marks the four lowest bits along with its own.
TEST(cIP2_2DPMarkDataDirtyTest, TheTreeIsMarkedAndEveryMenuInItChecksAndReportsAgain)
{
    struct Case
    {
        bool data;
        bool redraw;
        uint32_t dirty;
    };
    const Case cases[] = {
        {true, false, cIP2_2DP::kDirty_Data},
        {false, true, cIP2_2DP::kDirty_Redraw | 0x0Fu},
        {true, true, cIP2_2DP::kDirty_Data | cIP2_2DP::kDirty_Redraw | 0x0Fu},
        {false, false, 0u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "data " << c.data << ", redraw " << c.redraw);
        cIP2_2DP top;
        CountingMenu menu(true), plain(false);
        top.AddChild(&menu);
        // The plain item hangs below the menu, so its bits prove that the marking passes through a
        // menu and does not stop there.
        menu.AddChild(&plain);
        for (cIP2_2DP* item :
             {static_cast<cIP2_2DP*>(&top), static_cast<cIP2_2DP*>(&menu), static_cast<cIP2_2DP*>(&plain)})
            item->ClearDirty(~0u);
        top.MarkDataDirty(c.data, c.redraw);
        EXPECT_EQ(top.GetDirty(), c.dirty);
        EXPECT_EQ(plain.GetDirty(), c.dirty) << "down to the last item";
        EXPECT_EQ(menu.checks, 1);
        EXPECT_EQ(menu.reports, 1);
        EXPECT_EQ(plain.checks + plain.reports, 0) << "only menus";
        // The items are locals, so the tree is taken apart before they are destroyed.
        menu.RemoveChild(&plain);
        top.RemoveChild(&menu);
    }
}

TEST_F(cIP2_2DPDataTest, APushedContextRefreshesTheTargetWithoutAskingItsFieldToSetAnything)
{
    cIP2_2DP sender;
    sender.SetID(Id(7001, 9));
    scene.AddItem(&sender);
    sender.SetNDSGlobalContext(Id(13005, 6));
    Bind(kValue);
    // Bind has just marked the data stale; clearing it leaves the push as the only thing that can
    // mark it again.
    item.ClearDirty(~0u);
    EXPECT_FALSE(sender.PushNDSContext(0));
    EXPECT_FALSE(sender.PushNDSContext(Id(7001, 44))) << "an ID that names no item";
    EXPECT_EQ(item.GetDirty(), 0u);

    EXPECT_TRUE(sender.PushNDSContext(item.GetFullID()));
    EXPECT_EQ(item.GetNDSGlobalContext(), Id(13005, 6));
    EXPECT_EQ(item.GetBinding().m_ID, Id(13005, 6));
    EXPECT_EQ(item.GetBinding().m_SentToID, Id(13005, 6));
    EXPECT_TRUE(item.IsDataSent());
    EXPECT_NE(item.GetDirty() & cIP2_2DP::kDirty_Data, 0u);
    EXPECT_FALSE(item.IsDataRefreshRequested());

    uint32_t askedAbout = 0;
    // Starts as true so that the false checked below has to be written by the callback.
    bool asked = true;
    s_field = [&](cNDS_CallbackData* record)
    {
        askedAbout = record->m_InID;
        asked = record->m_bSet;
        return 1u;
    };
    item.UpdateData();
    EXPECT_EQ(askedAbout, Id(13005, 6)) << "the field is asked about the pushed context";
    EXPECT_FALSE(asked) << "and not to change it";
    scene.RemoveItem(&sender);
}

// The data pass and the item update are run by hand, one after the other, to see which of them
// fills which item. An item with a data parent waits for the item update.
TEST_F(cIP2_2DPDataTest, TheFrameFillsAProviderInItsDataPassAndWhatTakesItsDataInTheItemUpdate)
{
    ui.RegisterItemCreator(7001, []() -> cIP2_2DP* { return new DataItem(); });
    cIP2_2DScene screen;
    screen.Initialise(0);
    auto* provider = static_cast<DataItem*>(screen.CreateItem(7001, 2, 0));
    auto* taker = static_cast<DataItem*>(screen.CreateItem(7001, 3, 0));
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(taker, nullptr);
    provider->SetName("provider");
    taker->SetName("taker");
    for (DataItem* each : {provider, taker})
    {
        each->GetBinding().m_FieldID = Id(12002, kString);
        each->ClearDirty(~0u);
    }
    // This makes the taker depend on the provider, which puts the provider first in the data list
    // and the taker's pull after it.
    taker->GetBinding().m_DataParentID = provider->GetFullID();
    screen.SetFlagBits(cIP2_2DScene::kFlag_ActivateData, false);
    provider->SetFlag(cIP2_2DP::kDirty_Data); // only the provider is stale
    s_field = [](cNDS_CallbackData* record)
    {
        // The text is the name of the item being filled, so each text shows which item was pulled.
        record->m_TextID.Set(record->m_pItem->GetName());
        return 1u;
    };
    screen.RebuildDataList();
    ASSERT_EQ(screen.GetDataList().front(), provider) << "providers first";
    screen.ActivateDataItems();
    EXPECT_EQ(provider->dataText, "provider");
    EXPECT_EQ(taker->dataText, "") << "not in the data pass";
    screen.RunItemUpdate(0.0, 1.0f);
    EXPECT_EQ(taker->dataText, "taker") << "the provider sent data this frame, so the taker is stale too";
    EXPECT_EQ(provider->cleared, 1) << "the provider's data is current: no second pull";
}

// A held item must not pull, yet a hinge's change is visible for one frame only. The item
// therefore has to remember what it saw while held.
TEST_F(cIP2_2DPDataTest, AHingeChangeSeenWhileAMenuHoldsTheItemIsPulledOnceTheMenuLetsGo)
{
    struct Case
    {
        const char* what;
        bool parentHeld;
    };
    const Case cases[] = {
        {"the item held", false},
        {"its data parent held", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_2DP parent;
        parent.SetID(Id(7001, 8));
        scene.AddItem(&parent);
        Bind(kValue);
        item.ClearDirty(~0u); // current: only the hinge can make it stale
        scene.SetFlagBits(cIP2_2DScene::kFlag_ActivateData, false);
        item.GetBinding().m_HingeGet = 4;
        item.GetBinding().m_DataParentID = parent.GetFullID();
        // The parent is a new object in each case, so the item must look it up again by ID.
        item.GetBinding().m_pDataParent = nullptr;
        int calls = 0;
        s_field = [&](cNDS_CallbackData*) { return uint32_t(++calls); };
        cIP2_2DP& holder = c.parentHeld ? parent : static_cast<cIP2_2DP&>(item);
        holder.SetHeldByMenu(1);
        ui.GetNDS().m_Hinges[4].m_bChanged = true;
        item.UpdateData();
        EXPECT_EQ(calls, 0) << "nothing is pulled while held";
        // From here the hinge no longer shows a change, so the pull after the release can only
        // come from what the item remembered.
        ui.GetNDS().m_Hinges[4] = cNDS_Hinge{}; // the frame's changes are flushed
        holder.SetHeldByMenu(0);
        item.UpdateData();
        EXPECT_EQ(calls, 1) << "the change seen while held is not lost";
        // The parent is destroyed at the end of this round, so the item drops both its ID and its
        // pointer before that.
        item.GetBinding().m_DataParentID = 0;
        item.GetBinding().m_pDataParent = nullptr;
        scene.RemoveItem(&parent);
    }
}

// The inner pull, made while the list's lock is held, has to return without calling the field or
// ending the pull. The outer fill then finishes with two rows and row 1 selected, which gives
// 13003:101.
TEST_F(cIP2_2DPDataTest, AListCallbackThatPullsItsOwnItemAgainIsNotFilledTwiceAndDoesNotHang)
{
    item.listLike = true;
    Bind(kTable);
    int calls = 0;
    s_field = [&](cNDS_CallbackData* record)
    {
        // Restricted to the first call so that a second fill would show up in the count instead of
        // recursing without end.
        if (++calls == 1)
            record->m_pItem->UpdateData(); // game code asking for its item's data once more
        return FillRows(record, 2, 1);
    };
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    // The pull runs on a thread of its own so that a deadlock becomes a failed wait of ten seconds
    // and does not block the test program.
    std::thread puller(
        [&]
        {
            item.UpdateData();
            done.set_value();
        });
    if (finished.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        // Destroying a thread that is still joinable ends the program, and joining one that hangs
        // would hang too.
        puller.detach();
        FAIL() << "the list's fill waits on its own lock";
    }
    puller.join();
    EXPECT_EQ(calls, 1) << "the fill under way is the one that counts";
    EXPECT_EQ(item.GetNDSDataMaxElements(), 2);
    EXPECT_EQ(item.GetNDSGlobalContext(), Id(13003, 101));
    EXPECT_EQ(item.cleared, 1) << "the pull ends once";
}

// The two texts treat emptiness differently: an empty keyboard text replaces the old one, while an
// empty shown text is skipped unless marked.
TEST_F(cIP2_2DPDataTest, TheKeyboardTextIsAlwaysTakenAndALongTextArrivesCut)
{
    // Long enough to pass the limit: of its 3100 characters the first 3071 arrive and the last 29
    // are cut.
    const std::string longText(3100, 'x');
    const struct
    {
        const char* what;
        std::string keyboard;
        std::string text;
        std::string keyboardShown;
        std::string textShown;
    } cases[] = {
        {"a keyboard text", "Reds", "", "Reds", "unset"},
        {"an empty one clears the last", "", "", "", "unset"},
        {"a text past the limit", "", longText, "", longText.substr(0, 3071)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bind(kString);
        // Both texts get a known start, since the item is reused and would otherwise carry over
        // the previous case's result.
        item.dataString = "before";
        item.shownText = "unset";
        s_field = [&](cNDS_CallbackData* record)
        {
            record->m_KeyboardText.Set(c.keyboard.c_str());
            record->m_Text.Set(c.text.c_str());
            return 1u;
        };
        item.UpdateData();
        EXPECT_EQ(item.dataString, c.keyboardShown);
        EXPECT_EQ(item.shownText, c.textShown);
    }
}
