// The records that cross from the launcher into the virtual machine, checked
// against the layout that both sides were built for: where pointers are 32
// bits wide, a 28-byte request and an 8-byte class source.
#include "ExecutionEngineApi.h"

#include <cstddef>

namespace {

constexpr bool kPointers32 = sizeof(void*) == 4;

static_assert(sizeof(WCHAR) == 2, "wide text is UTF-16");
static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(HRESULT) == 4);

static_assert(offsetof(ExecutionRequest, size) == 0);
static_assert(offsetof(ExecutionRequest, reserved0) == 4);
static_assert(offsetof(ExecutionRequest, className) == 8);
static_assert(offsetof(ExecutionRequest, args) == (kPointers32 ? 12 : 16));
static_assert(offsetof(ExecutionRequest, argCount) == (kPointers32 ? 16 : 24));
static_assert(offsetof(ExecutionRequest, reserved1) == (kPointers32 ? 20 : 28));
static_assert(offsetof(ExecutionRequest, reserved2) == (kPointers32 ? 24 : 32));
static_assert(sizeof(ExecutionRequest) == (kPointers32 ? 28 : 40));

static_assert(offsetof(ResourceClassSource, module) == 0);
static_assert(offsetof(ResourceClassSource, resourceId) == sizeof(void*));
static_assert(sizeof(ResourceClassSource) == (kPointers32 ? 8 : 16));

} // namespace
