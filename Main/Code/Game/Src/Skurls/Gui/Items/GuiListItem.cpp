/*
 * Keeps an ordered set of child items and passes drawing, hit areas and release on to them. Items
 * and transforms lie in two parallel arrays, so every change of order must move both. Each user's
 * remembered child is stored as index + 1, with 0 for none, and is renumbered when the order
 * changes. The list holds a reference to each child from AddItem to RemoveItem. A record fills the
 * list through the factories, each child reading its own part from the same reader.
 */
#include "Skurls/Gui/Items/GuiListItem.h"

#include <cstring>
#include <vector>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Gui/GuiBlob.h"

namespace Gui
{
namespace
{
struct NamedCallback
{
    Hash name;
    EventCallback callback;
};

std::vector<NamedCallback>& NamedCallbacks()
{
    // Allocated once and never freed, so it stays usable while other static objects are destroyed
    // at exit.
    static std::vector<NamedCallback>* callbacks = new std::vector<NamedCallback>;
    return *callbacks;
}

// How deep the record being read has nested its lists (logic thread only).
uint32_t s_blobDepth = 0;

// The least a child's record takes: its type and callback hashes.
constexpr int32_t kMinChildBytes = 8;

// Counts back down on every way out of ReadChildren, including the refusals, so one broken record
// does not use up the depth of the next.
struct DepthScope
{
    DepthScope() { ++s_blobDepth; }
    ~DepthScope() { --s_blobDepth; }
};
} // namespace

void RegisterNamedCallback(Hash name, EventCallback callback)
{
    NamedCallbacks().push_back({name, callback});
}

EventCallback FindNamedCallback(Hash name)
{
    const std::vector<NamedCallback>& callbacks = NamedCallbacks();
    // Searched from the newest, so a name registered twice gives its later callback. The test
    // comes before the decrement takes effect, so an empty table ends the loop at once.
    for (size_t i = callbacks.size(); i-- > 0;)
        if (callbacks[i].name == name)
            return callbacks[i].callback;
    return nullptr;
}

void ResetNamedCallbacks()
{
    NamedCallbacks().clear();
}

ListItemImpl::ListItemImpl(BlobReader* reader) : BaseItemImpl(reader)
{
    if (reader != nullptr && !reader->IsSpent())
        ReadChildren(reader);
}

// Children carry no length, so a child that cannot be read leaves no place to go on from: the
// reader is refused and every list above drops what it read.
void ListItemImpl::ReadChildren(BlobReader* reader)
{
    const DepthScope depth;
    // Each nested list comes back here through its factory, so the limit bounds the call stack a
    // record can use.
    if (s_blobDepth > kMaxBlobDepth)
    {
        GameLogWarning("gui: record 0x%08X nests lists deeper than %u; the record is refused", GetName().Value(),
                       kMaxBlobDepth);
        reader->Refuse();
        return;
    }
    const uint32_t n = reader->Read<uint32_t>();
    if (reader->IsSpent())
        return;
    // With 100 bytes left at most 12 children can follow. The check comes before Reserve, so the
    // count cannot ask for more memory than the record's length justifies.
    if (n > uint32_t(reader->GetRemaining() / kMinChildBytes))
    {
        GameLogWarning("gui: list 0x%08X says %u children, more than its record holds; the record is refused",
                       GetName().Value(), n);
        reader->Refuse();
        return;
    }
    Reserve(int32_t(n));
    for (uint32_t i = 0; i < n; ++i)
    {
        const Hash type = reader->ReadHash();
        const Hash callbackName = reader->ReadHash();
        if (reader->IsSpent())
            return;
        const ItemFactory factory = FindFactory(type);
        if (factory == nullptr)
        {
            GameLogWarning("gui: a child of list 0x%08X has type 0x%08X, which no factory builds; the record is "
                           "refused",
                           GetName().Value(), type.Value());
            reader->Refuse();
            return;
        }
        // The factory reads the child's whole record, nested children included, and leaves the
        // reader at the next child's type.
        BaseItemImpl* child = factory(reader);
        if (child == nullptr)
        {
            reader->Refuse();
            return;
        }
        // Held at once, so a child whose record broke goes with the hold.
        const Handle held(child);
        if (reader->IsSpent())
            return;
        // The name is looked up only now, so a callback must be registered before the record is
        // read; an unknown name leaves the child without one.
        child->SetCallback(callbackName.IsEmpty() ? nullptr : FindNamedCallback(callbackName));
        AddItem(child);
    }
    // A transform cut short spends the reader like any field: the record is broken, however few
    // of its bytes are missing. A count past the bytes stops at the first one missing.
    const uint32_t m = reader->Read<uint32_t>();
    // The count need not match the children. With 2 children and 3 transforms the third is read
    // and dropped, which keeps the reader in place for a derived class's fields; with 1, the
    // second child keeps AddItem's identity.
    for (uint32_t i = 0; i < m && !reader->IsSpent(); ++i)
    {
        const Affine2D transform = Affine2D::Read(reader);
        if (!reader->IsSpent() && int32_t(i) < m_count)
            m_pTransforms[i] = transform;
    }
}

ListItemImpl::~ListItemImpl()
{
    // Goes through RemoveItem so that a child still held elsewhere loses its parent pointer before
    // this list is gone.
    RemoveAllItems();
    delete[] m_pItems;
    delete[] m_pTransforms;
}

bool ListItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_ListItemImpl) || BaseItemImpl::IsKindOf(type);
}

