// IXCullSortAction: the action that files the shapes of a scene graph into render bins and
// writes them out, sorted, as display lists for the draw actions. Declared here with the bin
// set-up its users already need (the graphical resource manager configures the render
// manager's action once); the walk, the cameras, the lights and the display lists join it with
// the action itself.
#pragma once

#include <cstdint>

#include "XCtr/IXAction.h"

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
    // Resizes the bins to n (new bins sort by key) and clears the enabled table; 0.
    virtual HRESULT SetBinCount(uint32_t n) = 0;
    virtual uint32_t GetBinCount() = 0;
    // The caller keeps bin below the bin count.
    virtual HRESULT SetBinSortMode(uint32_t bin, uint32_t mode) = 0;
    virtual uint32_t GetBinSortMode(uint32_t bin) = 0;
    // The bin that takes the shapes of render bin 0 or 1.
    virtual HRESULT SetRenderBinTarget(uint32_t renderBin, uint32_t bin) = 0;
    virtual uint32_t GetRenderBinTarget(uint32_t renderBin) = 0;
};
