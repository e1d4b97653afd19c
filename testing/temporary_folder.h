#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh folder that is removed with everything in it at the end of the
// scope. While it lives it is the current directory, since the tool works
// there; the previous one is restored after.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    void write(const std::string& name, std::string_view bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The names of what the folder holds, sorted.
    std::vector<std::string> names() const;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

}
