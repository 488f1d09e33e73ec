#pragma once

#include "Component.h"

#include <QEvent>
#include <QPaintEvent>

// The link from a native widget back to its component.
class NativeBridge {
public:
    Component* owner = nullptr;

protected:
    NativeBridge() = default;
    ~NativeBridge() = default;
};

// A native widget of type Base whose events go to its component first. With
// selfPainted the component paints it; otherwise Qt's own painting stays.
template <class Base> class BridgeWidget final : public Base, public NativeBridge {
public:
    explicit BridgeWidget(bool selfPainted) : selfPainted_(selfPainted) {}

    // Qt's own handling of `e`, for the component to fall back on.
    bool nativeHandling(QEvent* e) { return Base::event(e); }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool selfPainted_;
};

template <class Base> bool BridgeWidget<Base>::event(QEvent* e) {
    if (owner == nullptr) {
        return Base::event(e);
    }
    return owner->nativeEvent(e, [this](QEvent* ev) { return Base::event(ev); });
}

template <class Base> void BridgeWidget<Base>::paintEvent(QPaintEvent* e) {
    if (owner != nullptr && selfPainted_) {
        owner->nativePaint();
    } else {
        Base::paintEvent(e);
    }
}
