/*
 * Keeps one shader program library and routes loading, lookup and source changes to it. The first
 * archive read becomes the library and later ones are merged into it; adding a program creates an
 * empty library when needed. Lookups and source changes without a library fail quietly with null
 * or E_FAIL.
 */
#include "Xrm/XShaderProgLibraryHolder.h"

#include "XBase/HuxReadObject.h"
#include "XBase/XEventLogStream.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/programs/XShaderProgLibraryFolder.h"
#include "Xrm/XrmModule.h"

// Defined here because the header just declares the folder class, while releasing the pointer
// needs its full definition.
XShaderProgLibraryHolder::~XShaderProgLibraryHolder() = default;

XShaderProgLibraryFolder* XShaderProgLibraryHolder::GetLibrary() const
{
    return m_library.Get();
}

HRESULT XShaderProgLibraryHolder::LoadShaderProgramLibrary(const char* path, XObjectProgressFunc progress)
{
    HuxPtr<IXSerializable> read;
    const HRESULT hr = HuxReadObjectFromFile(path, read.Receive(), progress);
    if (FAILED(hr))
        return hr;
    // The type is checked before the member is touched, so an archive with another root leaves the
    // current library as it was.
    XShaderProgLibraryFolder* library = XSCast<XShaderProgLibraryFolder>(read.Get());
    if (library == nullptr)
    {
        if (XEventLogStream* log = g_XrmUnitContext.GetError())
            log->Printf("Shader program library \"%s\" holds no program library\n",
                        path != nullptr ? path : "");
        return E_FAIL;
    }
    if (m_library == nullptr)
        m_library = library;
    else
        m_library->MergeFrom(library);
    return hr;
}

XPsProg* XShaderProgLibraryHolder::FindShaderProgram(const char* name, uint32_t kind)
{
    return m_library != nullptr ? m_library->FindProgram(name, kind) : nullptr;
}

HRESULT XShaderProgLibraryHolder::SetShaderProgramSource(const char* name, const char* text)
{
    return m_library != nullptr ? m_library->SetProgramSource(name, text) : E_FAIL;
}

HRESULT XShaderProgLibraryHolder::AddShaderProgram(const char* name, XPsProg* program)
{
    if (program == nullptr)
        return E_POINTER;
    if (m_library == nullptr)
    {
        // A library made here stays in place even if the append below fails.
        m_library.Attach(XSNew<XShaderProgLibraryFolder>());
        if (m_library == nullptr)
            return E_OUTOFMEMORY;
    }
    // True means that existing entries took the new source, so nothing is appended. False means
    // that the name is new to the library, and the program itself becomes an entry.
    if (m_library->InstallProgramSource(name, program))
    {
        // Slots found for the old program may not hold for the new one.
        XPsShaderInstance::ResetLiveUniformHandles(XPsShaderInstance::GetStaticClass());
        XPsShape::ResetLiveParameterHandles(XPsShape::GetStaticClass());
        return S_OK;
    }
    const HRESULT hr = m_library->AppendEntry(name, program);
    // Other success codes are folded into S_OK.
    return FAILED(hr) ? hr : S_OK;
}
