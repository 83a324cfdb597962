#include "Skurls/Gui/GuiBaseItem.h"

#include <vector>

#include "Skurls/Gui/GuiEvents.h"

namespace Gui
{
namespace
{
// Each entry holds one reference.
std::vector<BaseItemImpl*>& PinnedItems()
{
    static std::vector<BaseItemImpl*> pinned;
    return pinned;
}
} // namespace

bool BaseItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_BaseItemImpl) || TreeItemImpl::IsKindOf(type);
}

Hash BaseItemImpl::GetTypeHash() const
{
    return TypeHash(kType_BaseItemImpl);
}

bool BaseItemImpl::HandleEvent(BaseEventImpl* event)
{
    if (m_callback != nullptr && m_callback(this, event))
        return true;
    return TreeItemImpl::HandleEvent(event);
}

void BaseItemImpl::Pin()
{
    if ((m_flags & kFlag_Pinned) != 0)
        return;
    m_flags |= kFlag_Pinned;
    AddReference();
    PinnedItems().push_back(this);
}

BaseItemImpl* BaseItemImpl::Create(BlobReader* reader)
{
    return new BaseItemImpl(reader);
}

void Detail::ReleasePinnedItems()
{
    std::vector<BaseItemImpl*> pinned;
    pinned.swap(PinnedItems());
    for (BaseItemImpl* item : pinned)
    {
        item->SetFlags(0, BaseItemImpl::kFlag_Pinned);
        item->ReleaseReference();
    }
}
} // namespace Gui
