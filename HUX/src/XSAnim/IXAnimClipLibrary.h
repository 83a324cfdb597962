// The interface of the run-time animation library of one animated mesh: its bindings, its
// named clips and each clip's curves. A library is read from a mesh's bundle (or built clip by
// clip and finalised), then shared read-only by every animation instance of the mesh.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/IXUnknown.h"
#include "XBase/XString.h"
#include "XSAnim/XAnimBinding.h"
#include "XSAnim/XAnimCurveTypes.h"

extern const IID IID_IXAnimClipLibrary;

// The name and the two counts, together in this order.
struct XAnimLibraryHeader
{
    XString Name;
    uint16_t ClipCount = 0;
    uint16_t BindingCount = 0;
};

struct XAnimClipRecord
{
    XString Name;
    float Duration = 0.0f; // seconds of clip time
};

// One curve of a clip.
struct XAnimChannelRecord
{
    uint16_t Bits = kAnimChannel_Blank; // kAnimChannel_* and the two infinity fields
    uint16_t BindingIndex = 0;          // the binding it drives
    std::vector<XAnimKey> Keys;         // ascending time
};
typedef std::vector<XAnimChannelRecord> XAnimChannelList;

class IXAnimClipLibrary : public IXSerializable
{
public:
    // Write (only a culled library: E_NOTIMPL otherwise) and Read come from IXSerializable.
    virtual const XAnimLibraryHeader* GetHeader() = 0;
    // Null when the index is not below the clip count; valid until the clip list changes.
    virtual XAnimClipRecord* GetClip(uint32_t index) = 0;
    // What Read reads after the name of a culled body.
    virtual HRESULT ReadCulledBody(IXObjectInputStream* stream) = 0;
    // New bindings are empty; channel lists are not touched.
    virtual HRESULT SetBindingCount(uint16_t count) = 0;
    // New clips have an empty name, duration 0 and no channels.
    virtual HRESULT SetClipCount(uint16_t count) = 0;
    virtual HRESULT SetName(const XString& name) = 0;
    // Null when the index is not below the binding count.
    virtual XAnimBindingRecord* GetBinding(uint32_t index) = 0;
    // Appends a copy of the clip with one blank channel per binding and hands out its channel
    // list for filling; E_FAIL when the library holds 65,535 clips already.
    virtual HRESULT AddClip(const XAnimClipRecord& clip, XAnimChannelList** channels) = 0;
    // The same with count blank channels.
    virtual HRESULT AddClipWithChannels(const XAnimClipRecord& clip, XAnimChannelList** channels,
                                        uint16_t count) = 0;
    // Orders the bindings (node path byte-wise, then field, then component; equal ones keep
    // their order) and every clip's channels with them. Only while the library is being built:
    // E_FAIL and nothing changed when it is culled or a clip lacks one channel per binding.
    virtual HRESULT SortBindings() = 0;
    // Orders the clips by name byte-wise, each with its channels; equal names keep their order.
    virtual HRESULT SortClips() = 0;
    // Sorts, shares equal neighbouring node paths, and culls: only animated channels with keys
    // stay, each naming its binding. A culled library keeps its binding order; one being built
    // whose clips lack one channel per binding is refused as SortBindings refuses it, unchanged.
    virtual HRESULT Finalise() = 0;
    // The curves of a clip (null when the index is not below the clip count).
    virtual XAnimChannelList* GetChannels(uint32_t clip) = 0;
    virtual bool IsCulled() = 0;
};
