// Writes the seed corpora of the fuzz targets with the project's own writers: datum trees
// saved as text, JSON from the JSON library's writer, zips from the test zip builder, wads
// from XWadWriter, chunks from the test chunk writer, object archives from the binary,
// validating and XML writers, clip libraries from the library's own writer (their older full
// bodies by hand), base64 from the encoder and marked streams from StreamWriter
// (configuration files and scene scripts have no writer: typical ones are written as text,
// and the engine's own scene script is copied from the data tree; TGA images come from the
// tests' TGA builder). Run by hand when a format grows:
//   fuzz_seed_writer tests/fuzz/corpus
// and commit what changed. Each seed is small and shows one feature of its format.
#include <json/json.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ArchiveFuzzClasses.h"
#include "DatumFuzzSupport.h"
#include "HUX/src/HuxScript/ChunkTestSupport.h"
#include "HUX/src/XBase/ArchiveTestClasses.h"
#include "HUX/src/XSAnim/ClipLibraryBodies.h"
#include "HUX/src/XXml/XmlTestThing.h"
#include "HUX/src/XZip/ZipBuilder.h"
#include "HUX/src/Xrm/images/TgaBuilder.h"
#include "Main/Code/Game/Src/Skurls/Match/MatchStreamWriter.h"
#include "MatchFuzzSupport.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "SceneScriptFuzzSupport.h"
#include "Skurls/Replay/ReplayFile.h"
#include "XBase/XMemoryStream.h"
#include "XBase/Huxmo.h"
#include "XBase/StreamWriter.h"
#include "XBase/XValidatingObjectOutputStream.h"
#include "Xrm/databanks/XContainerResourceDetails.h"
#include "Xrm/databanks/XDataBank.h"
#include "Xrm/databanks/XIntResourceDetails.h"
#include "Xrm/databanks/XStringResourceDetails.h"
#include "Xrm/databanks/XVectorResourceDetails.h"
#include "XWad/XWadWriter.h"
#include "XXml/Base64.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XSAnimClasses.h"
#include "XXml/XXmlObjectOut.h"

namespace
{
// Set from argv[1] in main before the first writer runs. Both Put overloads depend on it, so
// nothing may call Put earlier: with an empty path the folders would land in the current
// directory.
std::filesystem::path g_root;
// Raised by the string form of Put only. The byte form forwards to that one, so a seed is counted
// once, and main prints the total.
int g_written = 0;

// Writes one seed to root/target/name. Binary mode matters because the seeds mix \r\n, bare \n and
// raw bytes, which a text stream would rewrite on Windows. Truncating lets a shorter seed replace
// a longer one without leaving its old tail. Nothing here deletes files, so a renamed seed leaves
// its old file in the folder.
void Put(const char* target, const char* name, const std::string& bytes)
{
    const std::filesystem::path folder = g_root / target;
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ++g_written;
}

// For writers that return byte vectors. The iterator range keeps zero bytes, which building a
// string from a plain C pointer would cut at.
void Put(const char* target, const char* name, const std::vector<uint8_t>& bytes)
{
    Put(target, name, std::string(bytes.begin(), bytes.end()));
}

// ---- datum text: trees read from typical files, written back by the datum writer ----
void DatumText()
{
    // These texts are input for the datum reader, not the seeds themselves: each is parsed and
    // saved again, so the file on disk has the writer's spelling and layout. The dialogs text
    // repeats a block name under one parent, and the options text holds a doubled quote inside a
    // string and an entry without a value.
    const struct
    {
        const char* name;
        const char* text;
    } kTexts[] = {
        {"options.txt", "GameOptions =\n{\n  Volume = 0.75;\n  Rounds = 3;\n  Offset = -12;\n  Mask = 0x1F;\n"
                        "  Name = \"Team \"\"One\"\"\";\n  Enabled = true;\n  Mode = Normal;\n  Empty;\n}\n"},
        {"nested.txt",
         "Root = 2\n{\n  a.b.c = 5;\n  Block =\n  {\n    Inner = 1\n    {\n      Deep = \"x y\";\n    }\n"
         "  }\n  List = { Index0 = 1.5; Index1 = 2.5; Index2 = 3.5; }\n}\n"},
        {"dialogs.txt",
         "Screens =\n{\n  dialogs = { A = 1; }\n  Other = 2;\n  dialogs = { B = \"two\"; }\n}\n"},
        {"values.txt",
         "V = { Colour = \"255,128,0,255\"; Vector = \"1.0,2.0,3.0,4.0\"; "
         "Guid = \"{01020304-0506-0708-090A-0B0C0D0E0F10}\"; Path = \"Root.Block\"; Mode = Fast; }\n"},
        {"single.txt", "Answer = 42;\n"},
    };
    for (const auto& t : kTexts)
    {
        // A text that gives no tree ends the program with code 1, so a slip in the table above
        // shows up at once and not as a poor seed. Seeds already written stay on disk.
        HuxPtr<HuxScript::Datum> tree = Fuzz::LoadText(t.name, t.text);
        if (!tree)
        {
            std::fprintf(stderr, "seed %s does not parse\n", t.name);
            std::exit(1);
        }
        Put("datum_text", t.name, Fuzz::SaveText(tree));
    }
}

// ---- JSON ----
std::string JsonText(const Json::Value& value, bool indented)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = indented ? "  " : "";
    return Json::writeString(builder, value);
}

