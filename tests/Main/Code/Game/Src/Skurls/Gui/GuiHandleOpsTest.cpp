// The item operations game code holds items by: handle life (attach, assign, detach through the
// root's removal step, the parent), the item state and the list operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiDetail.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiListItem.h"

namespace
{
// Log shared by the Noted items: each event offered to one and each of their ends adds a line, in
// the order they happen. It outlives a single test, so the fixture clears it on both sides and
// Heard() empties it on reading.
std::vector<std::string> s_heard;

class Noted : public Gui::BaseItemImpl
{
public:
    explicit Noted(const char* name) : m_name(name) {}
    ~Noted() override { s_heard.push_back(m_name + " ends"); }
    bool HandleEvent(Gui::BaseEventImpl* event) override
    {
        // Noted before the base class acts, so the line stands before anything that handling the
        // event sets off. Kind 2 offered to "item" reads "item 2".
        s_heard.push_back(m_name + " " + std::to_string(event->GetKind()));
        return BaseItemImpl::HandleEvent(event);
    }

private:
    std::string m_name;
};

bool s_callbackRan = false;
bool Callback(Gui::BaseItemImpl*, Gui::BaseEventImpl*)
{
    s_callbackRan = true;
    return false;
}

struct Handles : ::testing::Test
{
    // A failed Initialise is fatal here, so the test body does not run against a Gui that is not
    // up.
    void SetUp() override
    {
        ASSERT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
        s_heard.clear();
        s_callbackRan = false;
    }
    // Shutdown comes first: an item that ends in it still writes to the log, and the clear after
    // it drops that line.
    void TearDown() override
    {
        Gui::Shutdown();
        s_heard.clear();
    }
    // Joins the lines with ", " and empties the log, so a call tells only what happened since the
    // call before. "item 3" and "item ends" give "item 3, item ends"; nothing heard gives "".
    static std::string Heard()
    {
        std::string text;
        for (const std::string& s : s_heard)
            text += (text.empty() ? "" : ", ") + s;
        s_heard.clear();
        return text;
    }
};

TEST_F(Handles, DetachOfAnEmptyHandleDoesNothing)
{
    Gui::Handle empty;
    empty.Detach();
    empty.ReleaseHandle();
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.GetParent().IsValid());
    EXPECT_EQ(Gui::Detail::PendingList(Gui::Detail::kList_Removal).Count(), 0);
}

// The last outside handle detached: the item stays in its parent until the update takes it out
// (kind 2), and ends at the render after kind 3. Its callback went with the detach.
TEST_F(Handles, TheLastOutsideHandleDetachedLivesToTheRemovalStep)
{
    Gui::Handle item(new Noted("item"));
    static_cast<Gui::BaseItemImpl*>(item.Get())->SetCallback(&Callback);
    Gui::ListItemImpl* main = Gui::GetMain().Get();
    main->AddItem(static_cast<Gui::BaseItemImpl*>(item.Get()));
    // A plain pointer that counts nothing, needed because Detach empties the handle. It may be
    // used up to Render, which ends the item, and not after.
    Gui::BaseItemImpl* raw = static_cast<Gui::BaseItemImpl*>(item.Get());
    item.Detach();
    EXPECT_FALSE(item.IsValid());
    ASSERT_EQ(main->IndexOf(raw), main->GetItemCount() - 1) << "still in its parent";
    EXPECT_EQ(raw->GetCallback(), nullptr);
    EXPECT_EQ(Heard(), "");
    Gui::Update();
    EXPECT_EQ(main->IndexOf(raw), -1);
    EXPECT_EQ(Heard(), "item 2");
    Gui::Render();
    EXPECT_EQ(Heard(), "item 3, item ends");
    EXPECT_FALSE(s_callbackRan);
}

// A second detach of the same item (another handle) leaves the one removal entry.
TEST_F(Handles, DetachingAnItemAlreadyDueRemovalAddsNoSecondEntry)
{
    Gui::Handle first(new Noted("item"));
    Gui::Handle second = first;
    Gui::GetMain()->AddItem(static_cast<Gui::BaseItemImpl*>(first.Get()));
    first.Detach();
    second.Detach();
    // Two handles were detached but one entry waits, so the update and render below tell the item
    // of kinds 2 and 3 once each and end it once.
    EXPECT_EQ(Gui::Detail::PendingList(Gui::Detail::kList_Removal).Count(), 1);
    Gui::Update();
    Gui::Render();
    EXPECT_EQ(Heard(), "item 2, item 3, item ends");
}

