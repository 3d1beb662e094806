#pragma once

// The app's own entry points for C libraries it loads on first use rather than at start: each
// library, with its dependencies, would otherwise be loaded and relocated before the window
// shows. Each entry point finds the real function on its first call and hands over to it.
// Used by the app alone; the core library and the tests link the libraries themselves.
#include <dlfcn.h>

#include <cstdio>
#include <type_traits>

namespace ozlet::ondemand {

// The library, or null (said once on stderr) when it cannot be loaded.
inline void* open(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        std::fprintf(stderr, "ozlet: %s is not available: %s\n", soname, dlerror());
    return handle;
}

inline void* resolve(void* handle, const char* name) {
    void* fn = handle != nullptr ? dlsym(handle, name) : nullptr;
    if (fn == nullptr && handle != nullptr)
        std::fprintf(stderr, "ozlet: %s is not available: %s\n", name, dlerror());
    return fn;
}

// Calls the real function; without it, finders and allocators give null (and counts zero),
// which the callers already take as a failure to open.
template <class Fn, class... Args> auto callReal(Fn fn, Args... args) {
    using R = std::invoke_result_t<Fn, Args...>;
    if (fn == nullptr) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    } else {
        return fn(args...);
    }
}

} // namespace ozlet::ondemand

// One entry point: `library` is an expression giving the library's handle.
#define OZLET_ON_DEMAND(library, ret, name, params, args)                                          \
    extern "C" ret name params {                                                                   \
        using Fn = ret(*) params;                                                                  \
        static const Fn fn = reinterpret_cast<Fn>(::ozlet::ondemand::resolve(library, #name));     \
        return ::ozlet::ondemand::callReal args;                                                   \
    }
