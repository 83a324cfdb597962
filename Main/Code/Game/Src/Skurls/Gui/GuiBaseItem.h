// Gui::BaseItemImpl, the base of every drawn or routed node of the Gui tree: a tree node with
// the event callback and user data its creator attaches, its flags, the Gui users that may
// focus it, the cursor it asks for, its size and its help text. Its virtual operations after
// the object's are the item interface every item class keeps in this order.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiObject.h"
#include "Skurls/Gui/GuiRenderContext.h"
#include "Skurls/Gui/GuiText.h"

namespace Gui
{
class BaseItemImpl : public TreeItemImpl
{
public:
    static constexpr uint32_t kFlag_Visible = 0x1;
    static constexpr uint32_t kFlag_Enabled = 0x2;
    static constexpr uint32_t kFlag_Focusable = 0x4;
    static constexpr uint32_t kFlag_RootChild = 0x8;
    static constexpr uint32_t kFlag_ShowHelp = 0x10;
    static constexpr uint32_t kFlag_SizeFollowsParent = 0x20;
    static constexpr uint32_t kFlag_RememberedChild = 0x40;
    static constexpr uint32_t kFlag_LastChild = 0x80;
    static constexpr uint32_t kFlag_Tick = 0x8000000;
    static constexpr uint32_t kFlag_KeepsFocus = 0x20000000;
    static constexpr uint32_t kFlag_Pinned = 0x40000000;
    static constexpr uint32_t kFlag_RemovalPending = 0x80000000;
    // Users 8 to 11 (and bit 12) may always focus an item read from a blob.
    static constexpr uint32_t kBlobUserMaskBits = 0x1F00;
    static constexpr uint16_t kNoCursor = 0x7FF;

    // Built from a record, its base part is read here (after the name the tree item reads).
    explicit BaseItemImpl(BlobReader* reader = nullptr);
    ~BaseItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    // The callback first; when it does not consume the event, the parent.
    bool HandleEvent(BaseEventImpl* event) override;
    virtual void SetFlags(uint32_t set, uint32_t clear) { m_flags = (m_flags & ~clear) | set; }
    // With 0x20 and a parent, the parent's stored size is taken first.
    virtual void GetSize(Vector2* out);
    virtual void Acquire() {}
    virtual int32_t Render(int32_t order, const Affine2D& transform);
    // Shown and enabled: the item's rectangle under the transform is a hit area.
    virtual void CollectHitAreas(const Affine2D& transform);
    virtual void Release() {}
    virtual void SetSize(const Vector2& size) { m_size = size; }

    void SetCallback(EventCallback callback) { m_callback = callback; }
    EventCallback GetCallback() const { return m_callback; }
    void SetUserData(void* userData) { m_pUserData = userData; }
    void* GetUserData() const { return m_pUserData; }
    uint32_t GetFlags() const { return m_flags; }
    bool HasAnyFlag(uint32_t mask) const { return (m_flags & mask) != 0; }
    bool HasAllFlags(uint32_t mask) const { return (mask & ~m_flags) == 0; }
    uint32_t GetUserMask() const { return m_userMask; }
    void SetUserMask(uint32_t mask) { m_userMask = mask; }
    // -1 for none.
    int32_t GetCursor() const { return m_cursor == kNoCursor ? -1 : int32_t(m_cursor); }
    // -1 stores none; any other value its low byte.
    void SetCursor(int32_t index) { m_cursor = index == -1 ? kNoCursor : uint16_t(index & 0xFF); }
    float GetWidth() const { return m_size.x; }
    float GetHeight() const { return m_size.y; }
    Vector2* SizeField() { return &m_size; }
    void SetHelpText(bool show, const Text& text);
    Text GetHelpText() const { return m_helpText; }
    bool HasHelpText() const { return HasAnyFlag(kFlag_ShowHelp) && !m_helpText.IsEmpty(); }
    // The input routing's second user mask: eleven bits, -1 kept as 2047.
    void SetSecondaryUserMask(uint32_t mask) { m_secondaryMask = mask & 2047u; }
    uint32_t GetSecondaryUserMask() const { return m_secondaryMask; }

    // Each once: the flag set, a reference taken and the item appended to the root's list.
    void Pin();
    void RequestTick();
    void ScheduleRemoval();

    static BaseItemImpl* Create(BlobReader* reader);

private:
    EventCallback m_callback = nullptr;
    void* m_pUserData = nullptr;
    uint32_t m_flags = 0;
    uint32_t m_userMask = ~0u;
    uint16_t m_cursor = kNoCursor;
    Vector2 m_size;
    Text m_helpText;
    uint32_t m_secondaryMask = 0;
};

namespace Detail
{
// Every pinned item's flag cleared and the root's reference dropped.
void ReleasePinnedItems();
} // namespace Detail
} // namespace Gui
