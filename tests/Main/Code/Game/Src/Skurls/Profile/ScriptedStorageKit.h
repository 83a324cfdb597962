// A platform storage for the save tests whose every request waits, pending, until the test
// answers it, and the stored files the answers carry.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Skurls/Online/PlatformFiles.h"

namespace ScriptedStorageKit
{
using namespace HuxPlatform;

// Every request waits, pending, until the test answers it.
class ScriptedStorage final : public StorageService
{
public:
    struct Request
    {
        std::string kind;
        uint64_t gamer;
        std::vector<StorageFileRef> files;
        StorageAnswerRef answer;
    };
    void Enumerate(uint64_t gamer, const XString&, const XString&, const StorageAnswerRef& answer) override
    {
        requests.push_back({"enum", gamer, {}, answer});
    }
    void Load(uint64_t gamer, const std::vector<StorageFileRef>& files, const StorageAnswerRef& answer) override
    {
        requests.push_back({"load", gamer, files, answer});
    }
    void Save(uint64_t gamer, const std::vector<StorageFileRef>& files, const StorageAnswerRef& answer) override
    {
        requests.push_back({"save", gamer, files, answer});
    }
    // The last request answered with these files.
    void Answer(Result result, std::vector<StorageFileRef> files = {})
    {
        ASSERT_FALSE(requests.empty());
        requests.back().answer->files = std::move(files);
        requests.back().answer->result = result;
    }
    std::string Kinds() const
    {
        std::string kinds;
        for (const Request& request : requests)
            kinds += (kinds.empty() ? "" : " ") + request.kind;
        return kinds;
    }
    std::vector<Request> requests;
};

inline StorageFileRef File(const char* name, bool exists, uint32_t result = kResult_Success, std::vector<uint8_t> data = {})
{
    auto file = std::make_shared<StorageFile>();
    file->name = name;
    file->exists = exists;
    file->result = result;
    file->data = std::move(data);
    return file;
}

} // namespace ScriptedStorageKit
