/*
 * Builds small scenes in code, culls them into display lists and gives draw tests an offscreen
 * target to render into and read back. A quad and a shader instance are joined into a shape, and
 * CullLayer turns a container into the list to be drawn. OffscreenPass opens its encoder on
 * construction, and Finish has to run before Pixel, because it submits the work and waits for the
 * GPU. StatesAtDraws works on text alone, reducing a log of encoder calls to the state in force at
 * each draw.
 */
#include "HUX/src/XRender/draw/DrawTestKit.h"

#include <cstring>
#include <map>
#include <sstream>

#include "XBase/Huxmo.h"
#include "XRender/context/XMetalContext.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/actions/IXCullSortAction.h"
#include "XS/actions/XSActions.h"
#include "XS/actions/camera/IXCamera.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/actions/cullsort/XCullSortAction.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/images/XImage.h"
#include "XS/images/XImageFormat.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace DrawTest
{
namespace
{
// The scene actions are made by class id and nothing else names them: calling the link step
// brings their files, and so their class records, into the program before its start-up runs.
// A call, not a pointer to the function: an optimised build drops a pointer nothing reads, and
// with it the only reference to those files.
[[maybe_unused]] const uint32_t s_linkedActions = XSLinkActions(nullptr, 0);

// Creates an object by class id. A failure is recorded against the running test but does not stop
// it, so the caller still gets the pointer back.
template <class Interface> HuxPtr<Interface> ByClassId(const CLSID* id, const IID* iid)
{
    HuxPtr<Interface> made;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(id, iid, made.ReceiveVoid()), S_OK);
    return made;
}

// Replaces the array's contents with raw bytes. The array is sized in one-byte elements, so 12
// floats make a count of 48. The copy goes through the pointer Resize returns, as resizing may
// move the storage.
template <class T> void SetBytes(HuxArrayRef<HuxArray>& array, const T* values, uint32_t count)
{
    void* to = HuxArray::Resize(array.GetField(), count * uint32_t(sizeof(T)), 1, 0);
    std::memcpy(to, values, count * sizeof(T));
}

// Adds one vertex attribute to the set. The count is in floats, not vertices: four positions of
// three dimensions are 12. The local pointer lets go on return, so the raw result is good only
// while the set holds the stream.
XPsVertexDataSet* Stream(XPsGeoSet* set, const char* name, const float* values, uint32_t count,
                         int32_t dimensions)
{
    HuxPtr<XPsVertexDataSet> stream = Make<XPsVertexDataSet>();
    stream->m_psParameterName = name;
    stream->m_format = kGLFloat;
    stream->m_dimensions = dimensions;
    SetBytes(stream->m_data, values, count);
    Append(set, &XPsGeoSet::m_vertexData, stream.Get());
    return stream.Get();
}

HuxPtr<XPsProgReference> Program(const std::string& name, uint32_t type)
{
    HuxPtr<XPsProgReference> reference = Make<XPsProgReference>();
    reference->m_name = name.c_str();
    reference->m_type = type;
    return reference;
}
} // namespace

HuxPtr<IXMetalDrawAction> NewMetalDrawAction()
{
    return ByClassId<IXMetalDrawAction>(&CLSID_XMetalDrawAction, &IID_IXMetalDrawAction);
}

HuxPtr<IXMetalRenderContext> NewRenderContext()
{
    return ByClassId<IXMetalRenderContext>(&CLSID_XMetalContext, &IID_IXMetalRenderContext);
}

HuxPtr<XImage> SolidImage(uint16_t width, uint16_t height, const uint8_t rgba[4])
{
    return SplitImage(width, height, rgba, rgba);
}

// Fills the columns left of width / 2 with one colour and the rest with the other. The division
// rounds down, so a width of 5 gives two left columns and three right ones. The four bytes are
// copied in the order given.
HuxPtr<XImage> SplitImage(uint16_t width, uint16_t height, const uint8_t left[4], const uint8_t right[4])
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = kImageFormat_A8R8G8B8;
    image->m_width = width;
    image->m_height = height;
    // The layout has to come first, because the Resize below repeats the byte count it leaves in
    // m_data and serves to obtain a writable pointer.
    EXPECT_EQ(XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData), S_OK);
    auto* pixels =
        static_cast<uint8_t*>(HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0));
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            std::memcpy(pixels + (y * width + x) * 4, x < width / 2 ? left : right, 4);
    return image;
}

HuxPtr<XTextureMap> TextureMap(XImage* image)
{
    HuxPtr<XTextureMap> map = Make<XTextureMap>();
    map->m_texture = Ref(image);
    // Nearest filtering and clamping return texels unmixed, so a pixel read back can be compared
    // with the image's colour and the halves of a split image do not blend at the seam.
    map->m_minFilter = map->m_magFilter = kFilterModeNearest;
    map->m_addressModeS = map->m_addressModeT = kAddressModeClamp;
    return map;
}

