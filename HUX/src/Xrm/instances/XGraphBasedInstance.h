// XGraphBasedInstance: the base of every instance drawn through a scene graph of its own
// (custom, mesh, null, sprite-set and text instances). It owns a root XGroup whose core is an
// XTransform; the kinds hang their content below it, and the root group sits in the root
// groups of one or more scene layers of the render scene script. The instance's transform and
// visibility are written into the root transform and the root group. A child can be attached
// at a named node of this instance's graph, following that node: a proxy placed under the
// node marks the spot, a scene of its own records the proxy with the matrix cores above it
// (one gather action serves every instance), and the child's parent matrix is the proxy's
// matrix under the root.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XS/actions/scene/IXScene.h"
#include "XS/nodes/XGroup.h"
#include "XS/selectors/XProxy.h"
#include "Xrm/instances/XResourceInstance.h"

class XTransform;

class XGraphBasedInstance : public XResourceInstance
{
public:
    // The base part, then the transform cache is on.
    HRESULT Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                       uint32_t sceneFlag) override;
    HRESULT SetPosition(const XVector3f& position, uint32_t force) override;
    HRESULT SetRotation(const XVector3f& rotation, uint32_t force) override;
    HRESULT SetScale(const XVector3f& scale, uint32_t force) override;
    // With a node name the child follows that node of this graph; E_FAIL when there is none.
    HRESULT AddChild(IXResourceInstance* child, const char* attachNode) override;
    HRESULT RemoveChild(IXResourceInstance* child) override;
    // The base steps, then the root group leaves every listed layer and the graph goes.
    HRESULT Destroy() override;
    HRESULT ApplyPosition(const XVector3f& position) override;
    HRESULT ApplyRotation(const XVector3f& rotation) override;
    HRESULT ApplyWorldMatrix(const XMatrix43f& world) override;
    HRESULT ApplyScale(const XVector3f& scale) override;
    HRESULT SetVisible(bool visible) override;

    // The node of that name (or '|' path) in the instance's graph, or null.
    virtual XContainer* FindNode(const char* name);
    virtual XContainer* LookUpNode(const char* name) { return FindNode(name); }
    virtual XGroup* GetRootGroup() { return m_rootGroup; }
    // The root transform's matrix, rebuilt first when its components changed.
    virtual HRESULT GetLocalMatrix(XMatrix43f* local);
    // Writes a world matrix straight into the root transform (the cache goes off) and hands
    // every child its matrix again.
    virtual HRESULT SetWorldMatrix(const XMatrix43f& world);
    // Appends the root group to the layer's root group and lists the layer.
    virtual HRESULT AddToScene(const char* layer);
    virtual HRESULT RemoveFromScene(const char* layer);
    // MoveInScene for each layer of a comma-separated list; the last call's result.
    virtual HRESULT MoveInScenes(const char* layers, uint32_t position);
    // Moves the root group to index position among the layer root group's children.
    virtual HRESULT MoveInScene(const char* layer, uint32_t position);
    // Moves the root group to the end of each listed layer's children.
    virtual HRESULT BringToFront(const char* layers);
    // Drawn in the coming frame only: a frame of the display that begins without another call
    // hides the instance again (its visibility stays as its owner set it). S_FALSE and nothing
    // for a hidden instance or one without a graph.
    HRESULT DrawInComingFrame();
    virtual HRESULT AttachToScene(uint32_t layerIndex);

    // The root transform (the root group's core), or null.
    XTransform* GetRootTransform() const;
    uint8_t IsTransformCached() const { return m_transformCached; }
    // The node child i follows, or null for a plain child.
    XContainer* GetAttachNode(uint32_t index) const { return m_attachNodes[index]; }
    XProxy* GetAttachProxy(uint32_t index) const { return m_attachProxies[index]; }
    IXScene* GetAttachScene(uint32_t index) const { return m_attachScenes[index]; }

protected:
    XGraphBasedInstance();
    ~XGraphBasedInstance() override;

    uint32_t GetRotateOrder() override;
    // The transform and the children's matrices after a component changed.
    HRESULT UpdateWorldTransform();
    // Hands child i its parent matrix, then its own position again.
    HRESULT UpdateChildTransform(uint32_t index);
    // The masked matrix of child i's proxy under the root; false for a plain child.
    bool AttachMatrix(uint32_t index, XMatrix43f* matrix);
    // Replaces the root group (a reference taken) with a new transform as its core.
    void ReplaceRootGroup(XGroup* group);
    // Drops the root group (no longer held for a frame) and the attach entries.
    void DropGraph();

    HuxPtr<XGroup> m_rootGroup;
    std::vector<HuxPtr<IXScene>> m_attachScenes;
    std::vector<HuxPtr<XProxy>> m_attachProxies;
    std::vector<HuxPtr<XContainer>> m_attachNodes;
    uint8_t m_transformCached = 1;

private:
    HRESULT SetCachedComponent(Component which, const XVector3f& value, uint32_t force);
};
