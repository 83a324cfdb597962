// IXOptimizeTexturesAction: the texture optimisation slot of the graph filters; it has no
// behaviour beyond the default walk. Implemented by XOptimizeTexturesAction.
#pragma once

#include "XS/actions/filters/IXGraphFilterAction.h"

extern const IID IID_IXOptimizeTexturesAction;

class IXOptimizeTexturesAction : public IXGraphFilterAction
{
public:
    // Not implemented: answers 0x80004001.
    virtual HRESULT OptimizeTextures() = 0;
};
