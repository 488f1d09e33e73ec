#pragma once

#include <string>
#include <string_view>

// What a console window gives a program that reads it as text (UTF-16, a
// line at a time) as the UTF-8 stream the renderer reads. A surrogate pair
// that two reads cut in two is joined; a surrogate without its partner
// becomes U+FFFD. A read that starts with Ctrl+Z (U+001A) ends the input,
// as Windows' console programs take it. Used by the Windows build's console
// input.
class ConsoleInputText final {
public:
    // Appends to `bytes` the UTF-8 of one read; false when the input has
    // ended, by this read or before (then only what a cut pair left, as
    // U+FFFD, is appended, once).
    bool take(std::u16string_view units, std::string& bytes);

    // Ends the input (the console had nothing more), appending what a cut
    // pair left, as U+FFFD.
    void end(std::string& bytes);

    bool ended() const { return ended_; }

private:
    char16_t high_ = 0;
    bool ended_ = false;
};
