#pragma once

#include <string>
#include <string_view>

// The UTF-8 output stream in the pieces a console window takes: UTF-16 text
// of whole characters. A character that one piece of bytes cuts off waits
// for the rest of its bytes in the next; a byte that is not part of
// well-formed UTF-8 shows as U+FFFD (the program writes well-formed text,
// so that is a safety net). Used by the Windows build's console output.
class ConsoleOutputText final {
public:
    // Appends to `text` the characters that `bytes` completes.
    void take(std::string_view bytes, std::u16string& text);

private:
    std::string partial_;
};
