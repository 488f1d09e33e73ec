#pragma once

// IUnknown written once for the machine's COM objects. `Derived` exposes the
// single interface `Interface`, known by `interfaceId`; QueryInterface answers
// for IUnknown and that interface and hands out a new reference.
//
// A counted object starts with one reference, held by its creator, and
// deletes itself when the last one is released. An object with process
// lifetime (a class object) lives in static storage: its count is nominal and
// it is never deleted, however its callers count.

#include "ComBase.h"

#include <atomic>

enum class ComLifetime { counted, process };

template <class Derived, class Interface, const IID& interfaceId,
          ComLifetime lifetime = ComLifetime::counted>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) final {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (riid == IID_IUnknown || riid == interfaceId) {
            AddRef();
            *object = static_cast<Interface*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    ULONG STDMETHODCALLTYPE AddRef() final {
        if constexpr (lifetime == ComLifetime::process) {
            return 2;
        } else {
            return ++references_;
        }
    }

    ULONG STDMETHODCALLTYPE Release() final {
        if constexpr (lifetime == ComLifetime::process) {
            return 1;
        } else {
            const ULONG left = --references_;
            if (left == 0) {
                delete static_cast<Derived*>(this);
            }
            return left;
        }
    }

protected:
    ComObject() = default;
    ~ComObject() = default;

private:
    std::atomic<ULONG> references_{1};
};
