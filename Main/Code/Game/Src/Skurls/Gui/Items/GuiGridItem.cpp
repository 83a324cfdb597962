/*
 * Places the shown children one after another each time the grid's size is asked for; the size
 * returned is the grid's own, whatever the children take up.
 */
#include "Skurls/Gui/Items/GuiGridItem.h"

namespace Gui
{
bool GridItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_GridItemImpl) || ListItemImpl::IsKindOf(type);
}

Hash GridItemImpl::GetTypeHash() const
{
    return TypeHash(kType_GridItemImpl);
}

void GridItemImpl::GetSize(Vector2* out)
{
    BaseItemImpl::GetSize(out);
    const Vector2 own = *out;
    // Row wins when both layout flags are set.
    const bool row = HasAnyFlag(kFlag_Row);
    const bool column = !row && HasAnyFlag(kFlag_Column);
    const bool far = HasAnyFlag(kFlag_FromFar);
    Vector2 pos;
    if (row && far)
        pos.x = own.x;
    else if (column && far)
        pos.y = own.y;
    for (int32_t i = 0; i < GetItemCount(); ++i)
    {
        BaseItemImpl* child = GetItem(i);
        if (!row && !column)
        {
            Vector2 ignored;
            child->GetSize(&ignored);
            continue;
        }
        if (!child->HasAnyFlag(kFlag_Visible))
            continue;
        Vector2 size;
        child->GetSize(&size);
        float* at = GetItemPosition(i);
        // From the far edge a child's size comes off before it is placed, otherwise it is added
        // after. In a row 100 wide, children of 30 and 20 start at 70 and 50, or at 0 and 30 from
        // the near edge.
        if (row && far)
            pos.x -= size.x;
        else if (column && far)
            pos.y -= size.y;
        at[0] = pos.x;
        at[1] = pos.y;
        if (row && !far)
            pos.x += size.x;
        else if (column && !far)
            pos.y += size.y;
    }
}

BaseItemImpl* GridItemImpl::Create(BlobReader* reader)
{
    return new GridItemImpl(reader);
}
} // namespace Gui
