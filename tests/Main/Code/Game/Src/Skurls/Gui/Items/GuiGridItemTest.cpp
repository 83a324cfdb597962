// Grids lay their shown children out on every size request; forms pass navigation events by
// their rows, climb when a row has no link that way, find targets depth-first and show the
// panel that holds the target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GuiTableWriter.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiFormItem.h"
#include "platform/ios/TempDir.h"

namespace
{
// Makes a bare item, shown unless the flags say otherwise and unnamed without a name. Callers pass
// it to AddItem and do not delete it.
Gui::BaseItemImpl* Sized(float w, float h, uint32_t flags = 0x1, const char* name = nullptr)
{
    auto* item = new Gui::BaseItemImpl();
    item->SetSize({w, h});
    // The first argument holds the flags to set and the second those to clear.
    item->SetFlags(flags, 0);
    if (name != nullptr)
        item->SetName(Gui::Hash(name));
    return item;
}

// The children measure 10 x 5, 20 x 10 and 30 x 15, so each expected place is the sum of the sizes
// before it. From the right, the third starts at 200 - 10 - 20 - 30 = 140.
TEST(GuiGridItemTest, TheFiveLayouts)
{
    constexpr float W = 200.0f, H = 100.0f;
    struct Case
    {
        const char* what;
        uint32_t flags;
        float at[3][2];
    };
    // 0x400 lays a row and 0x200 a column; 0x800 starts from the opposite edge and does nothing
    // alone.
    const Case cases[] = {
        {"row from the left", 0x400, {{0, 0}, {10, 0}, {30, 0}}},
        {"row from the right", 0xC00, {{W - 10, 0}, {W - 30, 0}, {W - 60, 0}}},
        {"column from the bottom", 0x200, {{0, 0}, {0, 5}, {0, 15}}},
        {"column from the top", 0xA00, {{0, H - 5}, {0, H - 15}, {0, H - 30}}},
        {"a row wins over a column", 0x600, {{0, 0}, {10, 0}, {30, 0}}},
        {"no layout", 0x800, {{7, 7}, {7, 7}, {7, 7}}},
    };
    for (const Case& c : cases)
    {
        Gui::TypedHandle<Gui::GridItemImpl> grid(new Gui::GridItemImpl());
        grid->SetSize({W, H});
        grid->SetFlags(c.flags, 0);
        for (int i = 0; i < 3; ++i)
        {
            grid->AddItem(Sized(10.0f * float(i + 1), 5.0f * float(i + 1)));
            // A place no layout would give, so the last case can tell children left alone from
            // children moved to the origin.
            grid->SetItemPosition(i, 7.0f, 7.0f);
        }
        Gui::Vector2 size;
        // Asking for the size is what runs the layout, so it has to come before the positions are
        // read.
        grid->GetSize(&size);
        EXPECT_EQ(size.x, W) << c.what;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(grid->GetItemPosition(i)[0], c.at[i][0]) << c.what << ", child " << i;
            EXPECT_EQ(grid->GetItemPosition(i)[1], c.at[i][1]) << c.what << ", child " << i;
        }
    }
}

TEST(GuiGridItemTest, AHiddenChildTakesNoRoomAndKeepsItsPlaceAndNoLayoutStillSizesChildren)
{
    Gui::TypedHandle<Gui::GridItemImpl> grid(new Gui::GridItemImpl());
    grid->SetSize({100.0f, 50.0f});
    grid->SetFlags(0x400, 0);
    grid->AddItem(Sized(10, 5));
    // Without the shown flag. Were its width of 20 counted, the third child would stand at 30 and
    // not at 10.
    grid->AddItem(Sized(20, 5, 0x0));
    grid->AddItem(Sized(30, 5));
    grid->SetItemPosition(1, -3.0f, 4.0f);
    Gui::Vector2 size;
    grid->GetSize(&size);
    EXPECT_EQ(grid->GetItemPosition(2)[0], 10.0f);
    EXPECT_EQ(grid->GetItemPosition(1)[0], -3.0f);
    EXPECT_EQ(grid->GetItemPosition(1)[1], 4.0f);
    // No layout: a child sized from the grid follows it all the same.
    grid->SetFlags(0, 0x400);
    // 0x20 ties the child's size to the grid's. The child is still hidden here, so neither that
    // nor the missing layout keeps it from being sized.
    grid->GetItem(1)->SetFlags(0x20, 0);
    grid->GetSize(&size);
    EXPECT_EQ(grid->GetItem(1)->GetWidth(), 100.0f);
}

