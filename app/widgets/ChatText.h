#pragma once

#include "TextField.h"

#include <cstdint>
#include <string>
#include <vector>

// The chat input line: a text field that keeps the lines entered before in a
// ring of MAXLINES slots, recalled with the up and down arrow keys. The slot
// after the newest line belongs to the line being typed, so at most
// MAXLINES - 1 entered lines are kept. Enter on a non-empty line stores it
// and passes the action on to the container; Enter on an empty line is
// swallowed.
class ChatText final : public TextField {
public:
    static const std::int32_t MAXLINES;

    ChatText();

    bool handleEvent(Event& e) override;

private:
    static std::int32_t inc(std::int32_t i);
    static std::int32_t dec(std::int32_t i);

    std::vector<std::u16string> lines;
    std::int32_t firstLine = 0; // oldest stored line
    std::int32_t lastLine = 0;  // the composing slot
    std::int32_t curLine = 0;   // the slot shown
};
