// XCullSortActionBase: what the two cull-sort actions share: the walk state their handlers keep
// (current world matrix and its serial, skin gate, detail range, sort key, last skeleton) and
// the options the render manager sets on both alike (time, update stamp, pass filter, depth
// override, cull-degenerate). XCullSortAction files what survives the walk; the threaded
// action hands it to its owner. The handlers reach this part through Of.
#pragma once

#include <cstdint>

#include "XCtr/HuxActionImpl.h"
#include "XMath/XBounds.h"
#include "XMath/XMatrixTypes.h"
#include "XS/actions/IXCullSortAction.h"

class XContainer;

class XCullSortActionBase : public HuxActionImpl<IXCullSortAction>
{
public:
    // The node-flag bits the walks read: a group that hides its subtree, a group whose subtree
    // skips skin updates, and the mark of the default light scope.
    static constexpr uint32_t kHiddenFlag = 0x04000000u;
    static constexpr uint32_t kNoSkinUpdateFlag = 0x20000000u;
    static constexpr uint32_t kDefaultScopeFlag = 0x08000000u;
    // The detail range outside every detail switch.
    static constexpr float kRangeLimit = 1e38f;

    HUX_BEGIN_INTERFACE_TABLE(XCullSortActionBase)
    HUX_INTERFACE_ENTRY(IXCullSortAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXCullSortAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXCullSortAction)
    HUX_END_INTERFACE_TABLE()

    // The action behind the base part its handlers receive.
    static XCullSortActionBase* Of(XActionBase* action) { return static_cast<XCullSortActionBase*>(action); }

    // ---- operations both actions answer alike ----
    HRESULT SetCullDegenerate(const uint8_t* options, uint32_t reserved) override;
    HRESULT Reserved1() override { return E_NOTIMPL; }
    HRESULT Reserved2() override { return S_OK; }
    HRESULT SetPassFilter(uint32_t filter) override;
    uint32_t GetPassFilter() override { return m_passFilter; }
    HRESULT SetTime(float time) override;
    float GetTime() override { return m_time; }
    float GetDepthOverride() override { return m_depthOverride; }
    HRESULT SetDepthOverride(float depth) override;
    HRESULT SetUpdateStamp(uint32_t stamp) override;

    // ---- the walk state, for the handlers ----
    const XMatrix4f& GetCurrentMatrix() const { return *m_pCurrentMatrix; }
    // Makes the matrix current (the caller keeps it alive until PopMatrix) and answers the one
    // it replaces; both steps change the matrix serial.
    const XMatrix4f* PushMatrix(const XMatrix4f* matrix);
    void PopMatrix(const XMatrix4f* previous);
    uint32_t GetMatrixSerial() const { return m_matrixSerial; }

    bool GetSkinGate() const { return m_skinGate != 0; }
    void SetSkinGate(bool on) { m_skinGate = on ? 1 : 0; }
    uint32_t GetUpdateStamp() const { return m_updateStamp; }
    XContainer* GetLastSkeleton() const { return m_pLastSkeleton; }
    void SetLastSkeleton(XContainer* skeleton) { m_pLastSkeleton = skeleton; }
    uint32_t GetKey() const { return m_key; }
    void SetKey(uint32_t key) { m_key = key; }
    bool CullsDegenerate() const { return m_cullDegenerate != 0; }

    struct Range
    {
        uint8_t ranged;
        float minimum; // inclusive
        float maximum; // exclusive
    };
    const Range& GetRange() const { return m_range; }
    void SetRange(const Range& range) { m_range = range; }

    // True when the product of the lengths of the matrix's first three rows is below 1e-9: a
    // shape under it has no extent to draw.
    static bool IsDegenerate(const XMatrix4f& matrix);
    // z of the sphere's centre moved by the matrix: the view depth when the matrix ends in view.
    static float DepthOf(const XMatrix4f& matrix, const XBoundSphere& bounds);
    // The third column of world x view (each element summed as XMatrix4::Multiply sums it) written
    // into column 2 of out, the other columns left alone: what DepthOf needs of the product.
    static void MultiplyDepthColumn(XMatrix4f& out, const XMatrix4f& world, const XMatrix4f& view);

protected:
    XCullSortActionBase();
    ~XCullSortActionBase() override = default;

    // The walk state at the root, which every PreApply starts from: identity matrix with serial
    // 0, skin gate on, pass filter 0, no range, no last skeleton.
    void ResetWalk();

    float m_time = 0.0f;
    float m_depthOverride = 0.0f;
    uint32_t m_updateStamp = 0;
    uint32_t m_passFilter = 0;
    uint8_t m_cullDegenerate = 0;

private:
    const XMatrix4f* m_pCurrentMatrix;
    uint32_t m_matrixSerial = 0;
    uint8_t m_skinGate = 1;
    uint32_t m_key = 0;
    Range m_range = {0, -kRangeLimit, kRangeLimit};
    XContainer* m_pLastSkeleton = nullptr; // not counted: the walk holds the graph
};
