// XReplaceImageFromSourceAction: walks a scene graph and, for each texture map whose image has a
// source file newer than the time stamp, has the resource manager load that file and gives the
// map the new image. The source path is built from the image's name under the source root, the
// image directory or "images:/"; a name that could leave that place ("..", a ':') is passed
// over. Made by class id; main thread, between frames.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "Xrm/replace/IXReplaceImageFromSourceAction.h"

class XTextureMap;

extern const CLSID CLSID_XReplaceImageFromSourceAction;

class XReplaceImageFromSourceAction final : public HuxActionImpl<IXReplaceImageFromSourceAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XReplaceImageFromSourceAction)
    HUX_INTERFACE_ENTRY(IXReplaceImageFromSourceAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXReplaceImageFromSourceAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXReplaceImageFromSourceAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();

    // Forgets the texture map of an earlier walk.
    HRESULT PreApply(XContainer* node) override;
    HRESULT SetTimeStamp(uint64_t stamp) override;
    HRESULT SetSourceRoot(const char* root) override;
    HRESULT SetImageDirectory(const char* directory) override;

    // The handlers' side.
    void SetCurrentMap(XTextureMap* map) { m_pCurrentMap = map; }
    XTextureMap* GetCurrentMap() const { return m_pCurrentMap; }
    uint64_t GetTimeStamp() const { return m_timeStamp; }
    // The source path of an image name; false for a name that could leave its place.
    bool BuildSourcePath(const char* name, XString* path) const;

private:
    XReplaceImageFromSourceAction() = default;
    ~XReplaceImageFromSourceAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    uint64_t m_timeStamp = 0;
    XTextureMap* m_pCurrentMap = nullptr;
    uint8_t m_sourceRootMode = 0;
    XString m_sourceRoot;
    uint8_t m_directoryMode = 0;
    XString m_imageDirectory;
};
