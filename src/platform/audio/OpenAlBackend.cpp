/*
 * Opens the default OpenAL device with one context, makes voices on it and places the listener.
 * The device state is shared with the voices, which may outlive the backend; the destructor
 * therefore closes it explicitly instead of waiting for the last share to go. Voices released that
 * way keep a harmless empty state.
 */
#include "platform/audio/OpenAlBackend.h"

#include "platform/audio/AlFrame.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/audio/OpenAlVoice.h"

namespace by {

namespace {

// The extension gives the fuller device name; without it, or when it yields nothing, the plain
// specifier is used, and then a fixed text.
std::string DeviceName(ALCdevice* device) {
    const ALCchar* name = nullptr;
    if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
        name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name || !*name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name && *name ? name : "default device";
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
    auto device = std::make_shared<OpenAlDevice>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        error = "no device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device->device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        // Closed by hand, because OpenAlDevice::Close does nothing until a context is set.
        alcCloseDevice(device->device);
        device->device = nullptr;
        error = "no sound context";
        return nullptr;
    }
    device->context = context;
    device->name = DeviceName(device->device);
    // Full volume up to a source's minimum distance, then fading as 1 / distance, and no
    // further beyond its maximum distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

OpenAlBackend::OpenAlBackend(std::shared_ptr<OpenAlDevice> device) : device_(std::move(device)) {}

OpenAlBackend::~OpenAlBackend() {
    device_->Close();
}

std::string OpenAlBackend::description() const {
    return "OpenAL Soft (" + device_->name + ")";
}

std::unique_ptr<AudioVoice> OpenAlBackend::CreateVoice() {
    if (!device_->open()) return nullptr;
    // Clears any older error, so the check below speaks only for alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    // A device runs out of sources at some number; further sounds go unheard.
    if (alGetError() != AL_NO_ERROR || source == 0) return nullptr;
    return std::make_unique<OpenAlVoice>(device_, source);
}

void OpenAlBackend::SetListener(const ListenerPose& pose) {
    if (!device_->open()) return;
    Vector3 p = ToAlFrame(pose.position);
    Vector3 at = ToAlFrame(pose.forward);
    Vector3 up = ToAlFrame(pose.up);
    // OpenAL takes the forward vector first and then up, in one array.
    float orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::EndFrame() {
    device_->DropUnusedBuffers();
}

}  // namespace by
