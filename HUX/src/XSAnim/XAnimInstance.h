// XAnimInstance: plays the clips of one shared XAnimClipLibrary on one copy of a scene graph.
// Each mesh instance owns one (usually driven by an XAnimScheduler). It binds every binding of
// the library to a field of a concrete object, keeps per clip a weight and time mapping, and
// on Evaluate blends the curves of the clips in its 16 active slots and writes them with one
// field-descriptor call per (target, field). One thread at a time; instances of one library
// may evaluate on several threads, since evaluation never writes into the library.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"
#include "XS/actions/search/IXSearchAction.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "XSAnim/IXAnimInstance.h"
#include "XSAnim/XAnimCurveEvaluator.h"

class XFieldDescriptor;

extern const CLSID CLSID_XAnimInstance;

class XAnimInstance final : public HuxObject<IXAnimInstance, HUX::OnHeap>
{
public:
    static constexpr uint32_t kActiveSlots = 16;
    static constexpr uint32_t kMaxClips = 32768;

    // A new instance (count 0): time 0, no library, nothing bound; null when out of memory.
    static XAnimInstance* Create();
    static HuxClass* GetStaticClass();
    HuxClass* GetClass() override;

    HRESULT SetClipLibrary(IXAnimClipLibrary* library) override;
    IXAnimClipLibrary* GetClipLibrary() override { return m_library; }
    HRESULT SetSearchAction(IXSearchAction* search) override;
    HRESULT BindByName(XContainer* root) override;
    HRESULT BindToObject(XContainer* object) override;
    HRESULT Evaluate() override;
    HRESULT ApplyLastFrame(uint32_t clip) override;
    HRESULT SetTime(float time) override;
    float GetTime() override { return m_time; }
    XAnimClipState* GetClipState(uint32_t clip) override;
    HRESULT SetClipWeight(uint32_t clip, float weight) override;
    HRESULT SetClipTiming(uint32_t clip, float offset, float scale) override;
    XContainer* GetBoundRoot() override { return m_boundRoot; }
    XContainer* GetBoundTarget(uint32_t binding) override;

    HUX_BEGIN_INTERFACE_TABLE(XAnimInstance)
    HUX_INTERFACE_ENTRY(IXAnimInstance)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXAnimInstance)
    HUX_END_INTERFACE_TABLE()

private:
    // A binding resolved to the object and field it writes.
    struct BoundChannel
    {
        HuxPtr<XContainer> Target;
        uint8_t Flags = 0; // the binding's low flag byte; 0 after BindToObject
        uint8_t Field = 0;
        uint8_t SubEntry = 0;
        XFieldDescriptor* Descriptor = nullptr;
    };

    XAnimInstance();
    ~XAnimInstance() override = default;

    // Sizes the per-binding tables to the library's bindings, releasing dropped targets.
    HRESULT PrepareBindings();
    // The descriptor of the target's single-value field at index, or null.
    static XFieldDescriptor* SingleValueField(XContainer* target, uint8_t field);
    void Blend();
    // Contributes[b] = 1 for every binding a clip with a weight animates.
    void RebuildContributes();
    // Writes Values into the bound fields, one descriptor call per run of one target's field.
    void Apply();

    float m_time = 0.0f;
    HuxPtr<IXAnimClipLibrary> m_library;
    HuxPtr<IXSearchAction> m_search;
    HuxPtr<XContainer> m_boundRoot;
    std::vector<XAnimClipState> m_clipStates;
    int32_t m_activeClips[kActiveSlots]; // clip indexes, -1 for an empty slot
    std::vector<BoundChannel> m_bound;
    std::vector<float> m_values;
    std::vector<float> m_weightSums;
    std::vector<uint8_t> m_contributes;
    bool m_contributesDirty = true;
    // Only masked components are read: a run never sees another run's values.
    float m_components[32] = {};
    XAnimCurveEvaluator m_curves;
};
