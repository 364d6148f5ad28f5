#pragma once
// What every fuzz target shares: the input as a byte string, a program folder of its own
// (the readers of data files work relative to the working folder), and the input cut into
// a few texts for functions that take more than one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

std::string Bytes(const uint8_t* data, size_t size);

// Makes a fresh temporary program folder with data\ in it the working folder, once per
// process, and answers its drive path (with a trailing '\').
const std::string& ProgramFolder();

// Writes bytes to a Windows path relative to the program folder.
void WriteInput(const std::string& path, const std::string& bytes);

// The input cut at each byte 0xFF into at least `count` texts (missing ones are empty);
// the last one keeps the rest, 0xFF bytes included.
std::vector<std::string> Parts(const std::string& input, size_t count);

}  // namespace fuzz
