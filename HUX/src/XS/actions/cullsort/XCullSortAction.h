// XCullSortAction: turns a scene graph into ordered drawing work. Each Apply walks a layer's root
// and files every surviving shape into a render bin with the world matrix and light scope it
// was met under; SortAndBuildDisplayList then sorts the enabled bins and writes a flat display
// list of matrix entries, light scopes and shapes that a draw action applies itself to. The
// render manager keeps one for its single-threaded frame (two bins per scene layer) and the
// graphical resource manager sets its bins up. One thread at a time; records, entries and
// lists of a frame stay valid until the next ResetBins.
#pragma once

#include <cstdint>

#include "XCtr/XActionClass.h"
#include "XCtr/XCtrPtrList.h"
#include "XS/actions/cullsort/XCullSortActionBase.h"
#include "XS/actions/cullsort/XCullSortRecords.h"
#include "XS/actions/cullsort/XLightRecordList.h"
#include "XS/actions/cullsort/XMatrixEntryPool.h"
#include "XS/transforms/XMatrixEntry.h"
#include "XS/transforms/XProjectionMatrixEntry.h"
#include "XS/transforms/XViewMatrixEntry.h"

class XLightScope;
class XNode;
class XPsShape;

extern const CLSID CLSID_XCullSortAction;

class XCullSortAction final : public XCullSortActionBase
{
public:
    // Pool blocks: world entries, then view and projection entries.
    static constexpr uint32_t kWorldBlock = 512;
    static constexpr uint32_t kCameraBlock = 32;
    // Room of the first two bins' shape lists, and of bins added later.
    static constexpr uint32_t kFirstBinRoom = 64;
    static constexpr uint32_t kAddedBinRoom = 16;
    // Programmable shapes of particle effects one walk holds back for PostApply.
    static constexpr uint32_t kParticleBatch = 1000;

    static XActionClass* GetStaticClass();
    static XCullSortAction* Of(XActionBase* action) { return static_cast<XCullSortAction*>(action); }

    // The next display list becomes the first, then as every action.
    HRESULT Apply(XContainer* node) override;
    // Resets the walk: root matrix, default light scope, empty particle batch.
    HRESULT PreApply(XContainer* node) override;
    // Files the particle batch, grouped by key.
    HRESULT PostApply(XContainer* node) override;

    HRESULT SetBinCamera(uint32_t bin, IXCamera* camera) override;
    HRESULT SetBinPairCamera(uint32_t binA, uint32_t binB, IXCamera* camera) override;
    IXCamera* GetBinCamera(uint32_t bin) override;
    HRESULT SetDisplayListCount(uint32_t n) override;
    XDisplayList* SortAndBuildDisplayList() override;
    HRESULT ResetBins() override;
    HRESULT SetBinCount(uint32_t n) override;
    uint32_t GetBinCount() override { return m_bins.GetCount(); }
    // An index outside the bins is refused with E_INVALIDARG (0 for the getter).
    HRESULT SetBinSortMode(uint32_t bin, uint32_t mode) override;
    uint32_t GetBinSortMode(uint32_t bin) override;
    HRESULT SetRenderBinTarget(uint32_t renderBin, uint32_t bin) override;
    uint32_t GetRenderBinTarget(uint32_t renderBin) override;
    XLightRecordList* GetLights() override { return &m_lights; }
    HRESULT BinHook1(uint32_t) override { return S_OK; }
    HRESULT BinHook2(uint32_t) override { return S_OK; }
    HRESULT DisableAllBins() override;
    HRESULT EnableBin(uint32_t bin, uint8_t on) override;
    HRESULT EnableBinPair(uint32_t binA, uint32_t binB, uint8_t on) override;
    HRESULT SetName(const XString&) override { return S_OK; }

    // ---- for the handlers ----
    // Files the node (a shape or an emitter) into the bin with the current key, matrix, light
    // scope and range.
    void AddShape(uint32_t bin, XNode* node);
    // The bin a shape of render-bin value 0 to 3 is filed in.
    uint32_t GetBinOfRenderBin(uint32_t value) const;
    XLightScope* GetCurrentLightScope() const { return m_pCurrentScope; }
    void SetCurrentLightScope(XLightScope* scope) { m_pCurrentScope = scope; }
    XLightRecordList& GetLightList() { return m_lights; }
    // Holds a particle shape back for PostApply; a walk meeting more than kParticleBatch of them
    // drops the rest (counted).
    void AddToParticleBatch(XPsShape* shape, uint32_t key);

