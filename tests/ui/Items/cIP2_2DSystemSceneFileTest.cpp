// Scene files through the 2D system: which files reach the scene, and the messages of those
// that do not.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "ios/XDefaultIOSStorage.h"
#include "platform/ios/TempDir.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/UiLogCapture.h"

namespace
{
// A scene that keeps what it was handed.
class SceneRecorder : public cIP2_2DScene
{
public:
    // Keeps no scene data, only how often it was called and whether the value was an object. A
    // load that is refused before it reaches the scene therefore shows as zero reads.
    bool SerialiseIn(const rapidjson::Value& scene) override
    {
        ++reads;
        wasObject = scene.IsObject();
        return answer;
    }
    int reads = 0;
    bool wasObject = false;
    bool answer = true;
};
} // namespace

TEST(cIP2_2DSystemSceneFileTest, TheVersionDecidesWhetherAFileReachesTheScene)
{
    XDefaultIOSStorage::Install();
    TempDir folder;
    // 1.0 is the highest version here that loads, and 1.01 is already too new. A missing version
    // passes, and so does one written as a string: "2.0" is not compared as a number, or it would
    // be refused.
    const struct
    {
        const char* text;
        bool loads;
    } rows[] = {
        {"{\"system\": {\"version\": 1.0}, \"scene\": {}}", true},
        {"{\"system\": {\"version\": 1.01}, \"scene\": {}}", false},
        {"{\"scene\": {}}", true},
        {"{\"system\": {\"version\": \"2.0\"}, \"scene\": {}}", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        folder.Write("menu.json", row.text);
        const std::string path = folder.File("menu.json");
        UiLogCapture log;
        cIP2_2DSystem ui;
        SceneRecorder scene;
        EXPECT_EQ(ui.LoadSceneFile(path.c_str(), &scene), row.loads);
        EXPECT_EQ(scene.reads, row.loads ? 1 : 0);
        EXPECT_EQ(scene.wasObject, row.loads);
        EXPECT_EQ(log.Lines(), row.loads ? std::vector<std::string>{}
                                         : std::vector<std::string>{UiLogCapture::Warning(
                                               "UISystem --> Scenefile is too new for this Editor [" + path + "]")});
    }
}

TEST(cIP2_2DSystemSceneFileTest, AMalformedFileIsRefusedAndTheSceneKept)
{
    XDefaultIOSStorage::Install();
    TempDir folder;
    // The array and both objects are left open, so the parser fails at the end of the text, after
    // it has already seen a scene member.
    folder.Write("broken.json", "{\"scene\": {\"m_Items\": [1, 2");
    const std::string path = folder.File("broken.json");
    UiLogCapture log;
    cIP2_2DSystem ui;
    SceneRecorder scene;
    EXPECT_FALSE(ui.LoadSceneFile(path.c_str(), &scene));
    EXPECT_EQ(scene.reads, 0) << "a null document would have emptied the scene";
    // The same text is parsed directly so that the expected message carries rapidjson's own error
    // code and not a number fixed in the test.
    rapidjson::Document same;
    same.Parse("{\"scene\": {\"m_Items\": [1, 2");
    ASSERT_TRUE(same.HasParseError());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{UiLogCapture::Warning(
                               "Error in parsing " + path + " [" + std::to_string(int(same.GetParseError())) + "]")});
}

TEST(cIP2_2DSystemSceneFileTest, AFileNestedDeeperThanTheStackIsReadWithoutRecursion)
{
    XDefaultIOSStorage::Install();
    TempDir folder;
    // A parser that called itself for each array would need 200000 nested stack frames. The row
    // left open must fail with an ordinary parse error, and the closed one must load, so both ways
    // out of a deep file are covered.
    constexpr size_t kDepth = 200000;
    const struct
    {
        std::string text;
        bool loads;
    } rows[] = {
        {"{\"scene\": " + std::string(kDepth, '['), false},
        {"{\"scene\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + "}", true},
    };
    for (const auto& row : rows)
    {
        // The trace names the row by a word because its text is hundreds of thousands of
        // characters long.
        SCOPED_TRACE(row.loads ? "closed" : "open");
        folder.Write("deep.json", row.text);
        const std::string path = folder.File("deep.json");
        UiLogCapture log;
        cIP2_2DSystem ui;
        SceneRecorder scene;
        EXPECT_EQ(ui.LoadSceneFile(path.c_str(), &scene), row.loads);
        EXPECT_EQ(scene.reads, row.loads ? 1 : 0);
        EXPECT_EQ(log.Lines().size(), row.loads ? 0u : 1u);
        // Only a refused row has to have logged the error; a row that loads satisfies the first
        // half of the condition.
        EXPECT_TRUE(row.loads || log.Has("Error in parsing " + path + " ["));
    }
}

TEST(cIP2_2DSystemSceneFileTest, NoPathNoSceneAndNoFileAreRefused)
{
    XDefaultIOSStorage::Install();
    TempDir folder;
    UiLogCapture log;
    cIP2_2DSystem ui;
    SceneRecorder scene;
    EXPECT_FALSE(ui.LoadSceneFile(nullptr, &scene));
    EXPECT_FALSE(ui.LoadSceneFile("", &scene));
    EXPECT_TRUE(log.Lines().empty()) << "no path is no message";
    folder.Write("menu.json", "{\"scene\": {}}");
    // The path is good, but no scene is passed and none is active, so the load is refused with a
    // warning, unlike the missing path above.
    EXPECT_FALSE(ui.LoadSceneFile(folder.File("menu.json").c_str(), nullptr));
    const std::string missing = folder.File("missing.json");
    EXPECT_FALSE(ui.LoadSceneFile(missing.c_str(), &scene));
    EXPECT_EQ(scene.reads, 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               UiLogCapture::Warning("UISystem --> No Scene to Save"),
                               UiLogCapture::Warning("UISystem --> Bad filename for loading a scene [" + missing + "]")}));

    // The active scene stands in for a missing one, and the scene's own answer is the load's.
    ui.SetActiveScene(&scene);
    // The file is valid and does reach the scene, as the one read shows, so the false below can
    // only be the scene's own answer passed on.
    scene.answer = false;
    EXPECT_FALSE(ui.LoadSceneFile(folder.File("menu.json").c_str(), nullptr));
    EXPECT_EQ(scene.reads, 1);
    // The scene is declared after the system and so is destroyed before it; the system must let go
    // of the pointer first.
    ui.SetActiveScene(nullptr);
}

TEST(cIP2_2DSystemSceneFileTest, AParsedDocumentIsNamedByItsOwnFileName)
{
    UiLogCapture log;
    cIP2_2DSystem ui;
    SceneRecorder scene;
    rapidjson::Document document;
    // A document that is already parsed comes without a path, so the warning takes the name from
    // its filename member. 1.5 is above the accepted 1.0, and the scene is not called.
    document.Parse("{\"system\": {\"version\": 1.5, \"filename\": \"front.json\"}, \"scene\": {}}");
    EXPECT_FALSE(ui.LoadSceneDocument(document, &scene));
    // The root is now an array, which has neither a version nor a scene member. The missing
    // version lets it through.
    document.Parse("[1]");
    EXPECT_TRUE(ui.LoadSceneDocument(document, &scene));
    EXPECT_FALSE(scene.wasObject) << "no scene member hands the scene a null value";
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               UiLogCapture::Warning("UISystem --> Scenefile is too new for this Editor [front.json]")});
}
