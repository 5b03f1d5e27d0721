// A host whose process has run out of memory: creating an instance fails
// with no instance, and no exception reaches the host. The test replaces
// the global operator new, which the library's allocations reach, with one
// that fails on request; the sanitizers keep their own, so there it skips.
#include "BuiltPlugin.h"
#include "VstPlugin.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZLT4_TEST_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZLT4_TEST_OWN_ALLOCATOR 0
#endif
#endif

#ifndef ZLT4_TEST_OWN_ALLOCATOR
#define ZLT4_TEST_OWN_ALLOCATOR 1
#endif

namespace
{
std::atomic<bool> allocationsFail { false };

Vst2::VstIntPtr hostCallback (Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr, void*, float)
{
    return opcode == Vst2::audioMasterVersion ? 2400 : 0;
}
} // namespace

#if ZLT4_TEST_OWN_ALLOCATOR
void* operator new (std::size_t size)
{
    if (allocationsFail.load())
        throw std::bad_alloc();

    if (auto* memory = std::malloc (size > 0 ? size : 1))
        return memory;

    throw std::bad_alloc();
}

void operator delete (void* memory) noexcept
{
    std::free (memory);
}

void operator delete (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
#endif

namespace
{
TEST (OutOfMemory, NoInstanceAndNoExceptionReachTheHost)
{
    if (! ZLT4_TEST_OWN_ALLOCATOR)
        GTEST_SKIP() << "the sanitizers' allocators end the process instead of throwing";

    // In a child process: the framework's start-up is left half done.
    EXPECT_EXIT (
        {
            auto* library = dlopen (zlt4test::builtPluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
            using PluginMain = Vst2::AEffect* (*) (Vst2::audioMasterCallback);
            auto main = library != nullptr ? reinterpret_cast<PluginMain> (dlsym (library, "VSTPluginMain")) : nullptr;

            if (main == nullptr)
                std::_Exit (2);

            allocationsFail = true;
            auto* effect = main (hostCallback);
            allocationsFail = false;
            std::_Exit (effect == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode (0), "");
}

} // namespace
