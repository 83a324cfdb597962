// The world data the game ships, read the way the game starts: a virtual file system over the
// platform storage with "uidata" mounted on the bundle's folder, the archive texture loader
// installed (so world files count as served from archives); tests then start the world resource
// system with prepare mode 2 and the base folder "uidata:/".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XMultiStorage.h"
#include "XWad/XWadSystem.h"

namespace WorldDataSetDetail
{
inline IXUnknown* NoPageLoader(IXStream*, void**, uint32_t*, uint32_t*, void*, uint32_t, XWadPageTexture**)
{
    return nullptr;
}
inline bool NoPageRelease(void**)
{
    return false;
}

} // namespace WorldDataSetDetail

class WorldDataSetTest : public ResourceTest
{
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        HuxRegisterClasses();
        m_files = XMultiStorage::Create();
        HuxPtr<IXStorage> platform;
        platform.Attach(XDefaultIOSStorage::CreatePlatformDefault());
        ASSERT_TRUE(m_files && platform);
        m_files->AddStorage(platform);
        m_files->SetPrimaryStorage(platform);
        SetDefaultStorage(m_files);
        ASSERT_EQ(m_files->SetMount("uidata", WS_TEST_BUNDLE_DIR "/uidata/", nullptr), S_OK);
        m_wads = XWadSystem::GetInstance();
        m_files->SetArchiveSystem(m_wads);
        m_wads->SetTextureSet(1);
        m_wads->SetPageCallbacks(&WorldDataSetDetail::NoPageLoader, &WorldDataSetDetail::NoPageRelease);
    }
    void TearDown() override
    {
        SetDefaultStorage(nullptr);
        m_files.Reset();
        m_wads.Reset();
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem);
        ResourceTest::TearDown();
    }
    std::vector<const WSRM_Texture*> Textures()
    {
        std::vector<const WSRM_Texture*> textures;
        WSRM_Manager* table = m_system->GetManager(WSRM_Kind::RM_TYPE_TEXTURE);
        for (uint32_t i = 0; i < table->GetLoopMax(); ++i)
            if (table->GetAt(i) != nullptr)
                textures.push_back(static_cast<const WSRM_Texture*>(table->GetAt(i)));
        return textures;
    }

    // The two-player world file parsed into document; its "World" member (null when the file
    // cannot be read or parsed, which fails the test).
    const rapidjson::Value& ReadDemoWorld(WSJsonDocument& document)
    {
        return ReadWorld(document, "Demo2Player");
    }
    // The same for the shipped world of the name.
    const rapidjson::Value& ReadWorld(WSJsonDocument& document, const std::string& name)
    {
        static const rapidjson::Value none;
        uint32_t length = 0;
        const std::string path = "uidata:worlds/" + name + ".wld";
        const std::unique_ptr<uint8_t[]> bytes(WS_ReadWholeFile(path.c_str(), length));
        EXPECT_NE(bytes, nullptr);
        if (bytes == nullptr || !document.Parse(bytes.get(), length))
        {
            ADD_FAILURE() << "the world does not parse";
            return none;
        }
        return WSJson::get(document.GetRoot(), "World", none);
    }

    HuxPtr<XMultiStorage> m_files;
    HuxPtr<XWadSystem> m_wads;
};
