// The scheme name keyboards through the shared text-entry dialog: what each check answers and
// shows as the body, what the confirms change in the primary user's schemes, and the dialog
// closing (its request cleared) on their answers.
#include <gtest/gtest.h>

#include <string>

#include "../Gui/GuiTableWriter.h"
#include "../Schemes/SchemeTestKit.h"
#include "NameEntryKit.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/SchemeNameKeyboard.h"
#include "ui/DataBinding/cNDS_CallbackData.h"

using NameEntryKit::Check;
using NameEntryKit::HoldSchemes;
using NameEntryKit::Repeat;
using NameEntryKit::SchemeNames;

namespace
{
// Runs the name keyboards against a scheme list that starts each test with the built-in schemes
// Classic and Pro and no user schemes. A test installs the new-name or the rename keyboard, which
// fills the shared text-entry request, then drives it with Check, Confirm or CallCancel and reads
// back the scheme names, the current scheme and the save count. The request and the scheme list
// outlive a test, so both are reset around it. An answer clears the request, so a further entry
// needs another Install call.
class SchemeNameKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TextEntryFields::GetRequest().Clear();
        SchemeList::SetCatalogue(&catalogue);
        SchemeList::SetStorage(&storage);
        SchemeTestKit::LoadBuiltInSchemes(folder, {"Classic", "Pro"});
    }
    void TearDown() override
    {
        // A test may load texts of its own.
        Gui::ResetLanguages();
        TextEntryFields::GetRequest().Clear();
        // The scheme list still holds pointers to the catalogue and the storage, which are
        // destroyed after TearDown, so it is shut down here first.
        SchemeTestKit::ShutdownSchemeList();
    }
    static uint32_t Confirm(const char* text)
    {
        cNDS_FieldRequest request;
        return NameEntryKit::Confirm(text, &request);
    }

    GameTestKit::ScratchFolder folder;
    // Initialised from folder.path, so folder has to stay declared above it.
    SchemeTestKit::ScriptsMount mount{folder.path};
    SchemeTestKit::ManifestCatalogue catalogue;
    SchemeTestKit::MemoryStorage storage;
    SchemeTestKit::SignedInPlayers players;
};

} // namespace

TEST_F(SchemeNameKeyboardTest, TheChecksAnswerAndSetTheBody)
{
    // The character takes two bytes in UTF-8. Seventeen are refused and sixteen, which are 32
    // bytes, pass below, so the limit counts characters and not bytes.
    const std::string seventeen = Repeat("\xC3\xA9", 17);
    // The rows also fix the order of the rules: an empty name with 20 schemes held answers the
    // invalid-name body, not the full-list one. A rename is allowed at 20 because it adds nothing,
    // and it accepts "Mine 1" because that is the current scheme's own name.
    const struct
    {
        bool rename;
        uint32_t held;
        std::string text;
        uint32_t answer;
        const char* body;
    } cases[] = {
        {false, 1, "", 0, "FE.InvalidName.Body"},
        {false, 20, "Fresh", 0, "FE.MaxName.Body"},
        {false, 20, "", 0, "FE.InvalidName.Body"},
        {false, 1, "Pro", 0, "FE.UsedName.Body"},
        {false, 1, "Mine 1", 0, "FE.UsedName.Body"},
        {false, 1, seventeen, 0, "FE.InvalidName.Body"},
        {false, 1, "Trailing ", 0, "FE.InvalidName.Body"},
        {false, 1, Repeat("\xC3\xA9", 16), 1, " "},
        {true, 1, "", 0, "FE.InvalidName.Body"},
        {true, 1, "[x]", 0, "FE.InvalidName.Body"},
        {true, 20, "Mine 1", 1, " "},
        {true, 20, "Fresh", 1, " "},
        {true, 1, "Pro", 0, "FE.UsedName.Body"},
    };
    for (const auto& c : cases)
    {
        // Drops the schemes of the row before, so that held is the exact number of user schemes.
        SchemeList::RemoveUserSchemes();
        HoldSchemes(c.held);
        if (c.rename)
            SchemeNameKeyboard::InstallRename();
        else
            SchemeNameKeyboard::InstallNew();
        std::string body;
        EXPECT_EQ(Check(c.text.c_str(), &body), c.answer)
            << c.rename << " " << c.held << " \"" << c.text << "\"";
        EXPECT_EQ(body, c.body) << c.rename << " " << c.held << " \"" << c.text << "\"";
    }
}

TEST_F(SchemeNameKeyboardTest, RenamingABuiltInSchemeIsRefusedWithTheBodyLeft)
{
    // Index 1 is Pro, the second built-in scheme.
    SchemeList::SelectScheme(1);
    SchemeNameKeyboard::InstallRename();
    std::string body;
    EXPECT_EQ(Check("Fresh", &body), 0u);
    // The test never writes "before" itself: it is the text Check starts the body with, so finding
    // it again shows that the refusal set no body.
    EXPECT_EQ(body, "before");
    // The confirm answers 1 even though it renames nothing, so its answer cannot be read as
    // success. The names below tell.
    EXPECT_EQ(Confirm("Fresh"), 1u);
    EXPECT_EQ(SchemeNames(), "Classic,Pro");
    EXPECT_EQ(g_CurrentScheme.GetDisplayName(), "Pro");
}

