// A frame of 5,000 drawable records over five layers of one pass (1,000 a layer: 750 opaque in
// the first bin, 250 blended in the second; sixteen shader instances over eight textures) into
// a 256 x 256 canvas on the Vulkan back end: the threaded frame (cull-sort on the pool, drawing
// on the render thread) against the single-threaded frame, in one run, the GPU's work included.
// Then both frames side by side with the render thread's CPU time and the single-threaded frame's
// cull-sort share of it. Then, on the recording back end, the state calls a record costs when
// only changed states are sent, against the eight a naive draw sends for every record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <time.h>
#include <vector>

#include "BenchGpu.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/IXCullSortAction.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/images/XImage.h"
#include "XS/images/XImageFormat.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/nodes/XGroup.h"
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

namespace
{
constexpr uint32_t kLayers = 5;
constexpr uint32_t kPerLayer = 1000;
constexpr uint32_t kShaders = 16;
constexpr uint32_t kTextures = 8;
constexpr uint32_t kSize = 256;
// The states a draw binds: vertex and fragment uniform buffers, texture, sampler, vertex
// buffer, cull mode, pipeline, depth-stencil.
constexpr uint32_t kNaiveStatesPerRecord = 8;

const char* const kScript = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 256 Height 256
Define Surface 'S_Depth' Format 'DEPTH24' Width 256 Height 256
Define Canvas 'C_Main' Colour 'S_Colour' Depth 'S_Depth' NoResolve
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255) Clear Depth
{
    'L0'
    'L1'
    'L2'
    'L3'
    'L4'
}
)";

template <class T> HuxPtr<T> Make()
{
    HuxPtr<T> object;
    if (IXUnknown* made = T::GetStaticClass()->CreateInstance())
        object = static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    return object;
}

IXSerializable* Ref(XContainer* node)
{
    return static_cast<IXSerializable*>(node);
}

template <class Owner, class Base>
void Append(Owner* owner, HuxArrayRef<HuxContainerArray> Base::*field, XContainer* item)
{
    XContainer::AppendToArrayField(owner, XFieldOffsetOf(field), Ref(item));
}

template <class T> void SetBytes(HuxArrayRef<HuxArray>& array, const T* values, uint32_t count)
{
    void* to = HuxArray::Resize(array.GetField(), count * uint32_t(sizeof(T)), 1, 0);
    std::memcpy(to, values, count * sizeof(T));
}

HuxPtr<XTextureMap> Texture(uint8_t shade)
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = kImageFormat_A8R8G8B8;
    image->m_width = image->m_height = 4;
    XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData);
    auto* pixels =
        static_cast<uint8_t*>(HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0));
    std::memset(pixels, shade, image->m_data.GetCount());
    HuxPtr<XTextureMap> map = Make<XTextureMap>();
    map->m_texture = Ref(image.Get());
    map->m_minFilter = map->m_magFilter = kFilterModeNearest;
    map->m_addressModeS = map->m_addressModeT = kAddressModeClamp;
    return map;
}

void AddUniform(XPsShaderInstance* instance, XUniform* uniform)
{
    HuxPtr<XUniformInstance> bound = Make<XUniformInstance>();
    bound->SetContents(uniform);
    Append(instance, &XPsShaderInstance::m_uniforms, bound.Get());
}

HuxPtr<XUniform> Vector4(const char* name, float value)
{
    HuxPtr<XUniformVector4f> uniform = Make<XUniformVector4f>();
    uniform->m_name = name;
    uniform->m_value = {value, value, value, 1.0f};
    return uniform.Get();
}

