// The Gui's object model: the name hash every class, item, record and text id goes by, the
// counted root object, the named tree node, the counted handle game code holds items by, and
// the item factories that build items from records of the loaded GUI blob by type hash.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gui/GuiHash.h"

namespace Gui
{
// The type names of the framework's classes, each hashed once at compile time.
enum TypeId : uint32_t
{
    kType_ObjectImpl,
    kType_TreeItemImpl,
    kType_BaseItemImpl,
    kType_ListItemImpl,
    kType_FlowItemImpl,
    kType_GridItemImpl,
    kType_FormItemImpl,
    kType_TestItemImpl,
    kType_IconItemImpl,
    kType_MeshItemImpl,
    kType_TextItemImpl,
    kType_TextEditItemImpl,
    kType_VideoItemImpl,
    kType_WebcamItemImpl,
    kType_BaseEventImpl,
    kType_ItemEventImpl,
    kType_UserEventImpl,
    kType_InputEventImpl,
    kType_PositionalEventImpl,
    kTypeCount,
};
const char* TypeName(TypeId type);
Hash TypeHash(TypeId type);

class BaseEventImpl;
class BaseItemImpl;
class BlobReader;

// The root of every Gui object. The count is plain: objects live on the logic thread. Releasing
// the last reference calls Destroy at once, even in the middle of an operation on the object, so
// whoever may drop an item's last reference holds one of its own meanwhile.
class ObjectImpl
{
public:
    ObjectImpl() = default;
    ObjectImpl(const ObjectImpl&) = delete;
    ObjectImpl& operator=(const ObjectImpl&) = delete;
    virtual ~ObjectImpl() = default;
    virtual bool IsKindOf(Hash type) const;
    virtual Hash GetTypeHash() const;
    // Frees the object; events live on their sender's stack and override it to do nothing.
    virtual void Destroy();

    void AddReference() { ++m_references; }
    void ReleaseReference();
    int32_t GetReferences() const { return m_references; }

private:
    int32_t m_references = 0;
};

// Keeps a counted object alive for a scope (a call that may drop its last outside handle). An
// object no one counts (one on the stack, or just made) is left uncounted: dropping a hold on
// it would end it.
class Hold
{
public:
    explicit Hold(ObjectImpl* object) : m_pObject(object != nullptr && object->GetReferences() > 0 ? object : nullptr)
    {
        if (m_pObject != nullptr)
            m_pObject->AddReference();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold()
    {
        if (m_pObject != nullptr)
            m_pObject->ReleaseReference();
    }

private:
    ObjectImpl* m_pObject;
};

// A named node of the item tree. The parent is not counted: the parent's list holds the child.
class TreeItemImpl : public ObjectImpl
{
public:
    // Built from a record, the name hash is read first; in code the name is 0.
    explicit TreeItemImpl(BlobReader* reader = nullptr);
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    // Unhandled here: offered to the parent, false at the top of the tree.
    virtual bool HandleEvent(BaseEventImpl* event);

    Hash GetName() const { return m_name; }
    void SetName(Hash name) { m_name = name; }
    TreeItemImpl* GetParent() const { return m_pParent; }
    // For the parent's child list only.
    void SetParent(TreeItemImpl* parent) { m_pParent = parent; }

private:
    Hash m_name;
    TreeItemImpl* m_pParent = nullptr;
};

// Called with the item and the event; true when it consumed the event.
using EventCallback = bool (*)(BaseItemImpl* item, BaseEventImpl* event);

// One counted pointer to an object, or none. Copies (also into handles of another type) add a
// reference; assignment takes the new reference before dropping the old one.
class Handle
{
public:
    Handle() = default;
    Handle(ObjectImpl* object);
    Handle(const Handle& other);
    Handle& operator=(const Handle& other);
    ~Handle();

