/*
 * Turns a navigation event into a move between items. HandleEvent picks the sender's row and the
 * target for the event's direction, and Navigate finds that target below the form, records the
 * path in the lists passed, and switches panels. The table comes from the record, after the list's
 * children, or from SetRows.
 */
#include "Skurls/Gui/Items/GuiFormItem.h"

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiEvents.h"

namespace Gui
{
namespace
{
BaseItemImpl* FindIn(const ListItemImpl* list, Hash name)
{
    // A child's whole subtree is searched before its next sibling, so of two items with one name
    // the earlier branch wins, even when its match lies deeper.
    for (BaseItemImpl* child : *list)
    {
        if (child->GetName() == name)
            return child;
        if (child->IsKindOf(TypeHash(kType_ListItemImpl)))
            if (BaseItemImpl* found = FindIn(static_cast<const ListItemImpl*>(child), name))
                return found;
    }
    return nullptr;
}
} // namespace

FormItemImpl::FormItemImpl(BlobReader* reader) : GridItemImpl(reader)
{
    if (reader == nullptr || reader->IsSpent())
        return;
    const uint32_t count = reader->Read<uint32_t>();
    if (reader->IsSpent())
        return;
    // Checked by division before the allocation, so a huge count can neither overflow a product
    // nor reserve memory the record could not fill.
    if (count > uint32_t(reader->GetRemaining()) / sizeof(Row))
    {
        GameLogWarning("gui: form 0x%08X says %u navigation rows, more than its record holds; the record is refused",
                       GetName().Value(), count);
        reader->Refuse();
        return;
    }
    m_pRows = new Row[count];
    m_rowCount = count;
    for (uint32_t i = 0; i < count; ++i)
        for (Hash& hash : m_pRows[i].hashes)
            hash = reader->ReadHash();
    // Starts at 1: the first child keeps the visibility its record gave it and the other panels
    // wait hidden until Navigate shows them.
    if (!HasAnyFlag(kFlag_AllPanels))
        for (int32_t i = 1; i < GetItemCount(); ++i)
            GetItem(i)->SetFlags(0, kFlag_Visible);
}

FormItemImpl::~FormItemImpl()
{
    delete[] m_pRows;
}

bool FormItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_FormItemImpl) || GridItemImpl::IsKindOf(type);
}

Hash FormItemImpl::GetTypeHash() const
{
    return TypeHash(kType_FormItemImpl);
}

// The rows are copied, but the old table is freed first, so rows must not point into this form's
// own table.
void FormItemImpl::SetRows(const Row* rows, uint32_t count)
{
    delete[] m_pRows;
    m_pRows = count > 0 ? new Row[count] : nullptr;
    m_rowCount = count;
    for (uint32_t i = 0; i < count; ++i)
        m_pRows[i] = rows[i];
}

bool FormItemImpl::HandleEvent(BaseEventImpl* event)
{
    const int32_t kind = event->GetKind();
    if (kind < kEvent_NavigateUp || kind > kEvent_NavigateOther || !event->IsKindOf(TypeHash(kType_UserEventImpl)))
        return BaseItemImpl::HandleEvent(event);
    const UserEventImpl* userEvent = static_cast<const UserEventImpl*>(event);
    BaseItemImpl* source = userEvent->GetItem();
    const Row* row = nullptr;
    for (uint32_t i = 0; i < m_rowCount && source != nullptr; ++i)
        if (m_pRows[i].hashes[0] == source->GetName())
        {
            row = &m_pRows[i];
            break;
        }
    if (row == nullptr)
        return BaseItemImpl::HandleEvent(event);
    // Column 0 is the sender, hence the + 1: event 22 reads hashes[3]. An empty target for
    // kEvent_NavigateOther goes on to Navigate, which finds nothing, and the event still counts as
    // handled.
    const Hash target = row->hashes[kind - kEvent_NavigateUp + 1];
    if (kind != kEvent_NavigateOther && target.IsEmpty())
    {
        // No link that way here: the move goes on as the form's own, to the enclosing form.
        UserEventImpl own(kind, this, userEvent->GetUser());
        return BaseItemImpl::HandleEvent(&own);
    }
    Navigate(source, target, userEvent->GetUser());
    return true;
}

void FormItemImpl::Navigate(BaseItemImpl* source, Hash target, int32_t user)
{
    BaseItemImpl* found = FindDescendant(target);
    if (found == nullptr)
        return;
    // The arrival event runs other code, which may take the item out of its list; the hold keeps
    // it alive for the walk below.
    const Hold held(found);
    if (found->IsKindOf(TypeHash(kType_FormItemImpl)))
    {
        UserEventImpl arrive(kEvent_Arrive, source, user);
        if (!SendEvent(found, &arrive))
            return;
    }
    BaseItemImpl* panel = nullptr;
    // Climbs from the target to this form, so panel ends as the form's direct child on that path.
    // A null parent means the target no longer hangs below the form, and the panels stay as they
    // are.
    for (BaseItemImpl* at = found; at != this;)
    {
        TreeItemImpl* parent = at->GetParent();
        if (parent == nullptr)
            return;
        ListItemImpl* list = static_cast<ListItemImpl*>(parent);
        list->SetUserChild(uint32_t(user), list->IndexOf(at));
        panel = at;
        at = list;
    }
    if (HasAnyFlag(kFlag_AllPanels))
        return;
    // Only direct children are switched; lists further down keep their own flags.
    for (BaseItemImpl* child : *this)
        child->SetFlags(child == panel ? kFlag_Visible : 0, child == panel ? 0 : kFlag_Visible);
}

// An empty name (0 or the hash of "") is no target, though unnamed items carry it.
BaseItemImpl* FormItemImpl::FindDescendant(Hash name) const
{
    return name.IsEmpty() ? nullptr : FindIn(this, name);
}

BaseItemImpl* FormItemImpl::Create(BlobReader* reader)
{
    return new FormItemImpl(reader);
}
} // namespace Gui
