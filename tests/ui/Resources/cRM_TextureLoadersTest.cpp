// The UI texture loaders on the Vulkan device: fixtures of each kind decoded into textures whose
// pixels are read back, the refused kinds with their warnings, copies cut short at every byte,
// the samplers of point-sampled and plain textures, a sprite packed in a wad page answered with
// its page's texture, and the textures made from pixels in memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <lodepng.h>

#include "ui/FontTestKit.h"
#include "host/NSLog.h"
#include "ui/UiLogCapture.h"
#include "ui/UiVulkanKit.h"
#include "XBase/HuxStartup.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "XRender/metal/HMetalKeys.h"
#include "XS/actions/XSActions.h"
#include "XS/core/XSClasses.h"
#include "XS/images/XImage.h"
#include "XS/images/XImageFormat.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadSystem.h"
#include "XWad/XWadWriter.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Resources/cRM_TextureLoaders.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// The static local makes the start-up run once per process, on the first call; SetUp calls this
// before each test and later calls do no work.
void StartClasses()
{
    static const bool started = []
    {
        XSLinkClasses(nullptr, 0);
        XSLinkActions(nullptr, 0);
        return HuxRunStartupPasses() == S_OK;
    }();
    (void)started;
}

// The process id keeps two runs of the tests from writing over each other's files. The given name
// stays at the end, so its extension survives, and the extension is what picks a loader.
std::string Path(const std::string& name)
{
    return "/tmp/rmtex_" + std::to_string(getpid()) + "_" + name;
}

// A fixture file of this process, removed with the object.
struct Fixture
{
    // The file is on disk once the constructor returns, so a Fixture has to be declared before the
    // Load that opens its path and has to outlive it.
    Fixture(const std::string& name, const Bytes& bytes) : path(Path(name))
    {
        FontTest::WriteFile(path, bytes);
    }
    ~Fixture() { std::remove(path.c_str()); }
    std::string path;
};

// A PNG stored in the colour type given (the encoder would pick a palette for so few colours).
Bytes Png(uint32_t w, uint32_t h, LodePNGColorType type, const Bytes& pixels)
{
    lodepng::State state;
    state.encoder.auto_convert = 0;
    // The raw and the stored colour type are set alike, so the encoder has nothing to convert and
    // the file holds the pixels in the layout they were given.
    state.info_raw.colortype = type;
    state.info_raw.bitdepth = 8;
    state.info_png.color.colortype = type;
    state.info_png.color.bitdepth = 8;
    Bytes out;
    lodepng::encode(out, pixels, w, h, state);
    return out;
}

void PutWord(Bytes& bytes, size_t at, uint32_t value)
{
    // Writes the lowest byte first, whatever the host's order: 0x04030201 becomes 01 02 03 04. The
    // four bytes must already exist, since nothing here grows the vector.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A DDS of one level: the header's size words and code, then the blocks.
Bytes Dds(uint32_t w, uint32_t h, const char* code, const Bytes& blocks)
{
    // 128 bytes are the four of the magic and the 124 of the header, the size written at offset 4.
    // Height comes before width, at 12 and 16, and the level count sits at 28, where the level
    // tests overwrite it. Words not set stay zero.
    Bytes bytes(128, 0);
    std::memcpy(bytes.data(), "DDS ", 4);
    PutWord(bytes, 4, 124);
    PutWord(bytes, 12, h);
    PutWord(bytes, 16, w);
    PutWord(bytes, 28, 1);
    // Exactly four characters are copied to the format code, so the code must hold at least that
    // many; its terminator is left behind.
    std::memcpy(bytes.data() + 84, code, 4);
    bytes.insert(bytes.end(), blocks.begin(), blocks.end());
    return bytes;
}

// A KTX 1.1 file of one level (with a key-value pair to step over).
Bytes Ktx(uint32_t glFormat, uint32_t w, uint32_t h, const Bytes& level)
{
    Bytes bytes = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
    // The identifier takes 12 bytes and the resize fills the header up to 64 with zeros. The word
    // at 12 is the byte order mark, 28 the internal format and 56 the level count, which some
    // tests overwrite.
    bytes.resize(64, 0);
    PutWord(bytes, 12, 0x04030201);
    PutWord(bytes, 28, glFormat);
    PutWord(bytes, 36, w);
    PutWord(bytes, 40, h);
    PutWord(bytes, 52, 1);
    PutWord(bytes, 56, 1);
    PutWord(bytes, 60, 8);
    // The pair is a length word of 4 followed by the four bytes of "k=v" and its terminator, 8
    // bytes in all as the word at 60 says. A loader that ignored that word would read the level's
    // size from here.
    const Bytes keyValue = {4, 0, 0, 0, 'k', '=', 'v', 0};
    bytes.insert(bytes.end(), keyValue.begin(), keyValue.end());
    // Each level is a size word and then its data. With the single 8-byte block the size word
    // stands at 72, the block at 76, and the file is 84 bytes long.
    bytes.resize(bytes.size() + 4, 0);
    PutWord(bytes, bytes.size() - 4, static_cast<uint32_t>(level.size()));
    bytes.insert(bytes.end(), level.begin(), level.end());
    return bytes;
}

// DXT1 blocks: pure red (c0 = red, every index 0) and pure blue (c1 = blue, every index 1).
const Bytes kDxt1RedBlue = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0xF8, 0x1F, 0x00, 0x55, 0x55, 0x55, 0x55};
// One ETC2 RGB8 block as the GPU keeps it.
const Bytes kEtcBlock = {0xF0, 0x0F, 0x30, 0x00, 0x12, 0x34, 0x56, 0x78};

