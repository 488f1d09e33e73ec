#pragma once

#include "AccessibleComponent.h"
#include "QtPeerCore.h"
#include "Component.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

// What Qt's accessibility framework (and through it a screen reader) finds
// for a component.
inline QAccessibleInterface* accessible(const Component& c) {
    return QAccessible::queryAccessibleInterface(QtPeerCore::widgetOf(c));
}

inline QString accessibleName(const Component& c) {
    return accessible(c)->text(QAccessible::Name);
}

inline QString accessibleDescription(const Component& c) {
    return accessible(c)->text(QAccessible::Description);
}

// Records the accessibility events of the components while it lives.
class AccessibilityEvents final {
public:
    struct Seen {
        QObject* object;
        QAccessible::Event type;
        QString text; // the new text of a text update
    };

    AccessibilityEvents() {
        current() = this;
        AccessibleComponent::observe(&record);
    }
    ~AccessibilityEvents() {
        AccessibleComponent::observe(nullptr);
        current() = nullptr;
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    // The events of one type about the component's widget, in order.
    std::vector<Seen> about(const Component& c, QAccessible::Event type) const {
        std::vector<Seen> out;
        for (const Seen& s : seen) {
            if (s.object == QtPeerCore::widgetOf(c) && s.type == type) {
                out.push_back(s);
            }
        }
        return out;
    }

    std::vector<Seen> seen;

private:
    static AccessibilityEvents*& current() {
        static AccessibilityEvents* events = nullptr;
        return events;
    }
    static void record(QAccessibleEvent* event) {
        if (current() == nullptr) {
            return;
        }
        Seen s{event->object(), event->type(), {}};
        if (event->type() == QAccessible::TextUpdated) {
            s.text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
        }
        current()->seen.push_back(s);
    }
};
