/*
 * Defines the shared port variable, which holds 5012 until something assigns it.
 */
#include "core/NetworkPort.h"

int NetworkPort = kDefaultNetworkPort;
