// XTextureReplaceAction: walks a scene graph and points every shader texture reference whose
// parameter name matches at the action's image, through a new XOglTextureMap copied field by
// field from the reference's old map, so graphs that share the old map keep it. Made by class
// id; main thread, between frames.
#pragma once

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "Xrm/replace/IXTextureReplaceAction.h"

extern const CLSID CLSID_XTextureReplaceAction;

class XTextureReplaceAction final : public HuxActionImpl<IXTextureReplaceAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XTextureReplaceAction)
    HUX_INTERFACE_ENTRY(IXTextureReplaceAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXTextureReplaceAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXTextureReplaceAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();

    HRESULT SetName(const char* name) override;
    XString GetName() override { return m_name; }
    HRESULT SetImage(XImage* image) override;
    XImage* GetImage() override { return m_image.Get(); }

private:
    XTextureReplaceAction();
    ~XTextureReplaceAction() override;
    template <class T> friend IXUnknown* XActionFactory();

    XString m_name;
    HuxPtr<XImage> m_image;
};
