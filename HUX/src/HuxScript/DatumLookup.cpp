// Lookup by name and by dotted path, path creation and cloning. Every walk holds the datum
// lock throughout and compares cached name hashes before bytes.
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumLock.h"
#include "XBase/HuxStringHelpers.h"

namespace HuxScript
{
namespace
{
// The name equals the n bytes of text ignoring ASCII case; hash is that of those bytes.
inline bool NameMatches(const Token& name, uint32_t hash, const char* text, size_t n)
{
    return name.GetHash() == hash && name.GetLength() == n && HuxStrnicmp(name.GetText(), text, n) == 0;
}

// Length of the path component starting at path.
inline size_t ComponentLength(const char* path)
{
    const char* dot = std::strchr(path, '.');
    return dot ? static_cast<size_t>(dot - path) : std::strlen(path);
}
} // namespace

Datum* Datum::FindLocked(const char* path) const
{
    const Datum* current = this;
    if (path == nullptr)
        return const_cast<Datum*>(current);
    while (*path != 0)
    {
        const size_t n = ComponentLength(path);
        const uint32_t hash = Hash(path, n);
        const Datum* match = nullptr;
        for (Datum* child : current->m_children)
            if (NameMatches(child->m_name, hash, path, n))
            {
                match = child;
                break;
            }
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

Datum* Datum::FindNextLocked(const Token* token, const char* name, int32_t* iterator) const
{
    const uint32_t start = (iterator == nullptr || *iterator < 0) ? 0 : static_cast<uint32_t>(*iterator);
    const size_t length = name ? std::strlen(name) : 0;
    const uint32_t hash = token ? token->GetHash() : Hash(name ? name : "", length);
    for (uint32_t i = start; i < m_children.GetCount(); ++i)
    {
        Datum* child = m_children[i];
        const bool match = token ? child->m_name == *token : NameMatches(child->m_name, hash, name ? name : "", length);
        if (match)
        {
            if (iterator)
                *iterator = static_cast<int32_t>(i + 1);
            return child;
        }
    }
    return nullptr;
}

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
    return FindNextLocked(nullptr, name, &iterator) ? static_cast<uint32_t>(iterator - 1) : 0xFFFFFFFFu;
}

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
        Datum* match = nullptr;
        for (Datum* child : current->m_children)
            if (NameMatches(child->m_name, hash, path, n))
            {
                match = child;
                break;
            }
        if (match == nullptr)
        {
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

Datum* Datum::CloneLocked(bool deep) const
{
    Datum* copy = Create();
    if (copy == nullptr)
        return nullptr;
    if (deep)
    {
        copy->m_name.Set(m_name.GetKind(), m_name.GetText(), m_name.GetLength());
        copy->m_value.Set(m_value.GetKind(), m_value.GetText(), m_value.GetLength());
        copy->m_file.Set(m_file.GetKind(), m_file.GetText(), m_file.GetLength());
    }
    else
    {
        copy->m_name = m_name;
        copy->m_value = m_value;
        copy->m_file = m_file;
    }
    copy->m_line = m_line;
    copy->m_pUser = m_pUser;
    copy->m_children.Reserve(m_children.GetCapacity());
    for (const Datum* child : m_children)
    {
        Datum* childCopy = child->CloneLocked(deep);
        if (childCopy == nullptr || !copy->m_children.PushBack(childCopy))
        {
            if (childCopy)
                childCopy->Delete();
            continue;
        }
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

