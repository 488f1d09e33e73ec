#pragma once

#include "Component.h"
#include "Window.h"

#include <initializer_list>
#include <string>
#include <vector>

// A window that records every event reaching its handleEvent.
class RecordingWindow final : public Window {
public:
    struct Seen {
        const Component* target;
        int id;
        std::u16string arg;
        int key;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    bool handleEvent(Event& e) override {
        seen.push_back({e.target, e.id, e.arg, e.key});
        return Window::handleEvent(e);
    }

    // The events with the given ids, in order.
    std::vector<Seen> only(std::initializer_list<int> ids) const {
        std::vector<Seen> out;
        for (const Seen& s : seen) {
            for (int id : ids) {
                if (s.id == id) {
                    out.push_back(s);
                }
            }
        }
        return out;
    }

    std::vector<Seen> seen;
};
