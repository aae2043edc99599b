// File names as programs written for Windows give them: "images\\red.bmp" for
// images/red.bmp, BIRD.BMP for bird.bmp. Where the name as given does not exist, the
// name with '/' for each '\' is tried, and each part of it that is not in its folder
// as written is taken as the one entry of that folder whose name differs from it
// only in the case of its letters; where two entries would do, nothing is guessed.
// Systems whose own file names work so (Windows) need none of it: only the POSIX
// opening and writing of files call these.
#pragma once

#include <string>

namespace gravo::platform {

// The existing file or folder a name means, or the name as given when none is found.
std::string existingFileName(const std::string& name);

// Where a file of that name is written: the existing file it means; else, where its
// folders are found, the name in the folder found (its last part as given); else the
// name as given.
std::string fileNameToWrite(const std::string& name);

}  // namespace gravo::platform
