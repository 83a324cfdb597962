// The owner item of a step as the widget class a step acts on, for the steps that act only on
// one kind of item.
#pragma once

#include "ui/Items/cIP2_2DP.h"

// The item as the class its id's type names, or null when it is neither.
template <class Item> Item* IP2_AniItemByID(cIP2_2DP* item)
{
    if (item == nullptr || (item->GetFullID() >> 16) != Item::kType)
        return nullptr;
    return dynamic_cast<Item*>(item);
}

// The same, for an item named by its class's own type answer rather than its id.
template <class Item> Item* IP2_AniItemByType(cIP2_2DP* item)
{
    return item != nullptr && item->GetType() == Item::kType ? dynamic_cast<Item*>(item) : nullptr;
}
