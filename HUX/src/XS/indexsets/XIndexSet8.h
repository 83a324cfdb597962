// XIndexSet8: an 8-bit index list in the bulk array "Index", written to archives as one block
// of bytes. The multi-index set action makes these for component lists of at most 255 distinct
// values; the renderer draws none of them directly. Multi-index sets hold them by reference.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/indexsets/XIndexArray.h"

extern const CLSID CLSID_XIndexSet8;

class XIndexSet8 : public XIndexArray
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_index; // uint8_t

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XIndexSet8();
    ~XIndexSet8() override = default;
};
