/* GRAVO companion for console-era programs: <iomanip.h>, the stream manipulators
 * with an argument of C++ before its standard, as <iomanip> with the names those
 * programs use without std:: (and everything <iostream.h> gives, which it
 * included). */
#ifndef GRAVO_COMPAT_IOMANIP_H
#define GRAVO_COMPAT_IOMANIP_H

#include "iostream.h"

#include <iomanip>

using std::resetiosflags;
using std::setbase;
using std::setfill;
using std::setiosflags;
using std::setprecision;
using std::setw;

#endif /* GRAVO_COMPAT_IOMANIP_H */
