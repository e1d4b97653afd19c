/*
 * Appends messages to one list, whether they come through the thread's box or box()'s.
 */
#include "testing/captured_errors.h"

namespace testing_support {

CapturedErrors::CapturedErrors()
    : m_in_use([this](const std::string& message) { m_messages.push_back(message); })
{
}

text::ErrorBox CapturedErrors::box()
{
    return [this](const std::string& message) { m_messages.push_back(message); };
}

}
