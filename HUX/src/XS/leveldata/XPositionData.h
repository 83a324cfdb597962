// XPositionData: a level's named positions as parallel arrays: entry i of every array
// describes position i (name, type, place, direction and mine type).
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_XPositionData;

class XPositionData : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxStringArray> m_name;
    HuxArrayRef<HuxArray> m_type;
    HuxArrayRef<HuxArray> m_pos;
    HuxArrayRef<HuxArray> m_dir;
    HuxArrayRef<HuxArray> m_mineType;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPositionData() = default;
    ~XPositionData() override = default;
};
