// Datum lifetime, the system's counted start-up, names, values and child management.
#include "HuxScript/Datum.h"

#include <cstring>
#include <new>

#include "HuxScript/DatumError.h"
#include "HuxScript/DatumLock.h"
#include "HuxScript/TokenReleases.h"
#include "XBase/HuxStringHelpers.h"

namespace HuxScript
{
namespace
{
// Error users include the datum users; datum users are counted apart. After one InitialiseDatums
// and one InitialiseErrorRecord the counts are 2 and 1, so ShutdownDatums frees the pool while the
// error record lives on until ShutdownErrorRecord.
uint32_t g_errorUsers = 0;
uint32_t g_datumUsers = 0;

// Null counts as empty text, which lets the setters and RemoveChild take a null pointer.
inline size_t TextLength(const char* text)
{
    return text ? std::strlen(text) : 0;
}
} // namespace

// Both counts change under the datum lock, which (like the error lock) exists from the
// first use on and is never destroyed, so modules may start and stop in any order.
void InitialiseDatums()
{
    DatumLockGuard guard;
    // Only the first user clears the record; a module starting later must not wipe errors already
    // noted for others.
    if (g_errorUsers++ == 0)
        ClearErrors();
    ++g_datumUsers;
}

void InitialiseErrorRecord()
{
    DatumLockGuard guard;
    if (g_errorUsers++ == 0)
        ClearErrors();
}

void ShutdownErrorRecord()
{
    DatumLockGuard guard;
    if (g_errorUsers > 0 && --g_errorUsers == 0)
        ClearErrors();
}

void ShutdownDatums()
{
    DatumLockGuard guard;
    // The test against 0 makes a surplus shutdown harmless to the count, which would otherwise
    // wrap to its largest value and keep the pool from ever being freed.
    if (g_datumUsers > 0 && --g_datumUsers == 0)
        FreeDatumBlocks();
    if (g_errorUsers > 0 && --g_errorUsers == 0)
        ClearErrors();
}

// ---- lifetime ----

Datum::Datum() : m_refCount(0), m_nameHash(Hash("", 0)), m_line(0), m_pUser(nullptr)
{
    // A node may take the place of a named one at the same address in a list.
    NoteNameChange();
}

// Has to follow each direct change of m_name, under the datum lock. Without it NameIs would
// compare the old hash and length, and the copies of names kept for long lists would still count
// as current.
void Datum::NoteName()
{
    NoteNameChange();
    m_nameHash = m_name.GetHash();
    m_nameLength = static_cast<uint32_t>(m_name.GetLength());
}

// The two integer tests come first, so the text is touched only for a likely match. The equal
// length also keeps a prefix from matching: "Ammo" with 4 bytes is not "AmmoBox" with 7.
bool Datum::NameIs(uint32_t hash, const char* text, size_t n) const
{
    return m_nameHash == hash && m_nameLength == n && HuxStrnicmp(m_name.GetText(), text, n) == 0;
}

// Runs under the datum lock, which ReleaseChildren relies on. Children whose last reference was
// this list are destroyed from here in turn, so the call depth follows the depth of the tree.
Datum::~Datum()
{
    m_name.Clear();
    m_value.Clear();
    TokenReleases::Release(m_file);
    ReleaseChildren();
    m_children.Free();
    DropNameIndex(m_pNameIndex);
    m_pNameIndex = nullptr;
}

// The node was built in place in pool memory, so the destructor is called by hand and the memory
// handed back to the pool; a plain delete would give it to the wrong allocator.
void Datum::Delete() const
{
    Datum* self = const_cast<Datum*>(this);
    self->~Datum();
    GiveDatumNode(self);
}

Datum* Datum::Create()
{
    DatumLockGuard guard;
    void* node = TakeDatumNode();
    return node ? new (node) Datum() : nullptr;
}

// Unlike Create, starts the count at 1: the caller already owns that reference and must not add
// another for itself. Answers null when the pool has no node to give.
Datum* Datum::CreateLocked()
{
    void* node = TakeDatumNode();
    if (node == nullptr)
        return nullptr;
    Datum* datum = new (node) Datum();
    datum->m_refCount = 1;
    return datum;
}

uint32_t Datum::AddRef() const
{
    DatumLockGuard guard;
    return static_cast<uint32_t>(++m_refCount);
}

uint32_t Datum::Release() const
{
    DatumLockGuard guard;
    // The count is kept in a local because the node no longer exists once Delete returns.
    const int32_t count = --m_refCount;
    if (count == 0)
    {
        // The nodes of a tree share their file token: its releases are made as one.
        TokenReleases::Begin();
        Delete();
        TokenReleases::End();
    }
    return static_cast<uint32_t>(count);
}

// Release for callers already holding the lock. Inside a tree, each level opens its own Begin and
// End pair within that of its parent.
void Datum::ReleaseLocked() const
{
    if (--m_refCount == 0)
    {
        TokenReleases::Begin();
        Delete();
        TokenReleases::End();
    }
}

int32_t Datum::GetRefCount() const
{
    DatumLockGuard guard;
    return m_refCount;
}

// ---- name and value ----

void Datum::SetName(const char* text)
{
    SetName(text, TextLength(text));
}

void Datum::SetName(const char* text, size_t length)
{
    DatumLockGuard guard;
    m_name.Set(kToken_String, text, length);
    NoteName();
}

void Datum::SetName(const Token& name)
{
    DatumLockGuard guard;
    m_name = name;
    NoteName();
}

// Answers a token of the caller's own, copied under the lock, where GetNameText only borrows the
// text of the datum's token.
Token Datum::GetName() const
{
    DatumLockGuard guard;
    return m_name;
}

const char* Datum::GetNameText() const
{
    DatumLockGuard guard;
    return m_name.GetText();
}

uint32_t Datum::GetNameHash() const
{
    DatumLockGuard guard;
    return m_name.GetHash();
}

void Datum::SetValue(const Token& value)
{
    DatumLockGuard guard;
    m_value = value;
}

void Datum::SetValue(const char* text)
{
    SetValue(text, TextLength(text));
}

void Datum::SetValue(const char* text, size_t length)
{
    DatumLockGuard guard;
    m_value.Set(kToken_String, text, length);
}

Token Datum::GetValue() const
{
    DatumLockGuard guard;
    return m_value;
}

const char* Datum::GetValueText() const
{
    DatumLockGuard guard;
    return m_value.GetText();
}

size_t Datum::GetValueLength() const
{
    DatumLockGuard guard;
    return m_value.GetLength();
}

Token Datum::GetFile() const
{
    DatumLockGuard guard;
    return m_file;
}

int32_t Datum::GetLine() const
{
    DatumLockGuard guard;
    return m_line;
}

void* Datum::GetUserPointer() const
{
    DatumLockGuard guard;
    return m_pUser;
}

void Datum::SetUserPointer(void* pointer)
{
    DatumLockGuard guard;
    m_pUser = pointer;
}

// ---- children ----

uint32_t Datum::GetChildCount() const
{
    DatumLockGuard guard;
    return m_children.GetCount();
}

uint32_t Datum::GetChildCapacity() const
{
    DatumLockGuard guard;
    return m_children.GetCapacity();
}

Datum* Datum::GetChild(uint32_t index)
{
    DatumLockGuard guard;
    return m_children[index];
}

const Datum* Datum::GetChild(uint32_t index) const
{
    DatumLockGuard guard;
    return m_children[index];
}

Datum* Datum::AddChild(Datum* child)
{
    if (child == nullptr)
        return nullptr;
    DatumLockGuard guard;
    if (!m_children.PushBack(child))
        return nullptr;
    // The reference is added only after the list took the child, so on a null answer the child's
    // count is as the caller left it.
    child->AddRef();
    return child;
}

// Builds the child with count 0 and gives it its one reference once the list holds it. The caller
// holds the lock; Create takes it again, which works because the lock is recursive.
Datum* Datum::AppendNew(const Token& name, const Token& value)
{
    Datum* child = Create();
    if (child == nullptr)
        return nullptr;
    child->m_name = name;
    child->NoteName();
    child->m_value = value;
    if (!m_children.PushBack(child))
    {
        // Delete is called directly because the count is still 0: Release would take it to -1,
        // miss the test for 0 and leave the node out of the pool.
        child->Delete();
        return nullptr;
    }
    child->m_refCount = 1;
    return child;
}

Datum* Datum::AddChild(const Token& name, const Token& value)
{
    DatumLockGuard guard;
    return AppendNew(name, value);
}

Datum* Datum::AddChild(const char* name, const Token& value)
{
    return AddChild(Token(kToken_String, name), value);
}

Datum* Datum::AddChild(const char* name, const char* value)
{
    return AddChild(Token(kToken_String, name), Token(kToken_String, value));
}

Datum* Datum::InsertChild(uint32_t index, const char* name, const char* value)
{
    DatumLockGuard guard;
    // Checked before a node is taken. With 3 children, index 3 appends and index 4 answers null.
    if (index > m_children.GetCount())
        return nullptr;
    Datum* child = Create();
    if (child == nullptr)
        return nullptr;
    child->m_name.Set(kToken_String, name);
    child->NoteName();
    child->m_value.Set(kToken_String, value);
    if (!m_children.Insert(index, child))
    {
        child->Delete();
        return nullptr;
    }
    child->m_refCount = 1;
    return child;
}

void Datum::SetChild(uint32_t index, Datum* child)
{
    if (child == nullptr) // lists hold no empty entries
        return;
    DatumLockGuard guard;
    // The new child gains its reference before the old one loses its own. When both are the same
    // datum with count 1 it goes to 2 and back to 1; the other order would reach 0 and destroy it
    // while the list still points at it.
    child->AddRef();
    Datum* old = m_children[index];
    m_children.At(index) = child;
    old->Release();
}

// Matches by address, not by name, and stops at the first entry. A null newChild changes nothing,
// since SetChild ignores it.
void Datum::ReplaceChild(const Datum* oldChild, Datum* newChild)
{
    DatumLockGuard guard;
    for (uint32_t i = 0; i < m_children.GetCount(); ++i)
        if (m_children[i] == oldChild)
        {
            SetChild(i, newChild);
            return;
        }
}

void Datum::RemoveChild(const char* name)
{
    DatumLockGuard guard;
    const size_t length = TextLength(name);
    // A null name is hashed as the empty text, so it removes the first child without a name.
    const uint32_t hash = Hash(name ? name : "", length);
    for (uint32_t i = 0; i < m_children.GetCount(); ++i)
    {
        const Token& childName = m_children[i]->m_name;
        if (childName.GetHash() == hash && childName.GetLength() == length &&
            HuxStrnicmp(childName.GetText(), name ? name : "", length) == 0)
        {
            RemoveChild(i);
            return;
        }
    }
}

void Datum::RemoveChild(const Token& name)
{
    DatumLockGuard guard;
    for (uint32_t i = 0; i < m_children.GetCount(); ++i)
        if (m_children[i]->m_name == name)
        {
            RemoveChild(i);
            return;
        }
}

// An index past the end is ignored. That covers the int overload too, where -1 becomes 0xFFFFFFFF.
void Datum::RemoveChild(uint32_t index)
{
    DatumLockGuard guard;
    if (index >= m_children.GetCount())
        return;
    // The pointer is saved before Erase closes the gap, and released last, so a teardown it starts
    // finds the list already without this child.
    Datum* child = m_children[index];
    m_children.Erase(index);
    child->Release();
}

// The argument may be destroyed by this call if the list held its last reference, so it must not
// be used afterwards without one of the caller's own.
void Datum::RemoveChild(const Datum* child)
{
    DatumLockGuard guard;
    for (uint32_t i = 0; i < m_children.GetCount(); ++i)
        if (m_children[i] == child)
        {
            RemoveChild(i);
            return;
        }
}

// Always under the datum lock (a release, a removal or a transform holds it), so a tree goes
// without taking the lock again for every node.
void Datum::ReleaseChildren()
{
    // Goes from the back, so no entries have to be moved. Each child leaves the list before its
    // release, and the list never holds a pointer to a destroyed node.
    while (m_children.GetCount() > 0)
    {
        const uint32_t last = m_children.GetCount() - 1;
        Datum* child = m_children[last];
        m_children.PopBack();
        // The next child's node is on its way while this one's subtree goes.
        if (last > 0)
            __builtin_prefetch(m_children[last - 1]);
        child->ReleaseLocked();
    }
}

void Datum::RemoveAllChildren()
{
    DatumLockGuard guard;
    ReleaseChildren();
}

void Datum::ClearChildren()
{
    DatumLockGuard guard;
    ReleaseChildren();
    // Frees the array as well, which RemoveAllChildren keeps for lists that will be filled again.
    // The children must be released first, because the array holds the only pointers to them here.
    m_children.Free();
}
} // namespace HuxScript
