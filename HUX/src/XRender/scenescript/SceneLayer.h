// SceneLayer: a named slot of a scene script that the render manager culls and draws: a small
// scene graph (an interior-node root holding one group, whose core is the light scope of the
// layer's lights) under which the rest of the program attaches what is drawn there, the sort
// orders of its two render bins, an enabled flag, a marker and the host-function calls made
// when it is drawn. The script owns every layer; passes refer to layers by index.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XRender/scenescript/SceneFunction.h"

class IXSerializable;
class XCamera;
class XGroup;
class XInteriorNode;
class XLightScope;
class ScenePass;

class SceneLayer
{
public:
    // Builds the scene structure by class id (root, group, light scope); without registered
    // scene classes the layer has none and its root and group are null.
    SceneLayer();
    virtual ~SceneLayer();
    SceneLayer(const SceneLayer&) = delete;
    SceneLayer& operator=(const SceneLayer&) = delete;

    virtual const XString& GetName() const { return m_name; }
    // Stores the name, its hash and the group's name.
    virtual void SetName(const char* name);
    virtual uint32_t GetNameHash() const { return m_nameHash; }
    // 'B' for a layer "A:B" of a pass; "Shared 'S' " for a shared layer S.
    virtual XString GetDefinitionText() const;
    virtual XInteriorNode* GetRoot() const { return m_pRoot.Get(); }
    virtual XGroup* GetGroup() const { return m_pGroup.Get(); }
    virtual uint32_t GetIndex() const { return m_index; }
    virtual int32_t GetDRMarker() const { return m_drMarker; }
    virtual XCamera* GetCamera() const { return m_pCamera.Get(); }
    // Takes a reference on the new camera and releases the old one.
    virtual void SetCamera(XCamera* camera);
    virtual void SetSortOrders(uint32_t first, uint32_t second);
    virtual void SetCode(uint32_t code) { m_code = code; }
    virtual void SetEnabled(uint8_t enabled) { m_enabled = enabled; }
    virtual void SetDRMarker(int32_t marker) { m_drMarker = marker; }
    virtual void AddFunctionCall(SceneFunction function, const char* argument, const char* name);
    // Empties the light scope's "Lights", releasing them.
    virtual void ClearLights();
    // Appends to the light scope's "Lights" (the array takes a reference); answers the light's
    // reference count after that, or 0 when the layer has no light scope.
    virtual uint32_t AddLight(IXSerializable* light);
    virtual void SetIndex(uint32_t index) { m_index = index; }
    // Either pointer may be null.
    virtual void GetSortOrders(uint32_t* first, uint32_t* second) const;
    virtual const uint32_t* GetCode() const { return &m_code; }
    virtual bool IsEnabled() const { return m_enabled != 0; }
    virtual uint32_t GetFunctionCallCount() const { return static_cast<uint32_t>(m_calls.size()); }
    // i below GetFunctionCallCount.
    virtual SceneFunctionBinding* GetFunctionCallBinding(uint32_t i) { return &m_calls[i].Binding; }
    virtual const SceneFunctionBinding* GetFunctionCallBinding(uint32_t i) const { return &m_calls[i].Binding; }
    virtual XString GetFunctionCallName(uint32_t i) const { return m_calls[i].Name; }
    virtual const XString& GetFunctionCallArgument(uint32_t i) const { return m_calls[i].Argument; }
    virtual XString GetCodeText() const;
    // The pass that last added the layer; not owned.
    virtual void SetPass(ScenePass* pass) { m_pPass = pass; }
    virtual ScenePass* GetPass() const { return m_pPass; }

private:
    // The group's core when it is a light scope, else null.
    XLightScope* GetLightScope() const;

    uint32_t m_index = 0xFFFFFFFFu;
    XString m_name;
    uint32_t m_nameHash = 0;
    HuxPtr<XCamera> m_pCamera;
    HuxPtr<XInteriorNode> m_pRoot;
    HuxPtr<XGroup> m_pGroup;
    uint32_t m_sortFirst = 0;
    uint32_t m_sortSecond = 1;
    uint8_t m_enabled = 1;
    std::vector<SceneFunctionCall> m_calls;
    uint32_t m_code = 0;
    int32_t m_drMarker = 0;
    ScenePass* m_pPass = nullptr;
};
