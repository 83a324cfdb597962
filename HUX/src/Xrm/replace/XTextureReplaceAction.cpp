#include "Xrm/replace/XTextureReplaceAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XFieldRecord.h"
#include "XS/actions/textures/IXCustomizeTexturesAction.h"
#include "XS/actions/textures/XCustomizeTexturesAction.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XOglTextureMap.h"
#include "Xrm/XrmModule.h"

const IID IID_IXTextureReplaceAction = {
    0x4D7A2E90, 0x1C3B, 0x4F85, {0xA2, 0x6D, 0x38, 0xE1, 0x5B, 0x07, 0xC9, 0x31}};
const CLSID CLSID_XTextureReplaceAction = {
    0x4D7A2E90, 0x1C3B, 0x4F85, {0xA2, 0x6D, 0x38, 0xE1, 0x5B, 0x07, 0xC9, 0x30}};

namespace
{
// The flag-word bits a copy takes from its source (the stored internal flags).
constexpr uint32_t kCopiedFlagBits = 0x0D000000u;

// A new XOglTextureMap holding the old map's values of every XOglTextureMap field, copied last
// field first, those never copied left out; null when none can be made.
XOglTextureMap* CopyMap(XOglTextureMap* old)
{
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XOglTextureMap);
    XOglTextureMap* copy =
        made != nullptr ? XSCast<XOglTextureMap>(static_cast<IXSerializable*>(made)) : nullptr;
    if (copy == nullptr)
    {
        if (made != nullptr)
        {
            made->AddRef();
            made->Release();
        }
        return nullptr;
    }
    copy->AddRef();
    XContainerClass* record = XOglTextureMap::GetStaticClass();
    for (uint32_t i = record->GetAllFieldCount(); i-- > 0;)
    {
        XFieldDescriptor* field = record->GetAllField(i);
        if ((field->GetFlags() & kXField_Obsolete) == 0)
            field->Copy(copy, old);
    }
    copy->SetFlags((copy->GetFlags() & ~kCopiedFlagBits) | (old->GetFlags() & kCopiedFlagBits));
    return copy;
}

// The replaced image had levels below its first: the new map's image gets a chain of its own
// through the texture customisation, with mip-maps on and the filters kept (their tables map
// every mode to itself).
void CustomiseLevels(XOglTextureMap* map)
{
    HuxPtr<IXCustomizeTexturesAction> customise;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCustomizeTexturesAction, &IID_IXCustomizeTexturesAction,
                                           customise.ReceiveVoid());
    if (customise == nullptr)
        return;
    customise->SetOverrideFilters(1);
    customise->SetApplyMipMaps(1);
    customise->Apply(map);
}

HRESULT VisitTextureReference(XActionBase* action, XContainer* node)
{
    XTextureReplaceAction* self = static_cast<XTextureReplaceAction*>(action);
    XPsTextureReference* reference = static_cast<XPsTextureReference*>(node);
    if (reference->m_psParameterName.Compare(self->GetName()) != 0)
        return S_OK;
    XOglTextureMap* old = XSCast<XOglTextureMap>(reference->m_textureMap.Get());
    XImage* oldImage = old != nullptr ? XSCast<XImage>(old->m_texture.Get()) : nullptr;
    if (oldImage == nullptr)
        return E_FAIL;
    HuxPtr<XOglTextureMap> copy;
    copy.Attach(CopyMap(old));
    if (!copy)
        return E_OUTOFMEMORY;
    // Held while the old map lets go of it.
    HuxPtr<XImage> keep(oldImage);
    // The renderer makes a texture for the new map; the old image's one is of no further use.
    oldImage->m_texture = nullptr;
    XImage* image = self->GetImage();
    copy->m_texture = image != nullptr ? static_cast<IXSerializable*>(image) : nullptr;
    reference->SetTextureMap(copy);
    if (oldImage->m_offsets.GetCount() >= 2)
        CustomiseLevels(copy);
    return S_OK;
}

const XActionMethodEntry kMethods[] = {
    {&CLSID_XPsTextureReference, &VisitTextureReference, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};
constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XTextureReplaceAction, "XTextureReplaceAction_Methods", kMethods);
constexpr HuxClassDescriptor kDescriptor = {"XTextureReplaceAction",
                                            0,
                                            sizeof(XTextureReplaceAction),
                                            &CLSID_XTextureReplaceAction,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XTextureReplaceAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XTextureReplaceAction::GetStaticClass()
{
    return &g_class;
}

XTextureReplaceAction::XTextureReplaceAction() = default;
XTextureReplaceAction::~XTextureReplaceAction() = default;

HRESULT XTextureReplaceAction::SetName(const char* name)
{
    m_name = name;
    return S_OK;
}

HRESULT XTextureReplaceAction::SetImage(XImage* image)
{
    m_image = image;
    return S_OK;
}
