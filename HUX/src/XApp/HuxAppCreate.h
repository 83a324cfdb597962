// How the application bases make their engine objects: through the object registry by the
// class's id, as every engine program does, or straight from the class record when the
// registration pass has not run (a test, a tool). The new object has count 0.
#pragma once

#include "XBase/HuxClass.h"
#include "XBase/Huxmo.h"

template <class T> T* HuxCreateObjectOf()
{
    HuxClass* record = T::GetStaticClass();
    IXUnknown* object = nullptr;
    if (record->GetClassId() != nullptr &&
        Huxmo::GetInstance()->FindCreatableClass(record->GetClassId()) != nullptr)
        object = Huxmo::GetInstance()->CreateInstance(record->GetClassId());
    else
        object = record->CreateInstance();
    return static_cast<T*>(object);
}
