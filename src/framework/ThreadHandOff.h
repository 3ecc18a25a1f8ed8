#pragma once
// An object handed from one thread to another through a library whose own synchronisation ThreadSanitizer
// cannot see (GLib's thread pool takes a task through a lock of its own, not built with it): the giver marks
// the object released when it lets go, the taker acquired before it touches it. Nothing in other builds.

#if defined(__SANITIZE_THREAD__)
#define TESSID_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TESSID_THREAD_SANITIZER 1
#endif
#endif

#ifdef TESSID_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
inline void MarkHandedOff(void* object) { __tsan_release(object); }
inline void MarkTakenOver(void* object) { __tsan_acquire(object); }
#else
inline void MarkHandedOff(void*) {}
inline void MarkTakenOver(void*) {}
#endif