void DatumJson()
{
    Json::Value world(Json::objectValue);
    world["Name"] = "Island";
    world["WSIDBase"]["m_ID"] = 65537;
    world["Scale"] = 1.25;
    world["Offset"] = -40;
    // Above 2,147,483,647 and below 4,294,967,296: it fits an unsigned 32-bit integer but not a
    // signed one, so a reader has to choose its number type with care.
    world["Big"] = Json::UInt64(4000000000u);
    world["Visible"] = true;
    world["Parent"] = Json::Value(Json::nullValue);
    // The member starts out null and becomes an array at the first append; Position below works
    // the same way. The loop gives three crates with first coordinates 0, 10.5 and 21.
    Json::Value& items = world["Items"];
    for (int i = 0; i < 3; ++i)
    {
        Json::Value item(Json::objectValue);
        item["Type"] = "Crate";
        item["Position"].append(10.5 * i);
        item["Position"].append(-2.0);
        items.append(item);
    }
    Put("datum_json", "world.json", JsonText(world, true));

    Json::Value text(Json::objectValue);
    // The quotes, newline, tab and backslash must all be escaped in JSON, so this value takes the
    // reader through several escape sequences.
    text["Quote"] = "say \"hi\"\n\ttab \\ slash";
    // One two-byte and one three-byte UTF-8 sequence, spelled as bytes so the seed does not depend
    // on the encoding of the source file.
    text["Unicode"] = "caf\xC3\xA9 \xE2\x82\xAC";
    text["Odd key with spaces"] = "value";
    text[""] = "empty key";
    Put("datum_json", "strings.json", JsonText(text, false));

    Json::Value list(Json::arrayValue);
    list.append(1);
    list.append(Json::Value(Json::arrayValue));
    // Index 1 is the empty array appended just before, so this line has to stay after that append.
    // The finished list is a number, an array holding one string, an empty object and
    // -5,000,000,000, which is outside the 32-bit integer range.
    list[1].append("nested");
    list.append(Json::Value(Json::objectValue));
    list.append(-0.5e10);
    Put("datum_json", "array.json", JsonText(list, false));

    Json::Value commented(Json::objectValue);
    commented["A"] = 1;
    // The comment belongs to the value of A and is written out ahead of it. Standard JSON has no
    // comments, so this seed covers an extension of the JSON library.
    commented["A"].setComment(std::string("// a comment"), Json::commentBefore);
    Put("datum_json", "comment.json", JsonText(commented, true));
    Put("datum_json", "scalar.json", JsonText(Json::Value(7), false));
}

// ---- compiled chunks ----
void Chunks()
{
    using namespace ChunkTest;
    const GUID guid = {0x01020304u, 0x0506u, 0x0708u, {9, 10, 11, 12, 13, 14, 15, 16}};
    // One chunk with something in each table set below, so a single seed leads the loader through
    // all of them. The exports use seven different value kinds under distinct ids.
    ChunkImage full;
    full.exports = {{0x1001, FileValue::U32(0x11223344u)},
                    {0x1002, FileValue::String("hello")},
                    {0x1003, FileValue::Guid(guid)},
                    {0x1004, FileValue::Float(1.5f)},
                    {0x1005, FileValue::I32(-2)},
                    {0x1006, FileValue::Bool(true)},
                    {0x1007, FileValue::Raw(9, 0x0102030405060708ull)}};
    full.imports = {kEngineNumber, kEngineMethod};
    full.source = {2, 0, 8, 7, 0xAB};
    full.rebase = {0};
    full.linker = {1, 2, 3};
    full.statics = {FileValue::String("st"), FileValue::U32(5), FileValue()};
    // The length is given so that the string holds exactly these three bytes, whatever their
    // values.
    full.inlineBytes = std::string("\x01\x02\x03", 3);
    full.asynch = {{0xCAFEu, 4}};
    full.recode = 4;
    Put("chunk", "full.lef", Write(full));
    // The same image written with the swap flag set. The pair differs only in how it is written,
    // so both should load to the same content.
    Put("chunk", "full-swapped.lef", Write(full, true));

    // Depends on the fuzz target's own small chunk and imports its export.
    ChunkImage depends;
    depends.depends = {"scripts:/Dep"};
    depends.imports = {0xD0000001u};
    depends.source = {0, 0};
    depends.linker = {1};
    depends.exports = {{0x2001, FileValue::U32(1)}};
    Put("chunk", "depends.lef", Write(depends));

    // Depends on itself: the loader must not recurse.
    ChunkImage self;
    self.depends = {"scripts:/Fuzz"};
    Put("chunk", "self.lef", Write(self));

    // A default-built image with no table filled in: the smallest chunk the test writer makes.
    Put("chunk", "empty.lef", Write(ChunkImage{}));
}

// ---- zip ----
void Zips()
{
    using ZipBuilder::Entry;
    // Entry names use both slash directions, and the three bodies are a short text with \r\n, 604
    // bytes of mostly one letter, and nothing at all. Only the big entry sets the last flag, so
    // both settings of it occur in one archive.
    Put("zip", "mixed.zip",
        ZipBuilder::Build({Entry{"Scripts/Options.txt", "Volume = 1;\r\n", false},
                           Entry{"Data\\Big.bin", std::string(600, 'a') + "tail", true},
                           Entry{"empty.txt", "", false}})
            .bytes);
    Put("zip", "comment.zip",
        ZipBuilder::Build({Entry{"a.txt", "hello hello hello", true}}, "a comment").bytes);
    // An archive without entries, for a reader that must cope with an empty directory.
    Put("zip", "nothing.zip", ZipBuilder::Build({}).bytes);
}

// ---- wad ----
XWadWriterEntry WadEntry(const std::string& name, const std::string& data, bool compress)
{
    // Sets only the name, data and compress flag. The other fields keep the defaults of
    // XWadWriterEntry; the atlas code fills in flags, page ids and rectangles afterwards.
    XWadWriterEntry entry;
    entry.name = name;
    entry.data = data;
    entry.compress = compress;
    return entry;
}

