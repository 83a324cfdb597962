// XConstantBuffer: a named block of uniforms with its change-control policy. The uniform
// handles, their validity flag and the last change hash are the renderer's caches: never
// archived, empty after every read. Its container name is empty despite its "Name" field.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XConstantBuffer;

enum UniformChangeControl : uint32_t
{
    kUniformChangeControl_Unknown = 0,
    kUniformChangeControl_Constant = 1,
    kUniformChangeControl_Dirty = 2,
    kUniformChangeControl_Frame = 3,
    kUniformChangeControl_Scene = 4,
    kUniformChangeControl_Material = 5,
    kUniformChangeControl_Object = 6
};
extern const char* const g_UniformChangeControl_Items[];
extern const XSubTypeRecord g_SubType_UniformChangeControl;

class XConstantBuffer : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XString m_name;
    uint32_t m_changeControl = kUniformChangeControl_Unknown;
    HuxArrayRef<HuxContainerArray> m_uniforms;
    bool m_uniformHandlesValid = false;
    HuxArrayRef<HuxArray> m_uniformHandles; // Uint32
    uint64_t m_lastChangeHash = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XConstantBuffer() = default;
    ~XConstantBuffer() override = default;
};
