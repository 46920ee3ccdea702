// Preloaded into the tests under ThreadSanitizer (scripts/tsan.sh); not built with it.
// Qt starts a child process with a vfork-like clone (CLONE_VM | CLONE_VFORK): the child
// shares the parent's memory, and with it ThreadSanitizer's state of the calling thread,
// until it execs. Clang's runtime then stops on a failed check and GCC's loses track of
// locks. Dropping those two flags makes the clone a plain fork, which the runtime handles.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <stdarg.h>
#include <sys/types.h>

typedef int (*CloneFn)(int (*)(void*), void*, int, void*, ...);

int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...)
{
    va_list ap;
    va_start(ap, arg);
    pid_t* parentTid = va_arg(ap, pid_t*);
    void* tls = va_arg(ap, void*);
    pid_t* childTid = va_arg(ap, pid_t*);
    va_end(ap);
    static CloneFn next;
    if (!next)
        next = (CloneFn)dlsym(RTLD_NEXT, "clone");
    if ((flags & CLONE_VM) && !(flags & CLONE_THREAD))
        flags &= ~(CLONE_VM | CLONE_VFORK);
    return next(fn, stack, flags, arg, parentTid, tls, childTid);
}
