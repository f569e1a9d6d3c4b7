#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravolin::runner {

// The arguments after the program name, split from the process's command line the standard
// Windows way (CommandLineToArgvW).
std::vector<std::wstring> commandLineArguments();

// `text` as UTF-8; empty when it is not valid UTF-16 (a lone surrogate).
std::string utf8FromUtf16(std::wstring_view text);

}  // namespace dravolin::runner
