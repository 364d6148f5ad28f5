#pragma once
// Staged copies of program files that the launcher's update list leaves in data\, put
// into effect when kadromain ends. Paths are relative to the working folder, which is the
// program folder.

// Copies data\folivonet.exe over folivonet.exe when the former exists and the two differ
// (exact comparison of their MD5 digests; a missing file has an empty digest). The copy
// is atomic and keeps the execute bit. Returns 0; nothing is reported.
int UpdateFolivonetExe();

// 1 when data\kadro.exe exists and its MD5 digest differs from that of kadro.exe (a file
// that cannot be read has an empty digest), else 0.
int CheckLauncherUpdate();

// The exit step: UpdateFolivonetExe, then, when CheckLauncherUpdate answers 1, the
// outside updater np.exe is started with "update" in the program folder (a failed start
// is not reported; the check repeats at the end of the next run).
void RunStagedFileChecks();
