// XMultiIndexSet: one index list per vertex component: corner k of the geometry takes its
// coordinate from entry k of PositionIndices, its normal from entry k of NormalIndices, and so
// on. The multi-index set action builds it and makes it a geometry set's index set; it holds a
// reference on each list (two fields may share one list).
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/indexsets/XIndexArray.h"

extern const CLSID CLSID_XMultiIndexSet;

class XMultiIndexSet : public XIndexArray
{
public:
    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_positionIndices;
    HuxPtr<IXSerializable> m_normalIndices;
    HuxPtr<IXSerializable> m_colorIndices;
    HuxPtr<IXSerializable> m_texCoordIndices;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMultiIndexSet() = default;
    // Position, normal, colour, then texture-coordinate indices.
    ~XMultiIndexSet() override;
};