Bytes Repeat(const Bytes& pixel, size_t count)
{
    Bytes out;
    for (size_t i = 0; i < count; ++i)
        out.insert(out.end(), pixel.begin(), pixel.end());
    return out;
}

// The image is held by a counted pointer, but the texture is a plain one: a test that gets a
// texture has to give it back to the device itself.
struct Decoded
{
    HuxPtr<XImage> image;
    HMetalTexture* texture = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bits = 0;
};

// A file that does not open gives the same empty result as a kind that is refused. The resource
// and the page holder are passed as null, so this takes the path of a loose file and not that of a
// sprite in a wad page.
Decoded Load(const std::string& path)
{
    Decoded out;
    XFile file;
    if (FAILED(file.Open(path.c_str(), kXStorage_Read)))
        return out;
    // The loader writes the texture through a void**, so it lands in a local of that type first
    // and is cast afterwards.
    void* texture = nullptr;
    out.image.Attach(cRM_LoadTextureFile(file.GetStream(), &texture, &out.width, &out.height, &out.bits,
                                         nullptr, nullptr));
    out.texture = static_cast<HMetalTexture*>(texture);
    return out;
}

class TextureLoadersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartClasses();
        // A skip raised in SetUp keeps the test's body from running, so the bodies may use the
        // device without asking again.
        if (!gpu.started)
            GTEST_SKIP() << "no Vulkan device";
    }
    VulkanMetal gpu;
};
} // namespace

