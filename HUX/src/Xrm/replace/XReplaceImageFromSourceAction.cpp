/*
 * Replaces the images of texture maps during a scene walk, with the action object carrying state
 * from one handler to the next. The texture map handler records its map and dispatches the map's
 * image; the image handler builds a path from the image's name, compares file times and puts the
 * newly loaded image into the recorded map. Callers set the time stamp first and a path mode after
 * it, because setting the stamp switches both modes off. An image that is passed over or fails to
 * load leaves its map as it was, and the handler still reports success.
 */
#include "Xrm/replace/XReplaceImageFromSourceAction.h"

#include <cstring>

#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXStorageFileTime.h"
#include "XBase/XDefaultStorage.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/XrmModule.h"
#include "Xrm/images/XResourceManager.h"

const IID IID_IXReplaceImageFromSourceAction = {
    0x4D7A2E90, 0x1C3B, 0x4F85, {0xA2, 0x6D, 0x38, 0xE1, 0x5B, 0x07, 0xC9, 0x21}};
const CLSID CLSID_XReplaceImageFromSourceAction = {
    0x4D7A2E90, 0x1C3B, 0x4F85, {0xA2, 0x6D, 0x38, 0xE1, 0x5B, 0x07, 0xC9, 0x20}};

namespace
{
// The cast is unchecked. It holds because the handlers here are registered for this class alone,
// and the class is final.
XReplaceImageFromSourceAction* Self(XActionBase* action)
{
    return static_cast<XReplaceImageFromSourceAction*>(action);
}

HRESULT VisitTextureMap(XActionBase* action, XContainer* node)
{
    XTextureMap* map = static_cast<XTextureMap*>(node);
    Self(action)->SetCurrentMap(map);
    if (map->m_texture)
        action->Dispatch(XContainer::FromSerializable(map->m_texture));
    return S_OK;
}

// The file time of a path as the default storage keeps it; a storage that keeps none gives 0.
uint64_t FileTimeOf(const char* path)
{
    IXStorage* storage = GetDefaultStorage();
    HuxPtr<IXStorageFileTime> times;
    if (storage == nullptr || FAILED(storage->QueryInterface(&IID_IXStorageFileTime, times.ReceiveVoid())))
        return 0;
    uint64_t time = 0;
    if (FAILED(times->GetFileTime(path, &time)))
        return 0;
    return time;
}

HRESULT VisitImage(XActionBase* action, XContainer* node)
{
    XReplaceImageFromSourceAction* self = Self(action);
    XTextureMap* map = self->GetCurrentMap();
    // The map is null when no texture map has been visited since PreApply cleared it, so there is
    // nothing to give a new image to.
    if (self->GetTimeStamp() == 0 || map == nullptr)
        return S_OK;
    XString path;
    if (!self->BuildSourcePath(static_cast<XImage*>(node)->m_name, &path))
        return S_OK;
    // Equal times count as not newer: with a stamp of 100, a file of time 100 is left and one of
    // 101 is loaded. A file without a known time gives 0 and stops here too, since the stamp is
    // above 0 by now.
    if (FileTimeOf(path) <= self->GetTimeStamp())
        return S_OK;
    HuxPtr<XImage> image;
    // The pointer is tested as well as the result, so a success that brings no image cannot empty
    // the map.
    if (SUCCEEDED(XResourceManager::GetInstance()->GetResource(path, image.Receive())) && image)
        map->m_texture = static_cast<IXSerializable*>(image.Get());
    return S_OK;
}

const XActionMethodEntry kMethods[] = {
    {&CLSID_XTextureMap, &VisitTextureMap, kXActionMethod_Plain, 0},
    {&CLSID_XImage, &VisitImage, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};
constinit HuxComponentRecord g_methods = XActionMethodsRecord(
    &CLSID_XReplaceImageFromSourceAction, "XReplaceImageFromSourceAction_Methods", kMethods);
constexpr HuxClassDescriptor kDescriptor = {"XReplaceImageFromSourceAction",
                                            0,
                                            sizeof(XReplaceImageFromSourceAction),
                                            &CLSID_XReplaceImageFromSourceAction,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XReplaceImageFromSourceAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);

// Image names come from bundle data: a ".." segment or a mount or drive prefix (':') could take
// the path out of the place it is built under. A leading separator is how names begin.
bool IsContainedName(const char* name)
{
    if (name == nullptr || std::strchr(name, ':') != nullptr)
        return false;
    // Takes the name one segment at a time, both slashes being separators. "/a/../b" gives lengths
    // 0, 1 and 2, and the third segment is refused; "a..b" and "..." are single segments of other
    // lengths and pass.
    for (const char* segment = name; *segment != '\0';)
    {
        const size_t length = std::strcspn(segment, "/\\");
        if (length == 2 && segment[0] == '.' && segment[1] == '.')
            return false;
        segment += length;
        if (*segment != '\0')
            ++segment;
    }
    return true;
}
} // namespace

XActionClass* XReplaceImageFromSourceAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XReplaceImageFromSourceAction::PreApply(XContainer*)
{
    m_pCurrentMap = nullptr;
    return S_OK;
}

HRESULT XReplaceImageFromSourceAction::SetTimeStamp(uint64_t stamp)
{
    m_timeStamp = stamp;
    m_sourceRootMode = 0;
    m_directoryMode = 0;
    return S_OK;
}

HRESULT XReplaceImageFromSourceAction::SetSourceRoot(const char* root)
{
    m_sourceRoot = root;
    m_sourceRootMode = 1;
    m_directoryMode = 0;
    return S_OK;
}

HRESULT XReplaceImageFromSourceAction::SetImageDirectory(const char* directory)
{
    m_imageDirectory = directory;
    m_sourceRootMode = 0;
    m_directoryMode = 1;
    return S_OK;
}

bool XReplaceImageFromSourceAction::BuildSourcePath(const char* name, XString* path) const
{
    // Only the name is checked, before the path is touched; the root and directory come from the
    // caller and may hold ".." or ':' themselves.
    if (!IsContainedName(name))
        return false;
    // The parts are joined with no separator added: directory "tex" and name "/a.png" give
    // "tex/a.png", while root "C:/w/" gives "C:/w/../../../a.png".
    if (m_sourceRootMode != 0)
    {
        *path = m_sourceRoot;
        *path += "../../..";
    }
    else if (m_directoryMode != 0)
    {
        *path = m_imageDirectory;
    }
    else
    {
        *path = "images:/";
    }
    *path += name;
    return true;
}
