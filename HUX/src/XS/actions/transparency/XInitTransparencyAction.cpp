/*
 * Adds to each simple shader and shader instance the attributes that its render bin calls for. The
 * method table sends those nodes to two handlers, which read the node's bin and pass its attribute
 * list to AddBinStates together with a put callable that stores into that same list. The
 * attributes are built once in the constructor and then shared by the shaders treated, so they
 * must not be altered afterwards. The current bin sits in m_bin, a single field that each handler
 * overwrites.
 */
#include "XS/actions/transparency/XInitTransparencyAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XCtr/XFieldRecord.h"
#include "XS/actions/optimise/XSAttributeLists.h"
#include "XS/actions/states/IXSharedObjectPool.h"
#include "XS/actions/transparency/XSRenderBin.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSModule.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XCore.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaders/XSimpleShader.h"

const IID IID_IXInitTransparencyAction = {
    0x6D2A8F13, 0x47B9, 0x4E05, {0xB3, 0x6A, 0x0F, 0xC8, 0x5D, 0x21, 0x9E, 0x74}};
const CLSID CLSID_XInitTransparencyAction = {
    0x1B94C6E8, 0xA273, 0x4F3C, {0x8D, 0x05, 0xE6, 0x49, 0xB1, 0x7A, 0x3C, 0x2D}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;
// The opaque blend is kept out of attribute lists' sending: the default blend is opaque too.
constexpr uint32_t kDisabledFlag = 0x04000000u;
// On a 0 to 1 scale, an 8-bit alpha of 25 (0.098) lies below this reference and 26 (0.102) above
// it.
constexpr float kAlphaReference = 0.1f;

// Succeeds without visiting anything, so the walk ends at an image and carries on elsewhere.
HRESULT AnswerNothing(XActionBase*, XContainer*)
{
    return S_OK;
}

const XActionMethodEntry kInitMethods[] = {
    {&CLSID_XCore, &XSTraverseCore, kPlain, 0},
    {&CLSID_XSimpleShader, &XInitTransparencySimpleShader, kPlain, 0},
    {&CLSID_XImage, &AnswerNothing, kPlain, 0},
    {&CLSID_XPsShaderInstance, &XInitTransparencyShaderInstance, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

// Constant-initialised, so it is ready before the dynamic initialisation of g_class, which takes
// its address.
constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XInitTransparencyAction, "XInitTransparencyAction_Methods", kInitMethods);
constexpr HuxClassDescriptor kDescriptor = {"XInitTransparencyAction",
                                            0,
                                            sizeof(XInitTransparencyAction),
                                            &CLSID_XInitTransparencyAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XInitTransparencyAction>,
                     &g_methods);
// Must stay below g_class: objects in one source file are initialised in the order of their
// definitions.
HuxClassRegistrar s_registrar(&g_class);

// The attribute marked changed and exchanged for the pool's equal one.
template <class T> HuxPtr<XAttribute> Shared(T* made, uint32_t extraFlags = 0)
{
    HuxPtr<XAttribute> attribute;
    attribute.Attach(made);
    // A failed allocation gives an empty pointer; the handlers' put callables skip it, so that
    // state is simply not added.
    if (attribute == nullptr)
        return attribute;
    // The flags are set before the exchange, because the pool may answer with an object that
    // others already hold.
    attribute->SetFlags(attribute->GetFlags() | kXSChangedFlag | extraFlags);
    attribute = static_cast<XAttribute*>(XSShareObject(attribute.Get()));
    return attribute;
}

HuxPtr<XAttribute> MakeBlend(uint32_t source, uint32_t destination, uint32_t extraFlags)
{
    XBlendModeGL* blend = XSNew<XBlendModeGL>();
    if (blend != nullptr)
    {
        blend->SetSourceFactor(source);
        blend->SetDestFactor(destination);
    }
    return Shared(blend, extraFlags);
}

HuxPtr<XAttribute> MakeAlphaTest(uint32_t function)
{
    XAlphaTest* test = XSNew<XAlphaTest>();
    if (test != nullptr)
    {
        test->SetEnable(true);
        test->SetRefValue(kAlphaReference);
        test->SetCompareFunction(function);
    }
    return Shared(test);
}

HuxPtr<XAttribute> MakeNoDepthWrite()
{
    XZBufferWriteEnable* write = XSNew<XZBufferWriteEnable>();
    if (write != nullptr)
        write->SetEnable(false);
    return Shared(write);
}
} // namespace

XActionClass* XInitTransparencyAction::GetStaticClass()
{
    return &g_class;
}

XInitTransparencyAction::XInitTransparencyAction()
    : m_blend(MakeBlend(kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha, 0)),
      m_opaqueBlend(MakeBlend(kBlendFactorOne, kBlendFactorZero, kDisabledFlag)),
      m_noDepthWrite(MakeNoDepthWrite()), m_greaterTest(MakeAlphaTest(kCompareFunctionGreater)),
      m_greaterEqualTest(MakeAlphaTest(kCompareFunctionGreaterEqual))
{
}

// The put callable must write into the very list that attributes refers to, since the searches are
// repeated between puts and rely on seeing what was just added.
template <class Put>
bool XInitTransparencyAction::AddBinStates(uint32_t bin, const HuxArrayRef<HuxContainerArray>& attributes,
                                           Put put)
{
    if (bin == kXSRenderBin_Blended)
    {
        if (XSFindAttribute<XBlendModeGL>(attributes) == nullptr)
            put(m_blend.Get());
        put(m_noDepthWrite.Get());
    }
    else if (bin == kXSRenderBin_AlphaTested)
    {
        const XBlendModeGL* blend = XSFindAttribute<XBlendModeGL>(attributes);
        if (XSFindAttribute<XAlphaTest>(attributes) == nullptr && blend != nullptr)
            put(XSIsAdditiveBlend(blend) ? m_greaterTest.Get() : m_greaterEqualTest.Get());
        // Not an else of the test above: when a blend was present, the alpha test just put is
        // found here and the opaque blend is left out. Only a list with neither test nor blend
        // gets both attributes.
        if (XSFindAttribute<XAlphaTest>(attributes) == nullptr)
        {
            put(m_greaterEqualTest.Get());
            put(m_opaqueBlend.Get());
        }
    }
    // Runs for every bin, so an opaque shader with an additive blend also loses its depth writes.
    const XBlendModeGL* blend = XSFindAttribute<XBlendModeGL>(attributes);
    if (blend == nullptr || !XSIsAdditiveBlend(blend))
        return false;
    put(m_noDepthWrite.Get());
    return true;
}

HRESULT XInitTransparencySimpleShader(XActionBase* action, XContainer* node)
{
    XInitTransparencyAction* init = XInitTransparencyAction::Of(action);
    auto* shader = static_cast<XSimpleShader*>(node);
    init->m_bin = shader->GetTransparencyKind();
    if (init->m_bin == kXSRenderBin_Opaque)
    {
        // No handler of this action changes the bin; the walk only reaches what lies below.
        HRESULT hr = XSVisitEach(action, shader->m_attributes);
        if (SUCCEEDED(hr))
            hr = XSVisitFirst(action, shader->m_textureStages);
        if (FAILED(hr))
            return hr;
        // A shader handler run during the walk would have overwritten m_bin, so it is taken from
        // this shader again.
        init->m_bin = shader->GetTransparencyKind();
    }
    const uint32_t offset = XFieldOffsetOf(&XSimpleShader::m_attributes);
    auto put = [&](XAttribute* attribute)
    {
        if (attribute != nullptr)
            XSPutAttribute(shader, offset, attribute);
    };
    // An opaque shader with an additive blend is stored as blended. Applying the action again then
    // takes the blended branch, which keeps the blend already there.
    if (init->AddBinStates(init->m_bin, shader->m_attributes, put))
        init->m_bin = kXSRenderBin_Blended;
    shader->SetTransparencyKind(init->m_bin);
    return S_OK;
}

// Unlike the simple shader's handler, this one visits nothing below the node and works from the
// instance's stored bin alone.
HRESULT XInitTransparencyShaderInstance(XActionBase* action, XContainer* node)
{
    XInitTransparencyAction* init = XInitTransparencyAction::Of(action);
    auto* instance = static_cast<XPsShaderInstance*>(node);
    init->m_bin = instance->GetTransparencyKind();
    auto put = [&](XAttribute* attribute)
    {
        if (attribute != nullptr)
            instance->AddShaderAttribute(attribute);
    };
    // An additive blend gets no depth writes here too, but the instance keeps its bin.
    init->AddBinStates(init->m_bin, instance->m_shaderAttributes, put);
    return S_OK;
}