TEST_F(TextureLoadersTest, EachKindDecodesIntoATextureThatHoldsItsPixels)
{
    const Bytes rgb = Repeat({10, 20, 30}, 4);
    const Bytes rgba = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The TGA takes its bytes as blue, green, red, alpha, so 30, 20, 10, 255 is expected back as
    // 10, 20, 30, 255. The one pixel fills the whole 2 x 2 picture.
    const uint8_t bgra[4] = {30, 20, 10, 255};
    struct Case
    {
        const char* name;
        Bytes file;
        uint32_t format;
        uint32_t width;
        uint32_t height;
        uint32_t bits;
        uint32_t readBytesPerPixel; // 0: the level's blocks are read back
        Bytes pixels;
    };
    // The bits describe the file's format and not the texture's: the RGB file reports 24 although
    // four bytes a pixel are read back, with alpha filled in as 255. The block formats report 4,
    // being 8 bytes for 16 pixels. CAPS.PNG shows that the extension matches in either case.
    const Case cases[] = {
        {"rgb.png", Png(2, 2, LCT_RGB, rgb), kImageFormat_R8G8B8, 2, 2, 24, 4, Repeat({10, 20, 30, 255}, 4)},
        {"rgba.png", Png(2, 2, LCT_RGBA, rgba), kImageFormat_A8R8G8B8, 2, 2, 32, 4, rgba},
        {"CAPS.PNG", Png(2, 2, LCT_RGBA, rgba), kImageFormat_A8R8G8B8, 2, 2, 32, 4, rgba},
        {"bgra.tga", FontTest::MakeTga(2, 2, 32, bgra, nullptr), kImageFormat_A8R8G8B8, 2, 2, 32, 4,
         Repeat({10, 20, 30, 255}, 4)},
        {"red_blue.dds", Dds(8, 4, "DXT1", kDxt1RedBlue), kImageFormat_DXT1, 8, 4, 4, 4,
         []
         {
             // The 8 x 4 picture is two blocks side by side, so every row crosses both: four red
             // pixels, then four blue, 32 bytes a row and 128 in all. Blocks placed in the wrong
             // order or stacked would not match.
             Bytes rows;
             for (int y = 0; y < 4; ++y)
             {
                 Bytes red = Repeat({255, 0, 0, 255}, 4);
                 Bytes blue = Repeat({0, 0, 255, 255}, 4);
                 rows.insert(rows.end(), red.begin(), red.end());
                 rows.insert(rows.end(), blue.begin(), blue.end());
             }
             return rows;
         }()},
        {"block.ktx", Ktx(0x9274, 4, 4, kEtcBlock), kImageFormat_ETC2_RGB8, 4, 4, 4, 0, kEtcBlock},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const Fixture file(row.name, row.file);
        // The capture starts after the fixture is written and before the load, so the lines it
        // holds are those of this load.
        UiLogCapture log;
        const Decoded decoded = Load(file.path);
        ASSERT_TRUE(decoded.image);
        ASSERT_NE(decoded.texture, nullptr);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(decoded.image->m_format, row.format);
        EXPECT_EQ(decoded.image->m_texture, decoded.texture);
        EXPECT_STREQ(static_cast<const char*>(decoded.image->m_name), file.path.c_str());
        EXPECT_EQ(decoded.width, row.width);
        EXPECT_EQ(decoded.height, row.height);
        EXPECT_EQ(decoded.bits, row.bits);
        EXPECT_EQ(decoded.image->m_flags, 2u);
        // States are compared by address, which relies on the device answering equal keys with the
        // same state. A default key is what a file loaded without a resource gets.
        EXPECT_EQ(decoded.texture->GetSamplerState(),
                  HMetalDevice::GetInstance()->CreateSamplerState(SamplerKey()));
        Bytes back;
        if (row.readBytesPerPixel == 0)
        {
            // The filler 0xCD occurs nowhere in the expected block, so a read that wrote nothing,
            // or too little, shows up as a difference.
            back.assign(row.pixels.size(), 0xCD);
            // The row length is that of a row of blocks, not of pixels: a 4 x 4 level is one
            // block, so the whole 8-byte buffer is one row.
            decoded.texture->GetBytes(back.data(), back.size(), {0, 0, row.width, row.height}, 0);
        }
        else
        {
            back = VulkanMetal::ReadBack(decoded.texture, row.width, row.height, row.readBytesPerPixel);
        }
        EXPECT_EQ(back, row.pixels);
        // Nothing in Decoded returns the texture, so each pass of the loop does it here, after the
        // pixels were read.
        HMetalDevice::GetInstance()->ReleaseTexture(decoded.texture);
    }
}

