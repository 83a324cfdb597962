// Broken scripts: each fails to parse and logs what is wrong, with the line it is on; the
// checks after parsing log theirs without a line.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "SceneScriptTestKit.h"

namespace
{
using namespace SceneScriptTest;

// Feeds broken scripts to the parser and checks that each one fails and logs the expected message.
// The cases sit in tables of text and message, grouped by surfaces and canvases, by passes, and by
// the checks made once the whole text has parsed; one helper runs all three tables. The constants
// here are valid openings put in front of a faulty statement, so the line number expected in a
// message depends on how many lines the opening has. The last two tests cover a text with two
// errors and a text cut off at every length.
const std::string kSurface = "Define Surface 'A' Format 'A8' Width 8 Height 8\n";
const std::string kCanvas = kSurface + "Define Canvas 'K' Colour 'A' Depth None\n";
const std::string kPass = "Define Pass 'P' Using Canvas None\n";

struct BrokenScript
{
    std::string text;
    // Looked for anywhere in the log, so a case may leave out the prefix or the line number where
    // they are not its point.
    const char* error; // as logged
};

// Goes on after a mismatch, so one run reports each case that fails, with its script text.
void ExpectEachError(const BrokenScript* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const BrokenScript& c = cases[i];
        // Made anew for each script, so that a message from an earlier one cannot satisfy a later
        // case.
        RenderLogCapture log;
        // Starts as success, so a parse that never set the result would fail the check below.
        HRESULT hr = S_OK;
        ParseScript(c.text, &hr);
        EXPECT_EQ(hr, E_FAIL) << c.text;
        const std::string errors = log.Errors();
        EXPECT_NE(errors.find(c.error), std::string::npos) << "expected: " << c.error << "\nlogged: " << errors;
    }
}

TEST(SceneScriptErrors, StatementsNameTheirFirstErrorAndItsLine)
{
    const BrokenScript kCases[] = {
        {"Define Nothing", "SceneScript: line 1: unrecognised statement"},
        {"\n\n  // only a comment", "SceneScript: line 3: unrecognised statement"},
        {kSurface + "Define Surface Format 'A8' Width 8 Height 8", "line 2: surface name expected"},
        {kSurface + "\nDefine Surface 'A' Format 'A8' Width 8 Height 8", "line 3: a surface named 'A' exists already"},
        {"Define Surface 'B' Width 8", "line 1: 'Format ' expected"},
        {"Define Surface 'B' Format Width 8", "line 1: format name expected"},
        {"Define Surface 'B' Format 'XYZ' Width 8", "line 1: unknown format 'XYZ'"},
        {"Define Surface 'B' Format 'A8'\nHeight 8", "line 2: 'Width ' expected"},
        {"Define Surface 'B' Format 'A8' Width 8 Height8", "line 1: 'Height ' expected"},
        {"Define Surface 'B' Format 'A8' Width 8 Height 8 MinFilter Nearest", "quoted value expected after 'MinFilter'"},
        {"Define Surface 'B' Format 'A8' Width 8 Height 8 MagFilter", "quoted value expected after 'MagFilter'"},
        {"Define Surface 'B' Format 'A8' Width 8 Height 8 Clamp 'True", "quoted value expected after 'Clamp'"},
        {"Define Canvas Colour None Depth None", "line 1: canvas name expected"},
        {kCanvas + "Define Canvas 'K' Colour None Depth 'A'", "line 3: a canvas named 'K' exists already"},
        {kSurface + "Define Canvas 'K' Colour 'B' Depth None", "line 2: no surface named 'B'"},
        {kSurface + "Define Canvas 'K' Colour Depth None", "surface name or None expected after 'Colour '"},
        {kSurface + "Define Canvas 'K' Colour 'A'", "'Depth ' expected"},
        {kSurface + "Define Deferred_Canvas 'G' Diffuse 'A' Emissive None Depth None", "line 2: 'Normal ' expected"},
    };
    ExpectEachError(kCases, std::size(kCases));
}