// ---- forms ----

std::vector<std::string> s_heard;

// Logs what reaches it as "is it Outer:kind:whose event", so "1:20:form" is a kind 20 event heard
// at Outer and sent in the form's name. Returning false leaves the event unhandled, which lets the
// tests see it through the result of Send.
bool Note(Gui::BaseItemImpl* item, Gui::BaseEventImpl* event)
{
    // The cast is unchecked, so this callback may only be set where item events arrive.
    const auto* e = static_cast<const Gui::ItemEventImpl*>(event);
    s_heard.push_back(std::to_string(item->GetName().Value() == Gui::Hash("Outer").Value()) + ":" +
                      std::to_string(event->GetKind()) + ":" +
                      (e->GetItem() != nullptr && e->GetItem()->GetName() == Gui::Hash("Form") ? "form" : "other"));
    return false;
}

// Outer holds the form; the form has panels P1 (items A, B), P2 (a list holding C, and an inner
// form F2 holding D), P3 (a second C). A's row: no "up", "down" to C, "left" to D, "right" to a
// name nobody has, the other link to B.
struct FormFixture
{
    // Builds the tree from the outside in. Only the outer list is held by a handle; the other
    // pointers are good for as long as it lives.
    FormFixture()
    {
        outer->SetName(Gui::Hash("Outer"));
        outer->SetCallback(Note);
        form = new Gui::FormItemImpl();
        form->SetName(Gui::Hash("Form"));
        outer->AddItem(form);
        auto* p1 = new Gui::ListItemImpl();
        auto* p2 = new Gui::ListItemImpl();
        auto* p3 = new Gui::ListItemImpl();
        for (auto* p : {p1, p2, p3})
        {
            p->SetFlags(0x1, 0);
            form->AddItem(p);
        }
        a = Sized(1, 1, 0x1, "A");
        p1->AddItem(a);
        p1->AddItem(Sized(1, 1, 0x1, "B"));
        auto* nested = new Gui::ListItemImpl();
        p2->AddItem(nested);
        c = Sized(1, 1, 0x1, "C");
        // X comes first so that C has index 1 in its list, which a remembered place of 0 could not
        // be mistaken for.
        nested->AddItem(Sized(1, 1, 0x1, "X"));
        nested->AddItem(c);
        inner = new Gui::FormItemImpl();
        inner->SetName(Gui::Hash("F2"));
        p2->AddItem(inner);
        d = Sized(1, 1, 0x1, "D");
        inner->AddItem(d);
        // The same name again in a later panel, to show which of the two a search meets first.
        p3->AddItem(Sized(1, 1, 0x1, "C"));
        // The first column names the item the row is for; the next five are the targets of kinds
        // 20 to 24 in order. An empty link is written both as the hash of "" and as 0.
        const Gui::FormItemImpl::Row rows[] = {
            {{Gui::Hash("A"), Gui::Hash(""), Gui::Hash("C"), Gui::Hash("D"), Gui::Hash("Nobody"), Gui::Hash("B")}},
            {{Gui::Hash("B"), Gui::Hash("F2"), Gui::Hash::FromValue(0), Gui::Hash(""), Gui::Hash(""),
              Gui::Hash("")}},
        };
        form->SetRows(rows, 2);
        // The log is shared by all the tests, so each fixture starts it empty.
        s_heard.clear();
    }
    // Sends a navigation event from an item on behalf of a user and tells whether anything on the
    // way up handled it.
    bool Send(Gui::BaseItemImpl* from, int32_t kind, int32_t user = 2)
    {
        Gui::UserEventImpl event(kind, from, user);
        return Gui::SendEvent(from, &event);
    }
    // One digit for each panel in order: "010" means that only the second is shown.
    std::string Shown() const
    {
        std::string text;
        for (Gui::BaseItemImpl* panel : *form)
            text += panel->HasAnyFlag(0x1) ? '1' : '0';
        return text;
    }
    Gui::TypedHandle<Gui::ListItemImpl> outer{new Gui::ListItemImpl()};
    Gui::FormItemImpl* form;
    Gui::FormItemImpl* inner;
    Gui::BaseItemImpl* a;
    Gui::BaseItemImpl* c;
    Gui::BaseItemImpl* d;
};

