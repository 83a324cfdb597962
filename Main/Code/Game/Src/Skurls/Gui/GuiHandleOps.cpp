// The item operations game code reaches items through: each forwards to the item behind the
// handle. The handle-life ones take an empty handle; the rest expect an item of the right kind,
// which callers check first.
#include "Skurls/Gui/GuiObject.h"

#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Gui/Items/GuiMeshItem.h"

namespace Gui
{
namespace
{
// The cast is unchecked: the handle must hold a ListItemImpl, and an empty one gives null, which
// the child operations below would dereference.
ListItemImpl* List(const Handle& handle)
{
    return static_cast<ListItemImpl*>(handle.Get());
}
} // namespace

void Handle::Detach()
{
    if (m_pObject == nullptr)
        return;
    BaseItemImpl* item = Item();
    // Cleared before the removal is scheduled, so the removal can't call back into game code
    // through this item.
    item->SetCallback(nullptr);
    // The removal list's own reference keeps the item past this handle's.
    item->ScheduleRemoval();
    // A second Detach then finds the handle empty and returns at once.
    Reset();
}

Handle Handle::GetParent() const
{
    return m_pObject != nullptr ? Handle(Item()->GetParent()) : Handle();
}

void* Handle::GetUserData() const
{
    return Item()->GetUserData();
}

void Handle::SetUserData(void* userData) const
{
    Item()->SetUserData(userData);
}

bool Handle::HasAnyFlag(uint32_t bits) const
{
    return Item()->HasAnyFlag(bits);
}

void Handle::SetFlags(uint32_t set, uint32_t clear) const
{
    Item()->SetFlags(set, clear);
}

void Handle::SetEnabled(bool on) const
{
    // SetFlags takes the bits to set, then those to clear, so the other flags keep their state.
    if (on)
        SetFlags(BaseItemImpl::kFlag_Enabled, 0);
    else
        SetFlags(0, BaseItemImpl::kFlag_Enabled);
}

void Handle::SetName(Hash name) const
{
    Item()->SetName(name);
}

uint32_t Handle::GetUserMask() const
{
    return Item()->GetUserMask();
}

void Handle::SetUserMask(uint32_t mask) const
{
    Item()->SetUserMask(mask);
}

void Handle::SetCursor(int32_t index) const
{
    Item()->SetCursor(index);
}

Handle Handle::AddChild(Hash blobId, EventCallback callback, void* userData) const
{
    Handle child;
    child.CreateFromBlob(blobId, callback, userData);
    // When the blob yields no item, nothing is added and the caller receives an empty handle to
    // test.
    if (child.IsValid())
        List(*this)->AddItem(child.Item());
    return child;
}

void Handle::SetSecondaryUserMask(uint32_t mask) const
{
    Item()->SetSecondaryUserMask(mask);
}

Handle Handle::AddEmptyChild(EventCallback callback, void* userData) const
{
    const Handle child(new ListItemImpl());
    // Callback and user data are in place before the item joins the list, so anything adding it
    // sets off already finds them.
    child.Item()->SetCallback(callback);
    child.Item()->SetUserData(userData);
    List(*this)->AddItem(child.Item());
    return child;
}

void Handle::RemoveChild(const Handle& child) const
{
    ListItemImpl* list = List(*this);
    // An empty handle or an item outside this list gives a negative index, and the call does
    // nothing.
    const int32_t index = child.IsValid() ? list->IndexOf(child.Item()) : -1;
    if (index >= 0)
        list->RemoveItem(index);
}

Handle Handle::FindChild(const char* path) const
{
    return Handle(List(*this)->FindItem(path));
}

void Handle::SetChildPosition(const Handle& child, float x, float y) const
{
    ListItemImpl* list = List(*this);
    const int32_t index = child.IsValid() ? list->IndexOf(child.Item()) : -1;
    if (index >= 0)
        list->SetItemPosition(index, x, y);
}

float* Handle::GetChildPosition(const Handle& child) const
{
    ListItemImpl* list = List(*this);
    const int32_t index = child.IsValid() ? list->IndexOf(child.Item()) : -1;
    // Null when the child isn't in this list, so test the result before reading x and y.
    return index >= 0 ? list->GetItemPosition(index) : nullptr;
}

void Handle::SetMesh(const char* name) const
{
    // Unchecked cast: the item must be a MeshItemImpl, here and in PlayAnimation.
    static_cast<MeshItemImpl*>(Item())->SetMesh(name);
}

void Handle::PlayAnimation(const char* name, bool loop, float speed) const
{
    static_cast<MeshItemImpl*>(Item())->PlayAnimation(name, loop, speed);
}
} // namespace Gui