HuxPtr<XPsShaderInstance> Shader(XTextureMap* texture, bool blended)
{
    HuxPtr<XPsShaderInstance> instance = Make<XPsShaderInstance>();
    instance->m_libraryName = "Root|CoreShaders|Trans_Emis";
    HuxPtr<XPsShaderPrototype> prototype = Make<XPsShaderPrototype>();
    for (auto [suffix, type] : {std::pair{".Vert", kPsProgType_Vert}, std::pair{".Frag", kPsProgType_Frag}})
    {
        HuxPtr<XPsProgReference> program = Make<XPsProgReference>();
        program->m_name = (std::string("Root.CoreShaders.Trans_Emis") + suffix).c_str();
        program->m_type = type;
        Append(prototype.Get(), &XPsShaderPrototype::m_programs, program.Get());
    }
    instance->SetPrototype(Ref(prototype.Get()));
    HuxPtr<XUniform> matrix = Make<XUniformWorldViewProjectionMatrix>();
    matrix->m_name = "xWorldViewProjection";
    AddUniform(instance.Get(), matrix.Get());
    HuxPtr<XPsTextureReference> reference = Make<XPsTextureReference>();
    reference->m_psParameterName = "Emissive1";
    reference->SetTextureMap(texture);
    Append(instance.Get(), &XPsShaderInstance::m_textures, reference.Get());
    AddUniform(instance.Get(), Vector4("TintcolourColor", 1.0f).Get());
    AddUniform(instance.Get(), Vector4("OpacitycolourColor", 1.0f).Get());
    if (blended)
    {
        HuxPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
        blend->m_sourceFactor = kBlendFactorSrcAlpha;
        blend->m_destFactor = kBlendFactorOneMinusSrcAlpha;
        Append(instance.Get(), &XPsShaderInstance::m_shaderAttributes, blend.Get());
        HuxPtr<XZBufferWriteEnable> writes = Make<XZBufferWriteEnable>();
        writes->m_enable = false;
        Append(instance.Get(), &XPsShaderInstance::m_shaderAttributes, writes.Get());
        instance->SetTransparencyKind(1);
    }
    return instance;
}

// A small quad at (x, y), counter-clockwise as the scene passes' front faces.
HuxPtr<XPsShape> Quad(XPsShaderInstance* shader, float x, float y, float z)
{
    HuxPtr<XPsGeoSet> set = Make<XPsGeoSet>();
    const float s = 0.02f;
    const float positions[] = {x + s, y, z, x, y, z, x, y + s, z, x + s, y + s, z};
    const float uvs[] = {0, 1, 1, 1, 1, 0, 0, 0};
    for (auto [name, values, count, dimensions] :
         {std::tuple{"INvert.Position", positions, 12u, 3}, std::tuple{"INvert.TexCoord1", uvs, 8u, 2}})
    {
        HuxPtr<XPsVertexDataSet> stream = Make<XPsVertexDataSet>();
        stream->m_psParameterName = name;
        stream->m_format = kGLFloat;
        stream->m_dimensions = dimensions;
        SetBytes(stream->m_data, values, count);
        Append(set.Get(), &XPsGeoSet::m_vertexData, stream.Get());
    }
    HuxPtr<XIndexSet> indices = Make<XIndexSet>();
    const uint16_t corners[] = {0, 2, 1, 0, 3, 2};
    void* to = HuxArray::Resize(indices->m_index.GetField(), 6, sizeof(uint16_t), 0);
    std::memcpy(to, corners, sizeof(corners));
    set->m_indexSet = Ref(indices.Get());
    set->m_type = kPsGeoType_IndexedTriangles;
    set->m_primitiveCount = 2;
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    shape->m_shader = Ref(shader);
    shape->m_geometry = Ref(set.Get());
    shape->m_bounds = {{x, y, z}, 0.05f};
    return shape;
}

