#include "testing/temporary_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TemporaryFolder::TemporaryFolder()
    : m_previous(std::filesystem::current_path())
{
    auto pattern = (std::filesystem::temp_directory_path() / "qv-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    std::filesystem::current_path(m_path);
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void TemporaryFolder::write(const std::string& name, std::string_view bytes) const
{
    std::ofstream out(m_path / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write fixture " + name);
}

std::string TemporaryFolder::read(const std::string& name) const
{
    std::ifstream in(m_path / name, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + name);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

bool TemporaryFolder::exists(const std::string& name) const
{
    return std::filesystem::exists(m_path / name);
}

}
