// How the renderer makes the engine objects it holds: by class id through the object manager,
// as the program registers them, or straight from the class record when the registration pass
// has not run (a test of one module). The answer holds the one reference.
#pragma once

#include "XBase/HuxClass.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSClassKind.h"

// The new object of the record's class, no reference taken yet; null when none is made.
inline IXUnknown* XRenderCreateByClassId(HuxClass* record)
{
    if (Huxmo::GetInstance()->FindCreatableClass(record->GetClassId()) != nullptr)
        return Huxmo::GetInstance()->CreateInstance(record->GetClassId());
    return record->CreateInstance();
}

template <class Interface> HuxPtr<Interface> XRenderMakeByClassId(HuxClass* record, const IID* iid)
{
    IXUnknown* made = XRenderCreateByClassId(record);
    HuxPtr<Interface> typed;
    Interface* answer = nullptr;
    if (made != nullptr && SUCCEEDED(made->QueryInterface(iid, reinterpret_cast<void**>(&answer))))
        typed.Attach(answer);
    return typed;
}

// A scene container of class T made the same way; null when none is made or the class id gives
// another kind of object (which then goes at once).
template <class T> HuxPtr<T> XRenderMakeContainer()
{
    HuxPtr<T> typed;
    IXUnknown* made = XRenderCreateByClassId(T::GetStaticClass());
    if (made == nullptr)
        return typed;
    typed = XSCast<T>(static_cast<IXSerializable*>(made));
    if (!typed)
    {
        // Nobody holds it: one reference taken and dropped destroys it.
        made->AddRef();
        made->Release();
    }
    return typed;
}
