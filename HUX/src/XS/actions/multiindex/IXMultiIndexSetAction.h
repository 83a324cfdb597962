// IXMultiIndexSetAction: compacts indexed geometry: removes duplicate positions, normals,
// colours and texture coordinates separately and gives each attribute an index list of its
// own in an XMultiIndexSet. Implemented by XMultiIndexSetAction.
#pragma once

#include <cstdint>

#include "XS/actions/filters/IXGraphFilterAction.h"

class XIndexedGeoSet;
class XMultiIndexSet;

extern const IID IID_IXMultiIndexSetAction;

class IXMultiIndexSetAction : public IXGraphFilterAction
{
public:
    // Stored and read back; it changes nothing.
    virtual HRESULT SetTargetKind(uint32_t kind) = 0;
    virtual uint32_t GetTargetKind() = 0;
    // Starts the conversion of one set with a new, empty multi-index set. Answers 0.
    virtual HRESULT BeginSet(XIndexedGeoSet* set) = 0;
    // The set's index set becomes the built multi-index set; nothing without an open set.
    // Answers 0.
    virtual HRESULT EndSet() = 0;
    virtual XIndexedGeoSet* GetCurrentSet() = 0;
    // No reference added.
    virtual XMultiIndexSet* GetMultiIndexSet() = 0;
};
