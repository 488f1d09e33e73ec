#pragma once

#include <QEvent>
#include <QPaintEvent>

#include <functional>

class Component;
class QtPeerCore;

// The link from a native widget back to its peer and component.
class NativeBridge {
public:
    QtPeerCore* peer = nullptr;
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

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool selfPainted_;
};

// Defined with QtPeerCore, which the templates below call.
bool bridgeEvent(QtPeerCore& peer, QEvent* e, const std::function<bool(QEvent*)>& native);
void bridgePaint(QtPeerCore& peer);

template <class Base> bool BridgeWidget<Base>::event(QEvent* e) {
    if (peer == nullptr) {
        return Base::event(e);
    }
    return bridgeEvent(*peer, e, [this](QEvent* ev) { return Base::event(ev); });
}

template <class Base> void BridgeWidget<Base>::paintEvent(QPaintEvent* e) {
    if (peer != nullptr && selfPainted_) {
        bridgePaint(*peer);
    } else {
        Base::paintEvent(e);
    }
}
