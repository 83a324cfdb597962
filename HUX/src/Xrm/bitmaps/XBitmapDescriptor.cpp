/*
 * Describes a bitmap resource: its image, frame grid and sprite shader, and the scene nodes that
 * draw its instances. The data comes from the stream, and LoadFrom takes grid and flags from a
 * prototype and works out the missing half of the grid. For each scene layer in use the descriptor
 * keeps a sprite shape, a group node and a slot table, made together when the layer is first
 * acquired. Creating an instance shows its layer's node, and releasing one hides the node again
 * once no slot is taken. Unload takes the nodes off the scene.
 */
#include "Xrm/bitmaps/XBitmapDescriptor.h"

#include <atomic>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/sprites/XSpriteSet.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmModule.h"
#include "Xrm/bitmaps/XBitmapInstance.h"
#include "Xrm/descriptors/XSharedRenderStates.h"
#include "Xrm/instances/XrmNodeSearch.h"
#include "Xrm/instances/XrmOwnNodes.h"

const CLSID CLSID_XBitmapDescriptor = {
    0x2407EB56, 0x4C89, 0x4E13, {0x82, 0x0F, 0x79, 0x48, 0x43, 0x99, 0xA3, 0x11}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XBitmapDescriptor",
                                            0,
                                            sizeof(XBitmapDescriptor),
                                            &CLSID_XBitmapDescriptor,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClass g_record(&kDescriptor, XBaseResourceDescriptor::GetStaticClass(), &XBitmapDescriptor::Factory);
const HuxClassRegistrar g_registrar(&g_record);

// Relaxed order is enough for this counter, since no other data is published through it.
std::atomic<uint32_t> g_live{0};
// Shared by all bitmap descriptors; each one acquires it in its constructor and releases it in its
// destructor.
XSharedRenderStates g_states;

// Integer division that gives 0 for a zero divisor.
uint16_t Divide(uint16_t value, uint16_t divisor)
{
    return divisor != 0 ? static_cast<uint16_t>(value / divisor) : 0;
}

// Peeks at the manager, so asking for a layer never creates one as a side effect.
SceneScript* CurrentScript()
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    return manager != nullptr ? manager->GetSceneScript() : nullptr;
}

// Null when there is no manager or script, when the index is past the script's layers, or when the
// layer is empty. Callers treat these alike, as a layer that cannot be used now.
XGroup* LayerGroup(uint32_t layer)
{
    SceneScript* script = CurrentScript();
    if (script == nullptr || layer >= script->GetLayerCount() || script->GetLayer(layer) == nullptr)
        return nullptr;
    return script->GetLayer(layer)->GetGroup();
}

// The sign is tested before the cast, because -1 would become a huge size_t. The const_cast lets
// const getters share this helper. The pointer is into the vector and does not survive a resize,
// so the getters read the entry at once.
template <class T> T* At(const std::vector<T>& items, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < items.size() ? const_cast<T*>(&items[index]) : nullptr;
}
} // namespace

HuxClass* XBitmapDescriptor::GetStaticClass()
{
    return &g_record;
}

IXUnknown* XBitmapDescriptor::Factory()
{
    return MakeLinked<XBitmapDescriptor>();
}

uint32_t XBitmapDescriptor::GetLiveCount()
{
    return g_live.load(std::memory_order_relaxed);
}

XBitmapDescriptor::XBitmapDescriptor()
{
    g_live.fetch_add(1, std::memory_order_relaxed);
    g_states.Acquire();
}