// Pairs the programs named with ".Vert" and ".Frag" after the given name, so "Flat" would ask for
// "Flat.Vert" and "Flat.Frag". The instance also gets the matrix uniform, so callers add only
// their own uniforms and textures.
HuxPtr<XPsShaderInstance> ShaderInstance(const char* library, const char* program)
{
    HuxPtr<XPsShaderInstance> instance = Make<XPsShaderInstance>();
    instance->m_libraryName = library;
    HuxPtr<XPsShaderPrototype> prototype = Make<XPsShaderPrototype>();
    Append(prototype.Get(), &XPsShaderPrototype::m_programs,
           Program(std::string(program) + ".Vert", kPsProgType_Vert).Get());
    Append(prototype.Get(), &XPsShaderPrototype::m_programs,
           Program(std::string(program) + ".Frag", kPsProgType_Frag).Get());
    instance->SetPrototype(Ref(prototype));
    HuxPtr<XUniform> matrix = Make<XUniformWorldViewProjectionMatrix>();
    matrix->m_name = "xWorldViewProjection";
    AddUniform(instance, matrix);
    return instance;
}

void AddTexture(XPsShaderInstance* instance, const char* parameter, XTextureMap* map)
{
    HuxPtr<XPsTextureReference> reference = Make<XPsTextureReference>();
    reference->m_psParameterName = parameter;
    reference->SetTextureMap(map);
    Append(instance, &XPsShaderInstance::m_textures, reference.Get());
}

// The uniform is not appended directly: an XUniformInstance wraps it, and that is what m_uniforms
// holds.
void AddUniform(XPsShaderInstance* instance, XUniform* uniform)
{
    HuxPtr<XUniformInstance> bound = Make<XUniformInstance>();
    bound->SetContents(uniform);
    Append(instance, &XPsShaderInstance::m_uniforms, bound.Get());
}

HuxPtr<XUniform> Vector4(const char* name, float x, float y, float z, float w)
{
    HuxPtr<XUniformVector4f> uniform = Make<XUniformVector4f>();
    uniform->m_name = name;
    uniform->m_value = {x, y, z, w};
    // Going through the raw pointer converts to the base type. The returned pointer takes its own
    // reference before the local one lets go.
    return uniform.Get();
}

HuxPtr<XPsGeoSet> Quad(float x0, float y0, float x1, float y1, float z)
{
    HuxPtr<XPsGeoSet> set = Make<XPsGeoSet>();
    // The corners run (x0, y0), (x1, y0), (x1, y1), (x0, y1). The texture's v is 1 along y0 and 0
    // along y1, so the image's first row lies along the y1 edge.
    const float positions[] = {x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z};
    const float uvs[] = {0, 1, 1, 1, 1, 0, 0, 0};
    Stream(set, "INvert.Position", positions, 12, 3);
    Stream(set, "INvert.TexCoord1", uvs, 8, 2);
    HuxPtr<XIndexSet> indices = Make<XIndexSet>();
    // Clockwise as the pass sees it, Metal's front face.
    const uint16_t corners[] = {0, 2, 1, 0, 3, 2};
    void* to = HuxArray::Resize(indices->m_index.GetField(), 6, sizeof(uint16_t), 0);
    std::memcpy(to, corners, sizeof(corners));
    set->m_indexSet = Ref(indices);
    set->m_type = kPsGeoType_IndexedTriangles;
    set->m_primitiveCount = 2;
    return set;
}

HuxPtr<XPsShape> Shape(XPsShaderInstance* instance, XPsGeoSet* geometry, float centreZ)
{
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    shape->m_shader = Ref(instance);
    shape->m_geometry = Ref(geometry);
    // The bounds are fixed and not measured from the geometry. The caller has to pass a centreZ
    // that suits the quad's z, and geometry far from the x and y origin would fall outside them.
    shape->m_bounds = {{0.0f, 0.0f, centreZ}, 2.0f};
    return shape;
}

