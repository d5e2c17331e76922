/*
 * Returns two separately kept constants, the version text and the protocol number.
 */
#include "core/Version.h"

const char* GetVersionString() {
    return "1.00.30";
}

int GetProtocolVersion() {
    return 100;
}
