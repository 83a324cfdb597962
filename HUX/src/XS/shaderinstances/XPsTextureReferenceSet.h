// XPsTextureReferenceSet: a group of texture references that several shader instances share
// through their "TextureSet" field. It declares one array and has no behaviour of its own.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XPsTextureReferenceSet;

class XPsTextureReferenceSet : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_textures;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsTextureReferenceSet() = default;
    ~XPsTextureReferenceSet() override = default;
};
