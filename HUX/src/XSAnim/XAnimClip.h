// XAnimClip: one named animation as animation data travels in object streams: its name, its
// duration in seconds and its curves (XAnimChannel objects, one reference held on each).
// Held by an XAnimClipLibraryData.
#pragma once

#include "XBase/XString.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XAnimClip;
extern const XSubTypeRecord g_SubType_XAnimClip;

class XAnimClip : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XString m_name;
    float m_duration = 0.0f;
    HuxArrayRef<HuxContainerArray> m_animChannels; // XAnimChannel

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XAnimClip() = default;
    ~XAnimClip() override = default;
};