bool Start(BenchRenderer* rig, host::MTLBackendKind backend)
{
    if (!StartBenchRenderer(rig, backend, kSize, kSize, kScript, {"ClearZ"}, "P:L0,P:L1,P:L2,P:L3,P:L4"))
        return false;

    std::vector<HuxPtr<XTextureMap>> textures;
    for (uint32_t t = 0; t < kTextures; ++t)
        textures.push_back(Texture(static_cast<uint8_t>(32 * t)));
    std::vector<HuxPtr<XPsShaderInstance>> shaders;
    for (uint32_t s = 0; s < kShaders; ++s)
        shaders.push_back(Shader(textures[s % kTextures].Get(), s % 4 == 3));
    for (uint32_t l = 0; l < kLayers; ++l)
    {
        XGroup* group = rig->script->GetLayer(l)->GetGroup();
        for (uint32_t i = 0; i < kPerLayer; ++i)
        {
            const float x = static_cast<float>(i % 40) / 20.0f - 1.0f;
            const float y = static_cast<float>(i / 40) / 12.5f - 1.0f;
            const float z = static_cast<float>((i * 7 + l) % 97) / 100.0f + 0.01f;
            Append(group, &XGroup::m_children, Quad(shaders[(i + l) % kShaders].Get(), x, y, z).Get());
        }
    }
    return true;
}

