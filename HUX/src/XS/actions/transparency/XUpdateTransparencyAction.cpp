/*
 * Works out whether shaders, fonts, font pages, geometry sets and shapes are opaque, alpha-tested
 * or blended, and stores the answer in the objects themselves. Images, colour sets and blend modes
 * report through one shared field, m_bin; the handlers above them reset it, visit their parts and
 * read it back, so each result has to be read before the next reset. A shape combines the results
 * of its shader and its geometry. When the shape's bin then disagrees with that of its
 * fixed-function shader, GiveShapeItsVariant swaps in a copy from lists that last for one walk.
 */
#include "XS/actions/transparency/XUpdateTransparencyAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/actions/transparency/XSRenderBin.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSModule.h"
#include "XS/environment/XEnvironmentMapShader.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/geometry/XInterleavedGeoSet.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XCore.h"
#include "XS/nodes/XShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaders/XMultiTexFont.h"
#include "XS/shaders/XMultiTexFontPage.h"
#include "XS/shaders/XMultiTexShader.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/vertexsets/XColor4fSet.h"
#include "XS/vertexsets/XColor4ubSet.h"

const IID IID_IXUpdateTransparencyAction = {
    0xA83E5019, 0x6C4D, 0x4B72, {0x85, 0xE1, 0x37, 0x9F, 0x0C, 0x6B, 0xD2, 0x48}};
const CLSID CLSID_XUpdateTransparencyAction = {
    0x5FC27B36, 0xD918, 0x4E4A, {0xA7, 0x6C, 0x28, 0xB0, 0x4E, 0x95, 0x13, 0xFE}};

