// Gui::WebcamItemImpl: the node a camera feed would be shown in. It draws nothing; it holds the
// feed object attached to it until it is released.
#pragma once

#include "Skurls/Gui/GuiBaseItem.h"

namespace Gui
{
class WebcamItemImpl : public BaseItemImpl
{
public:
    explicit WebcamItemImpl(BlobReader* reader = nullptr) : BaseItemImpl(reader) {}
    ~WebcamItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    void Release() override;

    // A reference is taken; the one held before is dropped.
    void SetFeed(ObjectImpl* feed);
    ObjectImpl* GetFeed() const { return m_pFeed; }

    static BaseItemImpl* Create(BlobReader* reader);

private:
    void DropFeed();

    ObjectImpl* m_pFeed = nullptr;
};
} // namespace Gui
