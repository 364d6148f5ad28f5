#pragma once
#include <string>

// Unpacks the first entry of a zip archive into the archive's own folder.
// 0 and the unpacked file's path; 1 on any failure (also for a stored name that would
// leave the archive's folder).
int ExtractFirstZipEntry(const std::string& archivePath, std::string& unpackedPath);
