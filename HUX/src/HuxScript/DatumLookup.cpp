// Lookup by name and by dotted path, path creation and cloning. Every walk holds the datum
// lock throughout and compares cached name hashes before bytes; a long children list is
// walked through a copy of its names' hashes and lengths.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumLock.h"
#include "XBase/HuxStringHelpers.h"

namespace HuxScript
{
namespace
{
// Length of the path component starting at path.
inline size_t ComponentLength(const char* path)
{
    // An empty component has length 0: in "a..b" the middle one is looked up as an empty name.
    const char* dot = std::strchr(path, '.');
    return dot ? static_cast<size_t>(dot - path) : std::strlen(path);
}
} // namespace

// A datum's lookup cache over its children, built by FindChildLocked when first needed. The child
// pointers are kept only to compare with the live list and hold no references.
struct Datum::NameIndex
{
    // Valid while the list holds exactly these children and no name changed since the epoch.
    uint64_t epoch = 0;
    uint32_t count = 0;
    uint32_t capacity = 0;
    Datum** children = nullptr;
    // Per child: hash in the high half, length in the low one.
    uint64_t* keys = nullptr;

    ~NameIndex()
    {
        std::free(children);
        std::free(keys);
    }
    // Each realloc result is stored at once, because the old block is gone once its realloc
    // succeeds. If just one of the two succeeds, capacity keeps its old value, which both arrays
    // still cover.
    bool Fits(uint32_t n)
    {
        if (n <= capacity)
            return true;
        Datum** moreChildren = static_cast<Datum**>(std::realloc(children, sizeof(Datum*) * n));
        if (moreChildren != nullptr)
            children = moreChildren;
        uint64_t* moreKeys = static_cast<uint64_t*>(std::realloc(keys, sizeof(uint64_t) * n));
        if (moreKeys != nullptr)
            keys = moreKeys;
        if (moreChildren == nullptr || moreKeys == nullptr)
            return false;
        capacity = n;
        return true;
    }
};

namespace
{
// Starts at 1 while a new index has epoch 0, so a fresh index is filled before it is read. The
// counter is shared by all datums: one name change makes every index stale.
std::atomic<uint64_t> s_nameEpoch{1};

inline uint64_t KeyOf(uint32_t hash, size_t n)
{
    // Hash 0x12 and length 5 give 0x1200000005, so one 64-bit compare tests both.
    return (static_cast<uint64_t>(hash) << 32) | static_cast<uint32_t>(n);
}
} // namespace

void Datum::NoteNameChange()
{
    s_nameEpoch.fetch_add(1, std::memory_order_relaxed);
}

void Datum::DropNameIndex(NameIndex* index)
{
    delete index;
}

// Returns the first child in list order with this name, so with duplicates the earliest wins,
// whether or not the index is used. Although const, it may allocate and rewrite the index, so even
// plain lookups need the datum lock.
Datum* Datum::FindChildLocked(uint32_t hash, const char* text, size_t n) const
{
    const uint32_t count = m_children.GetCount();
    const uint64_t epoch = s_nameEpoch.load(std::memory_order_relaxed);
    NameIndex* index = m_pNameIndex;
    if (count >= kIndexedChildren && index == nullptr)
        index = m_pNameIndex = new (std::nothrow) NameIndex();
    // The count is compared before the bytes, so memcmp stays inside both arrays. The pointer
    // compare catches children that were replaced or reordered with the count unchanged; the epoch
    // catches renames.
    const bool current = index != nullptr && index->epoch == epoch && index->count == count &&
                         std::memcmp(index->children, m_children.begin(), sizeof(Datum*) * count) == 0;
    // A failed allocation of the index or its arrays is no error: the search falls through to the
    // plain walk and gives the same answer more slowly.
    if (!current && count >= kIndexedChildren && index != nullptr && index->Fits(count))
    {
        std::memcpy(index->children, m_children.begin(), sizeof(Datum*) * count);
        for (uint32_t i = 0; i < count; ++i)
            index->keys[i] = KeyOf(m_children[i]->m_nameHash, m_children[i]->m_nameLength);
        index->count = count;
        index->epoch = epoch;
    }
    else if (!current)
    {
        // A short list, or no room for the copy: every child is visited.
        for (Datum* child : m_children)
            if (child->NameIs(hash, text, n))
                return child;
        return nullptr;
    }
    const uint64_t key = KeyOf(hash, n);
    // Children with another key are passed over without touching their nodes. An equal key is not
    // proof, since two names of one length can share a hash, so NameIs decides.
    for (uint32_t i = 0; i < count; ++i)
        if (index->keys[i] == key && m_children[i]->NameIs(hash, text, n))
            return m_children[i];
    return nullptr;
}

// Walks one child level per component. A null or empty path yields this datum itself, and one
// trailing dot changes nothing: "a." finds the same datum as "a".
Datum* Datum::FindLocked(const char* path) const
{
    const Datum* current = this;
    if (path == nullptr)
        return const_cast<Datum*>(current);
    while (*path != 0)
    {
        const size_t n = ComponentLength(path);
        const uint32_t hash = Hash(path, n);
        const Datum* match = current->FindChildLocked(hash, path, n);
        if (match == nullptr)
            return nullptr;
        current = match;
        path += n;
        if (*path == '.')
            ++path;
    }
    return const_cast<Datum*>(current);
}

Datum* Datum::Find(const char* path)
{
    DatumLockGuard guard;
    return FindLocked(path);
}

const Datum* Datum::Find(const char* path) const
{
    DatumLockGuard guard;
    return FindLocked(path);
}

// Searches by token when one is given, otherwise by name, where null counts as an empty name. The
// iterator holds the next position to try; null or negative starts at 0. With children x, y, x and
// an iterator of -1, searching "x" returns entry 0 and sets 1, then returns entry 2 and sets 3,
// then returns null and leaves 3.
Datum* Datum::FindNextLocked(const Token* token, const char* name, int32_t* iterator) const
{
    const uint32_t start = (iterator == nullptr || *iterator < 0) ? 0 : static_cast<uint32_t>(*iterator);
    const size_t length = name ? std::strlen(name) : 0;
    const uint32_t hash = token ? token->GetHash() : Hash(name ? name : "", length);
    for (uint32_t i = start; i < m_children.GetCount(); ++i)
    {
        Datum* child = m_children[i];
        const bool match = token ? child->m_name == *token : child->NameIs(hash, name ? name : "", length);
        if (match)
        {
            if (iterator)
                *iterator = static_cast<int32_t>(i + 1);
            return child;
        }
    }
    return nullptr;
}

// The name is compared whole, so a dot in it does not separate path components as it does in Find.
Datum* Datum::FindNext(const char* name, int32_t* iterator)
{
    DatumLockGuard guard;
    return FindNextLocked(nullptr, name, iterator);
}

const Datum* Datum::FindNext(const char* name, int32_t* iterator) const
{
    DatumLockGuard guard;
    return FindNextLocked(nullptr, name, iterator);
}

Datum* Datum::FindNext(const Token& name, int32_t* iterator)
{
    DatumLockGuard guard;
    return FindNextLocked(&name, nullptr, iterator);
}

const Datum* Datum::FindNext(const Token& name, int32_t* iterator) const
{
    DatumLockGuard guard;
    return FindNextLocked(&name, nullptr, iterator);
}

uint32_t Datum::IndexOf(const char* name) const
{
    DatumLockGuard guard;
    int32_t iterator = -1;
    // A match leaves the iterator one past the child found, hence the subtraction.
    return FindNextLocked(nullptr, name, &iterator) ? static_cast<uint32_t>(iterator - 1) : 0xFFFFFFFFu;
}

// Follows the path as FindLocked does, but appends a child with an empty value for each missing
// component. For "a.b.c" with only a present, b is added under a and c under b. If an append
// fails, the result is null and the components added before it stay in the tree.
Datum* Datum::FindOrCreate(const char* path)
{
    DatumLockGuard guard;
    Datum* current = this;
    if (path == nullptr)
        return current;
    while (*path != 0)
    {
        const size_t n = ComponentLength(path);
        const uint32_t hash = Hash(path, n);
        Datum* match = current->FindChildLocked(hash, path, n);
        if (match == nullptr)
        {
            // The component is not terminated at its dot, so its length goes with it.
            match = current->AppendNew(Token(kToken_String, path, n), Token());
            if (match == nullptr)
                return nullptr;
        }
        current = match;
        path += n;
        if (*path == '.')
            ++path;
    }
    return current;
}

Datum* Datum::FindOrCreate(const char* path, const char* value)
{
    // The lock is recursive, so it can be held here across the nested call; no other lock holder
    // sees the new datum before its value is set.
    DatumLockGuard guard;
    Datum* datum = FindOrCreate(path);
    if (datum)
        datum->SetValue(value);
    return datum;
}

Datum* Datum::FindOrCreate(const char* path, const Token& value)
{
    DatumLockGuard guard;
    Datum* datum = FindOrCreate(path);
    if (datum)
        datum->m_value = value;
    return datum;
}

// Both forms copy the whole subtree, one call per level. They differ in the tokens: deep sets each
// one anew from its kind, text and length, the other assigns the existing tokens.
Datum* Datum::CloneLocked(bool deep) const
{
    Datum* copy = Create();
    if (copy == nullptr)
        return nullptr;
    if (deep)
    {
        copy->m_name.Set(m_name.GetKind(), m_name.GetText(), m_name.GetLength());
        // NoteName follows each write to m_name, in both branches.
        copy->NoteName();
        copy->m_value.Set(m_value.GetKind(), m_value.GetText(), m_value.GetLength());
        copy->m_file.Set(m_file.GetKind(), m_file.GetText(), m_file.GetLength());
    }
    else
    {
        copy->m_name = m_name;
        copy->NoteName();
        copy->m_value = m_value;
        copy->m_file = m_file;
    }
    copy->m_line = m_line;
    copy->m_pUser = m_pUser;
    // The result can be ignored, because PushBack asks for room itself when the list is full.
    copy->m_children.Reserve(m_children.GetCapacity());
    for (const Datum* child : m_children)
    {
        Datum* childCopy = child->CloneLocked(deep);
        if (childCopy == nullptr || !copy->m_children.PushBack(childCopy))
        {
            // A child that cannot be copied or stored is left out and the loop goes on, so a clone
            // made when memory runs out can have fewer children.
            if (childCopy)
                childCopy->Delete();
            continue;
        }
        // The parent's list is the sole holder of the child copy. The root's count is left alone,
        // as its holder is the pointer made in Clone.
        childCopy->m_refCount = 1;
    }
    return copy;
}

HuxPtr<Datum> Datum::Clone(bool deep) const
{
    DatumLockGuard guard;
    return HuxPtr<Datum>(CloneLocked(deep));
}
} // namespace HuxScript

