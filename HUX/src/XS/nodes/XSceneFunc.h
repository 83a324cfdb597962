// XSceneFunc: a function address and its argument that code attaches to a scene at run time.
// Both are raw pointers that archives never keep: a null is written in their place and a null
// comes back on reading.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XSceneFunc;

class XSceneFunc : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    void* m_function = nullptr;
    void* m_params = nullptr;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSceneFunc() = default;
    ~XSceneFunc() override = default;
};
