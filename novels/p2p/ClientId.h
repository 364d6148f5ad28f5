#pragma once
// The installation's client identifier: made once, kept in qmsoft\cidqmtxt2.ini under the
// program-files folder, shown by the About box and carried by every line sent to the
// search server.
#include <ctime>
#include <string>

// The identifier of this run: empty until the first GetClientId. Defined with the main
// program's other global objects, first of them (shell/app/FolivoApp.cpp).
extern std::string g_clientId;

// The stored identifier when it is 5 to 200 bytes long, else a new one (stored when the
// file can be written). Read once per run and cached in g_clientId.
std::string GetClientId();

// A new identifier made at the given time: "CID|V2|QM" + three numbers 0..32767 of five
// digits each + "|" + the local date and time as YYYYMMDDhhmmss (39 bytes).
std::string MakeClientId(std::time_t now);

// Drive path of the identifier file.
std::string ClientIdFilePath();
