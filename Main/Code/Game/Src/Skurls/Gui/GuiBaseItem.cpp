/*
 * Holds the state and default behaviour shared by GUI items. Construction from a record reads the
 * fields in a fixed order; events go to the callback, then up the tree. Pinning, ticks and removal
 * aren't carried out here: each queues the item on a pending list that the frame steps work
 * through.
 */
#include "Skurls/Gui/GuiBaseItem.h"

#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiDetail.h"
#include "Skurls/Gui/GuiEvents.h"

namespace Gui
{
BaseItemImpl::BaseItemImpl(BlobReader* reader) : TreeItemImpl(reader)
{
    if (reader == nullptr)
        return;
    m_flags = reader->Read<uint32_t>();
    uint8_t mask = 0;
    reader->ReadBytes(&mask, 1);
    // The record's byte covers users 0 to 7 and the constant adds the rest: 0x03 becomes 0x1F03.
    m_userMask = uint32_t(mask) | kBlobUserMaskBits;
    uint8_t cursor = 0;
    reader->ReadBytes(&cursor, 1);
    m_cursor = cursor == 0xFF ? kNoCursor : cursor;
    m_size.x = reader->Read<float>();
    m_size.y = reader->Read<float>();
    m_helpText.SetFromBlob(reader);
}

BaseItemImpl::~BaseItemImpl()
{
    // CollectHitAreas records this item by pointer, so its areas must go before the object does.
    Detail::DropHitAreasOf(this);
}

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

void BaseItemImpl::GetSize(Vector2* out)
{
    // Copies the parent's stored size without asking the parent to refresh, so one call follows
    // one level only.
    if (HasAnyFlag(kFlag_SizeFollowsParent) && GetParent() != nullptr)
        SetSize(*static_cast<BaseItemImpl*>(GetParent())->SizeField());
    *out = m_size;
}

int32_t BaseItemImpl::Render(int32_t order, const Affine2D&)
{
    return order;
}

void BaseItemImpl::CollectHitAreas(const Affine2D& transform)
{
    if (HasAllFlags(kFlag_Visible | kFlag_Enabled))
        RecordHitArea(this, transform, m_size);
}

void BaseItemImpl::SetHelpText(bool show, const Text& text)
{
    if (show)
        SetFlags(kFlag_ShowHelp, 0);
    else
        SetFlags(0, kFlag_ShowHelp);
    m_helpText = text;
}

void BaseItemImpl::Pin()
{
    if (HasAnyFlag(kFlag_Pinned))
        return;
    // The flag guards the pairing of one list entry with one reference; cleared while the entry
    // remains, it would let the item be queued twice.
    SetFlags(kFlag_Pinned, 0);
    AddReference();
    Detail::PendingList(Detail::kList_Pinned).Append(this);
}

void BaseItemImpl::RequestTick()
{
    if (HasAnyFlag(kFlag_Tick))
        return;
    SetFlags(kFlag_Tick, 0);
    AddReference();
    Detail::PendingList(Detail::kList_Tick).Append(this);
}

void BaseItemImpl::ScheduleRemoval()
{
    if (HasAnyFlag(kFlag_RemovalPending))
        return;
    SetFlags(kFlag_RemovalPending, 0);
    AddReference();
    Detail::PendingList(Detail::kList_Removal).Append(this);
}

BaseItemImpl* BaseItemImpl::Create(BlobReader* reader)
{
    return new BaseItemImpl(reader);
}
} // namespace Gui
