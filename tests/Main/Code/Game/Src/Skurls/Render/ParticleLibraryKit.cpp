/*
 * Each test's files go into a temporary directory that is mounted, under two names, in a storage
 * made the process default for that test. Write and WriteEmitter fill the directory; Born then
 * makes a library that reads it through that storage, and Rows turns one of its descriptions into
 * comparable pairs. The order matters: files first, then Born, since what is written later needs
 * another Born. TearDown releases the library and the service before it puts back the storage
 * found at the start.
 */
#include "ParticleLibraryKit.h"

#include "../GameTestKit.h"
#include "HUX/src/Xrm/ArchiveBytes.h"
#include "Skurls/App/SkurlsModule.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/XDefaultStorage.h"
#include "XSPx/emitters/XBasicEmitter.h"
#include "XTask/Message.h"
#include "ios/XDefaultIOSStorage.h"

namespace ParticleLibraryTest
{
void ParticleFolder::SetUp()
{
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    // The game's lines of this test alone, whatever an earlier test left the log in.
    m_errors = std::make_unique<ErrorLogCapture>(g_GameUnitContext, "Skurls");
    // Kept before SetDefaultStorage replaces it, so that TearDown has something to put back.
    m_previousFiles = GetDefaultStorage();
    m_files = XMultiStorage::Create();
    HuxPtr<IXStorage> platform;
    platform.Attach(XDefaultIOSStorage::CreatePlatformDefault());
    ASSERT_TRUE(m_files && platform);
    m_files->AddStorage(platform);
    m_files->SetPrimaryStorage(platform);
    SetDefaultStorage(m_files);
    ASSERT_EQ(m_files->SetMount("bootCommon", (m_dir.Path() + "/").c_str(), nullptr), S_OK);
    ASSERT_EQ(m_files->SetMount("bootBundles", (m_dir.Path() + "/Bundles/").c_str(), nullptr), S_OK);
    m_service = ParticleTest::MakeService();
}

void ParticleFolder::TearDown()
{
    m_library.Reset();
    m_service.Reset();
    SetDefaultStorage(m_previousFiles);
    m_previousFiles.Reset();
    m_files.Reset();
    // The game's log goes back to the process's streams, which the tests after this one read.
    m_errors.reset();
    GameTestKit::Log();
    g_GameUnitContext.Start(&g_GameModule);
}

void ParticleFolder::Write(const std::string& name, const std::string& text) const
{
    m_dir.Write("Particles/" + name, text);
}

void ParticleFolder::WriteEmitter(const std::string& name, float rate, float life) const
{
    HuxPtr<XBasicEmitter> emitter = ParticleTest::Running<XBasicEmitter>(16, rate);
    emitter->m_name = name.c_str();
    emitter->m_lifeSpan = life;
    // A short-lived emitter's particles die soon after it.
    if (life > 0.0f)
        emitter->m_initialEnergy = 0.1f;
    // An emitter that gives no bytes fails here and leaves no file behind.
    const std::string bytes = ArchiveBytes(static_cast<IXSerializable*>(emitter.Get()));
    ASSERT_FALSE(bytes.empty());
    Write(name, bytes);
}

bool ParticleFolder::Logged(const std::string& text) const
{
    return m_errors->Errors().find(text) != std::string::npos;
}

// A second call replaces the library, so pointers taken from the earlier one should not be used
// after it.
ParticleMan* ParticleFolder::Born()
{
    m_library = HuxCreateObjectOf<ParticleMan>();
    if (!m_library)
        return nullptr;
    m_library->OnBirth();
    return m_library.Get();
}

std::vector<std::pair<std::string, uint32_t>> Rows(const ParticleMan& library, const ParticleEffectDesc& desc)
{
    std::vector<std::pair<std::string, uint32_t>> rows;
    for (uint32_t i = 0; i < desc.emitterCount; ++i)
    {
        // A null template still gives a row, which keeps the rows in step with the emitters'
        // indices.
        const XParticleEmitter* templ = library.GetTemplate(desc.emitters[i].templateIndex);
        rows.emplace_back(templ != nullptr ? static_cast<const char*>(templ->m_name) : "(null)",
                          desc.emitters[i].delay);
    }
    return rows;
}
} // namespace ParticleLibraryTest