TEST_F(TextureLoadersTest, RefusedKindsGiveNothingAndSayWhy)
{
    struct Case
    {
        const char* name;
        Bytes file;
        std::string warning; // with %s for the path; empty: silent
    };
    // The number in the KTX header decides the name in the warning; the block data is the same in
    // all four. The last two rows hold a sound PNG under a name that leads to no loader: the
    // content is not looked at, and the refusal is silent.
    const Case cases[] = {
        {"srgb8a1.ktx", Ktx(0x9277, 4, 4, kEtcBlock),
         "Unsupported ETC2 Compression format [SRGB8A1(11)] for texture %s"},
        {"etc1.etc", Ktx(0x8D64, 4, 4, kEtcBlock),
         "Unsupported ETC2 Compression format [ETC1(1)] for texture %s"},
        {"signed.ktx", Ktx(0x9271, 4, 4, kEtcBlock),
         "Unsupported ETC2 Compression format [SIGNED_R11(7)] for texture %s"},
        {"other.ktx", Ktx(0x1234, 4, 4, kEtcBlock),
         "Unsupported ETC2 Compression format [UNKNOWN(0)] for texture %s"},
        {"foreign.dds", Dds(8, 4, "ATI2", kDxt1RedBlue), "Unknown DXT Compression format for texture [%s]"},
        {"picture.bmp", Png(2, 2, LCT_RGB, Bytes(12, 1)), ""},
        {"noextension", Png(2, 2, LCT_RGB, Bytes(12, 1)), ""},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const Fixture file(row.name, row.file);
        UiLogCapture log;
        const Decoded decoded = Load(file.path);
        EXPECT_FALSE(decoded.image);
        EXPECT_EQ(decoded.texture, nullptr);
        EXPECT_EQ(decoded.width, 0u);
        std::vector<std::string> expected;
        if (!row.warning.empty())
        {
            std::string message = row.warning;
            // The two characters of %s are replaced by the real path, which holds the process id
            // and so cannot be written in the table.
            message.replace(message.find("%s"), 2, file.path);
            expected.push_back(UiLogCapture::Warning(message));
        }
        // The whole log is compared, so a second warning, or a line from a kind that should be
        // silent, fails as well.
        EXPECT_EQ(log.Lines(), expected);
    }
    EXPECT_STREQ(cRM_EtcFormatName(kRM_Etc_RGB8A1), "RGB8A1");
    EXPECT_STREQ(cRM_EtcFormatName(99), "UNKNOWN");
    // A null stream is refused before any of the null outputs is written.
    EXPECT_EQ(cRM_LoadTextureFile(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(TextureLoadersTest, CopiesCutShortAtAnyByteGiveNothing)
{
    const uint8_t bgra[4] = {1, 2, 3, 4};
    struct Case
    {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"cut.png", Png(2, 2, LCT_RGBA, Bytes(16, 9))},
        {"cut.tga", FontTest::MakeTga(2, 2, 32, bgra, nullptr)},
        {"cut.dds", Dds(8, 4, "DXT1", kDxt1RedBlue)},
        {"cut.ktx", Ktx(0x9274, 4, 4, kEtcBlock)},
        // Levels announced past the file, and a layout larger than the bytes given.
        {"long.ktx",
         []
         {
             Bytes bytes = Ktx(0x9274, 4, 4, kEtcBlock);
             // Three levels are announced but the data of one follows, so the reader runs out at
             // the size word of the second.
             PutWord(bytes, 56, 3);
             return bytes;
         }()},
        {"large.dds", Dds(64, 64, "DXT5", kDxt1RedBlue)},
    };
    for (const Case& row : cases)
    {
        // Names that begin with "cut" are files that would load when complete, so their full
        // length is left out: the 84-byte KTX is tried from 0 to 83. The other two are wrong even
        // in full, so they get one more step that writes every byte. The large DDS would need 256
        // blocks of 16 bytes, 4096 in all, and has 16.
        const bool whole = std::string(row.name).rfind("cut", 0) == 0;
        for (size_t size = 0; size < row.file.size() + (whole ? 0 : 1); ++size)
        {
            SCOPED_TRACE(std::string(row.name) + " cut to " + std::to_string(size));
            const Fixture file(row.name,
                               Bytes(row.file.begin(), row.file.begin() + static_cast<ptrdiff_t>(size)));
            // The lines are captured but not compared; the test is about the result, which must be
            // empty at every length.
            UiLogCapture log;
            const Decoded decoded = Load(file.path);
            EXPECT_FALSE(decoded.image);
            EXPECT_EQ(decoded.texture, nullptr);
        }
    }
}

// A header may name more levels than the image's side halves into, and a DXT level is never
// smaller than one block: the texture gets the levels its size allows and the top level holds
// the file's pixels.
TEST_F(TextureLoadersTest, ADdsNamingMoreLevelsThanItsSizeAllowsStillLoadsItsTopLevel)
{
    const Bytes red(kDxt1RedBlue.begin(), kDxt1RedBlue.begin() + 8);
    // A 4 x 4 picture halves to 2 x 2 and 1 x 1, so three levels are the most it can have. The
    // list has a count of zero, two counts that fit and two that do not.
    for (uint32_t levels : {0u, 2u, 3u, 16u, 1000u})
    {
        SCOPED_TRACE("levels " + std::to_string(levels));
        // Sixteen blocks give one for each of up to sixteen levels, since even the 1 x 1 level
        // takes a whole block. For 1000 levels the file is far too short, and it must still load,
        // because the levels past the third are not wanted.
        Bytes bytes = Dds(4, 4, "DXT1", Repeat(red, 16));
        PutWord(bytes, 28, levels);
        const Fixture file("levels.dds", bytes);
        std::string device;
        // The sink holds a reference to the local string, so the previous one goes back right
        // after the load and before the first ASSERT, which could leave the function with the sink
        // still pointing at a dead string.
        const host::NSLogSink previous =
            host::SetNSLogSink([&device](const std::string& line) { device += line + "\n"; });
        const Decoded decoded = Load(file.path);
        host::SetNSLogSink(previous);
        ASSERT_TRUE(decoded.image);
        ASSERT_NE(decoded.texture, nullptr);
        // This is an upper bound and not an equality because the counts 0 and 2 may give a shorter
        // chain.
        EXPECT_LE(decoded.image->m_mipLevels, 3u);
        // The device's own lines are searched for its upload call: a level with a wrong size or
        // past the chain would be reported there, while the load itself could still seem to
        // succeed.
        EXPECT_EQ(device.find("replaceRegion"), std::string::npos) << device;
        EXPECT_EQ(VulkanMetal::ReadBack(decoded.texture, 4, 4, 4), Repeat({255, 0, 0, 255}, 16));
        HMetalDevice::GetInstance()->ReleaseTexture(decoded.texture);
    }
}

// The same for a KTX: levels past 1 x 1 stay in the file and the first level is the GPU's.
TEST_F(TextureLoadersTest, AKtxNamingMoreLevelsThanItsSizeAllowsKeepsOnlyTheChain)
{
    Bytes bytes = Ktx(0x9274, 4, 4, kEtcBlock);
    // Five levels are announced and the loop adds the four that Ktx did not write, so the file is
    // complete: 84 bytes and four times 12, 132 in all. The surplus levels are left out because of
    // the picture's size, not for want of data.
    PutWord(bytes, 56, 5);
    for (int level = 1; level < 5; ++level)
    {
        bytes.resize(bytes.size() + 4, 0);
        PutWord(bytes, bytes.size() - 4, static_cast<uint32_t>(kEtcBlock.size()));
        bytes.insert(bytes.end(), kEtcBlock.begin(), kEtcBlock.end());
    }
    const Fixture file("levels.ktx", bytes);
    std::string device;
    const host::NSLogSink previous =
        host::SetNSLogSink([&device](const std::string& line) { device += line + "\n"; });
    const Decoded decoded = Load(file.path);
    host::SetNSLogSink(previous);
    ASSERT_TRUE(decoded.image);
    ASSERT_NE(decoded.texture, nullptr);
    // 4, 2 and 1 make three levels; the fourth and fifth have no size left to stand for.
    EXPECT_EQ(decoded.image->m_mipLevels, 3u);
    EXPECT_EQ(device.find("replaceRegion"), std::string::npos) << device;
    Bytes back(kEtcBlock.size(), 0xCD);
    decoded.texture->GetBytes(back.data(), back.size(), {0, 0, 4, 4}, 0);
    EXPECT_EQ(back, kEtcBlock);
    HMetalDevice::GetInstance()->ReleaseTexture(decoded.texture);
}

namespace
{
// The texture resources of a system set up as the UI start-up sets it up.
struct TextureWorld
{
    TextureWorld()
    {
        system.Initialise(nullptr, cRM_System::kLoadMode_Game, false);
        system.RegisterTypeCallbacks(cRM_System::kType_Texture, &cRM_CreateTextureAsset,
                                     &cRM_ReleaseTextureAsset, nullptr, true);
    }
    // Adding a resource gives it a path and no more. The file is read later, by LoadAssets or
    // PrepareAsset, so settings such as point sampling can still be made in between.
    cRM_Texture* Add(int32_t id, const std::string& path)
    {
        auto* texture = static_cast<cRM_Texture*>(system.CreateResource(cRM_System::kType_Texture, id));
        texture->SetPath(path.c_str());
        return texture;
    }
    cRM_System system;
};

// Sets both filters alike and leaves the rest of the key at its defaults, so two keys differ in
// the filter alone: 0 takes the nearest texel, 1 blends.
SamplerKey Filtered(uint32_t filter)
{
    SamplerKey key;
    key.minFilter = key.magFilter = filter;
    return key;
}
} // namespace

TEST_F(TextureLoadersTest, PointSampledTexturesSampleTheNearestTexelAndOthersBlend)
{
    const Fixture png("icon.png", Png(2, 2, LCT_RGBA, Bytes(16, 200)));
    TextureWorld w;
    cRM_Texture* plain = w.Add(1, png.path);
    cRM_Texture* point = w.Add(2, png.path);
    // This is set before LoadAssets, and both resources share one file, so any difference between
    // their samplers comes from this flag and not from the picture.
    point->SetPointSampled(true);
    // No Fixture writes this path, so the open fails. LoadAssets still returns true: one missing
    // file does not fail the whole pass or stop the other two from loading.
    cRM_Texture* missing = w.Add(3, Path("missing.png"));
    UiLogCapture log;
    EXPECT_TRUE(w.system.LoadAssets(cRM_System::kType_Texture));
    HMetalDevice* device = HMetalDevice::GetInstance();
    for (cRM_Texture* texture : {plain, point})
    {
        ASSERT_NE(texture->GetPageTexture(), nullptr);
        EXPECT_EQ(texture->GetAsset(), texture);
        EXPECT_EQ(texture->GetWidth(), 2u);
        EXPECT_EQ(texture->GetHeight(), 2u);
    }
    EXPECT_EQ(plain->GetPageTexture()->GetSamplerState(), device->CreateSamplerState(Filtered(1)));
    EXPECT_EQ(point->GetPageTexture()->GetSamplerState(), device->CreateSamplerState(Filtered(0)));
    // A point-sampled texture counts as loaded; a loose one has no page to be loaded in.
    EXPECT_TRUE(point->IsPageLoaded());
    EXPECT_FALSE(plain->IsPageLoaded());
    // A file that does not open gets no texture and is reported at load.
    EXPECT_EQ(missing->GetPageTexture(), nullptr);
    EXPECT_EQ(log.Lines(), std::vector<std::string>(
                               {UiLogCapture::Warning("Problem Loading Resource File Raw Data [" +
                                                      Path("missing.png") + "]\n"),
                                UiLogCapture::Warning("Cannot Load Asset " + Path("missing.png") + "\n")}));
    // Unloading gives the texture back.
    EXPECT_TRUE(plain->Unload());
    EXPECT_EQ(plain->GetPageTexture(), nullptr);
    EXPECT_EQ(plain->GetAssetPointer(), nullptr);
}

namespace
{
// The wad system calls this to decode a page. Null for the resource and the holder keeps it a
// plain decode of the atlas, and the arguments the loader has no use for are dropped.
IXUnknown* LoadPage(IXStream* stream, void** texture, uint32_t* width, uint32_t* height, void*, uint32_t,
                    XWadPageTexture**)
{
    return cRM_LoadTextureFile(stream, texture, width, height, nullptr, nullptr, nullptr);
}
} // namespace

TEST_F(TextureLoadersTest, ASpritePackedInAWadPageAnswersThePageTextureAndDecodesNothing)
{
    XWadSystem* wads = XWadSystem::GetInstance();
    ASSERT_NE(wads, nullptr);
    // The callbacks must be in place before a sprite is first loaded, because that load is what
    // makes the wad system decode the page.
    wads->SetPageCallbacks(&LoadPage, &cRM_ReleaseWadTexture);
    XWadWriter writer;
    XWadWriterGroup& group = writer.AddGroup("ui");
    XWadWriterEntry atlas;
    atlas.name = "atlas.png";
    const Bytes pixels = Png(8, 8, LCT_RGBA, Bytes(256, 77));
    atlas.data.assign(pixels.begin(), pixels.end());
    atlas.flags = XWadFormat::kFlag_Page;
    atlas.pageId = 9;
    atlas.fullWidth = 8;
    atlas.fullHeight = 8;
    group.entries.push_back(atlas);
    XWadWriterEntry sprite;
    sprite.name = "button.png";
    // The shared page id ties the sprite to the atlas. It has no data of its own, only its place
    // in the page: x 2, y 4, width 3, height 2.
    sprite.pageId = 9;
    sprite.rect[0] = 2;
    sprite.rect[1] = 4;
    sprite.rect[2] = 3;
    sprite.rect[3] = 2;
    sprite.fullWidth = 3;
    sprite.fullHeight = 2;
    group.entries.push_back(sprite);
    const Bytes wad = writer.Build();
    const Fixture file("atlas.wad", wad);
    ASSERT_EQ(wads->OpenWad(file.path.c_str(), 0, nullptr), S_OK);

    HuxPtr<IXStream> stream;
    ASSERT_EQ(wads->OpenStream("ui/button.png", kXStorage_Read, stream.Receive()), S_OK);
    TextureWorld w;
    cRM_Texture* texture = w.Add(5, "ui/button.png");
    void* made = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    XWadPageTexture* held = nullptr;
    // A null result is not a failure here. It says that no image was made, while the texture, the
    // size and the held page come back through the other arguments.
    EXPECT_EQ(cRM_LoadTextureFile(stream, &made, &width, &height, nullptr, texture, &held), nullptr);
    // A copy is kept because the second load below sets held to null, and the hold taken here
    // still has to be released through it.
    XWadPageTexture* page = held;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sets[wads->GetTextureSet()].count, 1u) << "the page was loaded for its first user";
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, *wads->GetPageTexture(page));
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    EXPECT_TRUE(texture->IsPacked());
    const float sub[4] = {2, 4, 3, 2};
    // The texture rectangle is left, top, right, bottom in parts of the 8 x 8 page, unlike the
    // sub-rectangle's position and size: right is (2 + 3) / 8 and bottom (4 + 2) / 8. Eighths are
    // exact in a float, so plain equality works.
    const float fractions[4] = {2 / 8.0f, 4 / 8.0f, 5 / 8.0f, 6 / 8.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(texture->GetSubRect()[i], sub[i]) << i;
        EXPECT_EQ(texture->GetTextureRect()[i], fractions[i]) << i;
    }
    // Its page counts as loaded only in the UI's texture set, once that set's texture is there.
    texture->SetPage(page);
    EXPECT_FALSE(texture->IsPageLoaded()) << "the first set is not the UI's";
    // Counts and textures are kept per set, so the hold taken in set 0 says nothing about set 1.
    // The acquire and its release below must both happen while set 1 is current, and set 0 must be
    // back before the first hold is released.
    wads->SetTextureSet(1);
    EXPECT_FALSE(texture->IsPageLoaded()) << "the UI's set has no texture yet";
    ASSERT_TRUE(wads->AcquirePageTexture(page));
    EXPECT_TRUE(texture->IsPageLoaded());
    EXPECT_TRUE(wads->ReleasePageTexture(page));
    wads->SetTextureSet(0);
    texture->SetPage(nullptr);

    // Without a resource nothing is held.
    EXPECT_EQ(cRM_LoadTextureFile(stream, &made, &width, &height, nullptr, nullptr, &held), nullptr);
    EXPECT_EQ(held, nullptr);
    // This pays back the hold of the first load. The load without a resource added none, so the
    // count falls from 1 to 0 and the texture goes.
    EXPECT_TRUE(wads->ReleasePageTexture(page));
    EXPECT_EQ(page->sets[wads->GetTextureSet()].texture, nullptr) << "its last user gave the page back";
}

