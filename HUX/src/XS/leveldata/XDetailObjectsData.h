// XDetailObjectsData: a level's detail objects as parallel arrays: entry i of every array
// describes object i (file, script, position, orientation and scale).
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_XDetailObjectsData;

class XDetailObjectsData : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxStringArray> m_detailObjectFilePath;
    HuxArrayRef<HuxStringArray> m_detailObjectScriptName;
    HuxArrayRef<HuxArray> m_detailObjectPosition;
    HuxArrayRef<HuxArray> m_detailObjectOrientation;
    HuxArrayRef<HuxArray> m_detailObjectScale;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDetailObjectsData() = default;
    ~XDetailObjectsData() override = default;
};
