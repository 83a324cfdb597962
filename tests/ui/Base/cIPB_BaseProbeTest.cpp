// Probes of the UI base library at its edges: hashes of high bytes, positions at the ends of the
// 32-bit range, the fixed string at its capacity, roots and entries registered without a name,
// the info line with a file name, the log file that cannot open, files named with doubled
// separators or naming a folder, and scripts of bytes no line may begin with.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ios/TempDir.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/UiLogCapture.h"
#include "ui/Base/cIPB_FileSystem_IOS.h"
#include "ui/Base/cIPB_FixedString.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Base/cIPB_Script.h"
#include "ui/Base/cIPB_String.h"

namespace
{
constexpr const char* kPathsFile = "root:/WorldSystemPathsIOS.txt";

std::string Text(const cIPB_String& s)
{
    return s.GetString() != nullptr ? s.GetString() : "<null>";
}

char* Owned(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size() + 1);
    return copy;
}

std::vector<std::string> Lines(const cIPB_Script& script)
{
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < script.GetLineCount(); ++i)
        lines.push_back(Text(script.GetLine(i)->m_Text));
    return lines;
}
} // namespace

// Bytes of 128 and above count as negative: each step may leave a negative remainder, and the
// answer is its unsigned form.
TEST(cIPB_StringProbeTest, HighBytesHashAsSignedSteps)
{
    const struct
    {
        const char* text;
        uint32_t hash;
    } cases[] = {
        {"\x80", 4294967168u},     // -128
        {"\xFF\xFF", 4294967167u}, // -1 * 128 - 1
        {"a\xFF", 12415u},         // 97 * 128 - 1
        {"\xFF" "a", 4294967265u}, // -1 * 128 + 97
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(cIPB_String(c.text).GetHash(), c.hash) << c.text;
        EXPECT_EQ(cIPB_FixedString::GetHash(c.text), static_cast<int32_t>(c.hash)) << c.text;
    }
    // 200 bytes that are all negative: every step wraps and keeps a negative remainder.
    const std::string high(200, '\xFF');
    int32_t h = -1;
    for (size_t i = 1; i < high.size(); ++i)
        h = static_cast<int32_t>(static_cast<uint32_t>(-1) + static_cast<uint32_t>(h) * 128u) % 937908721;
    EXPECT_LT(h, 0);
    EXPECT_EQ(cIPB_String(high.c_str()).GetHash(), static_cast<uint32_t>(h));
}

TEST(cIPB_StringProbeTest, PositionsAtTheEndsOfTheRange)
{
    const cIPB_String s("abcabc");
    EXPECT_EQ(s.GetAt(INT32_MIN), 0);
    EXPECT_EQ(s.GetAt(INT32_MAX), 0);
    EXPECT_EQ(s.GetAt(7), 0);
    EXPECT_EQ(s.GetAt(6), '\0');
    EXPECT_EQ(s.Find("c", INT32_MIN), 2);
    EXPECT_EQ(s.Find("c", INT32_MAX), -1);
    EXPECT_EQ(s.FindChar('c', INT32_MIN), 2);
    EXPECT_EQ(s.FindChar('c', INT32_MAX), -1);
    EXPECT_EQ(Text(s.Left(INT32_MIN)), "abcabc");
    EXPECT_EQ(Text(s.Right(INT32_MAX)), "abcabc");
    EXPECT_EQ(Text(s.Left(0)), "") << "an empty buffer";
    EXPECT_NE(s.Left(0).GetString(), nullptr);
    EXPECT_EQ(cIPB_String().Left(2).GetString(), nullptr) << "an empty source gives null";
    EXPECT_EQ(cIPB_String("").Right(2).GetString(), nullptr);
}

// The owned string is its one pointer; the fixed string its 3,072-byte buffer and a 64-bit length.
TEST(cIPB_StringProbeTest, TheLayoutsAreTheirFields)
{
    EXPECT_EQ(sizeof(cIPB_String), sizeof(char*));
    EXPECT_EQ(sizeof(cIPB_FixedString), 3072u + sizeof(int64_t));
    const cIPB_FixedString text("abc");
    EXPECT_EQ(reinterpret_cast<const char*>(&text), text.GetBuffer());
    int64_t length = 0;
    std::memcpy(&length, reinterpret_cast<const char*>(&text) + 3072, sizeof(length));
    EXPECT_EQ(length, 3);
}

