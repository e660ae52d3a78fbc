/*
 * Tracks the backend made last as the current one and numbers backends from 1.
 */
#include "platform/audio/AudioBackend.h"

namespace by {

namespace {
AudioBackend* g_current = nullptr;
unsigned long g_lastSerial = 0;
}  // namespace

AudioBackend::AudioBackend() : serial_(++g_lastSerial) {
    g_current = this;
}

AudioBackend::~AudioBackend() {
    // An older backend destroyed late must not clear a newer one.
    if (g_current == this) g_current = nullptr;
}

AudioBackend* AudioBackend::current() {
    return g_current;
}

}  // namespace by
