// Whether the calling thread is the one that the other threads' calls into the
// system are carried out on (the browser's page thread, which runs a program's exit
// there too): it must not wait for those threads. False on desktop systems.
#pragma once

namespace gravo::platform {

bool callingThreadServesOthers();

}  // namespace gravo::platform
