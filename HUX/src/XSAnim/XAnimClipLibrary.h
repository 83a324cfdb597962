// XAnimClipLibrary: the run-time animation library of one animated mesh. The mesh's bundle
// carries it in its graph set and the archive reader fills it through Read (the culled body or
// the older full one); afterwards every animation instance and scheduler of the mesh shares it
// read-only. It can also be built in memory clip by clip, finalised and written back.
#pragma once

#include <memory>
#include <vector>

#include "XBase/HuxObject.h"
#include "XSAnim/IXAnimClipLibrary.h"

extern const CLSID CLSID_XAnimClipLibrary;

class XAnimClipLibrary final : public HuxObject<IXAnimClipLibrary, HUX::OnHeap>
{
public:
    // A new empty library (count 0): no name, bindings or clips, not culled; null when out of
    // memory. The class record's factory makes them the same way.
    static XAnimClipLibrary* Create();
    static HuxClass* GetStaticClass();
    HuxClass* GetClass() override;

    // The culled body; E_NOTIMPL (nothing written) unless culled, else the first failing write.
    HRESULT Write(IXObjectOutputStream* stream) override;
    // Either body. Every count is checked against the 16-bit field it fills and against what the
    // stream has left, every binding index against the bindings; a damaged or cut-short body
    // fails with a logged error and leaves the library empty, since all instances share it.
    HRESULT Read(IXObjectInputStream* stream) override;
    HRESULT ReadCulledBody(IXObjectInputStream* stream) override;

    const XAnimLibraryHeader* GetHeader() override { return &m_header; }
    XAnimClipRecord* GetClip(uint32_t index) override;
    HRESULT SetBindingCount(uint16_t count) override;
    HRESULT SetClipCount(uint16_t count) override;
    HRESULT SetName(const XString& name) override;
    XAnimBindingRecord* GetBinding(uint32_t index) override;
    HRESULT AddClip(const XAnimClipRecord& clip, XAnimChannelList** channels) override;
    HRESULT AddClipWithChannels(const XAnimClipRecord& clip, XAnimChannelList** channels,
                                uint16_t count) override;
    HRESULT SortBindings() override;
    HRESULT SortClips() override;
    HRESULT Finalise() override;
    XAnimChannelList* GetChannels(uint32_t clip) override;
    bool IsCulled() override { return m_culled; }

    HUX_BEGIN_INTERFACE_TABLE(XAnimClipLibrary)
    HUX_INTERFACE_ENTRY(IXAnimClipLibrary)
    HUX_INTERFACE_ENTRY_AS(IID_IXSerializable, IXAnimClipLibrary)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXAnimClipLibrary)
    HUX_END_INTERFACE_TABLE()

private:
    XAnimClipLibrary();
    ~XAnimClipLibrary() override = default;

    // Back to the state of a new library, but culled: what a failed read leaves.
    void Empty();
    HRESULT ReadLegacyBody(IXObjectInputStream* stream);
    // Drops every channel that names no binding or is not animated; the rest name their
    // position. Only on a library being built.
    void Cull();

    XAnimLibraryHeader m_header;
    bool m_culled = false;
    std::vector<XAnimBindingRecord> m_bindings;
    std::vector<XAnimClipRecord> m_clips;
    // One list per clip, each on the heap so a list handed out stays put while clips are added.
    std::vector<std::unique_ptr<XAnimChannelList>> m_channels;
};
