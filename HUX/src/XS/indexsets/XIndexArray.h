// XIndexArray: the base that an indexed geometry set's "IndexSet" reference requires; its
// kinds hold 16-bit, 8-bit or per-component index lists. Besides the runtime handle every index
// array carries the renderer's index-buffer cache (not a field, never archived, all clear when
// made); the device buffer in it belongs to the renderer, which releases it.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XIndexArray;

class XIndexArray : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 1;

    // What the renderer keeps of the device index buffer it made from the indices.
    struct BufferCache
    {
        bool made = false;
        void* deviceBuffer = nullptr;
        uint32_t indexCount = 0; // the count the buffer was last filled with
        // While set, changed indices are copied into the existing buffer; clear when made.
        bool refresh = false;
        // What the renderer found in the first checkedCount indices of the buffer: the largest
        // (the all-ones restart index aside) and whether the restart index is among them. A
        // refill sets checkedCount back to 0.
        uint32_t checkedCount = 0;
        uint32_t highestIndex = 0;
        bool hasAllOnes = false;
    };

    static XContainerClass* GetStaticClass();

    uint32_t m_indexApiHandle = 0;
    BufferCache m_bufferCache;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XIndexArray() = default;
    ~XIndexArray() override = default;
};
