// IXDrawActionImpl<Interface, Context, ContextId>: the state and operations every draw action
// shares, over the render-context interface Context (of id ContextId): world and view matrices
// with the cached world-view product and view inverse, the render context, the render-state
// manager and the action's own attributes, the light records, the time, the shadow projection
// and the stored values. The generic draw action and the Metal draw actions derive from it; the
// concrete class obtains the state manager and answers the operations it does differently.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxActionImpl.h"
#include "XMath/XMatrix4.h"
#include "XRender/context/IXRenderContext.h"
#include "XRender/draw/IXDrawAction.h"
#include "XRender/draw/XDrawActionState.h"
#include "XS/actions/states/XStateManager.h"
#include "XS/attributes/XAttribute.h"
#include "XS/core/XSIdentityMatrix.h"

template <class Interface, class Context, const IID* ContextId>
class IXDrawActionImpl : public HuxActionImpl<Interface>
{
public:
    HRESULT SetRenderContext(IXUnknown* context) override
    {
        // The new one is held before the old one goes, so giving the held context again keeps it.
        Context* held = nullptr;
        if (context != nullptr)
            context->QueryInterface(ContextId, reinterpret_cast<void**>(&held));
        m_context.Attach(held);
        return m_context != nullptr ? S_OK : E_INVALIDARG;
    }
    IXRenderContext* GetRenderContext() override { return m_context.Get(); }
    HRESULT SetScratchSize(uint32_t) override { return E_NOTIMPL; }

    const XMatrix4f* GetWorldViewMatrix() override
    {
        if (m_worldViewDirty)
        {
            XMatrix4::Multiply(m_worldView, m_world, m_view);
            m_worldViewDirty = 0;
        }
        return &m_worldView;
    }
    HRESULT SetWorldMatrix(const XMatrix4f& matrix) override
    {
        m_world = matrix;
        m_worldViewDirty = 1;
        m_derivedDirty = 1;
        return S_OK;
    }
    HRESULT SetViewMatrix(const XMatrix4f& matrix) override
    {
        m_view = matrix;
        m_viewInverseDirty = 1;
        m_worldViewDirty = 1;
        m_derivedDirty = 1;
        XDrawForgetLightViews(m_pLights);
        return S_OK;
    }
    HRESULT SetUserPointer(void* pointer) override
    {
        m_pUserPointer = pointer;
        return S_OK;
    }
    void* GetUserPointer() override { return m_pUserPointer; }

    HRESULT AddStateAttribute(XAttribute* attribute) override
    {
        if (attribute == nullptr)
            return E_INVALIDARG;
        const uint16_t slot = attribute->GetStateSlot();
        attribute->AddRef();
        bool replaced = false;
        for (XAttribute*& held : m_stateAttributes)
            if (held->GetStateSlot() == slot)
            {
                held->Release();
                held = attribute;
                replaced = true;
                break;
            }
        if (!replaced)
            m_stateAttributes.push_back(attribute);
        XDrawRebuildRequested(m_stateManager.Get(), m_stateAttributes);
        return S_OK;
    }
    HRESULT RemoveStateAttribute(HuxClass* attributeClass) override
    {
        for (auto it = m_stateAttributes.begin(); attributeClass != nullptr && it != m_stateAttributes.end();
             ++it)
            if ((*it)->GetClassIndex() == attributeClass->GetClassIndex())
            {
                (*it)->Release();
                m_stateAttributes.erase(it);
                XDrawRebuildRequested(m_stateManager.Get(), m_stateAttributes);
                return S_OK;
            }
        return E_FAIL;
    }
    XAttribute* const* GetStateAttributes(uint32_t* count) override
    {
        if (count != nullptr)
            *count = static_cast<uint32_t>(m_stateAttributes.size());
        return m_stateAttributes.data();
    }
    XAttribute* const* GetCurrentStates(uint32_t* count) override
    {
        XStateManager* manager = m_stateManager.Get();
        if (count != nullptr)
            *count = manager != nullptr ? static_cast<uint32_t>(manager->m_requested.size()) : 0;
        return manager != nullptr ? manager->m_requested.data() : nullptr;
    }
    HRESULT SetTime(float time) override
    {
        m_time = time;
        return S_OK;
    }
    float GetTime() override { return m_time; }
    XStateManager* GetStateManager() override { return m_stateManager.Get(); }
    HRESULT SetPassIndex(const uint32_t* index) override
    {
        if (index != nullptr)
            m_passIndex = *index;
        return S_OK;
    }
    const uint32_t* GetPassIndex() override { return &m_passIndex; }
    HRESULT SetLightRecords(XLightRecordList* records) override
    {
        m_pLights = records;
        return S_OK;
    }
    XLightRecord* GetLightRecord(uint32_t n) override { return XDrawLightRecordInScope(m_pLights, n); }
    XLightRecord* FindLightRecordByName(const XString& name) override
    {
        return XDrawLightRecordByName(m_pLights, name);
    }
    HRESULT SetShadowProjection(const XMatrix4f& view, const XMatrix4f& projection, uint8_t on) override
    {
        // Switching off still takes the matrices of the call that switches it off.
        if (m_shadowProjectionOn != 0 || on != 0)
        {
            m_shadowView = view;
            XMatrix4::Multiply(m_shadowProjection, projection, kXDrawBiasMatrix);
        }
        m_shadowProjectionOn = on;
        return S_OK;
    }
    uint8_t IsShadowProjectionEnabled() override { return m_shadowProjectionOn; }
    HRESULT SetAuxValue(uint8_t value) override
    {
        m_auxFlag = value;
        return S_OK;
    }
    HRESULT SetUserIndex(uint32_t index) override
    {
        m_userIndex = index;
        return S_OK;
    }
    uint32_t GetUserIndex() override { return m_userIndex; }
    HRESULT DrawBins() override { return S_OK; }
    HRESULT ResetBins() override { return S_OK; }
    XDrawBinSet* GetBins() override { return nullptr; }
    IXDrawAction* GetCompanionAction() override { return this; }
    // Binds the class's handlers as Apply does; with them bound, runs PreApply and PostApply
    // without a node (the Metal draw actions make their per-action state there).
    HRESULT BindDispatchTable() override
    {
        this->m_pActionClass = this->GetClass();
        this->RefreshHandlers();
        if (this->m_pActionClass == nullptr || this->m_pHandlers == nullptr)
            return S_OK;
        const HRESULT hr = this->PreApply(nullptr);
        return FAILED(hr) ? hr : this->PostApply(nullptr);
    }