XBitmapDescriptor::~XBitmapDescriptor()
{
    g_states.Release();
    m_layerSlots.clear();
    m_layersInUse.clear();
    m_spriteShader.Reset();
    m_layerNodes.clear();
    m_spriteShapes.clear();
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

// Stores the five values as given, without checking them against each other or the image size.
// LoadFrom replaces them later.
void XBitmapDescriptor::SetFrameGrid(uint16_t across, uint16_t up, uint16_t width, uint16_t height,
                                     uint16_t count)
{
    m_framesAcross = across;
    m_framesUp = up;
    m_frameWidth = width;
    m_frameHeight = height;
    m_numFrames = count;
}

void XBitmapDescriptor::SetImageSize(uint16_t width, uint16_t height)
{
    m_imageWidth = width;
    m_imageHeight = height;
}

XPsShaderInstance* XBitmapDescriptor::GetSpriteShader() const
{
    // The shader is held as a plain serializable object, so one of another class gives null here.
    return XSCast<XPsShaderInstance>(m_spriteShader.Get());
}

// ---- the stream -------------------------------------------------------------------------------

HRESULT XBitmapDescriptor::Write(IXObjectOutputStream* stream)
{
    // Each step runs just if the one before succeeded, so the first failure is what the caller
    // gets. Names and order must stay in step with Read, including the scene index between the
    // image size and the flags.
    HRESULT hr = WriteBase(stream);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint32(m_bitmapDescVersion, "BitmapDescVersion", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteObject(m_spriteShader, "SpriteShader");
    if (SUCCEEDED(hr))
        hr = stream->WriteUint16(m_imageWidth, "ImageWidth", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint16(m_imageHeight, "ImageHeight", 0);
    if (SUCCEEDED(hr))
        hr = WriteSceneIndex(stream);
    const struct
    {
        uint16_t value;
        const char* name;
    } tail[] = {{m_flags, "Flags"},           {m_framesAcross, "FramesAcross"}, {m_framesUp, "FramesUp"},
                {m_frameWidth, "FrameWidth"}, {m_frameHeight, "FrameHeight"},   {m_numFrames, "NumFrames"}};
    for (const auto& field : tail)
    {
        if (SUCCEEDED(hr))
            hr = stream->WriteUint16(field.value, field.name, 0);
    }
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XBitmapDescriptor::Read(IXObjectInputStream* stream)
{
    HRESULT hr = ReadBase(stream);
    if (SUCCEEDED(hr))
        hr = stream->ReadUint32(&m_bitmapDescVersion, "BitmapDescVersion");
    if (SUCCEEDED(hr))
        hr = stream->ReadObject(m_spriteShader.Receive(), "SpriteShader");
    if (SUCCEEDED(hr))
        hr = stream->ReadUint16(&m_imageWidth, "ImageWidth");
    if (SUCCEEDED(hr))
        hr = stream->ReadUint16(&m_imageHeight, "ImageHeight");
    if (SUCCEEDED(hr))
        hr = ReadSceneIndex(stream);
    // The table holds the addresses of the members, so the loop fills them directly. After a
    // failure the remaining fields keep their earlier values, while those already read stay
    // changed.
    const struct
    {
        uint16_t* value;
        const char* name;
    } tail[] = {
        {&m_flags, "Flags"},           {&m_framesAcross, "FramesAcross"}, {&m_framesUp, "FramesUp"},
        {&m_frameWidth, "FrameWidth"}, {&m_frameHeight, "FrameHeight"},   {&m_numFrames, "NumFrames"}};
    for (const auto& field : tail)
    {
        if (SUCCEEDED(hr))
            hr = stream->ReadUint16(field.value, field.name);
    }
    return FAILED(hr) ? hr : S_OK;
}

// ---- loading ----------------------------------------------------------------------------------

HRESULT XBitmapDescriptor::LoadFrom(IXBaseResourceDescriptor* prototype)
{
    // The kind test is what makes the cast below valid; a null prototype or one of another class
    // changes nothing.
    if (prototype == nullptr || !XSIsKindOf(prototype->GetClass(), GetStaticClass()))
        return E_FAIL;
    const XBitmapDescriptor* from = static_cast<XBitmapDescriptor*>(prototype);
    // Image size and shader are not copied: they stay this descriptor's own, which is why the grid
    // has to be worked out again below.
    m_frameWidth = from->m_frameWidth;
    m_frameHeight = from->m_frameHeight;
    m_framesAcross = from->m_framesAcross;
    m_framesUp = from->m_framesUp;
    m_numFrames = from->m_numFrames;
    m_flags = from->m_flags;
    SetLoaded(true);

    // The grid comes from this descriptor's own image: one of its two forms gives the other.
    if ((m_flags & kFlagGridByCount) != 0)
    {
        // The frame counts are given and the size follows: a 256 by 128 image with 8 across and 4
        // up has frames of 32 by 32. A count of 0 gives size 0.
        m_frameWidth = Divide(m_imageWidth, m_framesAcross);
        m_frameHeight = Divide(m_imageHeight, m_framesUp);
    }
    else
    {
        // The frame size is given and the counts follow: a 256 by 128 image with frames of 64 by
        // 32 has 4 across and 4 up. A remainder is cut off, so 100 by frames of 32 gives 3. The
        // number of frames stays the prototype's.
        m_framesAcross = Divide(m_imageWidth, m_frameWidth);
        m_framesUp = Divide(m_imageHeight, m_frameHeight);
    }
    // Done last, because the result replaces the flags that chose the form of the grid above.
    m_flags = g_states.ApplyFlags(GetSpriteShader(), m_flags);
    return S_OK;
}

HRESULT XBitmapDescriptor::Load()
{
    // A second call fails until Unload clears the mark. Nothing is fetched here.
    if (IsLoaded() != 0)
        return E_FAIL;
    SetLoaded(true);
    return S_OK;
}

HRESULT XBitmapDescriptor::Unload()
{
    SetLoaded(false);
    // The nodes must leave the scene before the lists below are cleared, as both the layer numbers
    // and the nodes come from them. If the script is gone or now has fewer layers, the group is
    // null and that layer is passed over.
    for (uint32_t layer : m_layersInUse)
    {
        XGroup* group = LayerGroup(layer);
        XGroup* node = GetLayerNode(static_cast<int32_t>(layer));
        if (group != nullptr && node != nullptr)
            XrmRemoveChild(group, static_cast<IXSerializable*>(node));
    }
    m_spriteShapes.clear();
    m_layerNodes.clear();
    m_layerSlots.clear();
    m_layersInUse.clear();
    m_spriteShader.Reset();
    return S_OK;
}

XTextureMap* XBitmapDescriptor::GetTextureMap()
{
    // Null until the descriptor is loaded, even if the shader has already been read. The map is
    // that of the shader's first texture.
    XPsShaderInstance* shader = IsLoaded() != 0 ? GetSpriteShader() : nullptr;
    XPsTextureReference* texture = shader != nullptr ? shader->GetTexture(0) : nullptr;
    return texture != nullptr ? texture->GetTextureMap() : nullptr;
}

// ---- layers and instances ---------------------------------------------------------------------

XShape* XBitmapDescriptor::GetSpriteShape(int32_t layer) const
{
    HuxPtr<XShape>* entry = At(m_spriteShapes, layer);
    return entry != nullptr ? entry->Get() : nullptr;
}

XGroup* XBitmapDescriptor::GetLayerNode(int32_t layer) const
{
    HuxPtr<XGroup>* entry = At(m_layerNodes, layer);
    return entry != nullptr ? entry->Get() : nullptr;
}

XBitmapSlotTable* XBitmapDescriptor::GetSlotTable(int32_t layer) const
{
    std::unique_ptr<XBitmapSlotTable>* entry = At(m_layerSlots, layer);
    return entry != nullptr ? entry->get() : nullptr;
}

void XBitmapDescriptor::SetLayerHidden(int32_t layer, bool hidden)
{
    XrmSetHidden(GetLayerNode(layer), hidden);
}

// Builds the shape, node and slot table of one layer. AcquireLayer calls it just for a layer
// without a slot table, which keeps a layer from being listed twice.
HRESULT XBitmapDescriptor::MakeLayer(uint32_t layer)
{
    XGroup* group = LayerGroup(layer);
    if (group == nullptr)
        return E_FAIL;
    HuxPtr<XSpriteSet> sprites;
    sprites.Attach(XSNew<XSpriteSet>());
    HuxPtr<XShape> shape;
    shape.Attach(XSNew<XShape>());
    HuxPtr<XGroup> node;
    node.Attach(XSNew<XGroup>());
    auto slots = std::make_unique<XBitmapSlotTable>();
    // Checked before anything is attached, so a failed allocation leaves both the scene and the
    // lists unchanged.
    if (sprites == nullptr || shape == nullptr || node == nullptr)
        return E_OUTOFMEMORY;
    // Nothing is drawn until an instance takes a slot.
    XrmSetHidden(sprites.Get(), true);
    // Sprite set and node are hidden separately; CreateInstance shows the node.
    XrmSetHidden(node.Get(), true);
    shape->m_geometry = static_cast<IXSerializable*>(sprites.Get());
    shape->m_shader = m_spriteShader;
    node->AddChild(shape.Get());
    group->AddChild(node.Get());

    // The three lists are indexed by layer and grow together. With size 2 and layer 5 they grow to
    // 6, and entries 2 to 4 stay null, which the getters answer as a layer not made.
    if (layer >= m_spriteShapes.size())
    {
        m_spriteShapes.resize(layer + 1);
        m_layerNodes.resize(layer + 1);
        m_layerSlots.resize(layer + 1);
    }
    m_spriteShapes[layer] = shape;
    m_layerNodes[layer] = node;
    m_layerSlots[layer] = std::move(slots);
    // Keeps the layers actually made, so Unload need not visit the gaps.
    m_layersInUse.push_back(layer);
    return S_OK;
}

// Makes the layer on first use. On failure the two outputs are left untouched; on success they
// point to objects that the descriptor owns, valid until it is unloaded or destroyed.
HRESULT XBitmapDescriptor::AcquireLayer(uint32_t layer, XShape** shape, XBitmapSlotTable** slots)
{
    // The slot table stands for the whole layer, since MakeLayer stores all three parts or none.
    if (GetSlotTable(static_cast<int32_t>(layer)) == nullptr)
    {
        const HRESULT hr = MakeLayer(layer);
        if (FAILED(hr))
            return hr;
    }
    *shape = GetSpriteShape(static_cast<int32_t>(layer));
    *slots = GetSlotTable(static_cast<int32_t>(layer));
    return S_OK;
}

HRESULT XBitmapDescriptor::CreateInstance(IXResourceInstance** instance, const char* sceneLayer,
                                          uint32_t sceneFlag)
{
    const HRESULT hr = TakePooledInstance(instance, sceneLayer, sceneFlag);
    // The instance knows its layer once it has been taken, so the node is shown afterwards.
    // Showing it again for a second instance does no harm.
    if (SUCCEEDED(hr))
        SetLayerHidden(static_cast<XBitmapInstance*>(*instance)->GetSceneLayerIndex(), false);
    return hr;
}

HRESULT XBitmapDescriptor::ReleaseInstance(IXResourceInstance* instance)
{
    // The type is checked first, because the casts below rely on a bitmap instance.
    if (instance == nullptr || instance->GetResourceType() != kResourceType_Bitmap)
        return E_INVALIDARG;
    // Read before the instance goes back to the pool, after which it must not be used here.
    const int32_t layer = static_cast<XBitmapInstance*>(instance)->GetSceneLayerIndex();
    // An instance whose initialisation failed counted nowhere: only its record goes back.
    if (layer < 0)
        return GivePooledInstanceBack(instance, false);
    XBitmapSlotTable* slots = GetSlotTable(layer);
    if (slots != nullptr)
        slots->RefreshFirstUsed();
    // The node stays visible while another instance on the layer still holds a slot.
    if (slots == nullptr || !slots->AnyTaken())
        SetLayerHidden(layer, true);
    return GivePooledInstanceBack(instance, true);
}