void Wads()
{
    // The same two groups are written once per header version, so differences between these four
    // seeds come from the version and not from the content.
    const struct
    {
        const char* name;
        float version;
    } kVersions[] = {{"v1.wad", 0.001f}, {"v2.wad", 0.002f}, {"v3.wad", 0.003f}, {"v4.wad", 0.004f}};
    for (const auto& v : kVersions)
    {
        XWadWriter writer;
        writer.header.version = v.version;
        // This reference is filled before the second AddGroup call and not used after it, so it
        // does not matter whether adding a group moves the earlier ones. Keep that order when
        // adding entries.
        XWadWriterGroup& ui = writer.AddGroup("ui/menus");
        ui.entries.push_back(WadEntry("Title.png", "stored bytes", false));
        ui.entries.push_back(WadEntry("list.txt", std::string(300, 'x') + "end", true));
        writer.AddGroup("").entries.push_back(WadEntry("root.bin", "r", false));
        Put("wad", v.name, writer.Build());
    }

    // Three entries tied together by page id 5: the page, an alternate for it and a sprite.
    // Changing the id in one of them breaks the link that the seed is there to show.
    XWadWriter atlas;
    atlas.header.version = 0.004f;
    XWadWriterGroup& group = atlas.AddGroup("atlas");
    XWadWriterEntry page = WadEntry("page5.png", "page pixels", false);
    page.flags = XWadFormat::kFlag_Page;
    page.pageId = 5;
    group.entries.push_back(page);
    XWadWriterEntry alternate = WadEntry("page5b.png", "alternate", true);
    alternate.flags = XWadFormat::kFlag_AlternatePage;
    alternate.pageId = 5;
    group.entries.push_back(alternate);
    XWadWriterEntry sprite = WadEntry("sprite.png", "", false);
    sprite.pageId = 5;
    // Whether the last two numbers are read as a far corner or as a size, the rectangle stays
    // inside the full size of 32 by 48: as a size it ends at 31 and 42.
    sprite.rect[0] = 1;
    sprite.rect[1] = 2;
    sprite.rect[2] = 30;
    sprite.rect[3] = 40;
    sprite.fullWidth = 32;
    sprite.fullHeight = 48;
    sprite.rectRecord = XWadFormat::RectRecord{};
    sprite.scaleRecord = XWadFormat::ScaleRecord{};
    group.entries.push_back(sprite);
    Put("wad", "atlas.wad", atlas.Build());
}
// ---- object archives ----
template <class T> HuxPtr<T> MakeContainer()
{
    // Creates the object through the class record of T, then goes from the serializable interface
    // to the container and down to T. The static casts check nothing, so T has to be the class
    // that its own GetStaticClass creates.
    IXUnknown* made = T::GetStaticClass()->CreateInstance();
    return HuxPtr<T>(static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made))));
}

void Append(XDataBank* bank, HuxArrayRef<HuxContainerArray>* array, XContainer* item)
{
    // AppendToArrayField finds the array by its byte offset, measured here from the XContainer
    // part of the bank. The bank is cast first because that base need not start at the same
    // address as the XDataBank. The array must be a member of this very bank; an array 64 bytes
    // past the container's start gives offset 64.
    const uint32_t offset = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(array) -
                                                  reinterpret_cast<uint8_t*>(static_cast<XContainer*>(bank)));
    XContainer::AppendToArrayField(bank, offset, static_cast<IXSerializable*>(item));
}

HuxPtr<IXSerializable> DataBank()
{
    HuxPtr<XDataBank> bank = MakeContainer<XDataBank>();
    bank->m_section = 2;
    HuxPtr<XIntResourceDetails> lives = MakeContainer<XIntResourceDetails>();
    lives->m_name = "Lives";
    lives->m_value = -3;
    HuxPtr<XStringResourceDetails> title = MakeContainer<XStringResourceDetails>();
    title->m_name = "Title";
    title->m_value = "Skurls";
    HuxPtr<XVectorResourceDetails> wind = MakeContainer<XVectorResourceDetails>();
    wind->m_name = "Wind";
    wind->m_value = {1.0f, -2.0f, 0.5f};
    HuxPtr<XContainerResourceDetails> holder = MakeContainer<XContainerResourceDetails>();
    holder->m_name = "Holder";
    // The holder points at the same object that is also appended to the integer resources below.
    // The archive therefore meets one object by two routes, which tests references to objects
    // already written.
    holder->m_value = lives.Get();
    Append(bank, &bank->m_intResources, lives);
    Append(bank, &bank->m_stringResources, title);
    Append(bank, &bank->m_vectorResources, wind);
    Append(bank, &bank->m_containerResources, holder);
    return HuxPtr<IXSerializable>(static_cast<IXSerializable*>(bank.Get()));
}

// Builds root with three children: the node child, the letter and a null. The child holds a link,
// and the link holds that same letter, so the letter is reached twice, once through the link and
// once directly from root.
HuxPtr<IXSerializable> NodeGraph()
{
    using namespace ArchiveTest;
    HuxPtr<TestNode> root(TestNode::Make(NodeARecord(), "root"));
    root->number = -7;
    root->flag = true;
    root->id = {0x01020304u, 0x0506u, 0x0708u, {9, 10, 11, 12, 13, 14, 15, 16}};
    root->kind = 1;
    root->big = 0x0102030405060708ull;
    root->weights = {0.5f, -1.25f};
    root->tags = {XString("alpha"), XString("")};
    // Includes a zero byte in the middle and 255 at the end, so treating the block as text or as
    // signed values would show.
    root->blob = {1, 2, 3, 0, 255};
    // The first numbers run 2 then 1, so the pairs are not in ascending order as given.
    root->fixups = {{2, 10}, {1, 11}};
    HuxPtr<TestNode> child(TestNode::Make(NodeBRecord(), "child"));
    HuxPtr<TestLetter> letter(TestLetter::Make("a letter"));
    HuxPtr<TestLink> link(TestLink::Make("link", letter));
    child->children.emplace_back(static_cast<IXSerializable*>(link.Get()));
    root->children.emplace_back(static_cast<IXSerializable*>(child.Get()));
    root->children.emplace_back(static_cast<IXSerializable*>(letter.Get()));
    root->children.emplace_back(); // a null reference
    return HuxPtr<IXSerializable>(static_cast<IXSerializable*>(root.Get()));
}

HuxPtr<IXSerializable> Thing()
{
    HuxPtr<XmlTestThing> thing(XmlTestThing::Create());
    thing->FillAll(3);
    HuxPtr<XmlTestThing> other(XmlTestThing::Create());
    other->FillAll(4);
    // The second thing is both the next pointer and a child, again one object with two references.
    // The different FillAll arguments, 3 and 4, set the two things apart.
    thing->next = other;
    thing->children.push_back(other);
    return HuxPtr<IXSerializable>(static_cast<IXSerializable*>(thing.Get()));
}

HuxPtr<IXSerializable> Letter()
{
    return HuxPtr<IXSerializable>(static_cast<IXSerializable*>(ArchiveTest::TestLetter::Make("one")));
}