TEST_F(Handles, AssignAndAttachOfTheItemHeldKeepItAlive)
{
    Gui::Handle handle(new Noted("self"));
    // This handle has the only reference. Letting go of the old item before taking the new one
    // would end it here and put "self ends" in the log.
    handle.Assign(handle);
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.Get()->GetReferences(), 1);
    // Attaching the pointer already held leaves the count at 1: the reference is replaced, not
    // added to.
    handle.Attach(handle.Get());
    EXPECT_EQ(handle.Get()->GetReferences(), 1);
    EXPECT_EQ(Heard(), "");
    Gui::Handle other(new Noted("other"));
    // The item held until now loses its last reference and ends at once, with no removal step, as
    // it has no parent. "other" is then held by two handles, and by one again after
    // Attach(nullptr).
    handle.Assign(other);
    EXPECT_EQ(Heard(), "self ends");
    EXPECT_EQ(other.Get()->GetReferences(), 2);
    handle.Attach(nullptr);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(other.Get()->GetReferences(), 1);
}

TEST_F(Handles, ParentAndChildPositionsAnswerOnlyForTheListsOwnChildren)
{
    Gui::Handle list(new Gui::ListItemImpl());
    Gui::Handle child(new Gui::BaseItemImpl());
    Gui::Handle stranger(new Gui::BaseItemImpl());
    static_cast<Gui::ListItemImpl*>(list.Get())->AddItem(static_cast<Gui::BaseItemImpl*>(child.Get()));
    EXPECT_EQ(child.GetParent().Get(), list.Get());
    EXPECT_FALSE(list.GetParent().IsValid());
    EXPECT_EQ(list.GetChildPosition(stranger), nullptr);
    EXPECT_EQ(list.GetChildPosition(Gui::Handle()), nullptr);
    list.SetChildPosition(stranger, 5.0f, 6.0f);
    list.SetChildPosition(child, 3.0f, -4.0f);
    // Points into the list's own placement of the child, x then y, not at a copy: the 8 written
    // through it below is read back from the list as the child's tx.
    float* at = list.GetChildPosition(child);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at[0], 3.0f);
    EXPECT_EQ(at[1], -4.0f);
    at[0] = 8.0f;
    EXPECT_EQ(static_cast<Gui::ListItemImpl*>(list.Get())->GetItemTransform(0).tx, 8.0f) << "writable";
}

TEST_F(Handles, TheItemStateOperationsReachTheItem)
{
    Gui::Handle list(new Gui::ListItemImpl());
    Gui::Handle child(new Gui::BaseItemImpl());
    static_cast<Gui::ListItemImpl*>(list.Get())->AddItem(static_cast<Gui::BaseItemImpl*>(child.Get()));
    child.SetName(Gui::Hash("Child"));
    // Sets the bits 1, 2 and 4. SetEnabled(false) takes away 0x2 alone, so a test for 0x6 still
    // holds through 0x4: one bit of the mask is enough.
    child.SetFlags(0x7, 0);
    child.SetEnabled(false);
    EXPECT_FALSE(child.HasAnyFlag(0x2));
    EXPECT_TRUE(child.HasAnyFlag(0x6));
    child.SetEnabled(true);
    EXPECT_TRUE(child.HasAnyFlag(0x2));
    child.SetUserMask(0x5);
    EXPECT_EQ(child.GetUserMask(), 0x5u);
    int data = 0;
    child.SetUserData(&data);
    EXPECT_EQ(child.GetUserData(), &data);
    child.SetCursor(2);
    EXPECT_EQ(static_cast<Gui::BaseItemImpl*>(child.Get())->GetCursor(), 2);
    // The name was set as a hash and is looked up by its text, so the lookup rests on both giving
    // the same hash.
    EXPECT_EQ(list.FindChild("Child").Get(), child.Get());
    EXPECT_FALSE(list.FindChild("Other").IsValid());
    // No blob loaded: nothing is built and nothing is added.
    EXPECT_FALSE(list.AddChild(Gui::Hash::FromValue(7), nullptr, nullptr).IsValid());
    EXPECT_EQ(static_cast<Gui::ListItemImpl*>(list.Get())->GetItemCount(), 1);
}
} // namespace
