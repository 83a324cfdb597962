// WS_IRandomInformationProvider: what the level generator and the random resource manager ask
// of any node that carries a list of random resources (branch, decal, dressing, building area):
// its list and a random pick from it. The pick draws from the world's random-number table.
// Index operations take an index below the count; they do not check it.
#pragma once

#include <cstdint>

struct RandomResourceDef;

class WS_IRandomInformationProvider
{
public:
    virtual ~WS_IRandomInformationProvider() = default;

    // Chooses one entry of the list at random, or none.
    virtual void PickRandomResource() = 0;
    // An entry is chosen.
    virtual bool HasPickedResource() const = 0;
    // The list is not empty.
    virtual bool HasResources() const = 0;
    // The chosen entry (an empty definition while none is).
    virtual const RandomResourceDef& GetPickedResource() const = 0;
    virtual const RandomResourceDef& GetResource(uint32_t index) const = 0;
    virtual RandomResourceDef& GetResource(uint32_t index) = 0;
    virtual uint32_t GetResourceCount() const = 0;
    // Grows the list with empty entries or cuts it from the end.
    virtual void SetResourceCount(uint32_t count) = 0;
    virtual void SetResourceFilename(uint32_t index, const char* name) = 0;
};
