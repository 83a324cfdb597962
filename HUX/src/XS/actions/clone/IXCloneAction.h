// IXCloneAction: copies an object graph; the clone mode, a list of shared classes and an
// optional decision function choose which objects are copied and which the copy shares with
// the source. Implemented by XCloneAction.
#pragma once

#include <cstdint>

#include "XS/actions/filters/IXGraphFilterAction.h"

extern const IID IID_IXCloneAction;

// Answers the decision for the object: bit 0 set copies it. defaultDecision is 1 (copy) or 0.
typedef int32_t (*XCloneCallback)(XContainer* object, uint32_t defaultDecision, void* userData);

class IXCloneAction : public IXGraphFilterAction
{
public:
    // Clone modes.
    static constexpr uint32_t kCloneRoot = 0;      // only the object Apply is called on
    static constexpr uint32_t kCloneStructure = 1; // interior nodes and cores
    static constexpr uint32_t kCloneAll = 2;       // everything (2 and above)

    virtual HRESULT SetCloneMode(uint32_t mode) = 0;
    virtual uint32_t GetCloneMode() = 0;
    // The copy of the object the last Apply was called on (or the object itself where it was
    // shared); no reference added.
    virtual XContainer* GetCloneResult() = 0;
    // Objects of this class or a subclass are shared unless the decision function says copy.
    virtual HRESULT AddSharedClass(HuxClass* record) = 0;
    // Null removes the function.
    virtual HRESULT SetCloneCallback(XCloneCallback callback, void* userData) = 0;
    virtual HRESULT ClearSharedClasses() = 0;
};