// An empty link and a missing row both climb, but not alike. A has a row without an up link, so
// the form sends the event on as its own; C has no row, so the event goes up still naming C.
TEST(GuiFormItemTest, AMoveWithNoLinkClimbsAsTheFormsOwnEvent)
{
    FormFixture f;
    EXPECT_FALSE(f.Send(f.a, 20));
    EXPECT_EQ(s_heard, (std::vector<std::string>{"1:20:form"}));
    s_heard.clear();
    EXPECT_TRUE(f.Send(f.a, 22)) << "a link counts as handled";
    EXPECT_TRUE(s_heard.empty());
    EXPECT_TRUE(f.Send(f.a, 23)) << "a link to nobody is handled too, and moves nothing";
    EXPECT_EQ(f.form->GetUserEntry(2), 2) << "the move left to D came through the second panel";
    EXPECT_FALSE(f.Send(f.c, 20)) << "no row for C: climbs";
    EXPECT_EQ(s_heard, (std::vector<std::string>{"1:20:other"}));
}

TEST(GuiFormItemTest, ATargetIsFoundDepthFirstAndEveryListOnTheWayRemembersIt)
{
    FormFixture f;
    // Kind 21 follows A's down link to C, for user 4 so that the places kept for other users can
    // be checked apart.
    EXPECT_TRUE(f.Send(f.a, 21, 4));
    auto* p2 = static_cast<Gui::ListItemImpl*>(f.form->GetItem(1));
    auto* nested = static_cast<Gui::ListItemImpl*>(p2->GetItem(0));
    EXPECT_EQ(f.form->GetUserChild(4), 1) << "the first C met is the nested one, not the third panel's";
    EXPECT_EQ(p2->GetUserChild(4), 0);
    EXPECT_EQ(nested->GetUserChild(4), 1);
    EXPECT_EQ(f.form->GetUserChild(3), -1) << "another user's place is its own";
    EXPECT_EQ(f.Shown(), "010") << "the panel holding the target shows, the others hide";
    EXPECT_EQ(f.form->FindDescendant(Gui::Hash("D")), f.d);
    EXPECT_EQ(f.form->FindDescendant(Gui::Hash("Nobody")), nullptr);
}

// Stands in for a target form that turns the arrival down. It logs the kind first, so the test can
// tell being asked from being passed over.
bool Refuse(Gui::BaseItemImpl*, Gui::BaseEventImpl* event)
{
    s_heard.push_back("arrive " + std::to_string(event->GetKind()));
    return false;
}
// Takes the arrival event, kind 19, and leaves other kinds unhandled.
bool Accept(Gui::BaseItemImpl*, Gui::BaseEventImpl* event)
{
    s_heard.push_back("arrive " + std::to_string(event->GetKind()));
    return event->GetKind() == 19;
}

// B's up link names a form, which is sent kind 19 before anything moves. A refusal still counts as
// handled, but no place is remembered and no panel is hidden.
TEST(GuiFormItemTest, AFormTargetIsAskedFirstAndAllPanelsStayWithTheFlag)
{
    FormFixture f;
    Gui::BaseItemImpl* b = f.form->FindDescendant(Gui::Hash("B"));
    f.inner->SetCallback(Refuse);
    // Note would write into the same log, which is to hold the arrivals alone.
    f.outer->SetCallback(nullptr);
    EXPECT_TRUE(f.Send(b, 20, 1));
    EXPECT_EQ(s_heard, (std::vector<std::string>{"arrive 19"}));
    EXPECT_EQ(f.form->GetUserChild(1), -1) << "refused: nothing moved";
    EXPECT_EQ(f.Shown(), "111");
    f.inner->SetCallback(Accept);
    // With this flag a move still records its place, but the panels are not switched.
    f.form->SetFlags(0x8000, 0);
    EXPECT_TRUE(f.Send(b, 20, 1));
    EXPECT_EQ(f.form->GetUserChild(1), 1);
    EXPECT_EQ(f.Shown(), "111") << "0x8000 keeps every panel";
}

