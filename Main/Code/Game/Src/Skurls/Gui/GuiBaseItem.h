// Gui::BaseItemImpl, the item every drawn or routed node of the Gui tree is: a tree node with
// the event callback and user data its creator attaches and its flags. This is the part game
// code reaches through handles; layout, drawing and the record's base fields come with the item
// classes.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiObject.h"

namespace Gui
{
class BaseItemImpl : public TreeItemImpl
{
public:
    // Held by the Gui's pinned list while set.
    static constexpr uint32_t kFlag_Pinned = 0x40000000;

    explicit BaseItemImpl(BlobReader* reader = nullptr) : TreeItemImpl(reader) {}
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    // The callback first; when it does not consume the event, the parent.
    bool HandleEvent(BaseEventImpl* event) override;

    void SetCallback(EventCallback callback) { m_callback = callback; }
    EventCallback GetCallback() const { return m_callback; }
    void SetUserData(void* userData) { m_pUserData = userData; }
    void* GetUserData() const { return m_pUserData; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t set, uint32_t clear) { m_flags = (m_flags & ~clear) | set; }
    // Once: a second pin of a pinned item takes no second reference.
    void Pin();

    static BaseItemImpl* Create(BlobReader* reader);

private:
    EventCallback m_callback = nullptr;
    void* m_pUserData = nullptr;
    uint32_t m_flags = 0;
};

namespace Detail
{
// The Gui's end: every pinned item's flag cleared and the list's reference dropped.
void ReleasePinnedItems();
} // namespace Detail
} // namespace Gui
