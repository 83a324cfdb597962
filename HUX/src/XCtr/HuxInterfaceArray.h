// Arrays of interface references: each slot is any engine interface holding one reference,
// or null.
#pragma once

#include "XBase/IXUnknown.h"
#include "XCtr/HuxRefArray.h"

class HuxInterfaceArray final : public HuxRefArray<IXUnknown>
{
public:
    HuxArrayManager* GetManager() override;

private:
    friend class HuxRefArrayManager<HuxInterfaceArray>;
    HuxInterfaceArray() = default;
};

class HuxInterfaceArrayManager final : public HuxRefArrayManager<HuxInterfaceArray>
{
public:
    constexpr HuxInterfaceArrayManager() = default;
};

extern constinit HuxInterfaceArrayManager g_HuxInterfaceArrayManager;
