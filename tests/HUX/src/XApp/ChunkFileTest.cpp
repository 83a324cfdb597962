// Compiled chunks read from real files under a script mount, the way the game loads them:
// through the application's storage, the platform file stream and the buffered stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HuxScript/Script.h"
#include "HuxScript/ScriptStore.h"
#include "HuxScript/ScriptValue.h"
#include "TestApp.h"
#include "XBase/HuxStartup.h"

namespace
{
// Little-endian fields after the mark FF 00.
class ChunkBytes
{
public:
    ChunkBytes() { m_bytes = std::string("\xFF\x00", 2); }
    ChunkBytes& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>(v >> (8 * i)));
        return *this;
    }
    ChunkBytes& U64(uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            m_bytes.push_back(static_cast<char>(v >> (8 * i)));
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// One export (identifier 0x42, an unsigned 32-bit value) and `instructions` instructions.
std::string OneExport(uint32_t value, uint32_t instructions)
{
    ChunkBytes bytes;
    bytes.U32(1);            // global
    bytes.U32(1).U32(0x42);  // export
    bytes.U32(3).U64(value); // its value: type 3
    bytes.U32(0).U32(0);     // depend, import
    bytes.U32(instructions); // source
    for (uint32_t i = 0; i < instructions; ++i)
        bytes.U64(i);
    bytes.U32(0).U32(0).U32(0); // rebase, linker, static
    bytes.U32(0).U32(0);        // inline, asynch
    bytes.U64(0);               // recode
    return bytes.Bytes();
}

class ChunkFileTest : public StartedAppTest
{
protected:
    void SetUp() override
    {
        // As at start-up: the buffered stream a chunk is read through is made by class id.
        HuxRegisterClasses();
        StartedAppTest::SetUp();
        char pattern[] = "/tmp/hux_chunk_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        app->GetMultiStorage()->SetMount("scripts", (m_dir + "/").c_str(), nullptr);
        ASSERT_EQ(HuxScript::Initialise(), S_OK);
    }
    void TearDown() override
    {
        HuxScript::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        StartedAppTest::TearDown();
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream out(m_dir + "/" + name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string m_dir;
};
} // namespace

TEST_F(ChunkFileTest, AChunkFileLoadsWhetherItEndsInsideABlockOrPastSeveral)
{
    // A few bytes, and one longer than the buffered stream's blocks.
    for (uint32_t instructions : {1u, 3000u})
    {
        SCOPED_TRACE(instructions);
        Write("Probe.lef", OneExport(0xABCD, instructions));
        ASSERT_EQ(HuxScript::Load("scripts:/Probe"), S_OK);
        const HuxScript::Value* value = HuxScript::GetStore()->Find(0x42);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->type, 3u);
        EXPECT_EQ(value->u32, 0xABCDu);
        ASSERT_EQ(HuxScript::Free("scripts:/Probe"), S_OK);
        EXPECT_EQ(HuxScript::GetStore()->Find(0x42), nullptr);
    }
}
