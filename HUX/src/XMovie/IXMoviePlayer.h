// The movie player's interface: the player itself is reached as the XMoviePlayer singleton
// (CLSID_XMoviePlayer) and called directly; the interface adds the class record only.
#pragma once

#include "XBase/IXUnknown.h"

class HuxClass;

extern const CLSID CLSID_XMoviePlayer;

class IXMoviePlayer : public IXUnknown
{
public:
    virtual HuxClass* GetClass() = 0;
};
