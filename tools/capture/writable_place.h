// Whether an output can be made where the user asks for it, found out before the run by trying:
// permission bits do not give root's answer, nor a read-only or special file system's.
#pragma once
#include <string>

// A file can be made in directory (one is made there and removed again). False with the reason:
// the system's words for it.
bool directory_takes_files(const std::string& directory, std::string& reason);

// A file can be written at path: an existing one opens for writing (and is left as it was), or a
// new one can be made in its directory. False with the reason, which names the directory when
// the fault is there.
bool file_can_be_written(const std::string& path, std::string& reason);
