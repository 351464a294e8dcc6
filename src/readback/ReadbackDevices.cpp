#include "readback/ReadbackDevices.h"

ReadbackDevices& readbackDevices() {
    static ReadbackDevices devices; // main thread only
    return devices;
}
