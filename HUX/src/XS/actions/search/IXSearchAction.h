// IXSearchAction: finds objects in a scene graph, shaders included: the first object with a
// name (reported with the path that leads to it), an object at the end of a "|"-separated
// path of names, or every object of exactly one class. Implemented by XSearchAction.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "XCtr/IXAction.h"

extern const IID IID_IXSearchAction;

class IXSearchAction : public IXAction
{
public:
    // A name, or a path of names separated by "|" (an empty component matches nothing).
    // Forgets the previous search and its results. Answers 0.
    virtual HRESULT SetSearchName(const char* name) = 0;
    // Every object of exactly this class is collected. Forgets the previous search. Answers 0.
    virtual HRESULT SetSearchClass(HuxClass* record) = 0;
    // What the last name search found (no reference), or null.
    virtual XContainer* GetFoundObject() = 0;
    // The objects from the one Apply was called on down to the found one, and their number.
    virtual XContainer* const* GetFoundPath(uint32_t* count) = 0;
    // Appends the names of the path's nodes and shaders (empty names left out), separated by
    // "|". Answers 0.
    virtual HRESULT GetFoundPathString(XString& path) = 0;
    // The objects a class search collected, in walk order, over every Apply since it was set.
    virtual uint32_t GetResultCount() = 0;
    // Null when index is not below the count.
    virtual XContainer* GetResult(uint32_t index) = 0;
};
