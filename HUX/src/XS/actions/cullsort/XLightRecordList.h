// XLightRecordList: the lights a cull-sort walk met this frame, one record per enabled light in
// walk order: the light, the world matrix current when it was met, and room the draw actions
// use for data they cache per view. Owned by XCullSortAction, cleared at every frame start
// with its capacity kept; draw actions read it through GetLights until the next frame.
#pragma once

#include <cstdint>

#include "XMath/XMatrixTypes.h"

class XPsLight;

struct XLightRecord
{
    XPsLight* light; // not counted: the scene holds its lights for the frame
    uint64_t viewCache[2];
    uint8_t viewCacheValid;
    XMatrix4f world;
};

class XLightRecordList
{
public:
    XLightRecordList() = default;
    ~XLightRecordList();
    XLightRecordList(const XLightRecordList&) = delete;
    XLightRecordList& operator=(const XLightRecordList&) = delete;

    uint32_t GetCount() const { return m_count; }
    XLightRecord& operator[](uint32_t i) { return m_pRecords[i]; }
    const XLightRecord& operator[](uint32_t i) const { return m_pRecords[i]; }

    // A record for the light with the view cache cleared; false when the list cannot grow.
    bool Append(XPsLight* light, const XMatrix4f& world);
    // Empties the list, keeping its room.
    void Clear() { m_count = 0; }

private:
    XLightRecord* m_pRecords = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
};
