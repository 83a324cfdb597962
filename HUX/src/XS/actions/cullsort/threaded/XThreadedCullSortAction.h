// XThreadedCullSortAction: the cull-sort action the render manager runs on its cull-sort pool,
// one per scene layer, and the primitive system runs for its models. It walks like
// XCullSortAction but files nothing: every programmable shape that survives is handed at once
// to the owner's submission function with its placement (world matrix, world x view x
// projection, depth, shader instance). The submission function is the owner's (the renderer's
// bin-set add operation); this action knows nothing of what it does. One walk at a time per
// instance; instances of different layers run at once.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/cullsort/XCullSortActionBase.h"

class XPsShape;
struct XDrawPlacement;

extern const CLSID CLSID_XThreadedCullSortAction;

// Called for each shape handed on, with the owner's user data and where the walk placed the
// shape; non-zero when the shape was taken.
typedef int (*XCullSortSubmitFunc)(void* userData, XPsShape* shape, const XDrawPlacement& placement);

class XThreadedCullSortAction final : public XCullSortActionBase
{
public:
    static XActionClass* GetStaticClass();
    static XThreadedCullSortAction* Of(XActionBase* action)
    {
        return static_cast<XThreadedCullSortAction*>(action);
    }

    // ---- the owner's side ----
    // Null function or null user data: nothing is handed on.
    void SetSubmission(XCullSortSubmitFunc submit, void* userData)
    {
        m_pSubmit = submit;
        m_pUserData = userData;
    }
    XCullSortSubmitFunc GetSubmitFunction() const { return m_pSubmit; }
    void* GetUserData() const { return m_pUserData; }
    // Set when the submission function took a shape during the last walk.
    bool HasSubmitted() const { return m_submitted != 0; }

    // Resets the walk and reads the bins' cameras for it.
    HRESULT PreApply(XContainer* node) override;

    // Bins 0 and 1 only: another index answers E_FAIL (null for the getter).
    HRESULT SetBinCamera(uint32_t bin, IXCamera* camera) override;
    HRESULT SetBinPairCamera(uint32_t binA, uint32_t binB, IXCamera* camera) override;
    IXCamera* GetBinCamera(uint32_t bin) override;
    // Does nothing: there are no display lists.
    HRESULT SetDisplayListCount(uint32_t) override { return S_OK; }
    // Null: the bins never hold records.
    XDisplayList* SortAndBuildDisplayList() override { return nullptr; }
    // Releases both bins' previous cameras.
    HRESULT ResetBins() override;
    HRESULT SetBinCount(uint32_t) override { return E_NOTIMPL; }
    uint32_t GetBinCount() override { return kBins; }
    // Stored and read back; an index other than 0 or 1 is refused with E_INVALIDARG.
    HRESULT SetBinSortMode(uint32_t bin, uint32_t mode) override;
    uint32_t GetBinSortMode(uint32_t bin) override;
    // Shapes go by render-bin value (1 to bin 1, else bin 0), not by target.
    HRESULT SetRenderBinTarget(uint32_t, uint32_t) override { return E_NOTIMPL; }
    uint32_t GetRenderBinTarget(uint32_t) override { return 0; }
    XLightRecordList* GetLights() override { return nullptr; }
    HRESULT BinHook1(uint32_t) override { return E_NOTIMPL; }
    HRESULT BinHook2(uint32_t) override { return E_NOTIMPL; }
    HRESULT DisableAllBins() override;
    HRESULT EnableBin(uint32_t bin, uint8_t on) override;
    HRESULT EnableBinPair(uint32_t binA, uint32_t binB, uint8_t on) override;
    HRESULT SetName(const XString& name) override;
    const XString& GetName() const { return m_name; }
    bool IsBinEnabled(uint32_t bin) const { return bin < kBins && m_bins[bin].enabled != 0; }

    // ---- for the handlers ----
    // Works out the shape's placement for bin 0 or 1 and hands the shape on with it; a node that
    // is no programmable shape is dropped.
    void Submit(uint32_t bin, XContainer* node);
    // The shape takes its shader's render-bin value into its flags and is handed on in the bin
    // the value names (1: bin 1, any other: bin 0).
    void SubmitProgrammable(XPsShape* shape);

private:
    static constexpr uint32_t kBins = 2;

    XThreadedCullSortAction();
    ~XThreadedCullSortAction() override;
    template <class T> friend IXUnknown* XActionFactory();

    struct Bin
    {
        uint32_t sortMode;
        uint32_t lastMode = kBinSortMode_None;
        IXCamera* camera = nullptr;         // counted
        IXCamera* previousCamera = nullptr; // counted
        uint8_t enabled = 1;
        // The camera's matrices for the walk, read once by PreApply: view, projection and their
        // product.
        XMatrix4f view;
        XMatrix4f projection;
        XMatrix4f viewProjection;
    };

    // What every shape under one push of the current matrix shares, worked out for the first
    // of them: whether the matrix is degenerate, and per bin world x view and its product with
    // the projection.
    struct MatrixCache
    {
        uint32_t serial = 0xFFFFFFFFu;
        uint8_t degenerate = 0;
        uint8_t ready[kBins] = {0, 0};
        XMatrix4f worldView[kBins];
        XMatrix4f transform[kBins];
    };
    void PrepareMatrixCache();
    // Submit's work, with the shape's lock held: a shape that several layers hold is reached by
    // their walks at once, and its flags and its handing on are one shape's at a time.
    void HandOn(uint32_t bin, XPsShape* shape);
    // Whether the class derives from the other, remembered for the last class asked about.
    struct KindCache
    {
        const HuxClass* record = nullptr;
        bool is = false;
    };
    static bool IsKind(KindCache& cache, const HuxClass* record, const HuxClass* ancestor);

    MatrixCache m_matrixCache;
    KindCache m_skinKind;
    KindCache m_instanceKind;
    XCullSortSubmitFunc m_pSubmit = nullptr;
    void* m_pUserData = nullptr;
    uint8_t m_submitted = 0;
    XString m_name;
    Bin m_bins[kBins];
};
