// The world resource system as start-up leaves it, over a data folder of the test's own: the
// system singleton reset with empty kind tables and themes, a fresh type registry, the platform
// storage, and the path table based on a temporary folder (files are served loose, not from
// archives, so the system folder is "<folder>/root:/uidata/system/").
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../DiagnosticLog.h"
#include "platform/ios/TempDir.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Theme.h"
#include "XBase/XDefaultStorage.h"
#include "ios/XDefaultIOSStorage.h"

class ResourceTest : public ::testing::Test
{
protected:
    // A theme file with the one theme "china" at index 1.
    static constexpr const char* kChinaThemes =
        R"({"system": {"version": 1.0, "loopCount": 2},
            "list": {"Theme_[1]": {"WSIDBase": {"m_ID": 131530753},
                                   "WSRM_Theme": {"m_Name": "china"}}}})";

    void SetUp() override
    {
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        XID_TypeIDSystem::Shutdown();
        ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
        m_system = WSRM_System::GetInstance();
        Empty();
        m_base = m_folder.Path() + "/";
        m_systemFolder = "root:/uidata/system/";
    }

    void TearDown() override
    {
        Empty();
        XID_TypeIDSystem::Shutdown();
    }

    // Everything a test may have left in the singleton.
    void Empty()
    {
        m_system->Reset();
        m_system->CreateKindTables();
        m_system->GetThemeManager().Clear();
        WSRM_Resource::ResetListWriter();
    }

    // The path table over the test folder, as start-up's second step builds it.
    void UseTestFolder() { m_system->GetPathTable().Initialise(1000, m_base.c_str(), "paths"); }
    // Paths table, themes from text, kind tables: what start-up has done before the lists.
    void StartWithThemes(const char* themes = kChinaThemes)
    {
        UseTestFolder();
        PutSystemFile("wsthemes.thm", themes);
        ASSERT_TRUE(m_system->GetThemeManager().Initialise());
        ASSERT_TRUE(m_system->GetThemeManager().SerialiseIn("wsthemes.thm"));
        m_system->CreateKindTables();
    }

    void PutSystemFile(const std::string& name, const std::string& text) const
    {
        m_folder.Write(m_systemFolder + name, text);
    }
    // A file below the root prefix, as resource paths name them.
    void PutDataFile(const std::string& relative, const std::string& bytes) const
    {
        m_folder.Write("root:/uidata/" + relative, bytes);
    }
    std::string RootPrefix() const { return m_base + "root:/uidata/"; }

    WSRM_System* m_system = nullptr;
    TempDir m_folder;
    std::string m_base;
    std::string m_systemFolder;
};
