// Shared set-up of the wad tests: an in-memory default storage serving the wads each test
// builds with XWadWriter, a fresh wad-system singleton per test (the object manager's
// reference dropped at the end) and the process-wide build stamp reset.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/FakeStorage.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XDefaultStorage.h"
#include "XWad/XWadBuildStamp.h"
#include "XWad/XWadSystem.h"
#include "XWad/XWadWriter.h"

class WadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxRegisterClasses();
        XWadBuildStamp::Reset();
        storage = new FakeStorage("wads", nullptr);
        SetDefaultStorage(storage);
    }

    void TearDown() override
    {
        system.Reset();
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem);
        SetDefaultStorage(nullptr);
        storage.Reset();
        XWadBuildStamp::Reset();
    }

    // The singleton through the object manager, as the game reaches it.
    XWadSystem* System()
    {
        if (!system)
        {
            IXUnknown* unknown = Huxmo::GetInstance()->GetSingleton(&CLSID_XWadSystem);
            system = static_cast<XWadSystem*>(static_cast<IXWadSystem*>(static_cast<IXStorage*>(unknown)));
        }
        return system.Get();
    }

    void AddFile(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        storage->files[path] = std::string(bytes.begin(), bytes.end());
    }

    // Builds the wad, serves it under path and opens it.
    HRESULT OpenWad(const std::string& path, const XWadWriter& writer, int32_t priority = 1,
                    const char* prefix = nullptr)
    {
        AddFile(path, writer.Build());
        return System()->OpenWad(path.c_str(), priority, prefix);
    }

    static XWadWriterEntry Entry(const std::string& name, const std::string& data, bool compress = false)
    {
        XWadWriterEntry entry;
        entry.name = name;
        entry.data = data;
        entry.compress = compress;
        return entry;
    }

    static std::string Pattern(size_t n, unsigned seed = 1)
    {
        std::string s(n, '\0');
        uint32_t x = seed * 2654435761u + 1;
        for (size_t i = 0; i < n; ++i)
        {
            // Runs of letters with some noise: compressible, but not trivially.
            x = x * 1103515245u + 12345u;
            s[i] = static_cast<char>('a' + (i / 7 + (x >> 28)) % 26);
        }
        return s;
    }

    HuxPtr<FakeStorage> storage;
    HuxPtr<XWadSystem> system;
};
