// IXTextureReplaceAction: the action that points the shader texture references of one
// parameter name at a given image, each through a fresh copy of its texture map. Implemented
// by XTextureReplaceAction.
#pragma once

#include "XBase/XString.h"
#include "XCtr/IXAction.h"

class XImage;

extern const IID IID_IXTextureReplaceAction;

class IXTextureReplaceAction : public IXAction
{
public:
    // The parameter name to match, exactly.
    virtual HRESULT SetName(const char* name) = 0;
    virtual XString GetName() = 0;
    // References the new image and releases the old one.
    virtual HRESULT SetImage(XImage* image) = 0;
    // No reference added.
    virtual XImage* GetImage() = 0;
};
