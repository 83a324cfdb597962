/*
 * Keeps one counted reference to a feed object and gives it up when the feed is replaced, the item
 * is released or the item is destroyed.
 */
#include "Skurls/Gui/Items/GuiWebcamItem.h"

namespace Gui
{
WebcamItemImpl::~WebcamItemImpl()
{
    DropFeed();
}

bool WebcamItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_WebcamItemImpl) || BaseItemImpl::IsKindOf(type);
}

Hash WebcamItemImpl::GetTypeHash() const
{
    return TypeHash(kType_WebcamItemImpl);
}

void WebcamItemImpl::Release()
{
    BaseItemImpl::Release();
    DropFeed();
}

void WebcamItemImpl::SetFeed(ObjectImpl* feed)
{
    // Taking the new reference first means that setting the feed already held cannot destroy it
    // between the two steps.
    if (feed != nullptr)
        feed->AddReference();
    DropFeed();
    m_pFeed = feed;
}

void WebcamItemImpl::DropFeed()
{
    // The member is cleared before the reference goes, so the destructor running after Release
    // finds null and does nothing.
    ObjectImpl* feed = m_pFeed;
    m_pFeed = nullptr;
    if (feed != nullptr)
        feed->ReleaseReference();
}

BaseItemImpl* WebcamItemImpl::Create(BlobReader* reader)
{
    return new WebcamItemImpl(reader);
}
} // namespace Gui
