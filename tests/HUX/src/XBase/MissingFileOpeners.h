// Test helper: threads that each open a path a storage does not have, a number of times, so
// that its missing-file reports come from several threads while the test's own thread does
// something else. They start when the object is made; Join (or the destructor) waits for them.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"

class MissingFileOpeners
{
public:
    MissingFileOpeners(IXStorage* storage, const std::string& path, int threads, int opens)
    {
        for (int t = 0; t < threads; ++t)
            m_threads.emplace_back(
                [storage, path, opens]
                {
                    for (int i = 0; i < opens; ++i)
                    {
                        HuxPtr<IXStream> stream;
                        storage->OpenStream(path.c_str(), kXStorage_Read, stream.Receive());
                    }
                });
    }
    ~MissingFileOpeners() { Join(); }
    MissingFileOpeners(const MissingFileOpeners&) = delete;
    MissingFileOpeners& operator=(const MissingFileOpeners&) = delete;

    void Join()
    {
        for (std::thread& thread : m_threads)
        {
            if (thread.joinable())
                thread.join();
        }
    }

private:
    std::vector<std::thread> m_threads;
};
