/*
 * Opens the default sound card through SDL and feeds it by queueing samples rather than through a
 * callback. The audio subsystem is held from a successful Open until the destructor.
 */
#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

namespace ss {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 512;
  // No allowed changes: SDL converts to whatever the card wants.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id == 0) {
    if (error) *error = SDL_GetError();
    // Balances the successful init above, since no object will exist to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused, so nothing would play without this.
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id));
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Submit(const float* interleaved, size_t frames) {
  if (frames == 0) return;
  SDL_QueueAudio(id_, interleaved, static_cast<Uint32>(frames * kChannels * sizeof(float)));
}

// SDL counts queued bytes; dividing by the size of one frame undoes Submit's multiplication.
size_t SdlAudioDevice::Backlog() const { return SDL_GetQueuedAudioSize(id_) / (kChannels * sizeof(float)); }

}  // namespace ss
