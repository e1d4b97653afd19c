#pragma once

#include "cli/standard_stream.h"

#include <streambuf>
#include <vector>

namespace cli {

// Standard output or standard error as a stream buffer that remembers why a
// write failed, so that a run whose figures could not reach a script is not
// reported as a success, and the user is told why (a closed output, a full
// disk).
class StandardOutput final : public std::streambuf {
public:
    explicit StandardOutput(StandardStream::Descriptor descriptor = StandardStream::Descriptor::Output);
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // The system's error number of the first failed write, 0 if none.
    int failure() const { return m_failure; }

protected:
    int_type overflow(int_type byte) override;
    int sync() override;

private:
    bool write_out(bool last);

    StandardStream m_stream;
    std::vector<char> m_buffer;
    int m_failure = 0;
};

}
