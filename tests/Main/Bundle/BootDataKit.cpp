/*
 * Compares the bytes a test makes with the file in the bundle source tree, and can write that file
 * first when an environment variable asks for it. Graphs go through a graph set into archive
 * bytes, and the shipped bytes come back through the object reader into a graph set. Failures on
 * the making side travel as an empty string, which the comparison refuses. The byte helpers share
 * one little-endian layout, and the text readers give an empty set when their file can't be
 * opened.
 */
#include "BootDataKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <json/reader.h>
#include <json/value.h>

#include "HUX/src/Xrm/ArchiveBytes.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "XBase/HuxReadObject.h"
#include "XS/actions/filters/XGraphSet.h"

namespace BootData
{
void StartClasses()
{
    // The game's classes too: the tests that start the game find every class the program has.
    ASSERT_TRUE(GameTestKit::StartClassPasses());
}

std::string ShippedPath(const std::string& relative)
{
    return std::string(HUX_BUNDLE_SOURCE_DIR) + "/" + relative;
}

// A file that can't be opened reads as an empty string, with no failure raised here.
std::string ReadShipped(const std::string& relative)
{
    std::ifstream file(ShippedPath(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

::testing::AssertionResult ShipsAsMade(const std::string& relative, const std::string& made)
{
    // Without this check, a failed build of the bytes would match a missing file, as both are
    // empty.
    if (made.empty())
        return ::testing::AssertionFailure() << "nothing was made for " << relative;
    const std::string path = ShippedPath(relative);
    // Being set is enough, whatever the value; the comparison below still runs on what was
    // written.
    if (std::getenv("HUX_WRITE_BOOT_DATA") != nullptr)
    {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before they are read back.
        std::ofstream(path, std::ios::binary) << made;
    }
    const std::string shipped = ReadShipped(relative);
    if (shipped == made)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " (" << shipped.size() << " bytes) differs from the "
                                         << made.size() << " bytes this code makes; HUX_WRITE_BOOT_DATA=1 "
                                         << "writes them";
}

const GUID kDescriptorGraph = {0x6D2A41C7, 0x0B93, 0x4E58, {0x9F, 0x14, 0x3A, 0xC6, 0x72, 0xE0, 0x85, 0x1B}};

std::string BundleBytes(const std::vector<BundleGraph>& graphs)
{
    HuxPtr<IXGraphSet> set;
    if (FAILED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, set.ReceiveVoid())))
        return {};
    for (const BundleGraph& entry : graphs)
    {
        if (FAILED(set->AddGraph(entry.type, entry.graph, entry.name)))
            return {};
    }
    return ArchiveBytes(set);
}

// Returns a null pointer after a non-fatal failure, so callers must check the set before using it.
HuxPtr<IXGraphSet> ReadShippedBundle(const std::string& relative)
{
    const std::string bytes = ReadShipped(relative);
    HuxPtr<IXSerializable> root;
    const HRESULT hr = HuxReadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), root.Receive());
    HuxPtr<IXGraphSet> set;
    if (FAILED(hr) || !root)
        ADD_FAILURE() << relative << " does not read as an object archive (0x" << std::hex << hr << ")";
    else if (FAILED(root.QueryInterface(IID_IXGraphSet, set)))
        ADD_FAILURE() << relative << " holds no graph set";
    return set;
}

void PutU8(std::string& out, uint8_t value)
{
    out.push_back(static_cast<char>(value));
}

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void PutU32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        PutU8(out, static_cast<uint8_t>(value >> shift));
}

void PutU64(std::string& out, uint64_t value)
{
    PutU32(out, static_cast<uint32_t>(value));
    PutU32(out, static_cast<uint32_t>(value >> 32));
}

// Bytes past the end count as zero: 34 12 alone gives 0x1234.
uint32_t GetU32(const std::string& in, size_t at)
{
    uint32_t value = 0;
    // The cast to uint8_t comes first because a signed char of 0x80 would widen to 0xFFFFFF80 and
    // overwrite the higher bytes.
    for (size_t i = 0; i < 4 && at + i < in.size(); ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return value;
}

uint64_t GetU64(const std::string& in, size_t at)
{
    return GetU32(in, at) | (static_cast<uint64_t>(GetU32(in, at + 4)) << 32);
}

std::set<uint32_t> ListedFieldIndices()
{
    std::ifstream in(ShippedPath("uidata/system/nds.jsn"));
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::set<uint32_t> indices;
    if (!Json::parseFromStream(builder, in, &root, &errors))
        return indices;
    for (const std::string& key : root["FieldList"].getMemberNames())
        if (root["FieldList"][key].isObject())
            indices.insert(root["FieldList"][key]["m_ID:Index"].asUInt());
    return indices;
}

std::set<std::string> GuiTextIds()
{
    std::set<std::string> ids;
    std::ifstream in(HUX_BOOT_DATA_FORMS_DIR "/GuiTexts.txt");
    for (std::string line; std::getline(in, line);)
    {
        // The first separator ends the id, so "A = b = c" gives "A".
        const size_t equals = line.find(" = ");
        if (!line.empty() && line[0] != '#' && equals != std::string::npos)
            ids.insert(line.substr(0, equals));
    }
    return ids;
}
} // namespace BootData
