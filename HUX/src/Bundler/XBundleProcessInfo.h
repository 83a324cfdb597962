// The bundle tool's processing record of one resource: the hashes of its sources and shader
// library, its flags and the GUID bytes of its items, so that the tool can tell what needs
// processing again. Listed by XBundleProcessInfos; it has no name of its own.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

class XBundleProcessInfo : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XString m_resourceName;
    HuxArrayRef<HuxArray> m_sourceFileHashs;   // Uint8
    HuxArrayRef<HuxArray> m_shaderLibraryHash; // Uint8
    HuxArrayRef<HuxArray> m_preProcessFlags;   // Uint32
    uint32_t m_renderFlags = 0;
    HuxArrayRef<HuxArray> m_itemsGuid; // Uint8
    uint32_t m_dxtLevel = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundleProcessInfo() = default;
    ~XBundleProcessInfo() override = default;
};
