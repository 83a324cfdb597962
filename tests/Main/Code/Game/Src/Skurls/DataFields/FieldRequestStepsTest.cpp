// The steps the data fields share: the placeholder start, a refused change, row fills with their
// room and selection, text translation with and without a service, the modified lock; and, over
// the binding, the "-" every request starts from never reaching an item through a field that
// shows no text or only a text id.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/PlaceholderFields.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/NdsTestKit.h"
#include "ui/Widgets/cIP2_2DTxt.h"

using NdsTestKit::Id;

namespace
{
// Marks a looked-up text with a prefix, so a test can tell it from the bare id: "FE.Title" comes
// back as "tr:FE.Title".
const char* Translated(const char* id)
{
    // Static because the caller gets a bare pointer into it; the next call overwrites the text, so
    // a result has to be copied before another lookup.
    static std::string s_text;
    s_text = std::string("tr:") + id;
    return s_text.c_str();
}

// The cast is unchecked, so call this only on a store known to hold the id kind.
const cNDS_ID_Store* Rows(cNDS_Store& store)
{
    return static_cast<const cNDS_ID_Store*>(store.GetTyped());
}
} // namespace

TEST(FieldRequestStepsTest, ThePlaceholderStartAndARefusedChange)
{
    // A null placeholder must end as empty text, the same result as an empty string.
    const struct
    {
        const char* placeholder;
        const char* text;
    } cases[] = {{" ", " "}, {"-", "-"}, {"0", "0"}, {"", ""}, {nullptr, ""}};
    for (const auto& c : cases)
    {
        cNDS_FieldRequest request;
        // The id and the value start non-zero so both effects show: the incoming id is passed
        // through to the outgoing one, while the 9 is reset to 0.
        request.m_InID = Id(13004, 2);
        request.m_Value = 9;
        ShowPlaceholder(request, c.placeholder);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text);
        EXPECT_EQ(request.m_bTextLocalised, 1);
        EXPECT_EQ(request.m_OutID, Id(13004, 2));
        EXPECT_EQ(request.m_Value, 0);
    }

    cNDS_FieldRequest request;
    request.m_bSet = true;
    RefuseAndDim(request);
    EXPECT_FALSE(request.m_bSet);
    // Only entry 0 is lowered, to 32; the loop below holds the other three at 255.
    EXPECT_EQ(request.m_ColourCode[0], 32);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(request.m_ColourCode[i], 255);
}

