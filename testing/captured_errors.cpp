#include "testing/captured_errors.h"

#include "text/error_box.h"

namespace testing_support {

CapturedErrors::CapturedErrors()
{
    text::set_error_box([this](const std::string& message) { m_messages.push_back(message); });
}

CapturedErrors::~CapturedErrors()
{
    text::set_error_box({});
}

}