// Builds new graphs on every call, so the binary and XML writers do not work on each other's
// objects. The name becomes the stem of the seed file.
std::vector<std::pair<const char*, HuxPtr<IXSerializable>>> Roots()
{
    return {{"nodes", NodeGraph()}, {"thing", Thing()}, {"databank", DataBank()}, {"letter", Letter()}};
}

void BinaryArchives()
{
    for (const auto& [name, root] : Roots())
    {
        std::vector<uint8_t> bytes;
        if (FAILED(ArchiveTest::WriteArchive(root, bytes)))
        {
            std::fprintf(stderr, "binary archive %s: the write failed\n", name);
            std::exit(1);
        }
        Put("binary_archive", (std::string(name) + ".moik").c_str(), bytes);
    }
}

void ValidatingArchives()
{
    // The root is the first object of the first table class that has objects: a link ahead
    // of the node graph, or a bank (no test class then has objects).
    const std::pair<const char*, HuxPtr<IXSerializable>> roots[] = {
        {"nodes", HuxPtr<IXSerializable>(
                      static_cast<IXSerializable*>(ArchiveTest::TestLink::Make("top", NodeGraph())))},
        {"letter", Letter()},
        {"databank", DataBank()}};
    // Each root gets its own writer, map and stream, so no object table or output carries over
    // from one archive to the next.
    for (const auto& [name, root] : roots)
    {
        HuxPtr<IXObjectOutputStream> writer;
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XValidatingObjectOutputStream,
                                               &IID_IXObjectOutputStream, writer.ReceiveVoid());
        HuxPtr<IXValidationMap> map;
        // The map is a second interface of the writer object just created, so the table set
        // through it applies to that writer. It has to be in place before WriteObject runs.
        writer.QueryInterface(IID_IXValidationMap, map);
        map->SetMappingTable(Fuzz::ValidatingTable());
        HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
        writer->SetStream(stream);
        if (FAILED(writer->WriteObject(root, nullptr)))
        {
            std::fprintf(stderr, "validating archive %s: the write failed\n", name);
            std::exit(1);
        }
        Put("validating_archive", (std::string(name) + ".val").c_str(), ArchiveTest::StreamBytes(stream));
    }
}

void XmlArchives()
{
    std::vector<std::pair<const char*, HuxPtr<IXSerializable>>> roots = Roots();
    // A thing on which FillAll was never called. With skipping of defaults turned off below, its
    // values are still written out.
    roots.emplace_back("defaults",
                       HuxPtr<IXSerializable>(static_cast<IXSerializable*>(XmlTestThing::Create())));
    for (const auto& [name, root] : roots)
    {
        HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
        HuxPtr<XXmlObjectOut> writer(XXmlObjectOut::Create());
        writer->SetStream(stream);
        // Every value written out, so the reader meets each element at least once.
        writer->SetSkipDefaults(0);
        if (FAILED(writer->WriteObject(root, nullptr)))
        {
            std::fprintf(stderr, "XML archive %s: the write failed\n", name);
            std::exit(1);
        }
        Put("xml_archive", (std::string(name) + ".xml").c_str(), ArchiveTest::StreamBytes(stream));
    }
}

// ---- clip libraries: a culled body from the library's own writer, older full bodies by hand ----
XAnimKey ClipKey(float time, float value, float slope = 1.0f)
{
    // Puts the same slope in both pairs that follow time and value, each beside 1.0. ClipKey(0.5f,
    // 2, 3.0f) gives {0.5, 2, 1, 3, 1, 3}.
    return {time, value, 1.0f, slope, 1.0f, slope};
}

// The order of calls matters: the binding count comes before the bindings are fetched by index,
// the clips follow, and Finalise comes last, once every channel has its keys.
HuxPtr<IXAnimClipLibrary> BuiltLibrary()
{
    HuxPtr<IXAnimClipLibrary> library;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimClipLibrary, &IID_IXAnimClipLibrary,
                                           library.ReceiveVoid());
    library->SetName("Creature");
    library->SetBindingCount(3);
    const char* paths[] = {"Root", "Root|Arm", "Tail"};
    for (uint32_t i = 0; i < 3; ++i)
    {
        XAnimBindingRecord& binding = *library->GetBinding(i);
        binding.NodePath = paths[i];
        // The three bindings get fields 4, 5 and 6 and sub-entries 0, 1 and 2. The middle one has
        // flags 0x08, the outer two 0x21.
        binding.Field = static_cast<uint8_t>(4 + i);
        binding.SubEntry = static_cast<uint8_t>(i);
        binding.Flags = static_cast<uint16_t>(i == 1 ? 0x08 : 0x21);
    }
    const char* clips[] = {"Walk", "Idle"};
    for (uint32_t j = 0; j < 2; ++j)
    {
        XAnimClipRecord clip;
        clip.Name = clips[j];
        clip.Duration = 2.0f;
        XAnimChannelList* channels = nullptr;
        // The library hands back the channel list of the new clip. The loop below indexes it once
        // per binding, 0 to 2, and is done with it before the next AddClip.
        library->AddClip(clip, &channels);
        for (uint32_t i = 0; i < 3; ++i)
        {
            // The first flag is false only where i equals j: Root in Walk and Root|Arm in Idle.
            // The second is true only for Root|Arm. The last two arguments shift with both
            // indexes: binding 2 in clip 1 gives (2 + 1) % 5 = 3 and (2 + 2 + 1) % 5 = 0.
            XAnimChannelRecord& channel = (*channels)[i];
            // Hermite, weighted and stepped curves with every infinity setting once.
            channel.Bits = XAnimChannelBits(i != j, i == 1, false, false, (i + j) % 5, (i + 2 * j + 1) % 5);
            // The last key sits at time 2, the clip's duration. For Tail the middle key takes
            // slope 0 and then loses its OutTangentX as well, which makes it the stepped curve of
            // the three.
            channel.Keys = {ClipKey(0, 0), ClipKey(0.5f, 2, i == 2 ? 0.0f : 3.0f), ClipKey(2, -1, 0.25f)};
            if (i == 2)
                channel.Keys[1].OutTangentX = 0.0f;
        }
    }
    library->Finalise();
    return library;
}