// Runs a container through the cull and sort action and returns the display list together with the
// action and camera that produced it. Both bins get the same sort mode and share one camera as a
// pair.
CulledLayer CullLayer(XContainer* root, uint32_t sortMode)
{
    CulledLayer layer;
    layer.action = ByClassId<IXCullSortAction>(&CLSID_XCullSortAction, &IID_IXCullSortAction);
    layer.camera = ByClassId<IXCamera>(&CLSID_XCamera, &IID_IXCamera);
    layer.camera->SetProjection({-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0, 1});
    // An identity view leaves world coordinates as view coordinates, so a quad from -1 to 1 fills
    // the projection's width and height.
    layer.camera->SetViewMatrix({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    IXCullSortAction* action = layer.action.Get();
    // The bins must exist and be reset before Apply sorts shapes into them, and the list is built
    // last, once the pair has its camera and is enabled.
    EXPECT_EQ(action->SetBinCount(2), S_OK);
    EXPECT_EQ(action->ResetBins(), S_OK);
    action->SetBinSortMode(0, sortMode);
    action->SetBinSortMode(1, sortMode);
    EXPECT_EQ(action->Apply(root), S_OK);
    EXPECT_EQ(action->SetBinPairCamera(0, 1, layer.camera), S_OK);
    EXPECT_EQ(action->EnableBinPair(0, 1, 1), S_OK);
    layer.list = action->SortAndBuildDisplayList();
    return layer;
}

// Rewrites an encoder log so that each draw is followed by the state it runs with. Calls that set
// state are held back until a draw, and a later call replaces an earlier one of the same kind.
// Logs that set the same state in another order, or set it twice, therefore read the same.
std::string StatesAtDraws(const std::string& log)
{
    std::istringstream lines(log);
    std::ostringstream out;
    std::map<std::string, std::string> state; // ordered by name, so the listing is stable
    for (std::string line; std::getline(lines, line);)
    {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        // For a call without arguments the find gives npos, and substr cuts the oversized length
        // down to the end of the line.
        const std::string call = line.substr(start, line.find(' ', start) - start);
        // The log's indentation tells the levels apart: exactly four spaces mark a call made on an
        // encoder. A new encoder line clears the state, since Metal carries none from one encoder
        // to the next.
        const bool inEncoder = start == 4;
        if (!inEncoder)
        {
            // Object creation, command buffers, encoders and their ends as they are.
            if (line.rfind("  encoder", 0) == 0)
                state.clear();
            out << line << "\n";
            continue;
        }
        const std::string arguments = line.substr(start + call.size());
        if (call.rfind("draw", 0) == 0)
        {
            out << "    " << call << arguments << "\n";
            // The state is not cleared after a draw, as it stays in force for the following ones.
            for (const auto& [name, value] : state)
                out << "      " << name << value << "\n";
            continue;
        }
        // Calls that bind at an index keep one state per index.
        const size_t index = arguments.find(" index=");
        // A line "    setX a index=2" is stored under "setX index=2" with the value " a", so a
        // binding at index 3 does not overwrite it. Without an index the call's name alone is the
        // key.
        state[index != std::string::npos ? call + arguments.substr(index) : call] =
            index != std::string::npos ? arguments.substr(0, index) : arguments;
    }
    return out.str();
}

OffscreenPass::OffscreenPass(bool depth, const float clear[4])
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    TextureDesc colour;
    colour.pixelFormat = 29; // RGBA8Unorm
    colour.width = colour.height = kSize;
    colour.usage = 5; // shader read, render target
    colour.storageMode = 2;
    m_pColour = device->CreateTexture(nullptr, colour);
    m_pPass = device->CreateRenderPass("Offscreen");
    host::MTLRenderPassDescriptor& d = m_pPass->GetDescriptor();
    d.colorAttachments[0].texture = m_pColour->GetMTLTexture();
    d.colorAttachments[0].loadAction = host::MTLLoadActionClear;
    // A null colour leaves the descriptor's own clear colour in place; the target is cleared
    // either way.
    if (clear != nullptr)
        d.colorAttachments[0].clearColor = host::MTLClearColorMake(clear[0], clear[1], clear[2], clear[3]);
    m_pPass->SetColourAttachmentCount(1);
    if (depth)
    {
        // Starts from the colour target's description because the attachments of a pass must agree
        // in size.
        TextureDesc depthDesc = colour;
        depthDesc.pixelFormat = 103; // Depth32Float
        depthDesc.usage = 4;
        m_pDepth = device->CreateTexture(nullptr, depthDesc);
        d.depthAttachment.texture = m_pDepth->GetMTLTexture();
        d.depthAttachment.loadAction = host::MTLLoadActionClear;
        d.depthAttachment.clearDepth = 1.0;
    }
    Begin();
}

// Opens a new command buffer and encoder on the same pass. Calling it again after Finish reuses
// the textures, and the clear load actions wipe what was drawn before.
void OffscreenPass::Begin()
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    m_pCommandBuffer = device->CreateCommandBuffer(true);
    m_pEncoder = device->CreateRenderEncoder(m_pCommandBuffer, m_pPass);
    EXPECT_NE(m_pEncoder, nullptr);
    // The expectation above does not stop the test, so a missing encoder has to be skipped here.
    if (m_pEncoder != nullptr)
        m_pEncoder->SetViewport(0, 0, kSize, kSize, 0, 1);
}

// Ends the pass, runs it to completion and returns how many draws the encoder refused. Needs the
// encoder that Begin made.
uint64_t OffscreenPass::Finish()
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& encoder = m_pEncoder->GetMTLEncoder();
    const uint64_t refused = encoder->GetRefusedDrawCount();
    // Metal wants the encoder ended before its command buffer is committed, and completion
    // handlers added before the commit as well.
    encoder->endEncoding();
    m_pCommandBuffer->InstallCompletionHandler();
    m_pCommandBuffer->GetMTLCommandBuffer()->commit();
    EXPECT_TRUE(HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    return refused;
}

// Reads one pixel as four bytes in red, green, blue, alpha order, the layout of the colour target.
// Before Finish has returned, the drawing may not have reached the texture.
std::vector<uint8_t> OffscreenPass::Pixel(uint32_t x, uint32_t y) const
{
    std::vector<uint8_t> rgba(4, 0);
    m_pColour->GetBytes(rgba.data(), 4, {x, y, 1, 1}, 0);
    return rgba;
}
} // namespace DrawTest