TEST(SceneScriptErrors, PassStatementsNameTheirFirstError)
{
    const BrokenScript kCases[] = {
        {"Define Pass 'P' Display(Main Using Canvas None {}", "line 1: text ends inside 'Display('"},
        {"Define Pass 'P' Canvas None {}", "line 1: 'Using Canvas ' expected"},
        {"Define Pass 'P'\nUsing Canvas 'X' {}", "line 2: no canvas named 'X'"},
        {"Define Pass 'P' Using Canvas  None {}", "no canvas named ''"}, // "None" must follow directly
        {"Define Canvas 'E' Colour None Depth None\nDefine Pass 'P' Using Canvas 'E' {}",
         "line 2: canvas 'E' has neither a colour nor a depth surface"},
        {"Define Pass 'P' Using Canvas None Viewport", "text ends before the '(' of 'Viewport'"},
        {"Define Pass 'P' Using Canvas None Clear Colour(1,2", "text ends before component 3 of 'Clear Colour'"},
        {"Define Pass 'P' Using Canvas None Clear Colour(0,0,0, 255) {}",
         "')' expected after the four components of 'Clear Colour'"}, // numbers start with a digit or '-'
        {"Define Pass 'P' Using Canvas None Clear Normal(1,2,3,4 {}",
         "')' expected after the four components of 'Clear Normal'"},
        {"Define Pass 'P' Using Canvas None\n  Bright {}", "line 2: pass option or '{' expected in pass 'P'"},
        {"Define Pass 'P' Using Canvas None", "pass option or '{' expected in pass 'P'"},
        {kPass + "{\n 'A'\n", "line 4: text ends inside the body of pass 'P'"},
        {kPass + "{ 'A }", "line 2: text ends inside a layer name of pass 'P'"},
        {kPass + "{ Shared 'A:B' }", "shared layer name 'A:B' contains ':'"},
        {kPass + "{ Disabled Shared 'S' }", "'Disabled ' cannot apply to the shared layer 'S'"},
        {kPass + "{ Call Function 'ClearZ' }", "'Call Function ' before any layer of pass 'P'"},
        {kPass + "{ 'A'\n Call Function 'Nope' }", "line 3: no function named 'Nope' is registered"},
        {kPass + "{ 'A' Call Function 'clearz' }", "no function named 'clearz' is registered"},
        {kPass + "{ Sort(State", "text ends inside 'Sort('"},
        {kPass + "{ Sort(State,Unsorted 'A' }", "text ends inside 'Sort('"},
        {kPass + "{ Sort(State ,BackToFront) 'A' }", "unknown sort order 'State '"},
        {kPass + "{ Sort(State,Backwards) 'A' }", "unknown sort order 'Backwards'"},
        {kPass + "{ 'A' Enabled }", "line 2: layer statement expected in pass 'P'"},
    };
    ExpectEachError(kCases, std::size(kCases));
}

