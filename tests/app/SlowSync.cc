// A slow disk for a child process of a test: preloaded (LD_PRELOAD), it makes every fsync and
// fdatasync wait LEXORA_TEST_SYNC_DELAY_MS milliseconds before it syncs.

#include <dlfcn.h>

#include <cstdlib>
#include <ctime>

namespace {

void WaitForTheDisk() {
    static const long delayMs = [] {
        const char* text = std::getenv("LEXORA_TEST_SYNC_DELAY_MS");
        return text ? std::atol(text) : 0L;
    }();
    if (delayMs <= 0) return;
    timespec wait{delayMs / 1000, (delayMs % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

using Sync = int (*)(int);

Sync Next(const char* name) { return reinterpret_cast<Sync>(dlsym(RTLD_NEXT, name)); }

}  // namespace

extern "C" int fsync(int fd) {
    static const Sync next = Next("fsync");
    WaitForTheDisk();
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static const Sync next = Next("fdatasync");
    WaitForTheDisk();
    return next(fd);
}
