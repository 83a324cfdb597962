/*
 * Turns "name:rest" paths into usable ones through a flat list of mount records. Resolve cuts the
 * path at its first colon, looks the name up, refuses a rest that climbs out, then joins target
 * and rest into one path with unified separators. Set passes its own target through Resolve before
 * storing it, so a lookup takes one step and never follows a chain of mounts.
 */
#include "XBase/XMountTable.h"

#include <cstring>
#include <string>

namespace
{
bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The part of a storage-bound mount's target that prefixes paths inside its storage: after
// the first "./", else after the first ':', else the whole target.
std::string_view StorageBase(std::string_view target)
{
    // "./" is tried before ':' because a target may hold both: "pack:./maps/" gives "maps/", while
    // "pack:maps/" has only the colon and gives the same.
    const size_t dotSlash = target.find("./");
    if (dotSlash != std::string_view::npos)
        return target.substr(dotSlash + 2);
    const size_t colon = target.find(':');
    if (colon != std::string_view::npos)
        return target.substr(colon + 1);
    return target;
}

// Whether the ".." segments of rest would climb above the point where rest joins base.
// When no separator stands between them, rest's first segment continues the base's last name
// ("/app" + "x/.." is "/appx/..") and counts as the root itself.
bool ClimbsAboveRoot(std::string_view base, std::string_view rest)
{
    bool continuesName =
        !base.empty() && !IsSeparator(base.back()) && !rest.empty() && !IsSeparator(rest.front());
    int depth = 0;
    size_t i = 0;
    while (i < rest.size())
    {
        while (i < rest.size() && IsSeparator(rest[i]))
            ++i;
        const size_t start = i;
        while (i < rest.size() && !IsSeparator(rest[i]))
            ++i;
        if (i == start)
            break;
        const std::string_view segment = rest.substr(start, i - start);
        if (continuesName)
            continuesName = false;
        else if (segment == "..")
        {
            // Tested at each step, not on the final depth: "../a" would end at 0 again but has
            // already left the root. "a/../../b" goes 1, 0, -1 and is refused; "a/../b" stays
            // inside.
            if (--depth < 0)
                return true;
        }
        else if (segment != ".")
            ++depth;
    }
    return false;
}

// Joins base and rest and unifies separators after the leading run: backslashes become
// slashes and inner runs collapse to one. The leading run is kept or dropped whole.
void JoinNormalised(std::string_view base, std::string_view rest, bool keepLeading, XString* out)
{
    std::string joined;
    joined.reserve(base.size() + rest.size());
    joined.append(base);
    joined.append(rest);

    std::string result;
    result.reserve(joined.size());
    size_t i = 0;
    // The leading run may span both parts. Kept, it preserves rooted paths and a double backslash
    // at the front; dropped, it makes the path relative: "\" joined with "/a//b" gives "a/b".
    for (; i < joined.size() && IsSeparator(joined[i]); ++i)
    {
        if (keepLeading)
            result += joined[i];
    }
    bool afterSlash = false;
    for (; i < joined.size(); ++i)
    {
        const char c = joined[i];
        if (IsSeparator(c))
        {
            if (!afterSlash)
                result += '/';
            afterSlash = true;
        }
        else
        {
            result += c;
            afterSlash = false;
        }
    }

    char* buffer = out->GetBufferSetLength(static_cast<uint32_t>(result.size()));
    std::memcpy(buffer, result.data(), result.size());
}
} // namespace

const XMountRecord* XMountTable::Find(std::string_view name) const
{
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
    {
        const XString& recordName = it->name;
        if (recordName.GetLength() == name.size() &&
            std::memcmp(static_cast<const char*>(recordName), name.data(), name.size()) == 0)
            return &*it;
    }
    return nullptr;
}

XMountRecord* XMountTable::Find(std::string_view name)
{
    // Casting const away is sound here: this overload is chosen only for a table that is not const
    // itself.
    return const_cast<XMountRecord*>(static_cast<const XMountTable*>(this)->Find(name));
}

HRESULT XMountTable::Resolve(const char* path, XString* out, IXStorage** outStorage, uint8_t* outFlag) const
{
    if (path == nullptr || out == nullptr)
        return E_FAIL;
    const char* colon = std::strchr(path, ':');
    if (colon == nullptr)
        return E_FAIL;
    // Only the first colon separates; later ones stay in the rest.
    const XMountRecord* record = Find(std::string_view(path, static_cast<size_t>(colon - path)));
    if (record == nullptr)
        return E_FAIL;

    const std::string_view rest(colon + 1);
    const std::string_view target(static_cast<const char*>(record->target), record->target.GetLength());
    // A caller that passes no outStorage gets the full target even for a storage-bound mount.
    // XMultiStorage relies on this for its second attempt, after the bound storage has failed.
    const bool storageBound = outStorage != nullptr && record->storage;
    const std::string_view base = storageBound ? StorageBase(target) : target;
    // Must come before the join, which writes to out: a refused path leaves the caller's outputs
    // alone.
    if (ClimbsAboveRoot(base, rest))
        return E_XSTORAGE_OUTSIDEMOUNT;

    JoinNormalised(base, rest, !storageBound, out);
    if (outStorage != nullptr)
        *outStorage = storageBound ? record->storage.Get() : nullptr;
    if (outFlag != nullptr)
        *outFlag = record->flag;
    return S_OK;
}

bool XMountTable::IsBoundWithoutFolder(const char* path) const
{
    const char* colon = path != nullptr ? std::strchr(path, ':') : nullptr;
    if (colon == nullptr)
        return false;
    const XMountRecord* record = Find(std::string_view(path, static_cast<size_t>(colon - path)));
    if (record == nullptr || !record->storage)
        return false;
    const char* target = record->target;
    // An empty target skips the loop and so counts as having no folder.
    for (uint32_t i = 0; i < record->target.GetLength(); ++i)
    {
        if (!IsSeparator(target[i]))
            return false;
    }
    return true;
}

HRESULT XMountTable::Set(const char* name, const char* target, IXStorage* storage, uint8_t flag)
{
    if (name == nullptr)
        return E_INVALIDARG;
    if (target == nullptr)
        target = "";

    // With "root" at "/app/", the target "root:data/" is stored as "/app/data/", and later changes
    // to "root" do not reach it. A failed resolution keeps the target as given: "C:/data" asks for
    // a mount named "C" and normally finds none. This runs before the record is looked up and
    // overwritten, so a mount can be redefined in terms of its own old target.
    XString resolved;
    IXStorage* ignored = nullptr;
    const XString finalTarget =
        SUCCEEDED(Resolve(target, &resolved, &ignored, nullptr)) ? resolved : XString(target);

    if (XMountRecord* record = Find(name))
    {
        record->target = finalTarget;
        record->storage = storage;
        record->flag = flag;
        return S_OK;
    }
    m_records.push_back(XMountRecord{XString(name), finalTarget, HuxPtr<IXStorage>(storage), flag});
    return S_OK;
}

HRESULT XMountTable::Remove(const char* name)
{
    if (name == nullptr)
        return S_OK;
    for (size_t i = m_records.size(); i-- > 0;)
    {
        if (m_records[i].name != name)
            continue;
        // Filling the gap from the back avoids shifting the rest. Indexes from GetRecord may
        // therefore name another record after a removal; lookups do not care, since names are
        // unique.
        if (i + 1 != m_records.size())
            m_records[i] = m_records.back();
        m_records.pop_back();
        break;
    }
    return S_OK;
}
