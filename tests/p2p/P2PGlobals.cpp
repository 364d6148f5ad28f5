// The main program defines these with its other global objects; this test program links
// the P2P client alone and defines them here.
#include "novels/p2p/ClientId.h"
#include "novels/p2p/P2PClient.h"

std::string g_clientId;
CP2PClient g_p2pClient;