TEST(SceneScriptErrors, ChecksAfterParsingNameWhatTheyFound)
{
    // The widths are equal and only the heights differ, so comparing widths alone would not find
    // the fault.
    const std::string unequal = "Define Surface 'C' Format 'RGB8' Width 512 Height 512\n"
                                "Define Surface 'D' Format 'DEPTH24' Width 512 Height 256\n";
    // These scripts are well formed and fail only as a whole, so the message follows the prefix
    // directly, with no line. An empty canvas is found here when no pass uses it; a pass that uses
    // one is already refused while parsing, with its line. In the last case 'Sun' and 'Q' both
    // render into 'M': 'P' takes shadows from 'Sun', so only 'Q' is reported.
    const BrokenScript kCases[] = {
        {"Define Canvas 'E' Colour None Depth None", "SceneScript: canvas 'E' has neither a colour nor a depth surface"},
        {unequal + "Define Canvas 'K' Colour 'C' Depth 'D'",
         "SceneScript: canvas 'K': colour surface 'C' is 512 x 512, depth surface 'D' 512 x 256"},
        {unequal + "Define Deferred_Canvas 'G' Diffuse 'C' Normal 'C' Emissive 'C' Depth 'D'",
         "SceneScript: deferred canvas 'G': its four surfaces differ in size"},
        {"Define Pass 'P' Using Canvas None Shadow From 'Sun' {}",
         "SceneScript: pass 'P': no pass 'Sun' to take shadows from"},
        {"Define Pass 'Sun' Using Canvas None {}\nDefine Pass 'P' Using Canvas None Shadow From 'Sun' {}",
         "SceneScript: pass 'P': shadow pass 'Sun' renders into no canvas"},
        {"Define Surface 'M' Format 'DEPTH32' Width 64 Height 64\nDefine Canvas 'S' Colour None Depth 'M'\n"
         "Define Pass 'Sun' Using Canvas 'S' {}\nDefine Pass 'P' Using Canvas None Shadow From 'Sun' {}\n"
         "Define Pass 'Q' Using Canvas 'S' {}",
         "SceneScript: pass 'Q' renders into the shadow map 'M' but no pass takes shadows from it"},
    };
    ExpectEachError(kCases, std::size(kCases));
}

TEST(SceneScriptErrors, OnlyTheFirstErrorOfAParseIsLogged)
{
    RenderLogCapture log;
    HRESULT hr = S_OK;
    // Each line is wrong by itself: a call before any layer, then an unknown statement. The
    // searches below use words that occur in just one of the two messages, so they tell which was
    // logged.
    ParseScript("Define Pass 'P' Using Canvas None { Call Function 'ClearZ' }\nDefine Nothing", &hr);
    EXPECT_EQ(hr, E_FAIL);
    const std::string errors = log.Errors();
    EXPECT_NE(errors.find("before any layer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("unrecognised"), std::string::npos) << errors;
}

TEST(SceneScriptErrors, TextEndingInsideAnElementIsNeverReadPast)
{
    // Every prefix of a script that uses each element: a reader that ran past the end of the
    // text would trip the address checker here.
    const std::string full = "Define Surface 'C' Format 'ARGB8' Width %50/2 Height 1/2 MinFilter 'Nearest' "
                             "Clamp 'False' ESRamOffset 4 Linear CPUAlloc /* c */\n"
                             "Define Canvas 'K' Colour 'C' NoResolve Depth None // c\n"
                             "Define Deferred_Canvas 'G' Diffuse 'C' Normal None Emissive None Depth None\n"
                             "Define Pass 'P' Display(Main) Code 'AB' Using Canvas 'K' Transparent "
                             "Viewport(%50,0,1/2,%100) Clear Colour(255,128,0,255) Clear Depth Shadow From 'P' "
                             "{ Disabled 'A' Sort(FrontToBack,Unsorted) DRMarker 3 Shared 'S' "
                             "Call Function 'ClearZ'('x') Code 'Q' }";
    RenderLogCapture log;
    HRESULT hr = E_FAIL;
    ParseScript(full, &hr);
    // The whole text has to parse first. An error in the middle would stop each longer prefix at
    // the same place, and the elements after it would never be tried.
    ASSERT_EQ(hr, S_OK) << log.Errors();
    // Starts with the empty text and ends one character short of the whole. The results are not
    // checked, because some prefixes, such as one that ends right after the first surface, are
    // valid scripts.
    for (size_t n = 0; n < full.size(); ++n)
    {
        // An exact-size heap copy with its terminator, so one byte past it is caught.
        std::unique_ptr<char[]> text(new char[n + 1]);
        std::memcpy(text.get(), full.data(), n);
        text[n] = '\0';
        // A new script each time, so that nothing defined by a shorter prefix can end this parse
        // early as a duplicate name.
        HuxPtr<SceneScript> script = MakeScript();
        script->Parse(text.get());
    }
}
} // namespace
