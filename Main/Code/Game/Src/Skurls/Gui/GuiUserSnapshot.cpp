// A Gui user's state in snapshots: its locks, both frames of input values and digital states
// (the current frame first), its held marks and the paths of its hovered and focused items.
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiDetail.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"

namespace Gui
{
namespace
{
// Paths deeper than this in a record are refused: the tree is never that deep.
constexpr uint32_t kMaxPathDepth = ListItemImpl::kMaxBlobDepth;

HRESULT WritePath(StreamWriter* writer, const TreeItemImpl* item)
{
    const TreeItemImpl* root = GetRoot().Get();
    for (uint32_t depth = 0; depth < kMaxPathDepth; ++depth)
    {
        const uint8_t present = item != nullptr ? 1 : 0;
        HRESULT hr = writer->WriteValue(present);
        if (FAILED(hr) || present == 0)
            return hr;
        hr = writer->WriteValue(item->GetName().Value());
        if (FAILED(hr) || item == root)
            return hr;
        item = item->GetParent();
    }
    return writer->WriteValue(uint8_t{0});
}

HRESULT ReadPath(StreamReader* reader, Handle* out, uint32_t depth = 0)
{
    out->Reset();
    if (depth >= kMaxPathDepth)
        return E_FAIL;
    uint8_t present = 0;
    HRESULT hr = reader->ReadValue(&present);
    if (FAILED(hr) || present == 0)
        return hr;
    uint32_t name = 0;
    hr = reader->ReadValue(&name);
    if (FAILED(hr))
        return hr;
    ListItemImpl* root = GetRoot().Get();
    if (name == root->GetName())
    {
        *out = Handle(root);
        return S_OK;
    }
    Handle parent;
    hr = ReadPath(reader, &parent, depth + 1);
    if (FAILED(hr) || !parent.IsValid())
        return hr;
    const BaseItemImpl* list = static_cast<const BaseItemImpl*>(parent.Get());
    if (list->IsKindOf(TypeHash(kType_ListItemImpl)))
    {
        const ListItemImpl* children = static_cast<const ListItemImpl*>(list);
        const int32_t index = children->IndexOfName(Hash::FromValue(name));
        if (index >= 0)
        {
            *out = Handle(children->GetItem(index));
            return S_OK;
        }
    }
    return E_FAIL;
}

// Compared, not taken as a magnitude: the most negative int has none.
bool IsDigitalState(int32_t state)
{
    return state >= -1 && state <= 1;
}
} // namespace

// The record keeps the current frame's buffers first, whatever slot they sit in here, so a
// world whose frames flipped the other number of times reads them back as current.
HRESULT SaveUserState(uint32_t user, StreamWriter* writer)
{
    if (user >= kUserCount || writer == nullptr)
        return E_INVALIDARG;
    const UserState& u = *GetUserState(user);
    HRESULT hr = writer->WriteValue(u.lockCount);
    if (SUCCEEDED(hr))
        hr = writer->WriteValue(u.effectiveLock);
    if (SUCCEEDED(hr))
        hr = writer->WriteValue(u.pointerLock);
    if (SUCCEEDED(hr))
        hr = writer->WriteValue(u.cursorShown);
    const uint8_t a = u.analogIndex, d = u.digitalIndex;
    for (uint32_t i = 0; i < kInputCount && SUCCEEDED(hr); ++i)
    {
        hr = writer->WriteValue(u.analog[a][i]);
        if (SUCCEEDED(hr))
            hr = writer->WriteValue(u.digital[d][i]);
        if (SUCCEEDED(hr))
            hr = writer->WriteValue(u.analog[a ^ 1][i]);
        if (SUCCEEDED(hr))
            hr = writer->WriteValue(u.digital[d ^ 1][i]);
        if (SUCCEEDED(hr))
            hr = writer->WriteValue(u.held[i]);
    }
    if (SUCCEEDED(hr))
        hr = WritePath(writer, static_cast<const BaseItemImpl*>(u.hovered.Get()));
    if (SUCCEEDED(hr))
        hr = WritePath(writer, static_cast<const BaseItemImpl*>(u.focused.Get()));
    return hr;
}

// Read whole into a copy and checked before the user changes: a record that fails leaves the
// user as it was. The locks on all users are this process's own and are not taken: the user's
// effective lock is its own lock from the record plus the ones on all users here.
HRESULT LoadUserState(uint32_t user, StreamReader* reader)
{
    if (user >= kUserCount || reader == nullptr)
        return E_INVALIDARG;
    UserState& target = Detail::MutableUserState(user);
    UserState read = target;
    int32_t effective = 0;
    HRESULT hr = reader->ReadValue(&read.lockCount);
    if (SUCCEEDED(hr))
        hr = reader->ReadValue(&effective);
    if (SUCCEEDED(hr))
        hr = reader->ReadValue(&read.pointerLock);
    if (SUCCEEDED(hr))
        hr = reader->ReadValue(&read.cursorShown);
    read.analogIndex = read.digitalIndex = 0;
    for (uint32_t i = 0; i < kInputCount && SUCCEEDED(hr); ++i)
    {
        hr = reader->ReadValue(&read.analog[0][i]);
        if (SUCCEEDED(hr))
            hr = reader->ReadValue(&read.digital[0][i]);
        if (SUCCEEDED(hr))
            hr = reader->ReadValue(&read.analog[1][i]);
        if (SUCCEEDED(hr))
            hr = reader->ReadValue(&read.digital[1][i]);
        if (SUCCEEDED(hr))
            hr = reader->ReadValue(&read.held[i]);
        if (SUCCEEDED(hr) && (!IsDigitalState(read.digital[0][i]) || !IsDigitalState(read.digital[1][i]) ||
                              read.held[i] > 1 || read.lockCount < 0))
            hr = E_FAIL;
    }
    if (SUCCEEDED(hr))
        hr = ReadPath(reader, &read.hovered);
    if (SUCCEEDED(hr))
        hr = ReadPath(reader, &read.focused);
    if (FAILED(hr))
        return hr;
    const int32_t onAll = target.effectiveLock - (target.lockCount > 0 ? 1 : 0);
    read.effectiveLock = (read.lockCount > 0 ? 1 : 0) + (onAll > 0 ? onAll : 0);
    target = read;
    return S_OK;
}
} // namespace Gui