void BM_RecordsFrame(benchmark::State& state)
{
    const bool threaded = state.range(0) != 0;
    BenchRenderer rig;
    if (!Start(&rig, host::MTLBackendKind::Vulkan))
    {
        state.SkipWithError("no Vulkan device");
        return;
    }
    // The first frame prepares every record; the frames timed only draw.
    rig.manager->RenderFrame(-1, -1, 1.0f / 60.0f);
    HMetalDevice::GetInstance()->WaitUntilGpuIdle();
    for (auto _ : state)
    {
        RenderBenchFrame(rig.manager.Get(), threaded);
    }
    state.counters["records"] = kLayers * kPerLayer;
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

double WallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double>& values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The single-threaded frame's cull-sort, step for step on the render manager's own actions: the
// main cull-sort action culls each layer into its two bins, then each layer's bins are sorted
// into a display list that the draw action walks into its bins. The threaded frame does all of
// this on the pool, so this is the work it takes off the render thread. The bins are emptied
// after, so the next frame starts as it would.
void CullSortAsTheSingleFrameDoes(BenchRenderer& rig, uint32_t stamp)
{
    IXCullSortAction* cull = rig.manager->GetCullSortAction();
    IXMetalDrawAction_Threaded* draw = rig.manager->GetDrawAction();
    SceneScript* script = rig.script.Get();
    cull->ResetBins();
    cull->SetUpdateStamp(stamp);
    for (uint32_t i = 0; i < script->GetLayerCount(); ++i)
    {
        SceneLayer* layer = script->GetLayer(i);
        const uint32_t a = 2 * layer->GetIndex();
        uint32_t order0 = 0;
        uint32_t order1 = 1;
        layer->GetSortOrders(&order0, &order1);
        cull->SetBinSortMode(a, order0);
        cull->SetBinSortMode(a + 1, order1);
        cull->SetRenderBinTarget(0, a);
        cull->SetRenderBinTarget(1, order0 == kBinSortMode_None && order1 == kBinSortMode_None ? a : a + 1);
        cull->SetBinPairCamera(a, a + 1, layer->GetCamera());
        cull->SetName(layer->GetName());
        cull->Apply(layer->GetRoot());
    }
    XDrawBinSet* bins = draw->GetBins();
    const XDrawRecordCompare kept[XDrawBinSet::kBins] = {bins->compare[0], bins->compare[1]};
    for (uint32_t i = 0; i < script->GetLayerCount(); ++i)
    {
        const uint32_t a = 2 * script->GetLayer(i)->GetIndex();
        cull->DisableAllBins();
        cull->EnableBinPair(a, a + 1, 1);
        HuxPtr<XDisplayList> list(cull->SortAndBuildDisplayList());
        draw->ResetBins();
        XDrawSetSortModes(bins, kBinSortMode_None, kBinSortMode_None);
        bins->keepOrder = 1;
        if (list)
            draw->Apply(list.Get());
        bins->keepOrder = 0;
    }
    bins->compare[0] = kept[0];
    bins->compare[1] = kept[1];
    draw->ResetBins();
    cull->DisableAllBins();
    cull->ResetBins();
}

// Both frames on one renderer, in turn, so that each figure is printed beside its peer: wall
// time and render-thread CPU time of the threaded and the single-threaded frame (medians, ms),
// the CPU the threaded frame saves, the single-threaded frame's cull-sort (its steps on their
// own, as above) and its share of that frame, and how much of it the threaded frame saves.
void BM_FramesSideBySide(benchmark::State& state)
{
    BenchRenderer rig;
    if (!Start(&rig, host::MTLBackendKind::Vulkan))
    {
        state.SkipWithError("no Vulkan device");
        return;
    }
    rig.manager->RenderFrame(-1, -1, 1.0f / 60.0f);
    rig.manager->RenderLayers(-1, -1, 1.0f / 60.0f);
    HMetalDevice::GetInstance()->WaitUntilGpuIdle();
    std::vector<double> threadedCpu, singleCpu, threadedWall, singleWall, cullSortCpu;
    uint32_t stamp = 1u << 20;
    for (auto _ : state)
    {
        for (bool threaded : {true, false})
        {
            const double wall = WallMs();
            const double cpu = ThreadCpuMs();
            RenderBenchFrame(rig.manager.Get(), threaded);
            (threaded ? threadedCpu : singleCpu).push_back(ThreadCpuMs() - cpu);
            (threaded ? threadedWall : singleWall).push_back(WallMs() - wall);
        }
        const double cpu = ThreadCpuMs();
        CullSortAsTheSingleFrameDoes(rig, ++stamp);
        cullSortCpu.push_back(ThreadCpuMs() - cpu);
    }
    const double threaded = Median(threadedCpu);
    const double single = Median(singleCpu);
    const double cullSort = Median(cullSortCpu);
    state.counters["threaded_cpu_ms"] = threaded;
    state.counters["single_cpu_ms"] = single;
    state.counters["threaded_ms"] = Median(threadedWall);
    state.counters["single_ms"] = Median(singleWall);
    state.counters["saved_cpu_ms"] = single - threaded;
    state.counters["single_cullsort_ms"] = cullSort;
    state.counters["cullsort_share"] = single > 0.0 ? cullSort / single : 0.0;
    state.counters["saved_of_cullsort"] = cullSort > 0.0 ? (single - threaded) / cullSort : 0.0;
    state.counters["records"] = kLayers * kPerLayer;
}

// Calls at encoder level that a pass makes once, whatever it draws.
bool IsPassSetUp(const std::string& call)
{
    return call == "setFrontFacingWinding" || call == "setViewport" || call == "setScissorRect";
}

void BM_StateCallsPerRecord(benchmark::State& state)
{
    const bool threaded = state.range(0) != 0;
    BenchRenderer rig;
    if (!Start(&rig, host::MTLBackendKind::Recording))
    {
        state.SkipWithError("no recording device");
        return;
    }
    rig.manager->RenderFrame(-1, -1, 1.0f / 60.0f);
    double perRecord = 0.0;
    for (auto _ : state)
    {
        rig.hostDevice->ClearRecordingLog();
        RenderBenchFrame(rig.manager.Get(), threaded);
        std::istringstream lines(rig.hostDevice->GetRecordingLog());
        uint64_t draws = 0;
        uint64_t sets = 0;
        for (std::string line; std::getline(lines, line);)
        {
            if (line.rfind("    draw", 0) == 0)
                ++draws;
            else if (line.rfind("    set", 0) == 0 && !IsPassSetUp(line.substr(4, line.find(' ', 4) - 4)))
                ++sets;
        }
        perRecord = draws != 0 ? static_cast<double>(sets) / static_cast<double>(draws) : 0.0;
        state.counters["draws"] = static_cast<double>(draws);
    }
    state.counters["state calls/record"] = perRecord;
    state.counters["naive calls/record"] = kNaiveStatesPerRecord;
}
} // namespace

BENCHMARK(BM_RecordsFrame)->ArgName("threaded")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FramesSideBySide)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StateCallsPerRecord)
    ->ArgName("threaded")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
