/*
 * Gives the shared port its storage and its starting value.
 */
#include "shell/NetworkPort.h"

int NetworkPort = kDefaultNetworkPort;
