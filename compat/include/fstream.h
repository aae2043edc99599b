/* GRAVO companion for console-era programs: <fstream.h>, the file streams of C++
 * before its standard, as <fstream> with the names those programs use without
 * std:: (and everything <iostream.h> gives, which it included). The open modes
 * are std::ios's: the old ios::nocreate and ios::noreplace are not among them. */
#ifndef GRAVO_COMPAT_FSTREAM_H
#define GRAVO_COMPAT_FSTREAM_H

#include "iostream.h"

#include <fstream>

using std::filebuf;
using std::fstream;
using std::ifstream;
using std::ofstream;

#endif /* GRAVO_COMPAT_FSTREAM_H */
