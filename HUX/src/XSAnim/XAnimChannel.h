// XAnimChannel: one curve as animation data travels in object streams (the container form of
// a channel record): the four curve booleans, the two infinity settings and the keys as a flat
// float array. Held by an XAnimClip; nothing at run time converts it into a clip library.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"
#include "XSAnim/XAnimCurveTypes.h"

extern const CLSID CLSID_XAnimChannel;
extern const XSubTypeRecord g_SubType_XAnimChannel;

class XAnimChannel : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    bool m_mustContribute = false;
    bool m_isWeighted = false;
    bool m_isStatic = false;
    bool m_isLinear = false;
    uint32_t m_preInfinity = kInfinityInvalid;  // InfinityType
    uint32_t m_postInfinity = kInfinityInvalid; // InfinityType
    HuxArrayRef<HuxArray> m_keyArray;           // Float32

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XAnimChannel() = default;
    ~XAnimChannel() override = default;
};