// A packed sprite unloaded and prepared again, twice over, holds its page exactly as often as it
// did the first time: the page another sprite draws from stays.
TEST_F(TextureLoadersTest, APackedSpritePreparedAgainAfterItsUnloadGivesBackOnlyWhatItTook)
{
    XWadSystem* wads = XWadSystem::GetInstance();
    ASSERT_NE(wads, nullptr);
    wads->SetPageCallbacks(&LoadPage, &cRM_ReleaseWadTexture);
    XWadWriter writer;
    XWadWriterGroup& group = writer.AddGroup("again");
    XWadWriterEntry atlas;
    atlas.name = "sheet.png";
    const Bytes pixels = Png(8, 8, LCT_RGBA, Bytes(256, 66));
    atlas.data.assign(pixels.begin(), pixels.end());
    atlas.flags = XWadFormat::kFlag_Page;
    atlas.pageId = 11;
    atlas.fullWidth = 8;
    atlas.fullHeight = 8;
    group.entries.push_back(atlas);
    for (const char* name : {"one.png", "two.png"})
    {
        XWadWriterEntry sprite;
        sprite.name = name;
        sprite.pageId = 11;
        sprite.rect[2] = 2;
        sprite.rect[3] = 2;
        sprite.fullWidth = 2;
        sprite.fullHeight = 2;
        group.entries.push_back(sprite);
    }
    const Fixture file("again.wad", writer.Build());
    ASSERT_EQ(wads->OpenWad(file.path.c_str(), 0, nullptr), S_OK);
    // The resources open their files through the wads, as the program's file system does.
    struct WadStorage
    {
        // The previous storage gets a reference of its own before it is replaced, so that it is
        // still there to be put back; the destructor restores it first and then drops that
        // reference.
        explicit WadStorage(IXStorage* wads) : previous(GetDefaultStorage())
        {
            if (previous != nullptr)
                previous->AddRef();
            SetDefaultStorage(wads);
        }
        ~WadStorage()
        {
            SetDefaultStorage(previous);
            if (previous != nullptr)
                previous->Release();
        }
        // The object is declared before the TextureWorld, so it is destroyed after it, and the
        // resources are gone before the default storage changes back.
        IXStorage* previous;
    } storage(wads);

    TextureWorld w;
    cRM_Texture* one = w.Add(21, "again/one.png");
    cRM_Texture* two = w.Add(22, "again/two.png");
    // The second sprite is prepared first and stays prepared through the loop, so the page has a
    // user throughout and the count taken below is the level each round must return to.
    ASSERT_TRUE(two->PrepareAsset(2));
    ASSERT_NE(two->GetPageTexture(), nullptr) << "the sprite is read from the wad";
    XWadPageTexture* page = two->GetPage();
    ASSERT_NE(page, nullptr);
    const uint32_t held = page->sets[wads->GetTextureSet()].count;
    // Several rounds are needed because a hold given back twice, or one kept from an earlier
    // round, can show only from the second round on, as a count that drifts from the starting one.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(one->PrepareAsset(2));
        EXPECT_NE(one->GetPageTexture(), nullptr);
        EXPECT_GT(page->sets[wads->GetTextureSet()].count, held);
        one->Unload();
        EXPECT_EQ(page->sets[wads->GetTextureSet()].count, held);
        EXPECT_NE(page->sets[wads->GetTextureSet()].texture, nullptr) << "the other sprite still draws from it";
    }
    two->Unload();
    EXPECT_EQ(page->sets[wads->GetTextureSet()].texture, nullptr) << "its last user gave the page back";
}

