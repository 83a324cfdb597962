// XAnimInfo: the animation options of a mesh as its bundle stores them (whether its animation
// drives alpha and colour). The mesh descriptor and mesh instance read and fill it and give the
// booleans their meaning; nothing in the animation module reads it.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XAnimInfo;

class XAnimInfo : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    bool m_hasAnimatedAlpha = false;
    bool m_hasAnimatedColor = false;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XAnimInfo() = default;
    ~XAnimInfo() override = default;
};
