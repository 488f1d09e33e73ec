/*
 * Keeps a fixed ring of lines: Enter writes the field into the composing slot and moves that slot
 * on. Up and Down first save the shown slot's text before moving, so an edited recalled line stays
 * edited when the user comes back to it.
 */
#include "ChatText.h"

const std::int32_t ChatText::MAXLINES = 100;

ChatText::ChatText() : lines(static_cast<std::size_t>(MAXLINES)) {}

std::int32_t ChatText::inc(std::int32_t i) {
    return (i + 1) % MAXLINES;
}

std::int32_t ChatText::dec(std::int32_t i) {
    // Adding MAXLINES keeps the result non-negative, so dec(0) is 99.
    return (i - 1 + MAXLINES) % MAXLINES;
}

bool ChatText::handleEvent(Event& e) {
    const auto slot = [this](std::int32_t i) -> std::u16string& {
        return lines[static_cast<std::size_t>(i)];
    };
    if (e.id == Event::KEY_ACTION && e.key == Event::UP) {
        if (curLine != firstLine) {
            slot(curLine) = getText();
            curLine = dec(curLine);
            setText(slot(curLine));
            return true;
        }
    } else if (e.id == Event::KEY_ACTION && e.key == Event::DOWN) {
        if (curLine != lastLine) {
            slot(curLine) = getText();
            curLine = inc(curLine);
            setText(slot(curLine));
            return true;
        }
    } else if (e.id == Event::ACTION_EVENT) {
        const std::u16string text = getText();
        if (text.empty()) {
            return true;
        }
        // With MAXLINES 100, the 100th stored line wraps lastLine onto firstLine, which then moves
        // on, so 99 lines stay kept.
        slot(lastLine) = text;
        lastLine = inc(lastLine);
        if (lastLine == firstLine) {
            firstLine = inc(firstLine); // the ring is full: drop the oldest
        }
        curLine = lastLine;
        slot(lastLine).clear();
    }
    return TextField::handleEvent(e);
}
