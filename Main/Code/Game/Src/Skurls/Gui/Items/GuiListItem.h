// Gui::ListItemImpl, the container of the Gui tree: its children in drawing order, each placed
// by its own 2D transform, found by name or dotted path, and for each of the twelve Gui users
// the child that user last had.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiBaseItem.h"

namespace Gui
{
class ListItemImpl : public BaseItemImpl
{
public:
    static constexpr uint32_t kUsers = 12;
    // Lists read from a record may hold lists this deep, no deeper.
    static constexpr uint32_t kMaxBlobDepth = 64;

    // From a record: the base part, then the children (each built by its type's factory), then
    // their transforms. A child whose type has no factory, or a nesting past kMaxBlobDepth,
    // refuses the whole record (one warning).
    explicit ListItemImpl(BlobReader* reader = nullptr);
    ~ListItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    // Each child in list order, the order value threaded through; a hidden list releases its
    // render objects instead and draws nothing.
    int32_t Render(int32_t order, const Affine2D& transform) override;
    void CollectHitAreas(const Affine2D& transform) override;
    void Release() override;
    virtual void BringToFront(int32_t index);
    virtual void SendToBack(int32_t index);
    virtual void Reserve(int32_t n);

    // Appended with the identity transform; the list holds a reference and is its parent.
    void AddItem(BaseItemImpl* child);
    // The per-user entries are left as they are (GetUserChild repairs them).
    void RemoveItem(int32_t index);
    void RemoveAllItems();
    int32_t GetItemCount() const { return m_count; }
    BaseItemImpl* GetItem(int32_t index) const { return m_pItems[index]; }
    BaseItemImpl* const* begin() const { return m_pItems; }
    BaseItemImpl* const* end() const { return m_pItems + m_count; }
    int32_t IndexOf(const BaseItemImpl* item) const;
    int32_t IndexOfName(Hash name) const;
    // "a.b.c": each part a child's name, every part but the last a list; an empty part names
    // nothing.
    BaseItemImpl* FindItem(const char* path) const;
    // The remembered child, -1 for none; an entry the list has outgrown is lowered to the count
    // first.
    int32_t GetUserChild(uint32_t user);
    void SetUserChild(uint32_t user, int32_t index)
    {
        if (user < kUsers)
            m_userChild[user] = uint8_t(index + 1);
    }
    uint8_t GetUserEntry(uint32_t user) const { return user < kUsers ? m_userChild[user] : 0; }
    void SetItemPosition(int32_t index, float x, float y) { m_pTransforms[index].SetTranslation({x, y}); }
    float* GetItemPosition(int32_t index) { return &m_pTransforms[index].tx; }
    void SetItemRotation(int32_t index, float degrees) { m_pTransforms[index].SetRotation(degrees); }
    const Affine2D& GetItemTransform(int32_t index) const { return m_pTransforms[index]; }

    static BaseItemImpl* Create(BlobReader* reader);

private:
    void ReadChildren(BlobReader* reader);
    // Where a walk over the children goes on after the child at index had its call.
    int32_t NextAfter(int32_t index, const BaseItemImpl* child) const;
    // Every per-user entry above the count lowered to it.
    void ClampUserEntries();

    BaseItemImpl** m_pItems = nullptr;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    Affine2D* m_pTransforms = nullptr;
    uint8_t m_userChild[kUsers] = {};
};

// The named callbacks blob children are given by their record's callback hash; the newest
// pair of a hash wins. Nothing in the framework adds pairs; game code may.
void RegisterNamedCallback(Hash name, EventCallback callback);
EventCallback FindNamedCallback(Hash name);
void ResetNamedCallbacks();
} // namespace Gui
