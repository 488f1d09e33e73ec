#pragma once

#include "Container.h"
#include "Dialog.h"
#include "Event.h"
#include "RvButton.h"
#include "Toolkit.h"
#include "ToolkitBackend.h"
#include "ToolkitSession.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

// Helpers of the tests that drive windows and their modal dialogs.

// Runs `inside` once the next modal dialog is showing: from the first turn
// of the event loop, which is the dialog's own once show() has been called.
inline void whenShown(std::function<void(Dialog&)> inside) {
    ToolkitBackend::current().later([inside] {
        Dialog* d = Dialog::activeModal();
        ASSERT_NE(d, nullptr);
        inside(*d);
    });
}

// A release on a button, as the button reports it to its window.
inline void sendUp(Window& w, RvButton& target) {
    Event e;
    e.target = &target;
    e.id = RvButton::BUTTON_UP;
    e.arg = target.buttonId();
    w.handleEvent(e);
}

// Forgets an end of the event loop that an earlier test asked for (the exit
// button asks for one outside any loop), which a backend may keep (Qt does)
// and which would end the next modal dialog's loop at once. A short run of
// the application's loop takes it.
inline void forgetAskedExit() {
    ToolkitBackend::current().later([] { Toolkit::exit(0); });
    ToolkitSession::run();
}

// The children of `c` that are a T, in the order they were added.
template <class T> std::vector<T*> childrenOf(const Container& c) {
    std::vector<T*> found;
    for (const auto& child : c.getComponents()) {
        if (auto* t = dynamic_cast<T*>(child.get())) {
            found.push_back(t);
        }
    }
    return found;
}

// The first child of `c` that is a T (a dialog's text field, a spin field's
// text field); throws when there is none.
template <class T> T& childOf(const Container& c) {
    const std::vector<T*> found = childrenOf<T>(c);
    if (found.empty()) {
        throw std::logic_error(std::string("no child of type ") + typeid(T).name());
    }
    return *found.front();
}
