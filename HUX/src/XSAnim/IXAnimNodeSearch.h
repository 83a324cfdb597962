// The node lookup an animation instance binds by name with: given a node name, or names joined
// by '|' as a path (each name below the previous one), and applied to a start node, it answers
// the first node found. The scene actions' search action is meant to answer the same; until
// it exists, XAnimNodeSearch is the one implementation.
#pragma once

#include "XBase/IXUnknown.h"

class XContainer;

extern const IID IID_IXAnimNodeSearch;

class IXAnimNodeSearch : public IXUnknown
{
public:
    // A node name or a '|' path of names; copied.
    virtual HRESULT SetName(const char* name) = 0;
    // Looks below start (start itself included); a failure for no start node.
    virtual HRESULT Apply(XContainer* start) = 0;
    // The first node the last Apply found, or null (no reference added).
    virtual XContainer* GetResult() = 0;
};
