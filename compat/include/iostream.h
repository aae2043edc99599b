/* GRAVO companion for console-era programs: <iostream.h>, the stream header of
 * C++ before its standard, as <iostream> with the names those programs use
 * without std::. Only those names: the rest of std stays std's. */
#ifndef GRAVO_COMPAT_IOSTREAM_H
#define GRAVO_COMPAT_IOSTREAM_H

#ifndef __cplusplus
#error "iostream.h is for C++"
#endif

#include <iostream>

using std::cerr;
using std::cin;
using std::clog;
using std::cout;

using std::ios;
using std::iostream;
using std::istream;
using std::ostream;
using std::streambuf;
using std::streamoff;
using std::streampos;
using std::streamsize;

using std::dec;
using std::endl;
using std::ends;
using std::flush;
using std::hex;
using std::oct;
using std::ws;

#endif /* GRAVO_COMPAT_IOSTREAM_H */
