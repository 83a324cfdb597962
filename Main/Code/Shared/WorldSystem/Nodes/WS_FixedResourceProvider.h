// WS_FixedResourceProvider: the random-information interface of a node that marks a place or a
// zone rather than offering a list (placement, exclusion, fort root, spawn zone, building area):
// it never picks, reports no resources, and every entry query answers its own definition, which
// stays as constructed (an empty name, probability 1.0, not flipped) through resets and copies.
#pragma once

#include "WorldSystem/Nodes/WS_IRandomInformationProvider.h"
#include "WorldSystem/Random/RandomResourceDef.h"

class WS_FixedResourceProvider : public WS_IRandomInformationProvider
{
public:
    void PickRandomResource() override {}
    bool HasPickedResource() const override { return false; }
    bool HasResources() const override { return false; }
    const RandomResourceDef& GetPickedResource() const override { return m_OwnResource; }
    const RandomResourceDef& GetResource(uint32_t) const override { return m_OwnResource; }
    RandomResourceDef& GetResource(uint32_t) override { return m_OwnResource; }
    uint32_t GetResourceCount() const override { return 0; }
    void SetResourceCount(uint32_t) override {}
    void SetResourceFilename(uint32_t, const char*) override {}

private:
    RandomResourceDef m_OwnResource;
};
