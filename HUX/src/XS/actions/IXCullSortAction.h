// IXCullSortAction: the interface of the cull-sort actions. Applied to a scene's root, an action
// walks the graph and files every shape that survives into a render bin (XCullSortAction) or
// hands it at once to its owner's submission function (XThreadedCullSortAction); the render
// manager sets the bins up, gives them cameras and asks for sorted display lists. The render
// manager and the graphical resource manager drive both actions through it alike.
#pragma once

#include <cstdint>

#include "XCtr/IXAction.h"

class IXCamera;
class XDisplayList;
class XLightRecordList;
class XString;

extern const IID IID_IXCullSortAction;

// Sort modes of a render bin.
enum XBinSortMode : uint32_t
{
    kBinSortMode_Key = 0,
    kBinSortMode_DepthAscending = 1,
    kBinSortMode_DepthDescending = 2,
    kBinSortMode_None = 3,
    kBinSortMode_Closed = 4
};

class IXCullSortAction : public IXAction
{
public:
    // Copies the byte options[0] into the cull-degenerate flag (null changes nothing); the
    // second argument is not used. Answers 0.
    virtual HRESULT SetCullDegenerate(const uint8_t* options, uint32_t reserved) = 0;
    // Stores a counted reference on the camera; E_FAIL for a bin outside the bins.
    virtual HRESULT SetBinCamera(uint32_t bin, IXCamera* camera) = 0;
    // The camera in both bins, skipping an index outside the bins; E_FAIL when one was.
    virtual HRESULT SetBinPairCamera(uint32_t binA, uint32_t binB, IXCamera* camera) = 0;
    // No reference added; null outside the bins.
    virtual IXCamera* GetBinCamera(uint32_t bin) = 0;
    // E_NOTIMPL.
    virtual HRESULT Reserved1() = 0;
    // 0.
    virtual HRESULT Reserved2() = 0;
    // Room for n display lists, the missing ones made by class id.
    virtual HRESULT SetDisplayListCount(uint32_t n) = 0;
    // Sorts the enabled bins and writes the next display list: matrix entries, light scopes and
    // shapes in drawing order. No reference added; never null for XCullSortAction.
    virtual XDisplayList* SortAndBuildDisplayList() = 0;
    // Starts a frame: every bin, pool and list emptied.
    virtual HRESULT ResetBins() = 0;
    // Resizes the bins to n (new bins sort by key) and clears the enabled table; 0.
    virtual HRESULT SetBinCount(uint32_t n) = 0;
    virtual uint32_t GetBinCount() = 0;
    virtual HRESULT SetBinSortMode(uint32_t bin, uint32_t mode) = 0;
    virtual uint32_t GetBinSortMode(uint32_t bin) = 0;
    // The bin that takes the shapes of render bin 0 or 1.
    virtual HRESULT SetRenderBinTarget(uint32_t renderBin, uint32_t bin) = 0;
    virtual uint32_t GetRenderBinTarget(uint32_t renderBin) = 0;
    // Programmable shapes whose non-zero pass tag differs from a non-zero filter are skipped.
    virtual HRESULT SetPassFilter(uint32_t filter) = 0;
    virtual uint32_t GetPassFilter() = 0;
    // The lights the walks of this frame met, in walk order (null when the action collects none).
    virtual XLightRecordList* GetLights() = 0;
    virtual HRESULT SetTime(float time) = 0;
    virtual float GetTime() = 0;
    virtual HRESULT BinHook1(uint32_t bin) = 0;
    virtual HRESULT BinHook2(uint32_t bin) = 0;
    // The bins SortAndBuildDisplayList visits.
    virtual HRESULT DisableAllBins() = 0;
    virtual HRESULT EnableBin(uint32_t bin, uint8_t on) = 0;
    virtual HRESULT EnableBinPair(uint32_t binA, uint32_t binB, uint8_t on) = 0;
    // Non-zero: every depth the action computes becomes this value.
    virtual float GetDepthOverride() = 0;
    virtual HRESULT SetDepthOverride(float depth) = 0;
    virtual HRESULT SetName(const XString& name) = 0;
    // The frame number; skins are brought up to date once per stamp.
    virtual HRESULT SetUpdateStamp(uint32_t stamp) = 0;
};
