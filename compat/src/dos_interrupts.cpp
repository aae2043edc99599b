// int86 and int86x of <dos.h>: the mouse services, and a word on standard error,
// once, for each interrupt or mouse service there is none of here.
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include <dos.h>

#include "dos_mouse.h"

namespace {

constexpr int kMouseInterrupt = 0x33;
constexpr int kAnyService = -1;

void sayUnavailableOnce(int interrupt, int service) {
    static std::mutex mutex;
    static std::set<std::pair<int, int>> said;
    std::lock_guard lock(mutex);
    if (!said.emplace(interrupt, service).second) return;
    if (service == kAnyService) {
        std::fprintf(stderr, "int86: interrupt 0x%02X is not available here; it did nothing\n",
                     static_cast<unsigned>(interrupt));
    } else {
        std::fprintf(stderr,
                     "int86: mouse service %d (interrupt 0x%02X) is not available here; it did "
                     "nothing\n",
                     service, static_cast<unsigned>(interrupt));
    }
}

}  // namespace

int int86(int intno, union REGS* inregs, union REGS* outregs) {
    if (!inregs || !outregs) return 0;
    union REGS regs = *inregs;  // outregs may be inregs
    if (intno != kMouseInterrupt) {
        sayUnavailableOnce(intno, kAnyService);
    } else if (!gravo::compat::runMouseService(regs.x)) {
        sayUnavailableOnce(intno, regs.x.ax);
    }
    *outregs = regs;
    return outregs->x.ax;
}

int int86x(int intno, union REGS* inregs, union REGS* outregs, struct SREGS* /*segregs*/) {
    return int86(intno, inregs, outregs);
}
