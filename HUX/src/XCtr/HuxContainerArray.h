// Arrays of container references: each slot is a container's serialisable interface holding
// one reference, or null. The child lists and reference arrays of container fields use them.
#pragma once

#include "XBase/IXUnknown.h"
#include "XCtr/HuxRefArray.h"

class HuxContainerArray final : public HuxRefArray<IXSerializable>
{
public:
    HuxArrayManager* GetManager() override;

private:
    friend class HuxRefArrayManager<HuxContainerArray>;
    HuxContainerArray() = default;
};

class HuxContainerArrayManager final : public HuxRefArrayManager<HuxContainerArray>
{
public:
    constexpr HuxContainerArrayManager() = default;
};

extern constinit HuxContainerArrayManager g_HuxContainerArrayManager;
