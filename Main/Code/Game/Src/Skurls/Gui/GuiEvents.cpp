/*
 * Answers type queries for the event classes and delivers an event to an item. IsKindOf compares
 * with the class's own hash and then asks its base, up to ObjectImpl, while GetTypeHash names the
 * exact class alone.
 */
#include "Skurls/Gui/GuiEvents.h"

#include "Skurls/Gui/GuiBaseItem.h"

namespace Gui
{
bool BaseEventImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_BaseEventImpl) || ObjectImpl::IsKindOf(type);
}

Hash BaseEventImpl::GetTypeHash() const
{
    return TypeHash(kType_BaseEventImpl);
}

bool ItemEventImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_ItemEventImpl) || BaseEventImpl::IsKindOf(type);
}

Hash ItemEventImpl::GetTypeHash() const
{
    return TypeHash(kType_ItemEventImpl);
}

bool UserEventImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_UserEventImpl) || ItemEventImpl::IsKindOf(type);
}

Hash UserEventImpl::GetTypeHash() const
{
    return TypeHash(kType_UserEventImpl);
}

bool InputEventImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_InputEventImpl) || UserEventImpl::IsKindOf(type);
}

Hash InputEventImpl::GetTypeHash() const
{
    return TypeHash(kType_InputEventImpl);
}

bool PositionalEventImpl::IsKindOf(Hash type) const
{
    // Continues at UserEventImpl, not InputEventImpl: the two are siblings, so a positional event
    // must not be read for an input index or value.
    return type == TypeHash(kType_PositionalEventImpl) || UserEventImpl::IsKindOf(type);
}

Hash PositionalEventImpl::GetTypeHash() const
{
    return TypeHash(kType_PositionalEventImpl);
}

bool SendEvent(BaseItemImpl* item, BaseEventImpl* event)
{
    if (item == nullptr)
        return false;
    const Hold held(item);
    // The receiver's answer is returned unchanged.
    return item->HandleEvent(event);
}
} // namespace Gui
