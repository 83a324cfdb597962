// The Gui's events: their class chains by hash, their life on the sender's stack, the wrapper
// game code reads them through, and a send that keeps its receiver alive through callbacks that
// drop it.
#include <gtest/gtest.h>

#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Gui/Items/GuiFormItem.h"

namespace
{
TEST(GuiEventsTest, IsKindOfOfAnInputEventAndAForm)
{
    const Gui::InputEventImpl input(14, nullptr, 3, 7, 1, 1.0f);
    const Gui::FormItemImpl form;
    struct Case
    {
        const Gui::ObjectImpl* object;
        Gui::TypeId type;
        bool kind;
    };
    const Case cases[] = {
        {&input, Gui::kType_InputEventImpl, true},     {&input, Gui::kType_UserEventImpl, true},
        {&input, Gui::kType_ItemEventImpl, true},      {&input, Gui::kType_BaseEventImpl, true},
        {&input, Gui::kType_ObjectImpl, true},         {&input, Gui::kType_PositionalEventImpl, false},
        {&input, Gui::kType_TreeItemImpl, false},      {&form, Gui::kType_FormItemImpl, true},
        {&form, Gui::kType_GridItemImpl, true},        {&form, Gui::kType_ListItemImpl, true},
        {&form, Gui::kType_BaseItemImpl, true},        {&form, Gui::kType_TreeItemImpl, true},
        {&form, Gui::kType_ObjectImpl, true},          {&form, Gui::kType_FlowItemImpl, false},
        {&form, Gui::kType_UserEventImpl, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.object->IsKindOf(Gui::TypeHash(c.type)), c.kind) << Gui::TypeName(c.type);
    EXPECT_EQ(input.GetTypeHash(), Gui::Hash("InputEventImpl"));
    const float at[2] = {3.0f, -4.0f};
    const Gui::PositionalEventImpl positional(6, nullptr, 2, at);
    EXPECT_TRUE(positional.IsKindOf(Gui::TypeHash(Gui::kType_UserEventImpl)));
    EXPECT_FALSE(positional.IsKindOf(Gui::TypeHash(Gui::kType_InputEventImpl)));
    EXPECT_EQ(positional.GetPosition()[1], -4.0f);
}

// Destroy on an event built on the stack would free stack memory if it deleted (ASan).
TEST(GuiEventsTest, DestroyDoesNothingAndTheWrapperReadsTheEvent)
{
    Gui::InputEventImpl event(15, nullptr, 4, 9, 0, 0.25f);
    event.Destroy();
    event.AddReference();
    event.ReleaseReference();
    const Gui::Event wrapped(&event);
    EXPECT_EQ(wrapped.GetType(), 15);
    EXPECT_EQ(wrapped.GetInputIndex(), 9);
    EXPECT_EQ(wrapped.GetInputValue(), 0.25f);
    EXPECT_EQ(event.GetUser(), 4);
    EXPECT_EQ(event.GetState(), 0);
}

// The chain root <- middle <- leaf, held only by outside handles. Callbacks drop the last
// outside handles of the item being called and of the root above it, and take the leaf out of
// its parent; nothing ends mid-call (ASan would see the call reach freed memory), everything
// ends once the send is over.
struct Chain
{
    Gui::Handle root{new Gui::ListItemImpl()};
    Gui::Handle middle{new Gui::ListItemImpl()};
    Gui::Handle leaf{new Gui::BaseItemImpl()};
    int ends = 0;
};
Chain* s_chain = nullptr;

bool DropEverything(Gui::BaseItemImpl* item, Gui::BaseEventImpl*)
{
    Chain& c = *s_chain;
    auto* middle = static_cast<Gui::ListItemImpl*>(c.middle.Get());
    if (item == c.leaf.Get())
        middle->RemoveItem(middle->IndexOf(item));
    c.leaf.Reset();
    c.middle.Reset();
    c.root.Reset();
    // Still whole: its flag reads as set (and the event goes on climbing).
    return !item->HasAnyFlag(0x8000);
}

TEST(GuiEventsTest, ASendHoldsItsReceiverWhileCallbacksDropIt)
{
    for (bool fromLeaf : {true, false})
    {
        Chain chain;
        s_chain = &chain;
        auto* root = static_cast<Gui::ListItemImpl*>(chain.root.Get());
        auto* middle = static_cast<Gui::ListItemImpl*>(chain.middle.Get());
        auto* leaf = static_cast<Gui::BaseItemImpl*>(chain.leaf.Get());
        root->AddItem(middle);
        middle->AddItem(leaf);
        (fromLeaf ? static_cast<Gui::BaseItemImpl*>(leaf) : middle)->SetCallback(DropEverything);
        leaf->SetFlags(0x8000, 0);
        middle->SetFlags(0x8000, 0);
        Gui::TypedHandle<Gui::BaseItemImpl> watch(leaf);
        Gui::BaseEventImpl event(1);
        EXPECT_FALSE(Gui::SendEvent(leaf, &event)) << fromLeaf;
        EXPECT_EQ(watch->GetReferences(), 1) << "only the watcher holds it now";
        EXPECT_EQ(watch->GetParent(), nullptr) << fromLeaf;
        s_chain = nullptr;
    }
}
} // namespace