void ClipLibraries()
{
    XSAnimLinkClasses(nullptr, 0);
    std::vector<uint8_t> bytes;
    const auto write = [&](const char* name, IXSerializable* root)
    {
        if (FAILED(ArchiveTest::WriteArchive(root, bytes)))
        {
            std::fprintf(stderr, "clip library %s: the write failed\n", name);
            std::exit(1);
        }
        Put("clip_library", name, bytes);
    };
    // The temporary library lives until the end of this statement, so the raw pointer passed on
    // stays valid for the whole write.
    write("culled.moik", BuiltLibrary());
    // A library with no name, bindings or clips set. It is still finalised before the write, as
    // the full one is.
    HuxPtr<IXAnimClipLibrary> empty;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimClipLibrary, &IID_IXAnimClipLibrary,
                                           empty.ReceiveVoid());
    empty->Finalise();
    write("empty.moik", empty);

    AnimTest::LegacyChannel off;
    off.mustContribute = false;
    off.keys = {ClipKey(0, 1), ClipKey(1, 2)};
    AnimTest::LegacyChannel weighted;
    weighted.isWeighted = true;
    weighted.isLinear = true;
    weighted.postInfinity = kInfinityOscillate;
    // A plain number, where the line above uses a named infinity constant.
    weighted.preInfinity = 0x0D;
    weighted.keys = {ClipKey(0, 0, 3), ClipKey(3, 3, 3)};
    // Gets no keys at all, so the legacy body also holds a channel with an empty key list.
    AnimTest::LegacyChannel keyless;
    AnimTest::LegacyChannel stepped;
    stepped.isStatic = true;
    stepped.keys = {{0.25f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f}};
    XAnimBindingRecord root;
    root.NodePath = "Root";
    XAnimBindingRecord arm;
    arm.NodePath = "Root|Arm";
    arm.Field = 3;
    arm.Flags = 0x10;
    // Each clip has two channels, as many as there are bindings. Together the four cover a channel
    // that need not contribute, a weighted linear one, a static one with a single key and one
    // without keys.
    const AnimTest::LegacyLibrary legacy = {
        "Creature", {root, arm}, {{"Walk", 1.5f, {off, weighted}}, {"Idle", 1.0f, {stepped, keyless}}}};
    // The callback captures legacy by reference, which holds because the write finishes within
    // this statement. Keeping the body object for later use would need the library to outlive it.
    write("legacy.moik", AnimTest::RawBody::Make([&](IXObjectOutputStream* out)
                                                 { AnimTest::WriteLegacyBody(out, legacy); }));
}

// ---- base64 ----
void Base64()
{
    // Base64 packs three bytes into four characters, so the length modulo 3 decides the padding: 3
    // bytes need none, 2 need one sign and 1 needs two. The binary block has 7 bytes, so it also
    // ends in a group of one. Its length is explicit because its first byte is zero, which would
    // otherwise end the string at once.
    const struct
    {
        const char* name;
        std::string bytes;
    } kBlocks[] = {
        {"three.b64", "abc"},
        {"one-pad.b64", "ab"},
        {"two-pad.b64", "a"},
        {"binary.b64", std::string("\x00\xFF\x10\x80\x7F\xFE\x01", 7)},
        {"text.b64", "The quick brown fox jumps over the lazy dog"},
    };
    for (const auto& block : kBlocks)
    {
        // Declared inside the loop because the encoder appends: a shared vector would carry the
        // earlier blocks into each later seed.
        std::vector<uint8_t> text;
        Base64EncodeAppend(block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), text);
        Put("base64", block.name, text);
    }
}

// ---- byte-order-mark streams: a plan byte (width, 0x80 for a raw block), then the bytes ----
void ByteOrderStreams()
{
    // The same sequence of values is written twice, with the swap setting off and on, so the two
    // seeds differ by byte order alone.
    for (int swap : {0, 1})
    {
        HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
        StreamWriter writer;
        writer.Attach(stream, swap);
        // These are uint8_t so that a plan takes a single byte in the stream. planRaw is 0x80 plus
        // a length of 3, matching the three bytes written after it. planBad is 9, which has no raw
        // bit and is none of the widths 1, 2, 4 and 8.
        const uint8_t plan1 = 1, plan2 = 2, plan4 = 4, plan8 = 8, planRaw = 0x83, planBad = 9;
        writer.WriteValue(plan1);
        writer.WriteValue(uint8_t{0x7F});
        writer.WriteValue(plan2);
        writer.WriteValue(uint16_t{0x1234});
        writer.WriteValue(plan4);
        writer.WriteValue(uint32_t{0xDEADBEEFu});
        writer.WriteValue(plan8);
        writer.WriteValue(uint64_t{0x0102030405060708ull});
        writer.WriteValue(planRaw);
        // The length 3 leaves out the terminating zero, which would otherwise be taken for the
        // next plan byte.
        writer.Write("raw", 3);
        writer.WriteValue(planBad);
        // A well-formed plan and value follow the bad one, so the seed also has bytes beyond the
        // point where a reader meets the unknown width.
        writer.WriteValue(plan4);
        writer.WriteValue(uint32_t{7});
        Put("byte_order_stream", swap ? "swapped.bin" : "plain.bin", ArchiveTest::StreamBytes(stream));
    }
}
// ---- configuration files and command lines (no writer exists: typical files by hand) ----
void Configs()
{
    // Written exactly as spelled, with no parse beforehand. That keeps the mixed line endings, the
    // tab and the quote left open at the end of the quotes file.
    const struct
    {
        const char* name;
        const char* text;
    } kFiles[] = {
        {"window.cfg", "/W:1024\r\n/H:768\r\n/FS_BORDERLESS\r\n/REFRESH:60\t/VSYNC:1\r\n"},
        {"comments.cfg", "// engine switches\n/WIN //FS\n/LOG:\"net // time\" /CONFIG:root:/Other.cfg\n"},
        {"quotes.cfg", "\"/LOG:a b\" \"\" /X\"y\"z \"unclosed"},
        {"switches.cfg", "//OFF:1 ///W:5 /A:b:c /-7 /W:-12 /H: 0x10"},
    };
    for (const auto& file : kFiles)
        Put("config", file.name, std::string(file.text));
}

