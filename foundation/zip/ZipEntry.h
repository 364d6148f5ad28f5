#pragma once
#include <string>

// Unpacks the first entry of a zip archive into the archive's own folder.
// 0 and the unpacked file's full path; 1 on any failure. A stored name is taken only as a
// plain file name: one with a folder part ('/' or '\'), a drive colon or ".." gives 1 and
// nothing is written.
int ExtractFirstZipEntry(const std::string& archivePath, std::string& unpackedPath);
