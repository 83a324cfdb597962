// How the renderer makes the engine objects it holds: by class id through the object manager,
// as the program registers them, or straight from the class record when the registration pass
// has not run (a test of one module). The answer holds the one reference.
#pragma once

#include "XBase/HuxClass.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"

template <class Interface> HuxPtr<Interface> XRenderMakeByClassId(HuxClass* record, const IID* iid)
{
    IXUnknown* made = nullptr;
    if (Huxmo::GetInstance()->FindCreatableClass(record->GetClassId()) != nullptr)
        made = Huxmo::GetInstance()->CreateInstance(record->GetClassId());
    else
        made = record->CreateInstance();
    HuxPtr<Interface> typed;
    Interface* answer = nullptr;
    if (made != nullptr && SUCCEEDED(made->QueryInterface(iid, reinterpret_cast<void**>(&answer))))
        typed.Attach(answer);
    return typed;
}
