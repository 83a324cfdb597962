// What the particle library's and the particle effects' tests share: a particle folder of their
// own mounted where the program mounts the common data, emitter files written as archives, the
// particle service made as the task manager makes it, and the library born on that folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HUX/src/XBase/ErrorLogCapture.h"
#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "Skurls/Render/ParticleMan.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMultiStorage.h"
#include "platform/ios/TempDir.h"

namespace ParticleLibraryTest
{
class ParticleFolder : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "Particles/<name>" of the common data.
    void Write(const std::string& name, const std::string& text) const;
    // An emitter file whose emitter is named after the file: rate particles a second, endless
    // unless life is given (then its particles live 0.1 s).
    void WriteEmitter(const std::string& name, float rate = 30.0f, float life = -1.0f) const;
    // The library born on the folder as it is now.
    ParticleMan* Born();
    // Whether the game's error log has a line holding text since the test began.
    bool Logged(const std::string& text) const;

    std::unique_ptr<ErrorLogCapture> m_errors;
    TempDir m_dir;
    HuxPtr<XMultiStorage> m_files;
    HuxPtr<IXStorage> m_previousFiles; // put back when the test ends
    HuxPtr<ParticleService> m_service;
    HuxPtr<ParticleMan> m_library;
};

// (file of the template, delay) for every emitter of the description; "(null)" for a template
// whose file did not load.
std::vector<std::pair<std::string, uint32_t>> Rows(const ParticleMan& library, const ParticleEffectDesc& desc);
} // namespace ParticleLibraryTest