TEST_F(TextureLoadersTest, TexturesFromMemoryNeedSoundDetailsAndFourBytesAPixel)
{
    const Bytes pixels = {9, 8, 7, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8};
    struct Case
    {
        uint32_t width;
        uint32_t height;
        uint32_t bytesPerPixel;
        bool made;
        const char* warning;
    };
    // Three bytes a pixel fails without a reason of its own, leaving just the general "Cannot
    // Prepare Asset" line; 1 and 2 are named as unknown formats, and 5 counts as bad details like
    // a side of 8193.
    const Case cases[] = {
        {2, 2, 4, true, nullptr},
        {8193, 1, 4, false, "Trying to create a preloaded texture with bad details"},
        {1, 8193, 4, false, "Trying to create a preloaded texture with bad details"},
        {2, 2, 3, false, nullptr},
        {2, 2, 1, false, "Unknown Preloaded format for texture [player]"},
        {2, 2, 2, false, "Unknown Preloaded format for texture [player]"},
        {2, 2, 5, false, "Trying to create a preloaded texture with bad details"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height) + " x " +
                     std::to_string(row.bytesPerPixel));
        TextureWorld w;
        auto* texture = static_cast<cRM_Texture*>(w.system.CreateResource(cRM_System::kType_Texture, -1));
        ASSERT_NE(texture, nullptr);
        // The buffer is as large as the details claim, even for the refused rows, and the copy
        // takes the smaller of the two sizes: 12 bytes for 2 x 2 x 3, and 16 of the 32772 for 8193
        // x 1 x 4.
        Bytes source(static_cast<size_t>(row.width) * row.height * row.bytesPerPixel, 1);
        std::copy(pixels.begin(),
                  pixels.begin() + static_cast<ptrdiff_t>(std::min(source.size(), pixels.size())),
                  source.begin());
        // This succeeds for the refused rows too: the details are judged only when the asset is
        // asked for, which is why the capture starts after it.
        ASSERT_TRUE(
            texture->CreateFromMemory(source.data(), row.width, row.height, row.bytesPerPixel, "player"));
        UiLogCapture log;
        // Asking for the asset is what makes the texture, so the warnings compared below come from
        // this call.
        EXPECT_EQ(texture->GetAsset() != nullptr, row.made);
        std::vector<std::string> expected;
        if (row.warning != nullptr)
            expected.push_back(UiLogCapture::Warning(row.warning));
        if (!row.made)
            expected.push_back(UiLogCapture::Warning("Cannot Prepare Asset [player]"));
        EXPECT_EQ(log.Lines(), expected);
        if (row.made)
        {
            ASSERT_NE(texture->GetPageTexture(), nullptr);
            EXPECT_EQ(VulkanMetal::ReadBack(texture->GetPageTexture(), 2, 2, 4), pixels);
            EXPECT_EQ(texture->GetRawData(), nullptr) << "the pixels went to the texture";
        }
    }
    // Zero sizes and null pointers are turned down at once by the call itself, unlike the rows
    // above, and the resource needs no system for that.
    cRM_Texture loose;
    const uint8_t one[4] = {};
    EXPECT_FALSE(loose.CreateFromMemory(one, 0, 1, 4, "a"));
    EXPECT_FALSE(loose.CreateFromMemory(one, 1, 0, 4, "a"));
    EXPECT_FALSE(loose.CreateFromMemory(nullptr, 1, 1, 4, "a"));
    EXPECT_FALSE(loose.CreateFromMemory(one, 1, 1, 0, "a"));
    EXPECT_FALSE(loose.CreateFromMemory(one, 1, 1, 4, nullptr));
}
