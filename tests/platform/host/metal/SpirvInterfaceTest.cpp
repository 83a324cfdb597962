// What the layer reads from a function's SPIR-V: its stage, the attribute locations it reads,
// the uniform blocks and textures it binds (and a block's size and member offsets), for the
// library's own functions; and nothing valid from words that are not a module.
#include <gtest/gtest.h>

#include <vector>

#include "metal/MTLDevice.h"
#include "metal/MTLLibrary.h"
#include "metal/SpirvInterface.h"

namespace
{
// Returns the SPIR-V words of a function in the default library. A recording device is enough, as
// nothing is drawn. The check is an EXPECT because ASSERT can't be used in a function that returns
// a value; an unknown name therefore fails the test and yields an empty vector instead of a null
// dereference.
std::vector<uint32_t> Code(const char* name)
{
    host::MTLDeviceOptions options;
    options.backend = host::MTLBackendKind::Recording;
    auto device = host::MTLCreateDevice(options);
    auto function = device->newDefaultLibrary()->newFunctionWithName(name);
    EXPECT_TRUE(function) << name;
    return function ? function->GetCode() : std::vector<uint32_t>{};
}
} // namespace

TEST(SpirvInterfaceTest, AVertexFunctionReadsItsAttributesAndItsUniformBlock)
{
    const std::vector<uint32_t> code = Code("XPrim_TexShaderV");
    const host::SpirvInterface interface = host::ReadSpirvInterface(code.data(), code.size());
    EXPECT_TRUE(interface.valid);
    // SPIR-V numbers the vertex stage 0 and the fragment stage 4.
    EXPECT_EQ(interface.executionModel, 0u);
    // One bit per location: 0, 1 and 2 give 0b111. A built-in has no location, so it adds no bit.
    EXPECT_EQ(interface.inputLocations, 0b111u) << "position, colour, texture coordinate; not gl_VertexIndex";
    EXPECT_EQ(interface.uniformBindings, 1u << 1);
    // 164 is 10 * 16 + 4, so the size isn't rounded up to a multiple of 16.
    EXPECT_EQ(interface.uniformSizes[1], 164u) << "the block ends with its last member";
    EXPECT_EQ(interface.textureBindings, 0u);
    EXPECT_FALSE(interface.unsupportedBindings);
    // The braces make a vector of one element, the offset 0, not an empty one: the block has a
    // single top-level member.
    EXPECT_EQ(host::ReadSpirvUniformOffsets(code.data(), code.size(), 1), std::vector<uint32_t>{0});
    EXPECT_TRUE(host::ReadSpirvUniformOffsets(code.data(), code.size(), 0).empty()) << "no block there";
}

TEST(SpirvInterfaceTest, AFragmentFunctionBindsItsTexture)
{
    const std::vector<uint32_t> code = Code("XPrim_TexShaderF");
    const host::SpirvInterface interface = host::ReadSpirvInterface(code.data(), code.size());
    EXPECT_TRUE(interface.valid);
    EXPECT_EQ(interface.executionModel, 4u);
    EXPECT_EQ(interface.inputLocations, 0b11u);
    EXPECT_EQ(interface.uniformBindings, 0u);
    // The texture is at binding 16, so bit 16 is the one bit set.
    EXPECT_EQ(interface.textureBindings, 1u << 16);
    EXPECT_FALSE(interface.unsupportedBindings);
}

TEST(SpirvInterfaceTest, WordsThatAreNotAModuleGiveNothingValid)
{
    const std::vector<uint32_t> code = Code("XPrim_TexShaderF");
    // A valid header, then an instruction whose high half claims 0xFFFF words when three remain. A
    // reader that trusted the length would run past the end.
    const std::vector<uint32_t> noise = {0x07230203u, 0x00010000u, 0, 100, 0, 0xFFFF0001u, 7, 7};
    const std::vector<std::vector<uint32_t>> cases = {
        {},
        {1, 2, 3, 4, 5, 6},
        noise,
        std::vector<uint32_t>(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(code.size() / 2)),
    };
    for (const std::vector<uint32_t>& words : cases)
    {
        EXPECT_FALSE(host::ReadSpirvInterface(words.data(), words.size()).valid) << words.size() << " words";
        EXPECT_TRUE(host::ReadSpirvUniformOffsets(words.data(), words.size(), 1).empty());
    }
    // The pointer has to be checked as well as the count, which here promises 100 words.
    EXPECT_FALSE(host::ReadSpirvInterface(nullptr, 100).valid);
}
