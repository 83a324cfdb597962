// XAnimClipLibraryData: a whole animation library as it travels in object streams: its name,
// its bindings (one XAttributeMap) and its clips (XAnimClip objects). Only created, streamed
// and destroyed; meshes play the run-time form, XAnimClipLibrary.
#pragma once

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XAnimClipLibraryData;

class XAnimClipLibraryData : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XString m_name;
    HuxPtr<IXSerializable> m_attributeMap;      // XAttributeMap, or none
    HuxArrayRef<HuxContainerArray> m_animClips; // XAnimClip

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XAnimClipLibraryData() = default;
    ~XAnimClipLibraryData() override = default;
};