Hash ListItemImpl::GetTypeHash() const
{
    return TypeHash(kType_ListItemImpl);
}

int32_t ListItemImpl::Render(int32_t order, const Affine2D& transform)
{
    // The list's own part takes its order first, so the children's numbers follow it, and each
    // child starts where the one before ended.
    order = BaseItemImpl::Render(order, transform);
    if (!HasAnyFlag(kFlag_Visible))
    {
        Release();
        return order;
    }
    for (int32_t i = 0; i < m_count;)
    {
        BaseItemImpl* const child = m_pItems[i];
        // The child may remove itself during the call; the hold keeps its address valid for
        // NextAfter to compare.
        const Hold held(child);
        order = child->Render(order, Affine2D::Compose(transform, m_pTransforms[i]));
        i = NextAfter(i, child);
    }
    return order;
}

void ListItemImpl::CollectHitAreas(const Affine2D& transform)
{
    BaseItemImpl::CollectHitAreas(transform);
    if (!HasAnyFlag(kFlag_Visible))
        return;
    for (int32_t i = 0; i < m_count;)
    {
        BaseItemImpl* const child = m_pItems[i];
        const Hold held(child);
        child->CollectHitAreas(Affine2D::Compose(transform, m_pTransforms[i]));
        i = NextAfter(i, child);
    }
}

void ListItemImpl::Release()
{
    // Children let go of their drawables before the list does, and the walk allows for a child
    // leaving as it does in Render.
    for (int32_t i = 0; i < m_count;)
    {
        BaseItemImpl* const child = m_pItems[i];
        const Hold held(child);
        child->Release();
        i = NextAfter(i, child);
    }
    BaseItemImpl::Release();
}

// A child's call may take it out of the list: the walk goes on at its old place, where the
// next child now is. A child still in the list (moved to the back, say) is passed as it was.
int32_t ListItemImpl::NextAfter(int32_t index, const BaseItemImpl* child) const
{
    // In A, B, C, if B at 1 removes itself, C now stands at 1, so 1 is returned and C is not
    // skipped.
    if (index < m_count && m_pItems[index] == child)
        return index + 1;
    return IndexOf(child) >= 0 ? index + 1 : index;
}

void ListItemImpl::ClampUserEntries()
{
    // RemoveItem leaves the entries alone, so they may point past the end; such an entry becomes
    // the last child, or 0 in an empty list.
    for (uint8_t& e : m_userChild)
        if (e > m_count)
            e = uint8_t(m_count);
}

// The front is the end of the array, which is drawn last. The list's reference moves with the
// pointer, so no count changes.
void ListItemImpl::BringToFront(int32_t index)
{
    if (index < 0 || index >= m_count - 1)
        return;
    BaseItemImpl* const item = m_pItems[index];
    const Affine2D transform = m_pTransforms[index];
    std::memmove(m_pItems + index, m_pItems + index + 1, sizeof(*m_pItems) * size_t(m_count - index - 1));
    std::memmove(m_pTransforms + index, m_pTransforms + index + 1,
                 sizeof(*m_pTransforms) * size_t(m_count - index - 1));
    m_pItems[m_count - 1] = item;
    m_pTransforms[m_count - 1] = transform;
    // Must come before the renumbering: an entry past the end stands for the last child and has to
    // move as that child does.
    ClampUserEntries();
    for (uint8_t& e : m_userChild)
    {
        if (e == 0)
            continue;
        // Bringing index 1 of A, B, C, D to the front gives A, C, D, B: entry 2 becomes 4, 3
        // becomes 2, 4 becomes 3, and 1 stays.
        if (e == index + 1)
            e = uint8_t(m_count);
        else if (e > index + 1)
            --e;
    }
}

