// The ffmpeg that --video runs: found on PATH and seen to run before the show starts, so that a
// missing or broken one is known at once rather than after the whole run.
#pragma once
#include <string>

// The program's path when it is found in PATH (as an executable regular file), else "".
std::string find_in_path(const std::string& program);

// The path of the ffmpeg on PATH when `ffmpeg -version` runs and ends with status 0; else "" with
// the reason in error.
std::string runnable_ffmpeg(std::string& error);
