/*
 * Reads a SPIR-V module's declarations through SPIRV-Cross and boils them down to bit masks, block
 * sizes and member offsets. Each of the two public functions builds its own Reflection on the
 * stack, checks IsReady, queries it and lets it go, so no state is shared between calls. Both pass
 * resources through Reflection::Binding, which decides what counts as bindable. Results are plain
 * values that do not point into the reflection's context.
 */
#include "metal/SpirvInterface.h"

#include <spirv_cross_c.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace host
{
namespace
{
// SPIRV-Cross's reflection of one module: its context owns everything it hands out, and goes
// with this object. Nothing is compiled; only the module's declarations are read.
class Reflection
{
public:
    // The steps are chained with &&, so the first failure skips the rest and leaves m_ready false.
    // The destructor still frees a context made before the failure.
    Reflection(const uint32_t* words, size_t wordCount)
    {
        if (words == nullptr || wordCount == 0 || spvc_context_create(&m_context) != SPVC_SUCCESS)
            return;
        // Errors come back as results; the text is not wanted.
        spvc_context_set_error_callback(
            m_context, [](void*, const char*) {}, nullptr);
        spvc_parsed_ir ir = nullptr;
        // The compiler takes over the parsed module instead of copying it, so ir must not be used
        // after this.
        m_ready =
            spvc_context_parse_spirv(m_context, words, wordCount, &ir) == SPVC_SUCCESS &&
            spvc_context_create_compiler(m_context, SPVC_BACKEND_NONE, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP,
                                         &m_compiler) == SPVC_SUCCESS &&
            spvc_compiler_create_shader_resources(m_compiler, &m_resources) == SPVC_SUCCESS;
    }
    ~Reflection()
    {
        if (m_context != nullptr)
            spvc_context_destroy(m_context);
    }
    Reflection(const Reflection&) = delete;
    Reflection& operator=(const Reflection&) = delete;

    // Must be true before the queries below are used, since they pass on the compiler and resource
    // handles, which are null after a failed start.
    bool IsReady() const { return m_ready; }
    spvc_compiler Compiler() const { return m_compiler; }

    std::vector<spvc_reflected_resource> Resources(spvc_resource_type type) const
    {
        const spvc_reflected_resource* list = nullptr;
        size_t count = 0;
        if (spvc_resources_get_resource_list_for_type(m_resources, type, &list, &count) != SPVC_SUCCESS)
            return {};
        // The list belongs to the context; the copy gives callers a vector of their own.
        return std::vector<spvc_reflected_resource>(list, list + count);
    }

    // The decoration's value, or -1 when the variable has none.
    int64_t Decoration(spvc_variable_id id, SpvDecoration decoration) const
    {
        // The test comes first because the getter alone cannot tell a missing decoration from one
        // whose value is 0.
        if (!spvc_compiler_has_decoration(m_compiler, id, decoration))
            return -1;
        return spvc_compiler_get_decoration(m_compiler, id, decoration);
    }

    // The binding of a resource the layer binds: set 0 (or none), bindings 0 to 31; -1 otherwise.
    int64_t Binding(const spvc_reflected_resource& resource) const
    {
        const int64_t binding = Decoration(resource.id, SpvDecorationBinding);
        // A missing set reads as -1 and so passes as set 0, while a missing binding is refused.
        // The limit of 32 keeps later shifts of 1u and indexes into uniformSizes in range.
        if (binding < 0 || binding >= 32 || Decoration(resource.id, SpvDecorationDescriptorSet) > 0)
            return -1;
        return binding;
    }

private:
    spvc_context m_context = nullptr;
    spvc_compiler m_compiler = nullptr;
    spvc_resources m_resources = nullptr;
    bool m_ready = false;
};

// The kinds of resource the layer's one descriptor layout has no place for.
constexpr spvc_resource_type kUnsupported[] = {
    SPVC_RESOURCE_TYPE_STORAGE_BUFFER,         SPVC_RESOURCE_TYPE_SUBPASS_INPUT,
    SPVC_RESOURCE_TYPE_STORAGE_IMAGE,          SPVC_RESOURCE_TYPE_ATOMIC_COUNTER,
    SPVC_RESOURCE_TYPE_SEPARATE_IMAGE,         SPVC_RESOURCE_TYPE_SEPARATE_SAMPLERS,
    SPVC_RESOURCE_TYPE_ACCELERATION_STRUCTURE,
};
} // namespace

SpirvInterface ReadSpirvInterface(const uint32_t* words, size_t wordCount)
{
    SpirvInterface result;
    const Reflection reflection(words, wordCount);
    // The result still has valid false here, which tells the caller that nothing was read.
    if (!reflection.IsReady())
        return result;
    spvc_compiler compiler = reflection.Compiler();
    result.executionModel = static_cast<uint32_t>(spvc_compiler_get_execution_model(compiler));
    // Built-in inputs are listed apart, so every stage input here is one the vertex descriptor
    // or the previous stage feeds.
    for (const spvc_reflected_resource& input : reflection.Resources(SPVC_RESOURCE_TYPE_STAGE_INPUT))
    {
        const int64_t location = reflection.Decoration(input.id, SpvDecorationLocation);
        // Locations from 32 up do not fit the mask and are left out of it without setting a flag.
        if (location >= 0 && location < 32)
            result.inputLocations |= 1u << location;
    }
    for (const spvc_reflected_resource& block : reflection.Resources(SPVC_RESOURCE_TYPE_UNIFORM_BUFFER))
    {
        const int64_t binding = reflection.Binding(block);
        if (binding < 0)
        {
            // The block is left out of the masks, but the flag lets the caller refuse the
            // function.
            result.unsupportedBindings = true;
            continue;
        }
        // A fragment block at buffer index 2 has binding 8 + 2 = 10 and sets bit 10, 0x400.
        result.uniformBindings |= 1u << binding;
        size_t size = 0;
        spvc_type type = spvc_compiler_get_type_handle(compiler, block.base_type_id);
        // If the size cannot be had, the entry stays 0 while the binding's bit remains set. Sizes
        // beyond 32 bits are held at UINT32_MAX instead of wrapping to a small number.
        if (spvc_compiler_get_declared_struct_size(compiler, type, &size) == SPVC_SUCCESS)
            result.uniformSizes[binding] = static_cast<uint32_t>(std::min<size_t>(size, UINT32_MAX));
    }
    for (const spvc_reflected_resource& texture : reflection.Resources(SPVC_RESOURCE_TYPE_SAMPLED_IMAGE))
    {
        const int64_t binding = reflection.Binding(texture);
        if (binding < 0)
            result.unsupportedBindings = true;
        else
            result.textureBindings |= 1u << binding;
    }
    // One resource of these kinds is enough to set the flag; |= keeps what the loops above found.
    for (const spvc_resource_type type : kUnsupported)
        result.unsupportedBindings |= !reflection.Resources(type).empty();
    result.valid = true;
    return result;
}

std::vector<uint32_t> ReadSpirvUniformOffsets(const uint32_t* words, size_t wordCount, uint32_t binding)
{
    const Reflection reflection(words, wordCount);
    if (!reflection.IsReady())
        return {};
    spvc_compiler compiler = reflection.Compiler();
    for (const spvc_reflected_resource& block : reflection.Resources(SPVC_RESOURCE_TYPE_UNIFORM_BUFFER))
    {
        // The wanted number is widened to 64 bits, so even 0xFFFFFFFF stays positive and cannot
        // match the -1 of an unbindable block.
        if (reflection.Binding(block) != static_cast<int64_t>(binding))
            continue;
        spvc_type type = spvc_compiler_get_type_handle(compiler, block.base_type_id);
        std::vector<uint32_t> offsets;
        for (unsigned member = 0; member < spvc_type_get_num_member_types(type); ++member)
        {
            unsigned offset = 0;
            // One failed member drops the whole list, since a shorter one would look like a block
            // with fewer members.
            if (spvc_compiler_type_struct_member_offset(compiler, type, member, &offset) != SPVC_SUCCESS)
                return {};
            offsets.push_back(offset);
        }
        return offsets;
    }
    return {};
}
} // namespace host