// Filled to the capacity exactly, and one past it, by each way of filling.
TEST(cIPB_FixedStringProbeTest, TheCapacityIsReachedAndNotPassed)
{
    const std::string full(cIPB_FixedString::kCapacity, 'f');
    cIPB_FixedString s;
    EXPECT_EQ(s.Format("%s", full.c_str()), cIPB_FixedString::kCapacity);
    EXPECT_EQ(s.GetLength(), cIPB_FixedString::kCapacity);
    EXPECT_EQ(s.Format("%sg", full.c_str()), -1);
    EXPECT_EQ(std::string(s.GetBuffer()), full);
    EXPECT_EQ(s.GetLength(), cIPB_FixedString::kCapacity);

    // A replacement that grows the text to the capacity exactly, and one past it.
    const struct
    {
        std::string text;
        std::string after;
    } cases[] = {
        {std::string(3069, 'a') + "b", std::string(3069, 'a') + "bc"},
        {std::string(3070, 'a') + "b", std::string(3070, 'a') + "b"},
    };
    for (const auto& c : cases)
    {
        cIPB_FixedString grown(c.text.c_str());
        EXPECT_EQ(grown.Replace("b", "bc"), 1);
        EXPECT_EQ(std::string(grown.GetBuffer()), c.after);
        EXPECT_EQ(grown.GetLength(), static_cast<int64_t>(c.after.size()));
    }

    // Set from its own text, moved back by one.
    cIPB_FixedString self("xhello");
    self.Set(self.GetBuffer() + 1);
    EXPECT_TRUE(self == "hello");
    EXPECT_EQ(self.GetLength(), 5);
    const cIPB_FixedString nul('\0');
    EXPECT_EQ(nul.GetLength(), 0);
    EXPECT_TRUE(nul == nullptr);
}

// A text built from itself, as an append is written: the arguments are read whole before the
// buffer is written.
TEST(cIPB_FixedStringProbeTest, FormatReadsItsOwnTextWhole)
{
    using Build = int32_t (*)(cIPB_FixedString&);
    const struct
    {
        Build build;
        const char* after;
    } cases[] = {
        {[](cIPB_FixedString& s) { return s.Format("x%s", s.GetBuffer()); }, "xabc"},
        {[](cIPB_FixedString& s) { return s.Format("%s%s", s.GetBuffer(), s.GetBuffer()); }, "abcabc"},
        {[](cIPB_FixedString& s) { return s.Format("%s-%d", s.GetBuffer(), 7); }, "abc-7"},
    };
    for (const auto& c : cases)
    {
        cIPB_FixedString s("abc");
        const int32_t answer = c.build(s);
        EXPECT_EQ(std::string(s.GetBuffer()), c.after);
        EXPECT_EQ(answer, static_cast<int32_t>(std::strlen(c.after))) << c.after;
        EXPECT_EQ(s.GetLength(), static_cast<int64_t>(std::strlen(c.after))) << c.after;
    }
    // Grown past the capacity from itself: cut there, as any other text.
    const std::string half(2000, 'h');
    cIPB_FixedString s(half.c_str());
    EXPECT_EQ(s.Format("%s%s", s.GetBuffer(), s.GetBuffer()), -1);
    EXPECT_EQ(std::string(s.GetBuffer()), (half + half).substr(0, cIPB_FixedString::kCapacity));
    EXPECT_EQ(s.GetLength(), cIPB_FixedString::kCapacity);
}

// A root or an entry without a name can never be found again: registering one must not take a
// root id, nor grow a root, however often it is tried.
TEST(cIPB_PathSystemProbeTest, ANamelessRootOrEntryIsRefused)
{
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise(kPathsFile, "uidata:"));
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_FALSE(paths.AddPath(nullptr, "<E>", "e/")) << i;
        EXPECT_FALSE(paths.AddPath("[SYSTEM]", nullptr, "e/")) << i;
    }
    EXPECT_EQ(paths.FindRoot("[SYSTEM]")->entries.size(), 1u);
    for (int i = 0; i < 83; ++i)
        EXPECT_TRUE(paths.AddPath(("[EXTRA" + std::to_string(i) + "]").c_str(), "<E>", "e/")) << i;
    EXPECT_FALSE(paths.AddPath("[ONE TOO MANY]", "<E>", "e/"));
    cIPB_String out;
    EXPECT_TRUE(paths.GetPath("[EXTRA82]", "<E>", &out));
    EXPECT_EQ(Text(out), "uidata:e/");
}

// The wads' mount sets the base path after the roots are made: the roots follow it.
TEST(cIPB_PathSystemProbeTest, TheBasePathIsReadAtEachLookup)
{
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise(kPathsFile, "first:"));
    paths.m_BasePath.Set("uidata:");
    const struct
    {
        const char* root;
        const char* entry;
        const char* out;
    } cases[] = {
        {"[SYSTEM]", "<SYSTEM>", "uidata:system/"},
        {"[WORLDS]", "<WORLDS>", "uidata:worlds/"},
        {"[MeNu]", "<MENU>", "uidata:menus/"},
        {"[VIDEO]", "<VIDEO>", "root:/uidata/video/"},
        {"[ROOT]", "<ROOT>", "root:/uidata/"},
        {"[Root]", "<ROOT>", "root:/uidata/"}, // absolute either way
        {"[THEMES]", "<THEMES>", "uidata:themes/"},
    };
    for (const auto& c : cases)
    {
        cIPB_String out;
        EXPECT_TRUE(paths.GetPath(c.root, c.entry, &out)) << c.root;
        EXPECT_EQ(Text(out), c.out) << c.root;
    }
    cIPB_String out("stale");
    EXPECT_FALSE(paths.GetPath("[SYSTEM]", nullptr, &out));
    EXPECT_EQ(out.GetString(), nullptr);
    EXPECT_FALSE(paths.GetPath("[SYSTEM]", "<SYSTEM>", nullptr));
}

