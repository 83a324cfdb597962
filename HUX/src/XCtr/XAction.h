// XAction: the base action. Its class record is the root of the action class tree; its class
// table starts every action's handlers (the default traversal of the scene graph is its
// "XAction_Methods" record, registered by the scene module). Actions are made by their class
// factories (XActionFactory), which link them into their class so GetClass finds it.
#pragma once

#include <new>

#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"

extern const CLSID CLSID_XAction;

class XAction : public HuxActionImpl<IXAction>
{
public:
    static XActionClass* GetStaticClass();

protected:
    XAction() = default;
    ~XAction() override = default;

    template <class T> friend IXUnknown* XActionFactory();
};

// The factory of action class T (T::GetStaticClass() names its record): a new T with count 0,
// linked into its class, which is initialised first.
template <class T> IXUnknown* XActionFactory()
{
    HuxClass* record = T::GetStaticClass();
    if (!record->IsInitialised())
        HuxClass::Initialise(record);
    T* action = new (std::nothrow) T();
    if (action == nullptr)
        return nullptr;
    HuxClass::AddInstance(record, action);
    return static_cast<IXAction*>(action);
}

// A new action of class T made by its class's factory, with one reference for the caller.
template <class T> T* XNewAction()
{
    IXUnknown* made = T::GetStaticClass()->CreateInstance();
    if (made == nullptr)
        return nullptr;
    T* action = static_cast<T*>(static_cast<IXAction*>(made));
    action->AddRef();
    return action;
}