    // Copying is the copy constructor; assigning is Assign.
    ObjectImpl* Get() const { return m_pObject; }
    bool IsValid() const { return m_pObject != nullptr; }
    // Points at the object with a reference of its own (none stays none); the old one is
    // dropped after the new one is taken, so attaching the object already held keeps it.
    void Attach(ObjectImpl* object);
    void Assign(const Handle& other) { Attach(other.m_pObject); }
    // The reference dropped (the item ends at zero); the handle is empty afterwards.
    void ReleaseHandle() { Reset(); }
    // The item leaves the tree at the next update and is released at the next render: its
    // callback goes at once, the root's removal list takes its own reference, and this handle
    // lets go. An empty handle does nothing.
    void Detach();
    // A new handle to the item's parent, none at the top of a tree.
    Handle GetParent() const;
    bool IsNullOrDiffers(const Handle& other) const
    {
        return m_pObject == nullptr || m_pObject != other.m_pObject;
    }
    // Empty again, the reference dropped.
    void Reset();
    // ---- item state; the handle points at an item ----
    void* GetUserData() const;
    void SetUserData(void* userData) const;
    bool HasAnyFlag(uint32_t bits) const;
    void SetFlags(uint32_t set, uint32_t clear) const;
    void SetEnabled(bool on) const;
    void SetName(Hash name) const;
    uint32_t GetUserMask() const;
    void SetUserMask(uint32_t mask) const;
    // -1 for none.
    void SetCursor(int32_t index) const;
    // The users (11 bits; -1 all) the item also lets through.
    void SetSecondaryUserMask(uint32_t mask) const;

    // ---- list operations; the handle points at a list item ----
    // The item built from the record as CreateFromBlob builds it, appended to the list; empty
    // when none could be built.
    Handle AddChild(Hash blobId, EventCallback callback, void* userData) const;
    // A new list item of no record appended to the list, with the callback and user data given:
    // a node its maker fills (the match's input routing builds its chain of them).
    Handle AddEmptyChild(EventCallback callback, void* userData) const;
    // The child out of the list at once (nothing for an item not in it), unlike Detach, which
    // waits for the frame's removal step: a chain rebuilt within one frame leaves no old node
    // beside its new one for a path or a focus search to find.
    void RemoveChild(const Handle& child) const;
    // A dotted path below the list; empty when nothing answers.
    Handle FindChild(const char* path) const;
    // The child's translation in the list; nothing, or null, for an item not in this list.
    void SetChildPosition(const Handle& child, float x, float y) const;
    float* GetChildPosition(const Handle& child) const;

    // ---- mesh operations; the handle points at a mesh item ----
    void SetMesh(const char* name) const;
    void PlayAnimation(const char* name, bool loop, float speed) const;
    // The Gui holds an extra reference on the item until it leaves the tree.
    void Pin() const;
    // This handle becomes the item built from record id of the loaded GUI blob, with the
    // callback and user data given (the record's own callback hash selects nothing). Empty when
    // there is no such record, no factory for its type, or the record ends before its fields.
    void CreateFromBlob(Hash id, EventCallback callback, void* userData);

protected:
    BaseItemImpl* Item() const;

private:
    ObjectImpl* m_pObject = nullptr;
};

// A handle offering one item class's operations; the same pointer and counting rules.
template <class T> class TypedHandle : public Handle
{
public:
    TypedHandle() = default;
    TypedHandle(T* item) : Handle(item) {}
    explicit TypedHandle(const Handle& handle) : Handle(handle) {}

    T* Get() const { return static_cast<T*>(Handle::Get()); }
    T* operator->() const { return Get(); }
};

// The item of the record the reader has open (its type, its callback hash, then the item's
// own fields, built by the type's factory), the reader left after the item; empty when the type
// has no factory or the record ends before the item's fields. No callback is given.
Handle CreateItemFromRecord(BlobReader* reader, uint32_t id);

// ---- item factories ----
// Builds an item with 0 references, reading the rest of its record from the reader (none when
// built in code).
using ItemFactory = BaseItemImpl* (*)(BlobReader* reader);
constexpr uint32_t kMaxFactories = 64;
// Appends an entry; a registry already full refuses it (false, one error line).
bool RegisterFactory(Hash type, ItemFactory factory);
// The newest entry for the type, so a later registration hides an earlier one; null when none.
ItemFactory FindFactory(Hash type);
// Drops the newest entry for the type; the last entry takes its place.
void UnregisterFactory(Hash type);
void ResetFactories();
uint32_t GetFactoryCount();
} // namespace Gui

#include "Skurls/Gui/GuiBaseItem.h"
