// A fresh folder under the system's temporary folder for one test, removed with its files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDir
{
public:
    TempDir()
    {
        char pattern[] = "/tmp/hux_ios_XXXXXX";
        const char* made = mkdtemp(pattern);
        // Without a folder of its own the test has nowhere to write; never fall back to a shared
        // folder, which the destructor would then empty.
        if (made == nullptr)
        {
            std::perror("TempDir: mkdtemp");
            std::abort();
        }
        m_path = made;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path full(File(name));
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A file of that size with no bytes written: it takes no room on the disk, whatever its size.
    std::string Sparse(const std::string& name, uintmax_t size) const
    {
        Write(name, "");
        std::filesystem::resize_file(File(name), size);
        return File(name);
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};
