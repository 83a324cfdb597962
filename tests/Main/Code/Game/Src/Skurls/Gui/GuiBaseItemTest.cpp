// The base item: its record's base part, its code defaults, flags, cursor, help text, pins,
// size following its parent and a callback that consumes an event.
#include <gtest/gtest.h>

#include <string>

#include "GuiTableWriter.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "platform/ios/TempDir.h"

using GuiTableWriter::Order;

namespace
{
// A base item record: name, flags, user-mask byte, cursor byte, width, height, help id.
std::string BaseRecord(uint8_t mask, uint8_t cursor)
{
    GuiTableWriter::Record record(Order::kBig);
    // The first hash is the one LoadedRecords registers a factory under. The flags 0x17 include
    // 0x10, the help text bit, although the help id at the end is empty.
    record.Hash("BaseItemImpl").Hash("").Hash("Button").U32(0x17);
    // The braces make a string of exactly two raw bytes, so a zero byte would be kept too.
    record.Bytes(std::string{char(mask), char(cursor)}).F32(64.0f).F32(32.0f).Hash("");
    return record.Build();
}

// Writes the records to a temporary blob file and loads it, with factories for the two item types,
// for as long as the object lives.
struct LoadedRecords
{
    explicit LoadedRecords(const std::vector<GuiTableWriter::Entry>& records)
    {
        // Starts from an empty factory table, so that nothing registered earlier can take part in
        // creating the items.
        Gui::ResetFactories();
        Gui::RegisterFactory(Gui::Hash("BaseItemImpl"), &Gui::BaseItemImpl::Create);
        Gui::RegisterFactory(Gui::Hash("ListItemImpl"), &Gui::ListItemImpl::Create);
        dir.Write("items.gui64", GuiTableWriter::GuiFile(GuiTableWriter::Blob(records, Order::kBig), Order::kBig));
        Gui::LoadBlob(dir.File("items.gui64").c_str());
    }
    // Factories and blob are global, so both are cleared for the next test. The directory is a
    // member and goes after this body, once the blob is unloaded.
    ~LoadedRecords()
    {
        Gui::ResetFactories();
        Gui::UnloadBlob();
    }
    TempDir dir;
};

TEST(GuiBaseItemTest, TheRecordsBasePartAndTheUserMaskByte)
{
    LoadedRecords loaded({{1, BaseRecord(0x01, 0xFF)}, {2, BaseRecord(0x80, 3)}});
    ASSERT_TRUE(Gui::IsBlobLoaded());
    Gui::TypedHandle<Gui::BaseItemImpl> item;
    // The records are filed under the plain numbers 1 and 2, so the id is made from a value and
    // not by hashing a text.
    item.CreateFromBlob(Gui::Hash::FromValue(1), nullptr, nullptr);
    ASSERT_TRUE(item.IsValid());
    EXPECT_EQ(item->GetName(), Gui::Hash("Button"));
    EXPECT_EQ(item->GetFlags(), 0x17u);
    // The record's byte fills the low eight bits and bits 8 to 12 are set besides: 0x01 becomes
    // 0x1F01 and 0x80 becomes 0x1F80. Users 1 to 7 are thus off and 8 to 11 on.
    EXPECT_EQ(item->GetUserMask(), 0x1F01u);
    for (uint32_t user = 0; user < 12; ++user)
        EXPECT_EQ((item->GetUserMask() >> user) & 1u, user == 0 || user >= 8 ? 1u : 0u) << "user " << user;
    EXPECT_EQ(item->GetCursor(), -1) << "cursor byte 0xFF is none";
    EXPECT_EQ(item->GetWidth(), 64.0f);
    EXPECT_EQ(item->GetHeight(), 32.0f);
    EXPECT_FALSE(item->HasHelpText()) << "an empty help id gives no text, even with 0x10 set";
    // Reuses a handle that already holds an item; the checks below must see the second record's
    // values.
    item.CreateFromBlob(Gui::Hash::FromValue(2), nullptr, nullptr);
    ASSERT_TRUE(item.IsValid());
    EXPECT_EQ(item->GetCursor(), 3);
    EXPECT_EQ(item->GetUserMask(), 0x1F80u);
}

TEST(GuiBaseItemTest, CodeDefaultsFlagsAndCursor)
{
    Gui::BaseItemImpl item;
    EXPECT_EQ(item.GetFlags(), 0u);
    EXPECT_EQ(item.GetUserMask(), 0xFFFFFFFFu);
    EXPECT_EQ(item.GetCursor(), -1);
    EXPECT_EQ(item.GetWidth(), 0.0f);
    EXPECT_EQ(item.GetCallback(), nullptr);
    EXPECT_EQ(item.GetUserData(), nullptr);
    item.SetFlags(0x7, 0);
    // The first argument sets bits and the second clears them: 0x7 with 0x3 set and 0x4 cleared
    // leaves 0x3.
    item.SetFlags(0x3, 0x4);
    EXPECT_EQ(item.GetFlags(), 0x3u);
    item.SetFlags(0, 0);
    EXPECT_EQ(item.GetFlags(), 0x3u);
    EXPECT_FALSE(item.HasAllFlags(7));
    EXPECT_TRUE(item.HasAnyFlag(7));
    // Asking for no flags at all is met by whatever is set.
    EXPECT_TRUE(item.HasAllFlags(0));
    // A set value keeps its low eight bits, so 0x1FF reads back as 0xFF, yet -1 reads back as -1.
    // Unlike the record's byte 0xFF, a 0xFF reached this way does not mean none.
    const struct
    {
        int32_t set;
        int32_t read;
    } cursors[] = {{3, 3}, {-1, -1}, {0x1FF, 0xFF}, {0, 0}};
    for (const auto& c : cursors)
    {
        item.SetCursor(c.set);
        EXPECT_EQ(item.GetCursor(), c.read) << c.set;
    }
    item.SetHelpText(true, Gui::Text("Press A"));
    EXPECT_TRUE(item.HasHelpText());
    EXPECT_STREQ(item.GetHelpText().CStr(), "Press A");
    // The switch wins over the text: a text passed with false still leaves the item without help,
    // and the other flags stay 0x3.
    item.SetHelpText(false, Gui::Text("Press A"));
    EXPECT_FALSE(item.HasHelpText());
    EXPECT_EQ(item.GetFlags(), 0x3u);
    item.SetHelpText(true, Gui::Text(""));
    EXPECT_FALSE(item.HasHelpText());
}

TEST(GuiBaseItemTest, PinTwiceTakesOneReference)
{
    Gui::Handle handle(new Gui::BaseItemImpl());
    handle.Pin();
    handle.Pin();
    // One reference is the handle's and one the pin's; the second Pin finds the item pinned and
    // adds none.
    EXPECT_EQ(handle.Get()->GetReferences(), 2);
    Gui::Detail::ReleasePinnedItems();
    EXPECT_EQ(handle.Get()->GetReferences(), 1);
    // The pinned mark must go with the reference, or a later Pin would take none.
    EXPECT_FALSE(static_cast<Gui::BaseItemImpl*>(handle.Get())->HasAnyFlag(0x40000000));
}

TEST(GuiBaseItemTest, SizeFollowsTheParentsStoredSizeOneLevel)
{
    Gui::TypedHandle<Gui::ListItemImpl> outer(new Gui::ListItemImpl());
    Gui::TypedHandle<Gui::ListItemImpl> inner(new Gui::ListItemImpl());
    Gui::TypedHandle<Gui::BaseItemImpl> leaf(new Gui::BaseItemImpl());
    outer->SetSize({300.0f, 200.0f});
    inner->SetSize({30.0f, 20.0f});
    outer->AddItem(inner.Get());
    inner->AddItem(leaf.Get());
    // Flag 0x20 makes an item take its parent's size when asked for its own.
    inner->SetFlags(0x20, 0);
    leaf->SetFlags(0x20, 0);
    Gui::Vector2 size;
    leaf->GetSize(&size);
    EXPECT_EQ(size.x, 30.0f) << "the parent's stored size, not its GetSize";
    // This call also stores 300 by 200 in the inner list, which is why the leaf then reads 300
    // where it read 30 before. Sizes pass down one level per call, so parents must be asked before
    // their children.
    inner->GetSize(&size);
    leaf->GetSize(&size);
    EXPECT_EQ(size.x, 300.0f);
    EXPECT_EQ(size.y, 200.0f);
    Gui::TypedHandle<Gui::BaseItemImpl> alone(new Gui::BaseItemImpl());
    alone->SetFlags(0x20, 0);
    alone->SetSize({5.0f, 6.0f});
    alone->GetSize(&size);
    EXPECT_EQ(size.x, 5.0f) << "no parent: its own size";
}

// Kept outside the test so that the callback lambda can count without capturing anything.
int s_parentHeard = 0;

TEST(GuiBaseItemTest, AConsumingCallbackStopsTheClimb)
{
    Gui::TypedHandle<Gui::ListItemImpl> parent(new Gui::ListItemImpl());
    Gui::TypedHandle<Gui::BaseItemImpl> child(new Gui::BaseItemImpl());
    parent->AddItem(child.Get());
    s_parentHeard = 0;
    // The count is above zero after the increment, so this callback consumes whatever reaches it,
    // and SendEvent returns true even when the child did not handle the event.
    parent->SetCallback([](Gui::BaseItemImpl*, Gui::BaseEventImpl*) { return ++s_parentHeard > 0; });
    Gui::BaseEventImpl event(1);
    EXPECT_TRUE(Gui::SendEvent(child.Get(), &event));
    EXPECT_EQ(s_parentHeard, 1) << "no callback on the child: it climbs";
    // Consumes kind 1 alone, so the event of kind 2 below still climbs to the parent and brings
    // its count to 2.
    child->SetCallback([](Gui::BaseItemImpl*, Gui::BaseEventImpl* e) { return e->GetKind() == 1; });
    EXPECT_TRUE(Gui::SendEvent(child.Get(), &event));
    EXPECT_EQ(s_parentHeard, 1) << "the parent never sees a consumed event";
    Gui::BaseEventImpl other(2);
    EXPECT_TRUE(Gui::SendEvent(child.Get(), &other));
    EXPECT_EQ(s_parentHeard, 2);
}
} // namespace
