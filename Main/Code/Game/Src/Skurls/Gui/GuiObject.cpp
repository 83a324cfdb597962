/*
 * Implements reference counting, handles and the building of items from records. An object starts
 * at zero references; a Handle adds one when it takes the object and drops it on Reset,
 * reassignment or destruction. CreateFromBlob opens a record and passes the reader to
 * CreateItemFromRecord, which finds the factory by type hash and lets it read the remaining
 * fields. A type's factory must therefore be registered before its records are built.
 */
#include "Skurls/Gui/GuiObject.h"

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiEvents.h"

namespace Gui
{
static_assert(sizeof(Handle) == sizeof(void*), "a handle is one pointer");

namespace
{
// Indexed by TypeId, so the order must match the enum: kType_ListItemImpl is 3 and picks
// "ListItemImpl".
constexpr const char* kTypeNames[kTypeCount] = {
    "ObjectImpl",     "TreeItemImpl",  "BaseItemImpl",      "ListItemImpl",  "FlowItemImpl",
    "GridItemImpl",   "FormItemImpl",  "TestItemImpl",      "IconItemImpl",  "MeshItemImpl",
    "TextItemImpl",   "TextEditItemImpl", "VideoItemImpl",  "WebcamItemImpl", "BaseEventImpl",
    "ItemEventImpl",  "UserEventImpl", "InputEventImpl",    "PositionalEventImpl",
};

struct TypeHashes
{
    Hash hashes[kTypeCount];
    constexpr TypeHashes()
    {
        for (uint32_t i = 0; i < kTypeCount; ++i)
            hashes[i] = Hash(kTypeNames[i]);
    }
};
constexpr TypeHashes kTypeHashes;

struct FactoryEntry
{
    Hash type;
    ItemFactory factory;
};

struct Registry
{
    FactoryEntry entries[kMaxFactories];
    uint32_t count = 0;
};

Registry& Factories()
{
    // Built on the first call, so factories can also be registered from static initialisers
    // elsewhere.
    static Registry registry;
    return registry;
}
} // namespace

const char* TypeName(TypeId type)
{
    return type < kTypeCount ? kTypeNames[type] : "";
}

Hash TypeHash(TypeId type)
{
    return type < kTypeCount ? kTypeHashes.hashes[type] : Hash();
}

// ---- objects ----

bool ObjectImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_ObjectImpl);
}

Hash ObjectImpl::GetTypeHash() const
{
    return TypeHash(kType_ObjectImpl);
}

void ObjectImpl::Destroy()
{
    delete this;
}

void ObjectImpl::ReleaseReference()
{
    // Destroy may delete this, so no member may be touched after it.
    if (--m_references == 0)
        Destroy();
}

TreeItemImpl::TreeItemImpl(BlobReader* reader)
{
    if (reader != nullptr)
        m_name = reader->ReadHash();
}

bool TreeItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_TreeItemImpl) || ObjectImpl::IsKindOf(type);
}

Hash TreeItemImpl::GetTypeHash() const
{
    return TypeHash(kType_TreeItemImpl);
}

// The parent is held for its call: a callback up the tree may take it out and drop it.
bool TreeItemImpl::HandleEvent(BaseEventImpl* event)
{
    if (m_pParent == nullptr)
        return false;
    const Hold held(m_pParent);
    return m_pParent->HandleEvent(event);
}

// ---- handles ----

Handle::Handle(ObjectImpl* object) : m_pObject(object)
{
    if (m_pObject != nullptr)
        m_pObject->AddReference();
}

Handle::Handle(const Handle& other) : Handle(other.m_pObject) {}

Handle& Handle::operator=(const Handle& other)
{
    Assign(other);
    return *this;
}

void Handle::Attach(ObjectImpl* object)
{
    // Re-attaching an object whose only reference is this handle's takes the count 1, 2, 1;
    // releasing first would reach 0 and destroy it.
    if (object != nullptr)
        object->AddReference();
    ObjectImpl* const old = m_pObject;
    m_pObject = object;
    if (old != nullptr)
        old->ReleaseReference();
}

Handle::~Handle()
{
    Reset();
}

void Handle::Reset()
{
    // The handle is emptied before the release, because Destroy can run code that comes back to
    // this handle; it then finds null and cannot drop the reference twice.
    ObjectImpl* const old = m_pObject;
    m_pObject = nullptr;
    if (old != nullptr)
        old->ReleaseReference();
}

BaseItemImpl* Handle::Item() const
{
    return static_cast<BaseItemImpl*>(m_pObject);
}

void Handle::Pin() const
{
    Item()->Pin();
}

Handle CreateItemFromRecord(BlobReader* reader, uint32_t id)
{
    const Hash type = reader->ReadHash();
    const ItemFactory factory = FindFactory(type);
    if (factory == nullptr)
        return Handle();
    // The record's callback hash selects nothing: the callback is the creator's.
    reader->ReadHash();
    if (reader->IsSpent())
        return Handle();
    BaseItemImpl* item = factory(reader);
    if (item == nullptr)
        return Handle();
    // Taken now, so that a broken record's item goes with this handle's reference.
    Handle made(item);
    // Returning an empty handle ends made, which takes the count from 1 to 0 and destroys the
    // partly read item.
    if (reader->IsSpent())
    {
        if (!reader->IsRefused())
            GameLogWarning("gui: record 0x%08X ends before its fields; no item is made", id);
        return Handle();
    }
    return made;
}

void Handle::CreateFromBlob(Hash id, EventCallback callback, void* userData)
{
    // Emptied first, so each early return below leaves the handle without an item.
    Reset();
    BlobReader reader;
    if (!reader.Open(id))
        return;
    Handle made = CreateItemFromRecord(&reader, id.Value());
    if (!made.IsValid())
        return;
    made.Item()->SetCallback(callback);
    // The item has one reference here, from made; the assignment below makes it two, and the end
    // of made brings it back to one.
    made.Item()->SetUserData(userData);
    *this = made;
}

// ---- factories ----

bool RegisterFactory(Hash type, ItemFactory factory)
{
    Registry& registry = Factories();
    if (registry.count >= kMaxFactories)
    {
        GameLogError("gui: the item factory registry is full (%u); the factory for 0x%08X is refused",
                     kMaxFactories, type.Value());
        return false;
    }
    registry.entries[registry.count++] = {type, factory};
    return true;
}

ItemFactory FindFactory(Hash type)
{
    const Registry& registry = Factories();
    // Three entries are visited as 2, 1, 0, and an empty registry skips the body, so the unsigned
    // index never wraps where it is used.
    for (uint32_t i = registry.count; i-- > 0;)
        if (registry.entries[i].type == type)
            return registry.entries[i].factory;
    return nullptr;
}

void UnregisterFactory(Hash type)
{
    Registry& registry = Factories();
    for (uint32_t i = registry.count; i-- > 0;)
        if (registry.entries[i].type == type)
        {
            // When the match is itself the last entry it is assigned to itself, and the lowered
            // count alone drops it.
            registry.entries[i] = registry.entries[--registry.count];
            return;
        }
}

void ResetFactories()
{
    // The old entries stay in the array, but scans start from count, so they are not found and
    // later registrations overwrite them.
    Factories().count = 0;
}

uint32_t GetFactoryCount()
{
    return Factories().count;
}
} // namespace Gui
