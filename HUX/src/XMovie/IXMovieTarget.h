// The place a movie is shown: a resource instance whose root node receives the player's quad.
// The game's resource instances implement it; the movie player holds one reference to its
// target and clears the target's state flag when it is attached.
#pragma once

#include "XBase/IXUnknown.h"

class XInteriorNode;

class IXMovieTarget : public IXUnknown
{
public:
    // The node the quad is appended to; null when the instance has none yet.
    virtual XInteriorNode* GetRootNode() = 0;
    virtual void SetStateFlag(bool value) = 0;
};
