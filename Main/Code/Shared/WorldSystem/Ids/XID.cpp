/*
 * Resolves an id to its live object, data object, name or description by looking up a type number
 * in the type registry on each call. With no registry or no entry, the pointer lookups give null
 * and the text lookups give "".
 */
#include "WorldSystem/Ids/XID.h"

#include "WorldSystem/Ids/XID_TypeIDSystem.h"

namespace
{
const XID_TypeEntry* EntryOf(uint16_t type)
{
    // A default-made id has type 0, so it ends here without touching the registry.
    if (type == 0)
        return nullptr;
    XID_TypeIDSystem* registry = XID_TypeIDSystem::GetInstance();
    return registry != nullptr ? registry->GetEntry(type) : nullptr;
}
} // namespace

void* XID::GetObject(uint16_t typeOverride) const
{
    // The override only picks the resolver: the resolver still sees this id, unchanged.
    const XID_TypeEntry* entry = EntryOf(typeOverride != 0 ? typeOverride : GetType());
    return (entry != nullptr && entry->objectResolver != nullptr) ? entry->objectResolver(this) : nullptr;
}

void* XID::GetDataObject(uint16_t typeOverride) const
{
    const XID_TypeEntry* entry = EntryOf(typeOverride != 0 ? typeOverride : GetType());
    return (entry != nullptr && entry->dataResolver != nullptr) ? entry->dataResolver(this) : nullptr;
}

const char* XID::GetTypeName() const
{
    const XID_TypeEntry* entry = EntryOf(GetType());
    return entry != nullptr ? entry->name : "";
}

const char* XID::GetTypeDescription() const
{
    const XID_TypeEntry* entry = EntryOf(GetType());
    return entry != nullptr ? entry->description : "";
}

bool XID::IsPrefabResource() const
{
    const uint16_t type = GetType();
    // 3002 lies between the two tests: 3001 and 3003 pass, 3002 and 3014 do not.
    return type == 3001 || (type >= 3003 && type <= 3013);
}
