// IXReplaceImageFromSourceAction: the action that reloads the images of texture maps from their
// source files when those are newer than a time stamp. Implemented by
// XReplaceImageFromSourceAction.
#pragma once

#include <cstdint>

#include "XCtr/IXAction.h"

extern const IID IID_IXReplaceImageFromSourceAction;

class IXReplaceImageFromSourceAction : public IXAction
{
public:
    // The time a source file must exceed; 0 switches the action off. Both path modes off.
    virtual HRESULT SetTimeStamp(uint64_t stamp) = 0;
    // Paths become root + "../../.." + the image's name; the directory mode goes off.
    virtual HRESULT SetSourceRoot(const char* root) = 0;
    // Paths become directory + the image's name; the source-root mode goes off.
    virtual HRESULT SetImageDirectory(const char* directory) = 0;
};