void ListItemImpl::SendToBack(int32_t index)
{
    if (index <= 0 || index >= m_count)
        return;
    BaseItemImpl* const item = m_pItems[index];
    const Affine2D transform = m_pTransforms[index];
    std::memmove(m_pItems + 1, m_pItems, sizeof(*m_pItems) * size_t(index));
    std::memmove(m_pTransforms + 1, m_pTransforms, sizeof(*m_pTransforms) * size_t(index));
    m_pItems[0] = item;
    m_pTransforms[0] = transform;
    ClampUserEntries();
    for (uint8_t& e : m_userChild)
    {
        // Sending index 2 of A, B, C, D to the back gives C, A, B, D: entry 3 becomes 1, 1 becomes
        // 2, 2 becomes 3, and 4 stays.
        if (e == index + 1)
            e = 1;
        else if (e > 0 && e <= index)
            ++e;
    }
}

void ListItemImpl::Reserve(int32_t n)
{
    if (n <= 0)
        return;
    // Adds n slots to the capacity, not to the count, even when free slots remain. Both arrays are
    // replaced, so pointers into the old ones are dead afterwards.
    const int32_t capacity = m_capacity + n;
    BaseItemImpl** items = new BaseItemImpl*[size_t(capacity)];
    Affine2D* transforms = new Affine2D[size_t(capacity)];
    for (int32_t i = 0; i < m_count; ++i)
    {
        items[i] = m_pItems[i];
        transforms[i] = m_pTransforms[i];
    }
    delete[] m_pItems;
    delete[] m_pTransforms;
    m_pItems = items;
    m_pTransforms = transforms;
    m_capacity = capacity;
}

void ListItemImpl::AddItem(BaseItemImpl* child)
{
    if (child == nullptr)
        return;
    if (m_count == m_capacity)
        Reserve(4);
    // The child must have left any other list first: its parent is overwritten here, and that
    // list's later RemoveItem would clear it.
    child->AddReference();
    child->SetParent(this);
    m_pItems[m_count] = child;
    m_pTransforms[m_count] = Affine2D::Identity();
    ++m_count;
}

// The child leaves the arrays before its reference goes: its end may reach back into the list.
void ListItemImpl::RemoveItem(int32_t index)
{
    if (index < 0 || index >= m_count)
        return;
    BaseItemImpl* const child = m_pItems[index];
    std::memmove(m_pItems + index, m_pItems + index + 1, sizeof(*m_pItems) * size_t(m_count - index - 1));
    std::memmove(m_pTransforms + index, m_pTransforms + index + 1,
                 sizeof(*m_pTransforms) * size_t(m_count - index - 1));
    --m_count;
    // Others may still hold the child, so it must not keep pointing at a list it has left.
    child->SetParent(nullptr);
    child->ReleaseReference();
}

void ListItemImpl::RemoveAllItems()
{
    // Taking the last child each time shifts nothing, and reading the count afresh allows for a
    // child's end removing others.
    while (m_count > 0)
        RemoveItem(m_count - 1);
}

int32_t ListItemImpl::IndexOf(const BaseItemImpl* item) const
{
    for (int32_t i = 0; i < m_count; ++i)
        if (m_pItems[i] == item)
            return i;
    return -1;
}

int32_t ListItemImpl::IndexOfName(Hash name) const
{
    for (int32_t i = 0; i < m_count; ++i)
        if (m_pItems[i]->GetName() == name)
            return i;
    return -1;
}

// Each part of the path is looked up among direct children only, and the first match is final:
// with two children named "a", "a.b" never looks in the second.
BaseItemImpl* ListItemImpl::FindItem(const char* path) const
{
    if (path == nullptr)
        return nullptr;
    const ListItemImpl* list = this;
    for (;;)
    {
        const char* dot = std::strchr(path, '.');
        const size_t length = dot != nullptr ? size_t(dot - path) : std::strlen(path);
        // The empty name is no name: "a..b", ".a" and "a." name nothing, whatever an unnamed
        // record's item carries.
        if (length == 0)
            return nullptr;
        // Hashes only this part of the path: "menu.ok" looks up the 4 characters of "menu" here,
        // then "ok" in the list found.
        const int32_t index = list->IndexOfName(Hash(path, length));
        if (index < 0)
            return nullptr;
        BaseItemImpl* match = list->m_pItems[index];
        if (dot == nullptr)
            return match;
        if (!match->IsKindOf(TypeHash(kType_ListItemImpl)))
            return nullptr;
        list = static_cast<const ListItemImpl*>(match);
        path = dot + 1;
    }
}

int32_t ListItemImpl::GetUserChild(uint32_t user)
{
    if (user >= kUsers)
        return -1;
    // The clamp is stored, so children added later do not bring the old place back. Entry 3 with
    // one child left becomes 1 and gives index 0; in an empty list it becomes 0 and gives -1.
    if (m_userChild[user] > m_count)
        m_userChild[user] = uint8_t(m_count);
    return int32_t(m_userChild[user]) - 1;
}

BaseItemImpl* ListItemImpl::Create(BlobReader* reader)
{
    return new ListItemImpl(reader);
}
} // namespace Gui