// Event 24 takes whatever its column holds, and an empty one (0 or the hash of "") names no
// target: no unnamed item (a panel made in code, a record's item named "") is moved to.
TEST(GuiFormItemTest, AnEmptyTargetMovesToNoUnnamedItem)
{
    for (const Gui::Hash empty : {Gui::Hash::FromValue(0), Gui::Hash("")})
    {
        FormFixture f;
        auto* p2 = static_cast<Gui::ListItemImpl*>(f.form->GetItem(1));
        // An item that really has the empty name: a search that did not turn empty names away
        // would find it.
        p2->GetItem(0)->SetName(Gui::Hash(""));
        const Gui::FormItemImpl::Row rows[] = {{{Gui::Hash("A"), Gui::Hash("B"), Gui::Hash("B"), Gui::Hash("B"),
                                                 Gui::Hash("B"), empty}}};
        f.form->SetRows(rows, 1);
        // Unlike kind 20 with an empty link, which climbs, kind 24 is handled here although it
        // goes nowhere.
        EXPECT_TRUE(f.Send(f.a, 24)) << empty.Value();
        EXPECT_EQ(f.form->GetUserChild(2), -1) << empty.Value();
        EXPECT_EQ(f.Shown(), "111") << empty.Value();
        EXPECT_EQ(f.form->FindDescendant(empty), nullptr) << empty.Value();
    }
}

// Read from a record, a form without 0x8000 shows its first panel only.
TEST(GuiFormItemTest, ARecordsFormShowsItsFirstPanel)
{
    using GuiTableWriter::Order;
    // The factories are global, so the test starts from an empty registry, registers just the two
    // classes its record names, and empties it again afterwards.
    Gui::ResetFactories();
    Gui::RegisterFactory(Gui::Hash("BaseItemImpl"), &Gui::BaseItemImpl::Create);
    Gui::RegisterFactory(Gui::Hash("FormItemImpl"), &Gui::FormItemImpl::Create);
    GuiTableWriter::Record r(Order::kLittle);
    // Writes the part every item's record shares; the form and its panels differ only in name and
    // flags.
    const auto base = [&r](const char* name, uint32_t flags)
    { r.Hash(name).U32(flags).Bytes(std::string("\xFF\xFF", 2)).F32(1.0f).F32(1.0f).Hash(""); };
    r.Hash("FormItemImpl").Hash("");
    base("Form", 0x1);
    // The number of child records that follow, which must match the loop below.
    r.U32(3);
    for (const char* name : {"P1", "P2", "P3"})
    {
        r.Hash("BaseItemImpl").Hash("");
        // 0x2 is set beside the shown flag so that the end of the test can see that it survives
        // the hiding.
        base(name, 0x3);
    }
    // The 1 is the row count; the six hashes after it are that row, an item's name and its five
    // links.
    r.U32(0).U32(1).Hash("P1").Hash("P2").Hash("").Hash("").Hash("").Hash("");
    TempDir dir;
    dir.Write("f.gui64", GuiTableWriter::GuiFile(GuiTableWriter::Blob({{9, r.Build()}}, Order::kLittle), Order::kLittle));
    Gui::LoadBlob(dir.File("f.gui64").c_str());
    Gui::TypedHandle<Gui::FormItemImpl> form;
    form.CreateFromBlob(Gui::Hash::FromValue(9), nullptr, nullptr);
    // The blob goes before the checks, so the form has to stand without it.
    Gui::UnloadBlob();
    Gui::ResetFactories();
    ASSERT_TRUE(form.IsValid());
    EXPECT_EQ(form->GetRowCount(), 1u);
    std::string shown;
    for (Gui::BaseItemImpl* panel : *form.Get())
        shown += panel->HasAnyFlag(0x1) ? '1' : '0';
    EXPECT_EQ(shown, "100");
    EXPECT_TRUE(form->GetItem(1)->HasAnyFlag(0x2)) << "only the shown flag is cleared";
}
} // namespace