// ---- scene scripts (no writer: the engine's script and one script per feature, by hand) ----
void SceneScripts()
{
    // The folder comes from a macro that the build must define as a string literal, since it is
    // joined to the path at compile time. If the file cannot be opened, the text stays empty and
    // the check in the loop below stops the run.
    std::ifstream engine(HUX_BUNDLE_SOURCE_DIR "/CommonData/Scripts/SceneScript_Metal.xss", std::ios::binary);
    std::stringstream engineText;
    engineText << engine.rdbuf();
    const struct
    {
        const char* name;
        std::string text;
    } kScripts[] = {
        {"engine.xss", engineText.str()},
        {"surfaces.xss", "Define Surface 'A' Format 'RGB8' Width 1/2 Height %50\n"
                         "Define Surface 'B' Format 'DEPTH24STENCIL8' Width %50/4 Height 1/0 MinFilter 'Nearest' "
                         "MagFilter 'Linear' Clamp 'False' ESRamOffset -4 Linear CPUAlloc\n"
                         "Define Surface 'C' Format 'RGF' Width 1024 Height -3 MinFilter 'Point' Clamp 'True'\n"},
        {"canvases.xss", "Define Surface 'A' Format 'RGBAF' Width 64 Height 64\n"
                         "Define Surface 'D' Format 'DEPTH32' Width 64 Height 64\n"
                         "Define Canvas 'K' Colour 'A' NoResolve Depth 'D' NoResolve\n"
                         "Define Canvas 'L' Colour None Depth 'D'\n"
                         "Define Deferred_Canvas'G' Diffuse 'A' Normal 'A' Emissive None Depth 'D'\n"},
        {"pass-options.xss", "Define Surface 'A' Format 'ARGB8' Width 1024 Height 512\n"
                             "Define Canvas 'K' Colour 'A' Depth None\n"
                             "Define Pass 'Sun' Display(Main) Code 'SUN' Using Canvas 'K' Opaque Clear Depth {}\n"
                             "Define Pass 'P' Code 'AB' Using Canvas None Transparent Compositable "
                             "Viewport(%50,0,1/2,%100) Clear Colour(255,128,0,255) Clear Emissive(1,2,3,4) "
                             "Clear Normal(5,6,7,8) Disabled Shadow From 'Sun' { 'L' }\n"},
        {"pass-body.xss", "Define Pass 'P' Using Canvas None {\n"
                          "  Disabled 'A' Call Function 'ClearZ'\n"
                          "  Sort(FrontToBack, Unsorted) DRMarker 2 'B' Call Function 'EnableAlphaWrite'('x')\n"
                          "  DRMarker 5 Shared 'S' Code 'CODE' Call Function 'DisableActivePass'\n"
                          "}\n"
                          "Define Pass 'Q' Using Canvas None { Shared 'S' 'C' Call Function 'DisableAlphaWrite' }\n"},
        {"comments-quotes.xss", "// a line comment\r\n/* a block\n comment */Define Surface \"Dq\" Format 'A8' "
                                "Width 8 Height 8 /* after */\n"
                                "Define Pass '' Using Canvas None // the empty name\n"
                                "{ 'two\nlines' \"it's\" Shared '' } /* ends the text"},
    };
    for (const auto& script : kScripts)
    {
        // A new script object for each text. Surface 'A' is defined in three of them, and names
        // left over from an earlier parse could otherwise affect a later one.
        HuxPtr<SceneScript> parsed = Fuzz::MakeSceneScript();
        if (script.text.empty() || FAILED(parsed->Parse(script.text.c_str())))
        {
            std::fprintf(stderr, "seed %s does not parse\n", script.name);
            std::exit(1);
        }
        // The original text is stored, not something rebuilt from the parse, so comments, quoting
        // and line endings survive. The parse above only proves that the seed is valid.
        Put("scene_script", script.name, script.text);
    }
}

// ---- replay files: from the replay file's own writer ----
std::string ReplayBytes(const ReplayFile& file)
{
    // Writes the replay into memory and copies it out. The start address comes from GetBuffer and
    // the length from Stat, and the string is built while the stream is still alive.
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    file.Write(stream);
    XStreamBuffer buffer = {};
    stream->GetBuffer(&buffer);
    XStreamStat stat;
    stream->Stat(&stat);
    return std::string(reinterpret_cast<const char*>(buffer.data), stat.size);
}

