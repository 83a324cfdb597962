// IXConservativeCloneAction: copies only what must change: a decision function names the
// objects to copy, and every object from the root down to one of them is copied with it, while
// untouched sub-graphs stay shared. Implemented by XConservativeCloneAction.
#pragma once

#include <cstdint>

#include "XS/actions/filters/IXGraphFilterAction.h"

extern const IID IID_IXConservativeCloneAction;

// The decision for the object: 0 keep it (shared unless something below it is copied), 1 copy
// it, 3 copy it and everything below it. Other values count as 0.
typedef int32_t (*XConservativeCloneCallback)(XContainer* object, void* userData);

class IXConservativeCloneAction : public IXGraphFilterAction
{
public:
    static constexpr uint32_t kKeep = 0;
    static constexpr uint32_t kCopy = 1;
    static constexpr uint32_t kCopyAllBelow = 3;

    // Stored for the caller; the walk does not read it.
    virtual HRESULT SetCloneMode(uint32_t mode) = 0;
    virtual uint32_t GetCloneMode() = 0;
    // What stands for the object the last Apply was called on: its copy, or the object itself.
    virtual XContainer* GetCloneResult() = 0;
    // Required before Apply.
    virtual HRESULT SetCloneCallback(XConservativeCloneCallback callback, void* userData) = 0;
    // A slot of the interface that does nothing; answers 0.
    virtual HRESULT NoOperation() = 0;
};
