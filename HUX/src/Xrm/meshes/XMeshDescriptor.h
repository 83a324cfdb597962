// XMeshDescriptor: the resource descriptor of a mesh, the loaded-once record of one named mesh
// of a bundle: its graph set (the node graph and its animation parts: a curve-clip library,
// animation options, a paper-clip library), the mesh options its instances read, and the two
// start-up callbacks the bundle names by index. Its instances (XMeshInstance) come from the
// graphical resource manager's mesh pool. Made by class id while bundles load; the bundle
// records of the manager own it.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "Xrm/descriptors/XPooledResourceDescriptor.h"
#include "Xrm/strings/XGrmCallbacks.h"

class IXAnimClipLibrary;
class IXGraphSet;
class XAnimInfo;
class XExpandedAnimInfo;
class XPaperClipLibrary;

extern const CLSID CLSID_XMeshDescriptor;

class XMeshDescriptor : public XPooledResourceDescriptor
{
public:
    static constexpr uint32_t kMeshDescVersion = 1;
    // Mesh options (Flags).
    static constexpr uint16_t kFlagTintable = 0x01;         // one constant colour of its own
    static constexpr uint16_t kFlagOwnTextureMaps = 0x02;   // texture maps of its own
    static constexpr uint16_t kFlagLightScope = 0x08;       // its own light scope
    static constexpr uint16_t kFlagViewPlaneAligned = 0x10; // the root transform faces the view
    // Bits of the expanded animation options' flag word: what the instances animate.
    static constexpr uint32_t kExpandedColour = 0x1;     // the tint colour
    static constexpr uint32_t kExpandedAlpha = 0x2;      // the alpha
    static constexpr uint32_t kExpandedTextureGen = 0x4; // the texture-coordinate generators

    static HuxClass* GetStaticClass();
    static IXUnknown* Factory();
    // Mesh descriptors alive in the process.
    static uint32_t GetLiveCount();

    // A descriptor whose paper-clip library is complete is written without its curve-clip
    // library, root node and animation options, which it then no longer holds.
    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream* stream) override;
    // Takes the prototype's callbacks and this descriptor's parts from its graph set; E_FAIL
    // without a node graph.
    HRESULT LoadFrom(IXBaseResourceDescriptor* prototype) override;
    uint32_t GetResourceType() override { return kResourceType_Mesh; }
    const char* GetTypeName() override { return "Mesh"; }
    // Resolves the callbacks; E_FAIL when loaded already.
    HRESULT Load() override;
    // Runs the init callback with the graph set and finds the paper-clip library; E_FAIL when
    // not loaded.
    HRESULT Initialise() override;
    HRESULT Unload() override;
    void PrepareGraph() override;
    // A pooled instance, then the init-instance callback's answer.
    HRESULT CreateInstance(IXResourceInstance** instance, const char* sceneList, uint32_t sceneFlag) override;
    HRESULT ReleaseInstance(IXResourceInstance* instance) override;

    // Makes sure the expanded animation options exist, carried over from the plain ones (which
    // go); flag sets their bit 2, 0 clears the whole word.
    void EnsureExpandedAnimInfo(uint32_t flag);
    // The graph set's curve-clip library with a reference for the caller, or null.
    IXAnimClipLibrary* GetAnimClipLibrary();
    // The position of the clip of that name (case-sensitive) in the paper-clip library when
    // there is one, else in the curve-clip library; not found: index 0 and E_FAIL; with
    // neither library E_FAIL and the index untouched.
    HRESULT FindAnimIndex(const char* name, uint32_t* index);

    uint32_t GetMeshDescVersion() const { return m_meshDescVersion; }
    uint16_t GetFlags() const { return m_flags; }
    void SetFlags(uint16_t flags) { m_flags = flags; }
    IXGraphSet* GetGraphSet() const { return m_graphSet; }
    void SetGraphSet(IXGraphSet* graphs);
    IXSerializable* GetGraphRootNode() const { return m_graphRootNode; }
    void SetGraphRootNode(IXSerializable* node) { m_graphRootNode = node; }
    XAnimInfo* GetAnimInfo() const { return m_animInfo; }
    void SetAnimInfo(XAnimInfo* info);
    XExpandedAnimInfo* GetExpandedAnimInfo() const { return m_expandedAnimInfo; }
    XPaperClipLibrary* GetPaperClipLibrary() const { return m_paperClipLibrary; }
    XGrmGraphSetCallback GetInitCallback() const { return m_initCallback; }
    XGrmInstanceCallback GetInitInstCallback() const { return m_initInstCallback; }
    void SetCallbackIndices(int32_t init, int32_t initInstance);
    int32_t GetInitCallbackNameIndex() const { return m_initCallbackNameIndex; }
    int32_t GetInitInstCallbackIndex() const { return m_initInstCallbackIndex; }

protected:
    friend class XBaseResourceDescriptor;
    XMeshDescriptor();
    ~XMeshDescriptor() override;

private:
    // The graph set's graph of that id when its class is T or derives from it, else null.
    template <class T> HuxPtr<T> FindGraph(const GUID& typeId);

    uint32_t m_meshDescVersion = kMeshDescVersion;
    uint16_t m_flags = 0;
    HuxPtr<IXGraphSet> m_graphSet;
    XGrmGraphSetCallback m_initCallback = nullptr;
    int32_t m_initCallbackNameIndex = -1;
    XGrmInstanceCallback m_initInstCallback = nullptr;
    int32_t m_initInstCallbackIndex = -1;
    HuxPtr<IXSerializable> m_graphRootNode;
    HuxPtr<XAnimInfo> m_animInfo;
    HuxPtr<XExpandedAnimInfo> m_expandedAnimInfo;
    HuxPtr<XPaperClipLibrary> m_paperClipLibrary;
};
