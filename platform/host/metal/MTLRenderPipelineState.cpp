/*
 * Checks a pipeline descriptor against what its shaders declare and gathers the bindings the
 * pipeline will use. The work is in CheckRenderPipelineDescriptor, which tests the functions, then
 * the vertex inputs, then the attachment formats, and returns the first problem as text or an
 * empty string when there is none. The pipeline state object itself checks nothing: it keeps the
 * descriptor, the bindings and the back end's part, so the check has to come before it is made.
 */
#include "metal/MTLRenderPipelineState.h"

#include "metal/MetalShaderSlots.h"

namespace host
{
namespace
{
// The bits of one stage's slots, starting at binding first. With 8 slots and first = 8 this is 255
// << 8, or 0xFF00; and-ing with its complement leaves the bindings outside that range.
constexpr uint32_t SlotMask(uint32_t first)
{
    return ((1u << kMetalSlotsPerStage) - 1u) << first;
}

std::string Quoted(const std::shared_ptr<MTLFunction>& function)
{
    return "'" + function->name() + "'";
}

// Goes by what the vertex function reads, not by what the descriptor lists: an attribute described
// but never read is not checked, and its buffer is not added to the bindings.
std::string CheckVertexInputs(const MTLRenderPipelineDescriptor& descriptor, MetalPipelineBindings* bindings)
{
    // One bit per location: the value 5 means that attributes 0 and 2 are read.
    const uint32_t inputs = descriptor.vertexFunction->GetInterface().inputLocations;
    for (uint32_t location = 0; location < MTLVertexDescriptor::kMaxAttributes; ++location)
    {
        if ((inputs & (1u << location)) == 0)
            continue;
        const MTLVertexAttributeDescriptor& attribute = descriptor.vertexDescriptor.attributes[location];
        const uint32_t size = MTLVertexFormatSize(attribute.format);
        if (size == 0)
            return "Vertex function " + Quoted(descriptor.vertexFunction) + " reads attribute " +
                   std::to_string(location) + ", which the vertex descriptor does not describe";
        // Must come before the layout lookup below, which uses this index on a fixed array, and
        // before the shift that sets the buffer's bit: index 30 still fits in 32 bits.
        if (attribute.bufferIndex >= MTLVertexDescriptor::kMaxBuffers)
            return "Vertex attribute " + std::to_string(location) + " names buffer " +
                   std::to_string(attribute.bufferIndex) + ", beyond the last buffer index 30";
        const MTLVertexBufferLayoutDescriptor& layout = descriptor.vertexDescriptor.layouts[attribute.bufferIndex];
        // A constant buffer does not advance from vertex to vertex, so its stride is not tested.
        // For the others the attribute must end within one stride: offset 12 and size 8 fit a
        // stride of 20 but not of 16.
        if (layout.stepFunction != MTLVertexStepFunctionConstant)
        {
            if (layout.stride == 0 || attribute.offset + size > layout.stride)
                return "Vertex attribute " + std::to_string(location) + " does not fit in the stride of buffer " +
                       std::to_string(attribute.bufferIndex);
        }
        if (layout.stepFunction == MTLVertexStepFunctionPerInstance && layout.stepRate != 1)
            return "Vertex buffer " + std::to_string(attribute.bufferIndex) + " steps every " +
                   std::to_string(layout.stepRate) + " instances; only 1 is supported";
        if (layout.stepFunction > MTLVertexStepFunctionPerInstance)
            return "Vertex buffer " + std::to_string(attribute.bufferIndex) + " has an unknown step function";
        // Attributes interleaved in one buffer set the same bit, so each buffer appears once in
        // the mask.
        bindings->vertexBuffers |= 1u << attribute.bufferIndex;
    }
    return "";
}

std::string CheckFormats(const MTLRenderPipelineDescriptor& descriptor)
{
    for (uint32_t i = 0; i < MTLRenderPipelineDescriptor::kMaxColorAttachments; ++i)
    {
        const MTLPixelFormat format = descriptor.colorAttachments[i].pixelFormat;
        if (format == MTLPixelFormatInvalid)
            continue;
        const MTLPixelFormatInfo* info = MTLPixelFormatGetInfo(format);
        if (info == nullptr || !info->colorRenderable)
            return "Colour attachment " + std::to_string(i) + " has pixel format " + std::to_string(format) +
                   ", which cannot be drawn into";
    }
    const MTLPixelFormatInfo* depth = MTLPixelFormatGetInfo(descriptor.depthAttachmentPixelFormat);
    // MTLPixelFormatInvalid means no attachment and has no table entry either, so it is ruled out
    // before a null entry is taken as an error.
    if (descriptor.depthAttachmentPixelFormat != MTLPixelFormatInvalid && (depth == nullptr || !depth->depth))
        return "Depth attachment pixel format " + std::to_string(descriptor.depthAttachmentPixelFormat) +
               " is not a depth format";
    const MTLPixelFormatInfo* stencil = MTLPixelFormatGetInfo(descriptor.stencilAttachmentPixelFormat);
    if (descriptor.stencilAttachmentPixelFormat != MTLPixelFormatInvalid && (stencil == nullptr || !stencil->stencil))
        return "Stencil attachment pixel format " + std::to_string(descriptor.stencilAttachmentPixelFormat) +
               " is not a stencil format";
    // Compares table rows, which are the same only for the same format. Depth32Float with
    // Depth32Float_Stencil8 is refused; Depth32Float_Stencil8 for both passes, as does either
    // attachment alone.
    if (depth != nullptr && stencil != nullptr && depth != stencil)
        return "Depth and stencil attachments must share one depth-stencil format";
    if (descriptor.rasterSampleCount != 1)
        return "Sample count " + std::to_string(descriptor.rasterSampleCount) + " is not supported";
    return "";
}
} // namespace

MTLRenderPipelineState::MTLRenderPipelineState(std::shared_ptr<MetalObjectCounts> counts,
                                               const MTLRenderPipelineDescriptor& descriptor,
                                               const MetalPipelineBindings& bindings,
                                               std::unique_ptr<MetalPipelineImpl> impl)
    : MetalObject(std::move(counts), MTLObjectKind::RenderPipelineState), m_descriptor(descriptor),
      m_bindings(bindings), m_impl(std::move(impl))
{
    setLabel(descriptor.label);
}

// Defaulted here because destroying the unique_ptr needs the full definition of MetalPipelineImpl
// at this point.
MTLRenderPipelineState::~MTLRenderPipelineState() = default;

// The bindings are reset on entry and filled as the checks go on, so after an error they may be
// partly filled and are not to be used. The fragment function is optional; without one the texture
// mask stays 0.
std::string CheckRenderPipelineDescriptor(const MTLRenderPipelineDescriptor& descriptor,
                                          MetalPipelineBindings* bindings)
{
    *bindings = MetalPipelineBindings{};
    if (!descriptor.vertexFunction)
        return "Vertex function is not set";
    if (descriptor.vertexFunction->functionType() != MTLFunctionTypeVertex)
        return "Function " + Quoted(descriptor.vertexFunction) + " is not a vertex function";
    if (descriptor.fragmentFunction && descriptor.fragmentFunction->functionType() != MTLFunctionTypeFragment)
        return "Function " + Quoted(descriptor.fragmentFunction) + " is not a fragment function";

    const SpirvInterface& vertex = descriptor.vertexFunction->GetInterface();
    // Vertex functions may bind uniform blocks in their own slots and nothing else; a single
    // texture binding is enough for refusal.
    if (!vertex.valid || vertex.unsupportedBindings || vertex.textureBindings != 0 ||
        (vertex.uniformBindings & ~SlotMask(kMetalVertexUniformBinding)) != 0)
        return "Vertex function " + Quoted(descriptor.vertexFunction) + " binds resources the layer cannot bind";
    bindings->uniforms = vertex.uniformBindings;
    for (uint32_t binding = 0; binding < kMetalBindingCount; ++binding)
        bindings->uniformSizes[binding] = vertex.uniformSizes[binding];
    if (descriptor.fragmentFunction)
    {
        const SpirvInterface& fragment = descriptor.fragmentFunction->GetInterface();
        if (!fragment.valid || fragment.unsupportedBindings ||
            (fragment.uniformBindings & ~SlotMask(kMetalFragmentUniformBinding)) != 0 ||
            (fragment.textureBindings & ~SlotMask(kMetalFragmentTextureBinding)) != 0)
            return "Fragment function " + Quoted(descriptor.fragmentFunction) +
                   " binds resources the layer cannot bind";
        // Both stages share one uniform mask, so the fragment's bits are added to those of the
        // vertex function.
        bindings->uniforms |= fragment.uniformBindings;
        // Copies the fragment's slots alone; taking the whole array would replace the vertex sizes
        // stored above.
        for (uint32_t slot = 0; slot < kMetalSlotsPerStage; ++slot)
            bindings->uniformSizes[kMetalFragmentUniformBinding + slot] =
                fragment.uniformSizes[kMetalFragmentUniformBinding + slot];
        bindings->textures = fragment.textureBindings;
    }
    // Needs the vertex function checked above, since it reads that function's interface without a
    // null test.
    const std::string inputs = CheckVertexInputs(descriptor, bindings);
    if (!inputs.empty())
        return inputs;
    return CheckFormats(descriptor);
}
} // namespace host