    // ---- what a frame produced, for the render manager's diagnostics and the tests ----
    uint32_t GetBinShapeCount(uint32_t bin) const;
    const XCullSortRecord* GetBinShape(uint32_t bin, uint32_t index) const;
    uint32_t GetMatrixCount() const { return m_matrices.GetCount(); }
    XMatrixEntry* GetMatrix(uint32_t index) const { return m_matrices[index]; }
    // Display-list requests beyond the lists the action owns, answered with an empty list.
    uint32_t GetRefusedDisplayListCount() const { return m_refusedLists; }
    uint32_t GetDroppedParticleCount() const { return m_droppedParticles; }
    // Shapes not filed because a frame took more world entries or light scopes than a record
    // can index (65,536 and 32,768).
    uint32_t GetDroppedShapeCount() const { return m_droppedShapes; }
    uint32_t GetDisplayListCount() const { return m_displayLists.GetCount(); }
    XDisplayList* GetDisplayList(uint32_t index) const { return m_displayLists[index]; }
    // The pooled entries take the classes' current indexes (the re-indexing receiver's work).
    void RefreshEntryClassIndexes();

private:
    XCullSortAction();
    ~XCullSortAction() override;
    template <class T> friend IXUnknown* XActionFactory();

    struct Bin
    {
        XCtrPtrList<XCullSortRecord> shapes;
        uint32_t sortMode = kBinSortMode_Key;
        uint32_t lastMode = kBinSortMode_None;
        IXCamera* camera = nullptr;         // counted
        IXCamera* previousCamera = nullptr; // counted
    };
    struct ParticleEntry
    {
        XPsShape* shape;
        uint32_t key;
        uint8_t placed;
    };

    Bin* NewBin(uint32_t room);
    static void DeleteBin(Bin* bin);
    bool IsEnabled(uint32_t bin) const;
    // The scope index of the current light scope, or kNoScope when a record cannot index it.
    static constexpr uint32_t kNoScope = 0xFFFFFFFFu;
    uint32_t TakeScopeIndex();
    XMatrixEntry* TakeWorldEntry();
    void SortBin(Bin& bin);
    void ComputeDepths(Bin& bin, bool rangedOnly);
    uint32_t CountWords() const;
    XDisplayList* WriteDisplayList(XDisplayList* list, uint32_t capacity);
    // A display list made by class id with one reference for the caller, or null.
    static XDisplayList* NewDisplayList();
    void EnsureDefaultScope();

    XCtrPtrList<Bin> m_bins;
    uint8_t m_targets[2] = {0, 1};
    // The enabled table: none until the first SetBinCount.
    uint8_t* m_pEnabled = nullptr;
    uint32_t m_enabledBins = 0;
    uint32_t m_enabledCount = 0;
    uint32_t m_lowest = 0;
    uint32_t m_highest = 0;

    XCullSortRecordChunks m_records;
    XMatrixEntryPool<XMatrixEntry> m_worldEntries{kWorldBlock};
    XMatrixEntryPool<XProjectionMatrixEntry> m_projectionEntries{kCameraBlock};
    XMatrixEntryPool<XViewMatrixEntry> m_viewEntries{kCameraBlock};
    XCtrPtrList<XMatrixEntry> m_matrices;
    uint32_t m_entrySerial = 0xFFFFFFFFu;

    XCtrPtrList<XLightScope> m_scopes;
    uint16_t m_scopeIndex = 0;
    XLightScope* m_pCurrentScope = nullptr;
    XLightScope* m_pDefaultScope = nullptr; // counted
    XLightRecordList m_lights;

    XCtrPtrList<XDisplayList> m_displayLists; // counted
    uint32_t m_nextList = 0;
    XDisplayList* m_pRefusedList = nullptr; // counted; always empty
    uint32_t m_refusedLists = 0;

    ParticleEntry m_particles[kParticleBatch];
    XPsShape* m_particleOrder[kParticleBatch];
    uint32_t m_particleCount = 0;
    uint32_t m_droppedParticles = 0;
    uint32_t m_droppedShapes = 0;
};
