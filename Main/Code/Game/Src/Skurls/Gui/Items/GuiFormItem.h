// Gui::FormItemImpl: a grid with a navigation table. A navigation event from one of its items
// names, through the item's row, the item the user moves to; the move is recorded in every list
// on the way, so each Gui user keeps his own place. One child panel shows at a time unless the
// form keeps them all shown (0x8000).
#pragma once

#include <cstdint>

#include "Skurls/Gui/Items/GuiGridItem.h"

namespace Gui
{
class FormItemImpl : public GridItemImpl
{
public:
    static constexpr uint32_t kFlag_AllPanels = 0x8000;
    // The sender's name, then the targets of events 20, 21, 22, 23 and 24.
    static constexpr uint32_t kColumns = 6;
    struct Row
    {
        Hash hashes[kColumns];
    };

    explicit FormItemImpl(BlobReader* reader = nullptr);
    ~FormItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    bool HandleEvent(BaseEventImpl* event) override;

    // To the target named, found below this form: a form there is asked first (event 19, which
    // it may refuse); each list on the way remembers the child the user passes through. Unless
    // all panels stay shown, the panel holding the target shows and the others hide.
    void Navigate(BaseItemImpl* source, Hash target, int32_t user);
    // Depth-first in list order; the first item of that name met. An empty name finds none.
    BaseItemImpl* FindDescendant(Hash name) const;
    // For forms built in code.
    void SetRows(const Row* rows, uint32_t count);
    uint32_t GetRowCount() const { return m_rowCount; }

    static BaseItemImpl* Create(BlobReader* reader);

private:
    Row* m_pRows = nullptr;
    uint32_t m_rowCount = 0;
};
} // namespace Gui