TEST_F(SchemeNameKeyboardTest, ANewSchemeIsStoredSavedAndMadeCurrent)
{
    HoldSchemes(1);
    // Raised beforehand so that the cleared mark below can only come from the confirm.
    g_CurrentScheme.SetModified(true);
    SchemeNameKeyboard::InstallNew();
    const uint32_t saves = storage.saves;
    EXPECT_EQ(Confirm("Fresh"), 1u);
    EXPECT_EQ(SchemeNames(), "Classic,Pro,Mine 1,Fresh");
    EXPECT_EQ(storage.saves, saves + 1);
    EXPECT_EQ(g_CurrentScheme.GetDisplayName(), "Fresh");
    EXPECT_FALSE(g_CurrentScheme.IsModified());
    EXPECT_TRUE(TextEntryFields::GetRequest().Title.IsEmpty()) << "the answer closed the dialog";
    EXPECT_EQ(TextEntryFields::GetRequest().ValidateAction, nullptr);

    // Used names and the twentieth scheme close the dialog changing nothing.
    for (const char* used : {"Pro", "Fresh", ""})
    {
        // The answer of the turn before cleared the request, so the keyboard is installed again.
        SchemeNameKeyboard::InstallNew();
        // Confirm is called without Check here, so the confirm has to refuse used and empty names
        // by itself.
        EXPECT_EQ(Confirm(used), 1u);
    }
    EXPECT_EQ(SchemeNames(), "Classic,Pro,Mine 1,Fresh");
    SchemeList::RemoveUserSchemes();
    HoldSchemes(20);
    SchemeNameKeyboard::InstallNew();
    EXPECT_EQ(Confirm("Fresh"), 1u);
    EXPECT_EQ(SchemeList::CountUserSchemes(0), 20u);
}

TEST_F(SchemeNameKeyboardTest, ARenameTakesTheEntryAndItsOwnNameChangesNothing)
{
    // Makes "Mine 1" and "Mine 2" and leaves "Mine 1" current, so that is the scheme being
    // renamed.
    HoldSchemes(2);
    SchemeNameKeyboard::InstallRename();
    const uint32_t saves = storage.saves;
    EXPECT_EQ(Confirm("Mine 1"), 1u);
    EXPECT_EQ(storage.saves, saves) << "its own name is no rename";
    SchemeNameKeyboard::InstallRename();
    EXPECT_EQ(Confirm("Mine 2"), 1u);
    EXPECT_EQ(SchemeNames(), "Classic,Pro,Mine 1,Mine 2") << "another's name";
    SchemeNameKeyboard::InstallRename();
    EXPECT_EQ(Confirm("Renamed"), 1u);
    EXPECT_EQ(SchemeNames(), "Classic,Pro,Renamed,Mine 2");
    EXPECT_EQ(g_CurrentScheme.GetDisplayName(), "Renamed");
    // Three confirms ran since the count was taken, and only the last one saved.
    EXPECT_EQ(storage.saves, saves + 1);
    EXPECT_TRUE(SchemeList::TakeListChanged());
}

TEST_F(SchemeNameKeyboardTest, CancellingClosesTheDialog)
{
    SchemeNameKeyboard::InstallNew();
    EXPECT_EQ(TextEntryFields::GetRequest().Title, SchemeNameKeyboard::kNewTitle);
    EXPECT_EQ(TextEntryFields::GetRequest().OkText, "Gui.Common.Okay");
    cNDS_FieldRequest request;
    EXPECT_EQ(TextEntryFields::CallCancel(&request), 1u);
    EXPECT_EQ(TextEntryFields::GetRequest().CancelAction, nullptr);
    EXPECT_EQ(TextEntryFields::CallCancel(&request), 0u) << "nothing installed";
    SchemeNameKeyboard::InstallRename();
    EXPECT_EQ(TextEntryFields::GetRequest().Title, "Text.OSK.RenameScheme.Title");
}

TEST_F(SchemeNameKeyboardTest, ABuiltInSchemesTranslatedNameIsUsed)
{
    folder.Write("texts.bin", GuiTableWriter::LanguageFile({{"FE.Scheme.Pro", "Pro Rules"}}));
    Gui::LoadLanguage("scripts:/texts.bin");
    // Removes the entries SetUp made, so that the reload gives two built-in schemes and not four.
    catalogue.schemes.clear();
    SchemeTestKit::LoadBuiltInSchemes(folder, {"Classic", "FE.Scheme.Pro"});
    // Without the loaded text "Pro Rules" would be a free name and the checks below would fail for
    // the wrong reason.
    ASSERT_STREQ(Gui::Translate("FE.Scheme.Pro"), "Pro Rules");
    HoldSchemes(1);
    std::string body;
    SchemeNameKeyboard::InstallNew();
    EXPECT_EQ(Check("Pro Rules", &body), 0u);
    EXPECT_EQ(body, "FE.UsedName.Body");
    EXPECT_EQ(Confirm("Pro Rules"), 1u);
    SchemeNameKeyboard::InstallRename();
    EXPECT_EQ(Check("Pro Rules", &body), 0u);
    EXPECT_EQ(Confirm("Pro Rules"), 1u);
    // The list keeps the text key as the scheme's name; only the comparison with the entry uses
    // the translation.
    EXPECT_EQ(SchemeNames(), "Classic,FE.Scheme.Pro,Mine 1");
}
