// IXConvertSkeletonAction: the skeleton conversion action's interface: the common action
// operations and a target object. Implemented by XConvertSkeletonAction.
#pragma once

#include "XCtr/IXAction.h"

extern const IID IID_IXConvertSkeletonAction;

class IXConvertSkeletonAction : public IXAction
{
public:
    // Takes a reference on the object (or none) before releasing the one held. Answers 0.
    virtual HRESULT SetTargetObject(IXUnknown* object) = 0;
    // No reference added.
    virtual IXUnknown* GetTargetObject() = 0;
};
