// XResourceInstance: the base of every kind of resource instance (bitmap, custom, mesh, null,
// sprite set, text). It holds the transform components, the parent/child hierarchy between
// instances, the scene layers the instance is drawn in, its descriptor and a 16-bit reference
// word (a 14-bit count, the scene flag, the visible bit). Records are built once by the
// graphical resource manager's pools and reused; a descriptor takes one, initialises it and
// hands it out, and the last Release destroys it (the kind then queues it at the manager).
// Matrices are 3 x 4 with row vectors: p' = p M, and world = local x parent.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"
#include "Xrm/instances/IXResourceInstance.h"

class SceneScript;

class XResourceInstance : public IXResourceInstance
{
public:
    static constexpr uint32_t kMaxSceneLayers = 10;
    static constexpr uint16_t kCountMask = 0x3FFF;
    static constexpr uint16_t kSceneFlagBit = 0x4000;
    static constexpr uint16_t kVisibleBit = 0x8000;
    // What InheritFlags passes on to the children.
    static constexpr uint8_t kInheritTranslation = 1;
    static constexpr uint8_t kInheritRotation = 2;
    static constexpr uint8_t kInheritScale = 4;
    static constexpr uint8_t kInheritAll = 7;

    // Instances answer no interface.
    HRESULT QueryInterface(const IID* iid, void** out) override;
    // One more on the 14-bit count; a reference past 16,383 is refused (logged).
    uint32_t AddRef() override;
    // One less; Destroy at 0. A release with no reference held is refused (logged).
    uint32_t Release() override;
    HRESULT SetParent(IXResourceInstance* parent) override;
    IXResourceInstance* GetParent() override { return m_pParent; }
    uint32_t HasParent() override { return m_pParent != nullptr ? 1u : 0u; }
    uint32_t GetSceneFlag() override { return (m_referenceWord & kSceneFlagBit) != 0 ? 1u : 0u; }
    // Stores the scene layers of the comma-separated list (the descriptor is the kinds').
    HRESULT Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                       uint32_t sceneFlag) override;
    void SetPoolIndex(uint16_t index) override { m_poolIndex = index; }
    uint16_t GetPoolIndex() override { return m_poolIndex; }
    IXBaseResourceDescriptor* GetDescriptor() override { return m_descriptor; }
    HRESULT ReleaseDescriptor() override;
    HRESULT Reserved() override { return E_NOTIMPL; }
    HRESULT SetInheritFlags(uint8_t flags, uint32_t unused) override;
    HRESULT SetPosition(const XVector3f& position, uint32_t force) override;
    HRESULT SetRotation(const XVector3f& rotation, uint32_t force) override;
    HRESULT SetScale(const XVector3f& scale, uint32_t force) override;
    HRESULT SetVisibility(bool visible) override;
    HRESULT AddChild(IXResourceInstance* child, const char* attachNode) override;
    HRESULT RemoveChild(IXResourceInstance* child) override;
    const XVector3f* GetPosition() override { return &m_position; }
    const XVector3f* GetRotation() override { return &m_rotation; }
    const XVector3f* GetScale() override { return &m_scale; }
    uint32_t GetVisibility() override { return (m_referenceWord & kVisibleBit) != 0 ? 1u : 0u; }
    IXResourceInstance* GetChild(uint32_t index) override { return m_children[index]; }
    uint32_t GetChildCount() override { return static_cast<uint32_t>(m_children.size()); }
    HRESULT GetWorldMatrix(XMatrix43f* world) override;
    HRESULT SetParentMatrix(const XMatrix43f& matrix) override;
    XString GetSceneNames() override;
    HRESULT Destroy() override;

    uint32_t GetReferenceCount() const { return m_referenceWord & kCountMask; }
    uint8_t GetInheritFlags() const { return m_inheritFlags; }
    const XMatrix43f& GetParentMatrix() const { return m_parentMatrix; }
    const int32_t* GetSceneLayerIds() const { return m_sceneLayerIds; }

    // The pool index of the first live record of the pool (from index on) that belongs to the
    // descriptor, or -1: what the pooled kinds' FindFirstInstance and NextInstance walk.
    static int32_t FindLiveRecord(uint32_t kind, IXBaseResourceDescriptor* descriptor, int32_t from);
    // NextInstance over a kind's pool: the record at *cursor; the cursor moves to the next
    // live record of the descriptor, or -1.
    static IXResourceInstance* NextLiveRecord(uint32_t kind, IXBaseResourceDescriptor* descriptor,
                                              int32_t* cursor);

protected:
    XResourceInstance();
    ~XResourceInstance() override = default;
    XResourceInstance(const XResourceInstance&) = delete;
    XResourceInstance& operator=(const XResourceInstance&) = delete;

    enum class Component
    {
        Position,
        Rotation,
        Scale
    };

    // The rotate order of the local matrix: x, y, z unless a kind keeps its own.
    virtual uint32_t GetRotateOrder() { return 0; }
    // L: rotation from Rotation in the kind's order, row i times Scale i, translation Position.
    void BuildLocalMatrix(XMatrix43f* local);
    // W = L x ParentMatrix with a parent, else L.
    void BuildWorldMatrix(const XMatrix43f& local, XMatrix43f* world);
    // The matrix handed to the children: W when every flag is inherited, else the local matrix
    // with the rotation, scale and translation InheritFlags leaves out taken away, times
    // ParentMatrix with a parent.
    void BuildChildMatrix(const XMatrix43f& local, const XMatrix43f& world, XMatrix43f* child);
    // Stores a component, the shared first steps of SetPosition, SetRotation and SetScale.
    XVector3f& ComponentOf(Component which);
    // The child's own setter for the component with its stored value, forced.
    static HRESULT ForwardComponent(IXResourceInstance* child, Component which);
    // The kind's Apply for a component.
    HRESULT ApplyComponent(Component which);
    // Removes the child from the children; answers its index, or -1 when it is not one.
    int32_t TakeChild(IXResourceInstance* child);
    void SetVisibleBit(bool visible);
    void SetSceneFlagBit(bool on);
    // The current scene script of the graphical resource manager, or null.
    static SceneScript* GetSceneScript();
    // Resets Position, Rotation and Scale.
    void ResetTransform();
    // Every entry of SceneLayerIds becomes -1: in no layer.
    void ClearSceneLayers();

    int32_t m_sceneLayerIds[kMaxSceneLayers];
    uint16_t m_poolIndex = 0;
    uint16_t m_referenceWord = 0;
    XVector3f m_position = {0.0f, 0.0f, 0.0f};
    XVector3f m_rotation = {0.0f, 0.0f, 0.0f};
    XVector3f m_scale = {1.0f, 1.0f, 1.0f};
    IXResourceInstance* m_pParent = nullptr;
    uint8_t m_inheritFlags = kInheritAll;
    XMatrix43f m_parentMatrix;
    std::vector<IXResourceInstance*> m_children;
    HuxPtr<IXBaseResourceDescriptor> m_descriptor;

private:
    HRESULT SetComponent(Component which, const XVector3f& value, uint32_t force);
};