void ReplayFiles()
{
    Put("replay_file", "empty.qyvr", ReplayBytes(ReplayFile()));

    ReplayFile started;
    for (const char* text : {"ThisIsATestChunkString1", "ThisIsATestChunkString2",
                             "AndAnotherTestChunkString3", "AndAnotherTestChunkString4"})
        started.AddTestText(text);
    started.AddLandscapeRules("Rules = { Hills = 3; }");
    // An array, not a pointer, so sizeof gives the text's length plus its terminator, and the - 1
    // below removes that terminator. Declared as const char*, sizeof would give the size of a
    // pointer.
    const char spec[] = "MatchSpec = { m_Match = { MatchSpecVersion = { Value = 100; } } }";
    started.AddMatchDescription(spec, sizeof(spec) - 1);
    Put("replay_file", "started.qyvr", ReplayBytes(started));

    // A copy, so the played replay begins with everything in the started one and adds input,
    // random state, a left turn and a quit. The started seed has already been written and is
    // unaffected.
    ReplayFile played = started;
    const ReplayFile::InputRecord first[] = {{ReplayFile::MakeStamp(3, 9), 1.0f},
                                             {ReplayFile::MakeStamp(4, 9), 0.5f}};
    // The count must match the array: two records here, one in the next call.
    played.AddInput(first, 2);
    const ReplayFile::InputRecord second[] = {{ReplayFile::MakeStamp(3, 12), 0.0f}};
    played.AddInput(second, 1);
    played.AddRandomState();
    played.AddLeaveTurn(1);
    played.AddQuit();
    Put("replay_file", "played.qyvr", ReplayBytes(played));

    ReplayFile snapshots;
    for (uint32_t type : {4u, 5u})
    {
        // Twelve bytes of header and four of payload, all zero at first. The byte count of 4 set
        // below has to match the payload size. The frame is 10 times the type, 40 and 50, so it
        // fits in the one byte that is set.
        std::vector<uint8_t> chunk(12 + 4, 0);
        chunk[0] = static_cast<uint8_t>(10 * type); // frame
        chunk[4] = 4;                               // byte count
        chunk[12] = 0x05;                           // the snapshot's flags
        snapshots.AddChunk(type, chunk);
    }
    // A type other than the two above, with only three bytes, which is less than the 12-byte
    // header those chunks have.
    snapshots.AddChunk(77, std::vector<uint8_t>{1, 2, 3});
    Put("replay_file", "snapshots.qyvr", ReplayBytes(snapshots));
}
// ---- match descriptions: binary streams from the description's own writer and the tests' writer
// of older versions, and small datum texts ----
void MatchDescriptions()
{
    // The match description is shared state: SaveMatchBinary takes no argument and saves whatever
    // is current. This first save must therefore come before the edits below.
    Fuzz::StartMatchDescription();
    Put("match_binary", "defaults-127.bin", Fuzz::SaveMatchBinary());
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    // Counts come before the items they make room for: team index 1 needs two teams, and alliance
    // index 0 needs one alliance. The edits sit between BeginEdit and EndEdit, and the save
    // follows once the edit is closed.
    MatchSpec::SetNumTeams(2);
    MatchSpec::SetTeamSkurlCount(1, 2);
    MatchSpec::SetTeamTitle(1, false, XString("Reds"));
    MatchSpec::SetNumCrates(1);
    MatchSpec::SetNumAlliances(1);
    MatchSpec::SetAllianceTeamCount(0, 2);
    MatchSpec::SetCraftedSlotCount(1);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    Put("match_binary", "teams-127.bin", Fuzz::SaveMatchBinary());
    for (uint32_t version : {100u, 101u, 116u, 124u})
    {
        MatchStream::Options options;
        options.version = version;
        // Version 100 gets header word 1 and the other three get 3. Only version 116 is written
        // swapped, so one seed covers an older version and swapped bytes together.
        options.headerWord = version == 100 ? 1 : 3;
        options.swap = version == 116 ? 1 : 0;
        Put("match_binary", ("written-" + std::to_string(version) + ".bin").c_str(),
            MatchStream::Writer(options).Write());
    }
    // Starts the description afresh, so the two-team setup does not linger in the shared state.
    Fuzz::StartMatchDescription();

    // The list's Count of 1 agrees with its single [0] element, for the teams and the reward slots
    // alike. The text is stored as written, without a check here.
    Put("match_datum", "edited.txt",
        "g_Ms = MatchSpec\r\n{\r\n    m_Match = Match\r\n    {\r\n"
        "        MatchSpecVersion = int32 { Value = 127; }\r\n"
        "        TurnTimeSecs = uint8 { Value = 30; }\r\n"
        "        RoundLogicGuid = GUID { Value = \"{5999F1E0-8061-4949-9A462A45DAAF453D}\"; }\r\n"
        "        AmbientColour = XColor4ub { Value = { Red = 1; Green = 2; Blue = 3; Alpha = 4; } }\r\n"
        "        CameraBufferTR = XVector2f { Value = { X = 1.500000; Y = -2.000000; } }\r\n"
        "        InitialCameraZoom = eCameraZoomType { Value = 0x00000001; }\r\n"
        "        Teams = List\r\n        {\r\n            Count = Size { Value = 1; }\r\n"
        "            [0] = MatchTeam { m_Title = Title { Content = XString { Value = \"Reds\"; } } "
        "RewardSlots = List { Count = Size { Value = 1; } [0] = XString { Value = \"Rank1\"; } } }\r\n"
        "        }\r\n    }\r\n}\r\n");
    // Here the zoom values are strings, one quoted and one bare, where the edited text above gives
    // the initial zoom as a typed number.
    Put("match_datum", "version-100.txt",
        "g_Ms = MatchSpec { m_Match = Match { InitialCameraZoom = XString { Value = \"close\"; } "
        "InitialCameraAnimationZoom = XString { Value = far; } } }");
    // A count of 121 with no elements after it, so a reader that trusted the number would look for
    // entries that do not exist.
    Put("match_datum", "count-above.txt",
        "g_Ms = MatchSpec { m_Match = Match { Crates = List { Count = Size { Value = 121; } } } }");
}

// ---- TGA images: each type, row and column order and run-length packets across rows ----
void Tgas()
{
    // Three by two pixels at three bytes each make the 18 bytes pushed below. The largest is 17 *
    // 13 = 221, so no value wraps.
    TgaFields raw;
    raw.width = 3;
    raw.height = 2;
    raw.id = "raw";
    for (uint8_t i = 0; i < 18; ++i)
        raw.pixels.push_back(static_cast<uint8_t>(i * 13));
    Put("tga", "raw24.tga", BuildTga(raw));

    TgaFields runs;
    runs.imageType = 10;
    runs.bitsPerPixel = 32;
    runs.width = 4;
    runs.height = 3;
    runs.descriptor = 0x30; // top row first, right to left
    // The packets cover 5 + 6 + 1 = 12 pixels, exactly 4 by 3. The run of 5 crosses the end of the
    // first row and the raw packet of 6 crosses the end of the second. That packet needs 24 bytes
    // because a pixel takes four.
    PutRun(runs.pixels, 5, {1, 2, 3, 255});
    PutRaw(runs.pixels, 6, std::vector<uint8_t>(24, 7));
    PutRun(runs.pixels, 1, {9, 8, 7, 128});
    Put("tga", "rle32.tga", BuildTga(runs));

    TgaFields indexed;
    indexed.imageType = 9;
    indexed.colourMapType = 1;
    // The colour map starts at index 2 and has three entries, so pixel values 2 to 4 are valid: 2
    // means {10, 11, 12} and 4 means {30, 31, 32}. A reader that ignored the first entry would
    // pick wrong colours or run past the map.
    indexed.firstEntry = 2;
    indexed.mapLength = 3;
    indexed.entryBits = 24;
    indexed.bitsPerPixel = 8;
    indexed.width = 8;
    indexed.height = 2;
    indexed.colourMap = {10, 11, 12, 20, 21, 22, 30, 31, 32};
    // The run of 12 and the raw packet of 4 fill the 16 pixels of 8 by 2, and the run crosses the
    // row boundary after pixel 8.
    PutRun(indexed.pixels, 12, {2});
    PutRaw(indexed.pixels, 4, {2, 3, 4, 3});
    Put("tga", "indexed-rle.tga", BuildTga(indexed));

    TgaFields grey;
    grey.imageType = 3;
    grey.bitsPerPixel = 8;
    grey.width = 2;
    grey.height = 2;
    grey.descriptor = 0x20;
    grey.pixels = {0, 64, 128, 255};
    Put("tga", "grey.tga", BuildTga(grey));
}

