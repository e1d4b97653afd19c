#pragma once

#include "testing/system_features.h"

#include <atomic>
#include <string>
#include <thread>

namespace testing_support {

// A named pipe that nothing writes to, for the life of the scope. A reader
// that opens it may wait for a writer, and a test must never hang on it:
// whenever a reader is there, a writer opens the pipe and closes it at
// once, so that the reader meets the end of an empty file.
class PipeWithoutWriter {
public:
    explicit PipeWithoutWriter(std::string name);
    ~PipeWithoutWriter();
    PipeWithoutWriter(const PipeWithoutWriter&) = delete;
    PipeWithoutWriter& operator=(const PipeWithoutWriter&) = delete;

private:
    std::string m_name;
    std::atomic<bool> m_done { false };
    std::thread m_writer;
};

}