// A caller that resolves a name held in the string it asks to be filled: the names are read
// before the answer is written.
TEST(cIPB_PathSystemProbeTest, TheOutStringMayHoldTheNames)
{
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise(kPathsFile, "uidata:"));
    cIPB_String root("[SYSTEM]");
    EXPECT_TRUE(paths.GetPath(root.GetString(), "<SYSTEM>", &root));
    EXPECT_EQ(Text(root), "uidata:system/");
    cIPB_String entry("<WORLDS>");
    EXPECT_TRUE(paths.GetPath("[WORLDS]", entry.GetString(), &entry));
    EXPECT_EQ(Text(entry), "uidata:worlds/");
    cIPB_String missing("[NOWHERE]");
    EXPECT_FALSE(paths.GetPath(missing.GetString(), "<SYSTEM>", &missing));
    EXPECT_EQ(missing.GetString(), nullptr);
}

// Started again on the base path it already has, as a retried start-up may pass it.
TEST(cIPB_PathSystemProbeTest, InitialiseMayBeGivenItsOwnBasePath)
{
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise(kPathsFile, "uidata:"));
    ASSERT_TRUE(paths.Initialise(kPathsFile, paths.m_BasePath.GetString()));
    EXPECT_EQ(Text(paths.m_BasePath), "uidata:");
    cIPB_String out;
    EXPECT_TRUE(paths.GetPath("[SYSTEM]", "<SYSTEM>", &out));
    EXPECT_EQ(Text(out), "uidata:system/");
}

class cIPB_FilesProbeTest : public testing::Test
{
protected:
    void SetUp() override { XDefaultIOSStorage::Install(); }
    void TearDown() override
    {
        cIPB_FileSystem_IOS::GetInstance()->Close();
        cIPB_PathSystem::GetInstance()->GetLog().Reset();
        cIPB_PathSystem::GetInstance()->GetLog().SetLogFilePath(nullptr);
    }

    TempDir folder;
};

