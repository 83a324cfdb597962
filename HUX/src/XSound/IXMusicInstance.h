// The music instance's interface: a placeholder the audio manager's clients may hold; music
// plays as ordinary events, so none of its operations does anything.
#pragma once

#include "XBase/IXUnknown.h"

extern const IID IID_IXMusicInstance;

class IXMusicInstance : public IXTypedObject
{
public:
    // Each answers E_FAIL.
    virtual HRESULT Reserved0() = 0;
    virtual HRESULT Reserved1() = 0;
    virtual HRESULT Reserved2() = 0;
    virtual HRESULT Reserved3() = 0;
    // Each answers 0.
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
};
