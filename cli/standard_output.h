#pragma once

#include <streambuf>
#include <vector>

namespace cli {

// Standard output as a stream buffer that remembers why a write failed, so
// that a run whose figures could not reach a script is not reported as a
// success, and the user is told why (a closed output, a full disk).
class StandardOutput final : public std::streambuf {
public:
    StandardOutput();
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // The system's error number of the first failed write, 0 if none.
    int failure() const { return m_failure; }

protected:
    int_type overflow(int_type byte) override;
    int sync() override;

private:
    bool write_out();

    std::vector<char> m_buffer;
    int m_failure = 0;
};

}