    // ---- after the interface's operations ----
    virtual const XMatrix4f* GetViewInverse()
    {
        if (m_viewInverseDirty)
        {
            XMatrix4::Invert(m_viewInverse, m_view);
            m_viewInverseDirty = 0;
        }
        return &m_viewInverse;
    }
    // Lets the action react once to a change of the world or view matrix.
    virtual HRESULT UpdateDerived()
    {
        if (m_derivedDirty)
        {
            OnUpdateDerived();
            m_derivedDirty = 0;
        }
        return S_OK;
    }
    virtual XLightRecord* FindLightRecordByHash(uint32_t hash)
    {
        return XDrawLightRecordByHash(m_pLights, hash);
    }
    virtual HRESULT OnUpdateDerived() { return S_OK; }

    // For the handlers.
    Context* GetContext() const { return m_context.Get(); }
    const XMatrix4f& GetWorldMatrix() const { return m_world; }
    const XMatrix4f& GetViewMatrix() const { return m_view; }
    const XMatrix4f& GetShadowView() const { return m_shadowView; }
    const XMatrix4f& GetShadowProjection() const { return m_shadowProjection; }
    XLightRecordList* GetLightRecords() const { return m_pLights; }
    uint8_t GetAuxFlag() const { return m_auxFlag; }

protected:
    IXDrawActionImpl() = default;
    ~IXDrawActionImpl() override
    {
        for (XAttribute* attribute : m_stateAttributes)
            attribute->Release();
        m_stateAttributes.clear();
    }

    uint32_t m_reserved = 0;
    float m_time = 0.0f;
    uint32_t m_userIndex = 0;
    XMatrix4f m_view = kXSIdentityMatrix4f;
    XMatrix4f m_world = kXSIdentityMatrix4f;
    void* m_pUserPointer = nullptr;
    HuxPtr<XStateManager> m_stateManager;
    HuxPtr<Context> m_context;
    // One reference each, at most one per state slot.
    std::vector<XAttribute*> m_stateAttributes;
    XLightRecordList* m_pLights = nullptr; // not owned
    XMatrix4f m_worldView = kXSIdentityMatrix4f;
    uint8_t m_worldViewDirty = 1;
    uint8_t m_derivedDirty = 1;
    XMatrix4f m_viewInverse = kXSIdentityMatrix4f;
    uint8_t m_viewInverseDirty = 1;
    XMatrix4f m_shadowView = kXSIdentityMatrix4f;
    XMatrix4f m_shadowProjection = kXSIdentityMatrix4f;
    uint32_t m_passIndex = 0;
    uint8_t m_auxFlag = 0;
    uint8_t m_shadowProjectionOn = 0;
};