// ---- world data: the shipped lists, theme file and collision files, and a few that show what
// the readers tolerate ----
std::string BundleFile(const std::string& relative)
{
    // Reads a shipped file whole, in binary. A file that cannot be opened and one that is empty
    // both end the run with code 1, so no empty seed takes the place of real data.
    std::ifstream file(std::string(HUX_BUNDLE_SOURCE_DIR "/uidata/") + relative, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    if (!file || bytes.str().empty())
    {
        std::fprintf(stderr, "data-set file %s is missing\n", relative.c_str());
        std::exit(1);
    }
    return bytes.str();
}

// Builds an 8-byte header, which is the four-letter tag, the count and three zero bytes, then 16
// bytes per rectangle. The count is not derived from the number of rectangles, so callers can make
// the two disagree.
std::string CollisionFile(uint8_t count, uint32_t rectangles)
{
    std::string bytes("TCO1", 4);
    bytes += static_cast<char>(count);
    bytes += std::string(3, '\0');
    for (uint32_t i = 0; i < rectangles * 4; ++i)
    {
        const float value = static_cast<float>(i);
        uint32_t bits;
        // Copies the bits of the float, since a cast would convert its value. The bytes then go
        // out lowest first on any machine: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
        std::memcpy(&bits, &value, sizeof(bits));
        for (int b = 0; b < 4; ++b)
            bytes += static_cast<char>((bits >> (8 * b)) & 0xFF);
    }
    return bytes;
}

void WorldData()
{
    Put("resource_list", "system_reslist.txt", BundleFile("system/system_reslist.txt"));
    Put("resource_list", "reslist.txt", BundleFile("system/reslist.txt"));
    // A hand-written list that goes through many keywords, including a [PREFAB] that returns after
    // other sections and an entry placed after [APPEND].
    Put("resource_list", "keywords.txt",
        "[DOMAIN] UGC_Public\r\n[VIRTUAL_FOLDER] Props\r\n[THEME] china\r\n[DIR] themes\\china\\land\\\r\n"
        "[POINTSAMPLE]\r\n[PREFAB] 7 3003 0 \"hill\" \"hill.lnd\"\r\n[TEXTURE2D] 3 \"flat.png\"\r\n"
        "12 \"bare.dds\"\r\n[TEXTUREALIAS] 4 \"a.dds\" \"b\"\r\n[SCENEGRAPH_NAME] \"n\"\r\n"
        "[PREFAB] 9 3013 0 \"mine\" \"mine.sgr\"\r\n[APPEND]\r\n[TEXTURE] 5 \"after.dds\"\r\n");
    Put("theme_file", "wsthemes.thm", BundleFile("system/wsthemes.thm"));
    // The entry labels run 7, 3, 2, 1, and the entries range from a full theme to one with only an
    // id and one that is null. One name contains a parent-folder step, and loopCount is too large
    // for a signed 32-bit integer.
    Put("theme_file", "renumbered.thm",
        "{\"system\": {\"version\": 2, \"loopCount\": 4000000000}, \"list\": {"
        "\"Theme_[7]\": {\"WSIDBase\": {\"m_ID\": 131530759}, \"WSRM_Theme\": {\"m_Name\": \"arctic\", "
        "\"m_RimColor\": 4, \"m_EnvironmentInfoSerialised\": [1, {\"a\": [null]}]}},"
        "\"Theme_[3]\": {\"WSIDBase\": {\"m_ID\": 131530755}, \"WSRM_Theme\": {\"m_Name\": \"../up\"}},"
        "\"Theme_[2]\": {\"WSIDBase\": {\"m_ID\": 0}}, \"Theme_[1]\": null}}");
    for (const char* name : {"soil", "rock", "grass_edge", "bush"})
        Put("collision_rects", (std::string(name) + ".tco").c_str(),
            BundleFile(std::string("themes/china/textures/collision/") + name + ".tco"));
    // The count claims 255 rectangles but only 3 follow: 8 + 3 * 16 = 56 bytes in all.
    Put("collision_rects", "count-past-the-bytes.tco", CollisionFile(255, 3));
    // The same claim of 255 with 201 rectangles present, 3224 bytes in all, so the count is again
    // larger than the data.
    Put("collision_rects", "more-than-the-table.tco", CollisionFile(255, 201));
}
} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is accepted. Wrong usage returns 2, while a seed that cannot be made
    // exits with 1, so a caller can tell them apart.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus root>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    // Comes before the first writer that builds datum trees; the matching shutdown comes after the
    // last writer, when their local trees are gone. A writer that fails calls std::exit and skips
    // that shutdown.
    HuxScript::InitialiseDatums();
    DatumText();
    DatumJson();
    Chunks();
    Zips();
    Wads();
    // Must precede the archive writers, which create objects through their class records and look
    // classes up by id.
    Fuzz::RegisterArchiveClassesOnce();
    BinaryArchives();
    ValidatingArchives();
    XmlArchives();
    ClipLibraries();
    Base64();
    ByteOrderStreams();
    Configs();
    // Needed before SceneScripts, which creates script objects and parses every text before
    // storing it.
    Fuzz::RegisterSceneClassesOnce();
    SceneScripts();
    ReplayFiles();
    MatchDescriptions();
    Tgas();
    WorldData();
    HuxScript::ShutdownDatums();
    std::printf("wrote %d seeds under %s\n", g_written, argv[1]);
    return 0;
}
