#pragma once
// Hand-overs that ThreadSanitizer cannot see by itself: a Qt event crosses threads through
// Qt's event queue, whose locks are not instrumented. The poster releases the event, the
// receiver acquires it, so what was written before the post is ordered before the handler.
// Without the thread sanitizer these compile to nothing.

#if defined(__SANITIZE_THREAD__)
#define QVARE_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QVARE_TSAN 1
#endif
#endif

#ifdef QVARE_TSAN
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

inline void TsanRelease([[maybe_unused]] const void* addr)
{
#ifdef QVARE_TSAN
    __tsan_release(const_cast<void*>(addr));
#endif
}

inline void TsanAcquire([[maybe_unused]] const void* addr)
{
#ifdef QVARE_TSAN
    __tsan_acquire(const_cast<void*>(addr));
#endif
}
