/*
 * Implements the engine. SelectClassSource loads a module's RCDATA resource, parses it as a class
 * archive and swaps it in under the mutex. RunMainClass needs a selected archive (otherwise it
 * returns E_UNEXPECTED) that holds the named class. It then runs the registered entry and event
 * loop on a thread of its own and waits for that thread. Exceptions and nonzero exit codes become
 * E_FAIL, together with an error object when the caller supplied a slot for one.
 */
#include "ExecutionEngine.h"

#include "ErrorInfoObject.h"
#include "MainClassRegistry.h"
#include "Utf8.h"
#include "WideText.h"
#include "WinApi.h"

#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Reads a module's RCDATA resource; the failure as a result code.
HRESULT readResource(const ResourceClassSource& source, std::vector<std::uint8_t>& bytes) {
    // The id is passed through MAKEINTRESOURCEA, which carries only 16 bits, so larger ids are
    // refused.
    if (source.resourceId > 0xFFFF) {
        return E_INVALIDARG;
    }
    HRSRC found = FindResourceA(source.module,
                                MAKEINTRESOURCEA(static_cast<WORD>(source.resourceId)), RT_RCDATA);
    if (found == nullptr) {
        const DWORD error = GetLastError();
        // GetLastError may be 0, and HRESULT_FROM_WIN32(0) is success, so E_FAIL keeps this a
        // failure.
        return error != 0 ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    const DWORD size = SizeofResource(source.module, found);
    HGLOBAL loaded = LoadResource(source.module, found);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(loaded));
    if (data == nullptr) {
        const DWORD error = GetLastError();
        return error != 0 ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    // The bytes are copied so the archive does not depend on the resource's memory.
    bytes.assign(data, data + size);
    FreeResource(loaded);
    return S_OK;
}

} // namespace

ExecutionEngine* ExecutionEngine::create() {
    return new ExecutionEngine();
}

HRESULT STDMETHODCALLTYPE ExecutionEngine::Reserved3() {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ExecutionEngine::Reserved5() {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ExecutionEngine::SelectClassSource(DWORD kind, const void* source,
                                                             DWORD size) {
    if (kind != CLASS_SOURCE_RESOURCE) {
        // S_FALSE is a success code, so a caller can probe for a kind without treating the answer
        // as an error.
        return S_FALSE; // this kind of source is not offered
    }
    // The exact size check catches a caller whose record layout differs from this one.
    if (source == nullptr || size != sizeof(ResourceClassSource)) {
        return E_INVALIDARG;
    }
    std::vector<std::uint8_t> bytes;
    const HRESULT read = readResource(*static_cast<const ResourceClassSource*>(source), bytes);
    if (FAILED(read)) {
        return read;
    }
    // Parsing happens outside the lock, and a failed read leaves any earlier archive in place.
    std::optional<ClassArchive> archive = ClassArchive::read(bytes);
    if (!archive) {
        return kInvalidArchive;
    }
    std::lock_guard lock(mutex_);
    archive_ = std::move(archive);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ExecutionEngine::RunMainClass(const ExecutionRequest* request,
                                                        IErrorInfo** error) {
    // *error is cleared first so that it is null on every early return.
    if (error != nullptr) {
        *error = nullptr;
    }
    if (request == nullptr || request->size != sizeof(ExecutionRequest) ||
        request->className == nullptr || request->argCount < 0 ||
        (request->argCount > 0 && request->args == nullptr)) {
        return E_INVALIDARG;
    }
    const std::u16string className = fromWide(request->className);
    {
        std::lock_guard lock(mutex_);
        if (!archive_) {
            return E_UNEXPECTED;
        }
        // Archive names are UTF-8 and the request's name is UTF-16, so the name is encoded before
        // the lookup. The lock ends with this block, so it is not held while the application runs.
        if (archive_->find(Utf8::encode(className)) == nullptr) {
            return EXEC_E_CLASS_NOT_FOUND;
        }
    }
    // An error object is made only when the caller gave a slot for it; the caller then owns its
    // one reference.
    const auto fail = [error](const std::u16string& description) {
        if (error != nullptr) {
            *error = ErrorInfoObject::create(description);
        }
        return E_FAIL;
    };
    const std::optional<MainClassRegistry::MainEntry> entry = MainClassRegistry::find(className);
    if (!entry) {
        return fail(u"Class " + className + u" has no entry point in this program.");
    }
    std::vector<std::u16string> args;
    for (LONG i = 0; i < request->argCount; ++i) {
        // A null argument becomes an empty string.
        args.push_back(request->args[i] != nullptr ? fromWide(request->args[i]) : std::u16string());
    }
    const MainClassRegistry::EventLoop loop = MainClassRegistry::eventLoop();

    // The application runs on a thread of the machine's own, which its
    // windows belong to; this call waits until it has ended.
    std::u16string failure;
    int exitCode = 0;
    try {
        // The lambda captures locals by reference. They stay valid because the thread is joined
        // before this scope ends.
        std::thread appThread([&] {
            try {
                (*entry)(args);
                // The event loop runs only after the entry returns normally; if the entry throws,
                // the loop is skipped.
                if (loop) {
                    exitCode = loop();
                }
            } catch (const std::exception& e) {
                failure = u"Class " + className + u" failed: " + Utf8::decodeLenient(e.what());
            } catch (...) {
                failure = u"Class " + className + u" failed.";
            }
        });
        appThread.join();
    } catch (const std::system_error&) {
        return E_OUTOFMEMORY;
    }
    if (!failure.empty()) {
        return fail(failure);
    }
    // A loop that returns 3 gives the description "The application ended with exit code 3.".
    if (exitCode != 0) {
        return fail(u"The application ended with exit code " +
                    Utf8::decodeLenient(std::to_string(exitCode)) + u".");
    }
    return S_OK;
}
