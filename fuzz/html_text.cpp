// Fuzzes the preview page's text: any bytes as the page. The text has CR LF
// line ends only, never two empty lines in a row, and no empty line at
// either end.
#include <cstdint>
#include <string>
#include <string_view>

#include "export/HtmlText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text = HtmlToText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') Check(i > 0 && text[i - 1] == '\r');
        if (text[i] == '\r') Check(i + 1 < text.size() && text[i + 1] == '\n');
    }
    Check(text.find("\r\n\r\n\r\n") == std::string::npos);
    Check(text.compare(0, 2, "\r\n") != 0);
    Check(text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0);
    return 0;
}