TEST(FieldRequestStepsTest, RowFillsKeepToTheirRoomAndSelection)
{
    {
        // Room for two, three appends: the third is dropped.
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        // The store starts empty here, so the id list and its room for two both come from this
        // call.
        cNDS_ID_Store* ids = BeginIdList(request, 2);
        ASSERT_NE(ids, nullptr);
        EXPECT_TRUE(AppendId(*ids, Id(13004, 1)));
        EXPECT_TRUE(AppendId(*ids, Id(13004, 2)));
        EXPECT_FALSE(AppendId(*ids, Id(13004, 3)));
        EXPECT_EQ(ids->GetRowCount(), 2);
        EXPECT_EQ(ids->GetID(1), Id(13004, 2));
    }
    const uint32_t three[] = {Id(13004, 7), Id(13004, 8), Id(13004, 9)};
    const struct
    {
        const char* what;
        bool store;
        int32_t selected;
        // The answer is the number of rows filled, whatever the selection: 3 with a store, 0
        // without one.
        uint32_t answer;
        int32_t kept;
    } cases[] = {
        {"the second row selected", true, 1, 3, 1},
        {"no row selected", true, -1, 3, -1},
        {"any negative row is none", true, -7, 3, -1},
        // The slot after the last row is room, not a row: a cursor there would read what it holds.
        {"the row after the last is none", true, 3, 3, -1},
        {"a row far past the last is none", true, 40, 3, -1},
        {"no store", false, 1, 0, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        cNDS_Store store;
        store.Create(cNDS_Store::kType_Int); // another kind is replaced
        cNDS_FieldRequest request;
        request.m_pStore = c.store ? &store : nullptr;
        EXPECT_EQ(FillRows(request, three, 3, c.selected), c.answer);
        // Without a store in the request, the local one was never handed over and still holds
        // ints, so the row checks below would cast the wrong kind.
        if (!c.store)
            continue;
        // Has to stop the test on failure, because Rows() casts without looking at the type.
        ASSERT_EQ(store.GetTyped()->GetType(), cNDS_Store::kType_ID);
        EXPECT_EQ(Rows(store)->GetRowCount(), 3);
        EXPECT_GE(Rows(store)->GetCapacity(), 4) << "room for the rows and one more";
        EXPECT_EQ(Rows(store)->GetID(2), Id(13004, 9));
        EXPECT_EQ(Rows(store)->m_SelectedRow, c.kept);
    }
}

TEST(FieldRequestStepsTest, TranslationWithAndWithoutAService)
{
    // TranslateText takes no system as an argument, yet its result depends on the lookup set on
    // this one, so it has to be alive during the calls.
    cIP2_2DSystem ui;
    const struct
    {
        const char* what;
        const char* id;
        bool service;
        const char* text;
        // True only when the service supplied the text; the fallback and the bare id both fill the
        // output but answer false.
        bool translated;
    } cases[] = {
        {"an empty id gives the fallback", "", true, "fallback", false},
        {"a null id gives the fallback", nullptr, false, "fallback", false},
        {"the service's text", "FE.Title", true, "tr:FE.Title", true},
        {"without a service the id", "FE.Title", false, "FE.Title", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ui.SetTextLookup(c.service ? &Translated : nullptr);
        // Starts with leftover text so that a path that forgets to write the output is caught.
        std::string out = "stale";
        EXPECT_EQ(TranslateText(c.id, "fallback", out), c.translated);
        EXPECT_EQ(out, c.text);
    }
    ui.SetTextLookup(nullptr);
}

TEST(FieldRequestStepsTest, OnlyAWholeLockGroupLocksTheScene)
{
    // Id(0, 5) and Id(7001, 0) are both non-zero as whole numbers, so a plain test against zero
    // would let them lock; each half has to be checked.
    const struct
    {
        const char* what;
        uint32_t group;
        uint32_t target;
    } cases[] = {
        {"a zero type", Id(0, 5), 0},
        {"a zero index", Id(7001, 0), 0},
        {"both halves set", Id(7001, 5), Id(7001, 5)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so a target locked by one cannot carry over to the next.
        cIP2_2DScene scene;
        cIP2_2DP item;
        scene.AddItem(&item);
        item.SetModifiedLockGroup(c.group);
        cNDS_FieldRequest request;
        request.m_pItem = &item;
        LockModifiedGroup(request);
        EXPECT_EQ(scene.GetInterceptionTarget(), c.target);
        // The item is declared after the scene and so destroyed before it; taking it out first
        // keeps the scene from holding a dead pointer.
        scene.RemoveItem(&item);
    }
    cNDS_FieldRequest itemless;
    LockModifiedGroup(itemless); // nothing to lock, nothing touched
}

TEST(FieldRequestStepsTest, TheStartingDashNeverReachesAnItem)
{
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.GetNDS().Initialise({&RegisterPlaceholderFields, &RegisterTextEntryFields}));
    ui.GetNDS().AddField(1)->m_bString = true;
    ui.GetNDS().AddField(721)->m_bString = true;
    // This request is shared static state: it is cleared before use and again at the end, so no
    // title leaks between tests.
    TextEntryFields::GetRequest().Clear();
    TextEntryFields::GetRequest().Title = "FE.Name.Title";
    const struct
    {
        const char* what;
        uint32_t field;
        const char* shown;
        // The text id travels apart from the shown text: field 721 sets the item's token to
        // "FE.Name.Title" while its text stays "kept".
        const char* textId;
    } cases[] = {
        {"a field with no text leaves the item's", 1, "kept", ""},
        {"a field with only a text id shows the id", 721, "kept", "FE.Name.Title"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        cNDS_FieldRequest fresh;
        EXPECT_TRUE(fresh.m_Text == "-") << "every request starts from the dash";
        cIP2_2DScene scene;
        cIP2_2DTxt text;
        scene.AddItem(&text);
        // Text other than "-" is set first, so a dash written by the update would show up in the
        // comparison.
        text.SetText("kept", 1);
        text.GetBinding().m_FieldID = Id(12002, c.field);
        text.SetFlag(cIP2_2DP::kDirty_Data);
        text.UpdateData();
        EXPECT_EQ(text.GetText(), c.shown);
        EXPECT_STREQ(text.GetLocaliseToken(), c.textId);
        scene.RemoveItem(&text);
    }
    TextEntryFields::GetRequest().Clear();
}
