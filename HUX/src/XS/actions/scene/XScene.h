// XScene: the scene registry. The gather action fills it from a graph; the render manager owns
// one, clears it and refills it each time its graphs change; cameras take their placement from
// it. Entries hold their node and the cores of their path; roots are keys only, never counted.
// One thread at a time: composing a world matrix runs the update action over the path.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XPtrArray.h"
#include "XS/actions/scene/IXScene.h"
#include "XS/actions/scene/IXUpdateAction.h"
#include "XS/transforms/XMatrix.h"

extern const CLSID CLSID_XScene;

class XScene final : public HuxObject<IXScene, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XScene)
    HUX_INTERFACE_ENTRY(IXScene)
    HUX_END_INTERFACE_TABLE()

    HRESULT AddCamera(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count) override;
    HRESULT RemoveCamera(XContainer* node, XContainer* root) override;
    uint32_t GetCameraCount() override;
    HRESULT GetCamera(uint32_t index, XContainer** node, XContainer** root) override;
    HRESULT GetCameraWorldMatrix(XContainer* node, XContainer* root, const XMatrix43f** matrix) override;
    HRESULT AddLight(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count) override;
    HRESULT RemoveLight(XContainer* node, XContainer* root) override;
    uint32_t GetLightCount() override;
    HRESULT GetLight(uint32_t index, XContainer** node, XContainer** root) override;
    HRESULT GetLightWorldMatrix(XContainer* node, XContainer* root, const XMatrix43f** matrix) override;
    HRESULT AddProxy(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count) override;
    HRESULT RemoveProxy(XContainer* node, XContainer* root) override;
    uint32_t GetProxyCount() override;
    HRESULT GetProxy(uint32_t index, XContainer** node, XContainer** root) override;
    HRESULT GetProxyWorldMatrix(XContainer* node, XContainer* root, const XMatrix43f** matrix) override;
    HRESULT Clear() override;
    HuxClass* GetClass() override { return GetStaticClass(); }

    static HuxClass* GetStaticClass();
    // The record's factory: a new empty scene with count 0.
    static IXUnknown* Create();

private:
    XScene();
    // Proxies, cameras, then lights go; the update action is released first.
    ~XScene() override;

    struct Entry
    {
        HuxPtr<XContainer> node;
        XPtrArray<XMatrix> path;
        XMatrix43f world = {};
    };
    // One family's entries, ordered by (root, node) address.
    class Family
    {
    public:
        void Add(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count);
        HRESULT Remove(XContainer* node, XContainer* root);
        uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }
        HRESULT Get(uint32_t index, XContainer** node, XContainer** root) const;
        HRESULT GetWorldMatrix(XContainer* node, XContainer* root, IXUpdateAction* update,
                               const XMatrix43f** matrix);
        void Clear() { m_entries.clear(); }

    private:
        typedef std::pair<uintptr_t, uintptr_t> Key; // root, node
        static Key KeyOf(XContainer* node, XContainer* root);
        std::map<Key, Entry> m_entries;
    };

    Family m_lights;
    Family m_cameras;
    Family m_proxies;
    HuxPtr<IXUpdateAction> m_update;
};