// The path a caller joins from a root and a name may double or mix its separators.
TEST_F(cIPB_FilesProbeTest, OpenFileNormalisesTheSeparators)
{
    folder.Write("sub/f.txt", "bytes");
    const struct
    {
        std::string path;
        bool opens;
    } cases[] = {
        {folder.Path() + "/sub//f.txt", true},
        {folder.Path() + "/sub\\f.txt", true},
        {folder.Path() + "//sub\\\\f.txt", true},
        {folder.Path() + "/sub/g.txt", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        cIPB_FileHandle handle = cIPB_OpenFile(c.path.c_str(), cIPB_FileSystem::kMode_Read);
        EXPECT_EQ(handle != nullptr, c.opens) << c.path;
        if (handle != nullptr)
        {
            char buffer[5] = {};
            EXPECT_TRUE(cIPB_FileSystem_IOS::GetInstance()->Read(handle, buffer, 1, 5));
            EXPECT_EQ(std::string(buffer, 5), "bytes");
        }
        cIPB_CloseFile(handle);
    }
    cIPB_CloseFile(nullptr);
}

// A folder or a missing file read whole answers none with the size 0, and never crashes.
TEST_F(cIPB_FilesProbeTest, LoadFileOfAFolderAnswersNone)
{
    UiLogCapture log;
    folder.Write("inner/x", "x");
    for (const std::string& path : {folder.File("inner"), folder.Path() + "/", folder.File("inner/missing")})
    {
        uint32_t size = 77;
        char* data = cIPB_LoadFile(path.c_str(), &size);
        EXPECT_EQ(data, nullptr) << path;
        EXPECT_EQ(size, 0u) << path;
        delete[] data;
    }
}

// In output mode 2 a line goes to the log file and is printed; with no file that opens, it is
// dropped, not printed. The info form with a file name shows the file and the line.
TEST_F(cIPB_FilesProbeTest, InfoLinesWithAFileNameAndTheLogFile)
{
    cIPB_Log& log = cIPB_PathSystem::GetInstance()->GetLog();
    log.SetLevel(2);
    testing::internal::CaptureStdout();
    log.Info("m", "f.cpp", 12);
    log.Info("", "f.cpp", 12);
    log.Info(nullptr, "f.cpp", 12);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, std::string("INFO: [") + cIPB_GetBuildDate() + "] [" + cIPB_GetBuildTime() +
                           "] --> File: f.cpp [ 12 ]\n INFO MESSAGE: m\n");

    log.SetOutputMode(2);
    log.SetLogFilePath(nullptr);
    testing::internal::CaptureStdout();
    log.Write("dropped\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    log.SetLogFilePath(folder.File("no/such/folder/log.txt").c_str());
    testing::internal::CaptureStdout();
    log.Write("dropped\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    log.SetLogFilePath(folder.File("log.txt").c_str());
    testing::internal::CaptureStdout();
    log.Write("one\n");
    log.Write("two\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "one\ntwo\n");
    EXPECT_EQ(folder.Read("log.txt"), "one\ntwo\n");
}

// Text of bytes no line may begin with, comments that run to the end of the data, and a line
// that ends exactly at the buffer's capacity.
TEST(cIPB_ScriptProbeTest, HostileTextsParseToTheirLines)
{
    const std::string blanks(3000, '\x80');
    const struct
    {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {blanks, {}},
        {blanks + "z", {"z"}},
        {"//", {}},
        {"/", {"/"}},
        {"a//", {"a"}},
        {"a/", {"a/"}},
        {"\r\r\n\n\rq\r", {"q"}},
        {std::string(2047, 'k') + "//" + std::string(10, 'c') + "\nn", {std::string(2047, 'k'), "n"}},
        {std::string(2048, 'k') + "\nn", {std::string(2047, 'k'), "n"}},
        {std::string(4000, 'k') + "// tail", {std::string(2047, 'k')}},
    };
    for (const auto& c : cases)
    {
        cIPB_Script script;
        EXPECT_TRUE(script.ParseBuffer(Owned(c.text)));
        EXPECT_TRUE(script.IsLoaded());
        EXPECT_EQ(Lines(script), c.lines) << c.text.substr(0, 40);
    }
}

// A script's lines stay with the script: a second parse appends, and a failed load keeps them.
TEST_F(cIPB_FilesProbeTest, AFailedLoadKeepsTheLines)
{
    UiLogCapture log;
    folder.Write("a.txt", "one\n");
    folder.Write("empty.txt", "");
    cIPB_Script script;
    ASSERT_TRUE(script.Load(folder.File("a.txt").c_str()));
    EXPECT_FALSE(script.Load(folder.File("missing.txt").c_str()));
    EXPECT_FALSE(script.Load(folder.File("empty.txt").c_str()));
    EXPECT_FALSE(script.Load(""));
    EXPECT_FALSE(script.ParseBuffer(nullptr));
    EXPECT_TRUE(script.ParseBuffer(Owned("two")));
    EXPECT_EQ(Lines(script), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(log.Has(UiLogCapture::Warning("Cannot Load script file [" + folder.File("missing.txt") + "]")));
    EXPECT_TRUE(log.Has(UiLogCapture::Warning("Problem Reading File [" + folder.File("empty.txt") + "]")));
    EXPECT_TRUE(log.Has(UiLogCapture::Warning("Bad Inputs Parsing Script []")));
    EXPECT_TRUE(log.Has(UiLogCapture::Warning("NULL Pointer parsing Buffer")));
}

// The edges of each sequence length: the least and the greatest code point it may carry, and
// the same value spelt one length too long.
TEST(cIPB_ScriptProbeTest, Utf8AtTheEdgesOfEachLength)
{
    const struct
    {
        const char* text;
        std::wstring wide;
    } cases[] = {
        {"\x7F", {0x7F}},
        {"\xC2\x80", {0x80}},
        {"\xDF\xBF", {0x7FF}},
        {"\xE0\xA0\x80", {0x800}},
        {"\xE0\x9F\xBF", {0xFFFD}}, // U+07FF in three bytes
        {"\xEF\xBF\xBF", {0xFFFF}},
        {"\xED\x9F\xBF", {0xD7FF}},
        {"\xEE\x80\x80", {0xE000}},
        {"\xF0\x90\x80\x80", {0xD800, 0xDC00}},
        {"\xF0\x8F\xBF\xBF", {0xFFFD}}, // U+FFFF in four bytes
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
        {"\xF5\x80\x80\x80", {0xFFFD}},
        {"\xF8\x88\x80\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    };
    for (const auto& c : cases)
    {
        std::wstring wide;
        EXPECT_EQ(cIPB_UTF8ToWide(c.text, &wide, true), c.wide.size()) << c.text;
        EXPECT_EQ(wide, c.wide) << c.text;
        if (c.wide.size() == 1 && c.wide[0] != 0xFFFD)
        {
            std::string back;
            cIPB_WideToUTF8(wide.c_str(), &back);
            EXPECT_EQ(back, c.text);
        }
    }
}