namespace
{
// The high nibble of that byte is alpha, so 240 (0xF0) is the lowest byte with alpha 15: 0xF3
// passes as opaque whatever its low nibble holds, while 0xEF has alpha 14 and counts as
// translucent.
constexpr uint32_t kPlain = kXActionMethod_Plain;
// Interleaved colours: the 4444 byte holding alpha (with red) counts as opaque from 240, the
// 4ub alpha byte only at 255.
constexpr uint8_t kOpaque4444HighByte = 240;

// Classes without a row here keep the handlers inherited from XAction. Row order matters where one
// class derives from another: XInterleavedGeoSet is an XGeoSet and has to stay after it to get its
// own handler. The null row ends the table.
const XActionMethodEntry kUpdateMethods[] = {
    {&CLSID_XCore, &XSTraverseCore, kPlain, 0},
    {&CLSID_XSimpleShader, &XUpdateTransparencySimpleShader, kPlain, 0},
    {&CLSID_XImage, &XUpdateTransparencyImage, kPlain, 0},
    {&CLSID_XGeoSet, &XUpdateTransparencyGeoSet, kPlain, 0},
    {&CLSID_XInterleavedGeoSet, &XUpdateTransparencyInterleavedGeoSet, kPlain, 0},
    {&CLSID_XColor4fSet, &XUpdateTransparencyColor4fSet, kPlain, 0},
    {&CLSID_XColor4ubSet, &XUpdateTransparencyColor4ubSet, kPlain, 0},
    {&CLSID_XShape, &XUpdateTransparencyShape, kPlain, 0},
    {&CLSID_XMultiTexFont, &XUpdateTransparencyFont, kPlain, 0},
    {&CLSID_XMultiTexFontPage, &XUpdateTransparencyFontPage, kPlain, 0},
    {&CLSID_XBlendModeGL, &XUpdateTransparencyBlendMode, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods = XActionMethodsRecord(
    &CLSID_XUpdateTransparencyAction, "XUpdateTransparencyAction_Methods", kUpdateMethods);
constexpr HuxClassDescriptor kDescriptor = {"XUpdateTransparencyAction",
                                            0,
                                            sizeof(XUpdateTransparencyAction),
                                            &CLSID_XUpdateTransparencyAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// Has to stay above s_registrar: objects in one source file are constructed in order of
// definition, and the registrar takes the address of a finished class. The descriptor and the
// method record are constant-initialized, so they are ready before either.
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XUpdateTransparencyAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);

// The five vertex-data sets of a geometry set, in the order the walk visits them; statuses
// are not looked at.
void VisitVertexSets(XActionBase* action, XGeoSet* set)
{
    // The method table names just two vertex-data classes, both colour sets, so it is the colour
    // visit that normally moves m_bin.
    XSVisit(action, set->m_coordSet);
    XSVisit(action, set->m_colorSet);
    XSVisit(action, set->m_normalSet);
    XSVisit(action, set->m_texCoordSet);
    XSVisit(action, set->m_weightSet);
}

// Whether any vertex's byte at offset within the vertex is below limit. Vertices past the end
// of "VertexData" are not read.
bool AnyVertexByteBelow(const XInterleavedGeoSet* set, uint32_t offset, uint8_t limit)
{
    // With offset 15, stride 24, three vertices and 72 bytes, the bytes read are 15, 39 and 63.
    // The position is kept in 64 bits, so adding the stride cannot wrap round and pass the size
    // test again.
    const uint8_t* bytes = set->m_vertexData.GetElementsAs<uint8_t>();
    const uint64_t size = set->m_vertexData.GetCount();
    for (uint64_t i = 0, at = offset; i < set->m_numVertices && at < size; ++i, at += set->m_stride)
    {
        if (bytes[at] < limit)
            return true;
        // With a stride of zero each vertex shares the same byte, so one look settles it.
        if (set->m_stride == 0)
            break;
    }
    return false;
}

// Blended over alpha-tested over opaque.
uint32_t Combine(uint32_t a, uint32_t b)
{
    // The tests run by precedence because the numbers do not follow it: for blended (1) and
    // alpha-tested (2) a plain maximum would pick alpha-tested. A bin of "none" on either side
    // carries no weight.
    if (a == kXSRenderBin_Blended || b == kXSRenderBin_Blended)
        return kXSRenderBin_Blended;
    if (a == kXSRenderBin_AlphaTested || b == kXSRenderBin_AlphaTested)
        return kXSRenderBin_AlphaTested;
    return kXSRenderBin_Opaque;
}
} // namespace

XActionClass* XUpdateTransparencyAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XUpdateTransparencyAction::PreApply(XContainer*)
{
    // A row pairs a shader with copies made from its state during one walk. Emptying the lists on
    // both sides of the walk keeps a later one from handing out copies of a shader that has
    // changed since, and drops the lists' hold on the shaders.
    ClearVariants();
    return S_OK;
}

HRESULT XUpdateTransparencyAction::PostApply(XContainer*)
{
    ClearVariants();
    return S_OK;
}

HRESULT XUpdateTransparencyAction::SetForceBlended(uint32_t force)
{
    // The whole value is stored and reads back unchanged, but IsForced looks at the low byte only:
    // 1 forces blending, 0x100 does not.
    m_force = force;
    return S_OK;
}

uint32_t XUpdateTransparencyAction::Forced(uint32_t bin) const
{
    return IsForced() ? uint32_t(kXSRenderBin_Blended) : bin;
}

XPtrArray<XShader>& XUpdateTransparencyAction::VariantsOf(uint32_t bin)
{
    // The default branch serves blended, and would also take "none"; GiveShapeItsVariant turns
    // "none" away before it asks for a list.
    switch (bin)
    {
    case kXSRenderBin_Opaque:
        return m_variants[0];
    case kXSRenderBin_AlphaTested:
        return m_variants[1];
    default:
        return m_variants[2];
    }
}

void XUpdateTransparencyAction::ClearVariants()
{
    for (XPtrArray<XShader>& list : m_variants)
        list.Clear();
}

// Example: an opaque shader (bin 0) on a shape with bin 1. The first such shape finds no row, so
// the shader goes into m_variants[0], a copy marked 2 into m_variants[1] and a copy marked 1 into
// m_variants[2], which the shape receives. The next shape with that shader and bin finds the
// shader at the same index and shares the copy.
HRESULT XUpdateTransparencyAction::GiveShapeItsVariant(XShape* shape, XShader* shader)
{
    const uint32_t shaderBin = shader->GetTransparencyKind();
    const uint32_t shapeBin = XSGetRenderBin(shape->m_flags);
    if (shaderBin == shapeBin)
        return S_OK;
    if (shaderBin == kXSRenderBin_None || shapeBin == kXSRenderBin_None)
        return E_FAIL;

    XPtrArray<XShader>& shaderList = VariantsOf(shaderBin);
    XPtrArray<XShader>& shapeList = VariantsOf(shapeBin);
    for (uint32_t i = 0; i < shaderList.GetCount(); ++i)
    {
        // The search goes through the list of the shader's own bin, and the index found there is
        // then used in the list of the shape's bin. An empty slot there does not count as a match.
        if (shaderList[i].Get() == shader && i < shapeList.GetCount() && shapeList[i] != nullptr)
        {
            shape->m_shader = static_cast<IXSerializable*>(shapeList[i].Get());
            return S_OK;
        }
    }

    // A new row: the shader in its own bin, copies of it in the other two.
    const uint32_t order[] = {kXSRenderBin_Opaque, kXSRenderBin_AlphaTested, kXSRenderBin_Blended};
    shaderList.Append(shader);
    for (const uint32_t bin : order)
    {
        if (bin == shaderBin)
            continue;
        // A copy of the shader's own class, so a font keeps its glyph tables.
        HuxPtr<XShader> variant(static_cast<XShader*>(shader->Clone()));
        if (variant != nullptr)
            variant->SetTransparencyKind(bin);
        // Appended even when the clone failed and the pointer is null: skipping it would make this
        // list shorter than the others and shift every later row against them.
        VariantsOf(bin).Append(variant.Get());
    }
    // The row just added is the last one. If its copy is null, the shape keeps the shader it had
    // and the call still succeeds.
    if (shapeList.GetCount() != 0 && shapeList[shapeList.GetCount() - 1] != nullptr)
        shape->m_shader = static_cast<IXSerializable*>(shapeList[shapeList.GetCount() - 1].Get());
    return S_OK;
}

HRESULT XUpdateTransparencySimpleShader(XActionBase* action, XContainer* node)
{
    XUpdateTransparencyAction* update = XUpdateTransparencyAction::Of(action);
    auto* shader = static_cast<XSimpleShader*>(node);
    // Clears what the previously visited object left behind; a leftover blended bin would make the
    // image handler return early and mark this shader blended too.
    update->m_bin = kXSRenderBin_Opaque;
    HRESULT hr = XSVisitEach(action, shader->m_attributes);
    // Attributes go first, so a blend mode among them has already raised m_bin when an image is
    // reached and the image need not be classified. A failure in either step leaves the shader's
    // stored kind as it was.
    if (SUCCEEDED(hr))
        hr = XSVisitFirst(action, shader->m_textureStages);
    if (FAILED(hr))
        return hr;
    shader->SetTransparencyKind(update->Forced(update->m_bin));
    return S_OK;
}

HRESULT XUpdateTransparencyImage(XActionBase* action, XContainer* node)
{
    XUpdateTransparencyAction* update = XUpdateTransparencyAction::Of(action);
    if (update->m_bin == kXSRenderBin_Blended)
        return S_OK; // blended already: nothing an image holds can change that
    auto* image = static_cast<XImage*>(node);
    XImage::ClassifyAlpha(image);
    // Stored without conversion, so the alpha kinds have to use the same numbers as XSRenderBin.
    update->m_bin = image->GetAlphaKind();
    return S_OK;
}

HRESULT XUpdateTransparencyGeoSet(XActionBase* action, XContainer* node)
{
    XUpdateTransparencyAction* update = XUpdateTransparencyAction::Of(action);
    auto* set = static_cast<XGeoSet*>(node);
    update->m_bin = kXSRenderBin_Opaque;
    // The visit statuses are dropped, so the set gets a bin and the handler succeeds even if a
    // vertex set fails.
    VisitVertexSets(action, set);
    XSSetRenderBin(set->m_flags, update->Forced(update->m_bin));
    return S_OK;
}

HRESULT XUpdateTransparencyInterleavedGeoSet(XActionBase* action, XContainer* node)
{
    XUpdateTransparencyAction* update = XUpdateTransparencyAction::Of(action);
    auto* set = static_cast<XInterleavedGeoSet*>(node);
    // With a colour offset of 12, the alpha byte is 13 for 4444 and 15 for 4ub. A 4ub alpha of 254
    // is already translucent. Other colour formats count as opaque here.
    bool translucent = false;
    if (set->m_colorFormat == kColor4444)
        translucent = AnyVertexByteBelow(set, set->m_colorOffset + 1u, kOpaque4444HighByte);
    else if (set->m_colorFormat == kColor4ub)
        translucent = AnyVertexByteBelow(set, set->m_colorOffset + 3u, 255);
    // The vertex bytes decide; the (normally absent) vertex-data sets are visited after them.
    update->m_bin = translucent ? kXSRenderBin_Blended : kXSRenderBin_Opaque;
    VisitVertexSets(action, set);
    XSSetRenderBin(set->m_flags, update->Forced(update->m_bin));
    return S_OK;
}

HRESULT XUpdateTransparencyColor4fSet(XActionBase* action, XContainer* node)
{
    XUpdateTransparencyAction* update = XUpdateTransparencyAction::Of(action);
    // When blending is forced the answer is known, so the colours are not scanned.
    const bool translucent = update->IsForced() || static_cast<XColor4fSet*>(node)->IsTranslucent();
    update->m_bin = translucent ? kXSRenderBin_Blended : kXSRenderBin_Opaque;
    return S_OK;
}

HRESULT XUpdateTransparencyColor4ubSet(XActionBase* action, XContainer* node)
{
    XUpdateTransparencyAction* update = XUpdateTransparencyAction::Of(action);
    const bool translucent = update->IsForced() || static_cast<XColor4ubSet*>(node)->IsTranslucent();
    update->m_bin = translucent ? kXSRenderBin_Blended : kXSRenderBin_Opaque;
    return S_OK;
}

HRESULT XUpdateTransparencyBlendMode(XActionBase* action, XContainer* node)
{
    XUpdateTransparencyAction* update = XUpdateTransparencyAction::Of(action);
    const auto* blend = static_cast<XBlendModeGL*>(node);
    // This can raise the bin but never lowers it. Source alpha with a destination factor of one
    // gives blended; source alpha with one minus source alpha leaves m_bin alone, so the image's
    // alpha decides.
    if (update->IsForced() || blend->m_destFactor == kBlendFactorOne ||
        blend->m_sourceFactor == kBlendFactorOne)
        update->m_bin = kXSRenderBin_Blended;
    return S_OK;
}

HRESULT XUpdateTransparencyFont(XActionBase* action, XContainer* node)
{
    XUpdateTransparencyAction* update = XUpdateTransparencyAction::Of(action);
    auto* font = static_cast<XMultiTexFont*>(node);
    update->m_bin = kXSRenderBin_Opaque;
    HRESULT hr = XSVisitEach(action, font->m_attributes);
    if (SUCCEEDED(hr))
        hr = XSVisitEach(action, font->m_fontPages);
    // Stops before the font's kind is written, so a failed visit leaves the old value standing.
    if (FAILED(hr))
        return hr;
    font->SetTransparencyKind(update->Forced(update->m_bin));
    return S_OK;
}

HRESULT XUpdateTransparencyFontPage(XActionBase* action, XContainer* node)
{
    XUpdateTransparencyAction* update = XUpdateTransparencyAction::Of(action);
    auto* page = static_cast<XMultiTexFontPage*>(node);
    // Each page starts from opaque, so its stored kind reflects its own texture and not the page
    // before it.
    update->m_bin = kXSRenderBin_Opaque;
    const HRESULT hr = XSVisit(action, page->m_texture);
    if (FAILED(hr))
        return hr;
    page->SetTransparencyKind(update->Forced(update->m_bin));
    return S_OK;
}

HRESULT XUpdateTransparencyShape(XActionBase* action, XContainer* node)
{
    XUpdateTransparencyAction* update = XUpdateTransparencyAction::Of(action);
    auto* shape = static_cast<XShape*>(node);
    update->m_bin = kXSRenderBin_Opaque;
    IXSerializable* shaderRef = shape->m_shader.Get();
    // Without a shader the shape keeps the bin already in its flags, and its geometry is not
    // visited.
    if (shaderRef == nullptr)
        return S_OK;
    const HuxClass* kind = shaderRef->GetClass();

    // An environment map's shader is not consulted, a multi-texture shader's geometry is not.
    if (!XSIsKindOf(kind, XEnvironmentMapShader::GetStaticClass()))
        XSVisit(action, shaderRef);
    // Has to be saved before the geometry visit, which reuses m_bin. Example: an alpha-tested
    // shader (2) with translucent vertex colours (1) combines to blended, so the shape's flags get
    // 1 and the shader, still marked 2, is exchanged for its blended variant.
    const uint32_t shaderBin = update->m_bin;
    uint32_t geometryBin = shaderBin;
    if (!XSIsKindOf(kind, XMultiTexShader::GetStaticClass()))
    {
        update->m_bin = kXSRenderBin_Opaque;
        XSVisit(action, shape->m_geometry);
        geometryBin = update->m_bin;
    }
    // Programmable shaders keep the shape's bin as it is.
    if (!XSIsKindOf(kind, XSlShaderInstance::GetStaticClass()) &&
        !XSIsKindOf(kind, XPsShaderInstance::GetStaticClass()))
        XSSetRenderBin(shape->m_flags, update->Forced(Combine(shaderBin, geometryBin)));

    // Only shaders that cast to XSimpleShader get variants; for others the work ends with the
    // flags.
    XSimpleShader* shader = XSCast<XSimpleShader>(shaderRef);
    if (shader == nullptr)
        return S_OK;
    // The shape may drop its reference to the shader: keep it alive meanwhile.
    const HuxPtr<XShader> keep(shader);
    return update->GiveShapeItsVariant(shape, shader);
}
