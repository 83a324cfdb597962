// Gui::GridItemImpl: a list that lines its shown children up in a row or a column whenever its
// size is asked for, as its flags choose.
#pragma once

#include "Skurls/Gui/Items/GuiListItem.h"

namespace Gui
{
class GridItemImpl : public ListItemImpl
{
public:
    static constexpr uint32_t kFlag_Column = 0x200;
    static constexpr uint32_t kFlag_Row = 0x400;
    static constexpr uint32_t kFlag_FromFar = 0x800;

    explicit GridItemImpl(BlobReader* reader = nullptr) : ListItemImpl(reader) {}
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    // The own size, then the layout: hidden children keep their places and take no room; with
    // no layout every child is still asked its size, so children sized from the grid follow.
    void GetSize(Vector2* out) override;

    static BaseItemImpl* Create(BlobReader* reader);
};
} // namespace Gui
