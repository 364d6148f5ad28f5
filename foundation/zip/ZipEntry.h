#pragma once
#include <string>

// Unpacks the first entry of a zip archive into the archive's own folder.
// 0 and the unpacked file's full path; 1 on any failure. A stored name is taken only as a
// plain file name: one with a folder part ('/' or '\'), a drive colon or ".." gives 1 and
// nothing is written.
int ExtractFirstZipEntry(const std::string& archivePath, std::string& unpackedPath);
// The same, unpacking into `folder` (a path ending in '\\') in place of the archive's own
// folder. A caller that removes the unpacked file afterwards gives a folder of its own, so
// that an entry named like one of its data files can neither overwrite nor remove it.
int ExtractFirstZipEntry(const std::string& archivePath, const std::string& folder, std::string& unpackedPath);
