/*
 * Gives a test its own folder under the system's temporary directory and makes it the current
 * directory of the whole process until the destructor puts the previous one back. The file helpers
 * build their paths from m_path, so they still reach the folder if the code under test changes
 * directory.
 */
#include "testing/temporary_folder.h"

#include "text/utf8_path.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace testing_support {

TemporaryFolder::TemporaryFolder()
    : m_previous(std::filesystem::current_path())
{
    // A name nobody has taken: creating a folder fails where one exists,
    // so the folder found is this test's own.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    // m_path stays empty until a folder is really created. create_directory returns false for a
    // folder already there, which leads to another draw, and throws on other errors. Attempts 0 to
    // 99 each try a name; the next throws.
    for (int attempt = 0; m_path.empty(); ++attempt) {
        if (attempt == 100)
            throw std::runtime_error("cannot create a temporary folder");
        const auto candidate = base / ("qv-test-" + std::to_string(random() % 1000000000));
        if (std::filesystem::create_directory(candidate))
            m_path = candidate;
    }
    std::filesystem::current_path(m_path);
}

TemporaryFolder::~TemporaryFolder()
{
    // The error_code overloads keep cleanup from throwing out of the destructor.
    std::error_code ignored;
    // Leave the folder first: Windows does not remove a process's current directory.
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void TemporaryFolder::write(const std::string& name, std::string_view bytes) const
{
    std::ofstream out(m_path / text::path_from_utf8(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write fixture " + name);
}

std::string TemporaryFolder::read(const std::string& name) const
{
    std::ifstream in(m_path / text::path_from_utf8(name), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + name);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

bool TemporaryFolder::exists(const std::string& name) const
{
    return std::filesystem::exists(m_path / text::path_from_utf8(name));
}

std::vector<std::string> TemporaryFolder::names() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}
