/*
 * Plays clips through OpenAL and keeps a clock of its own for each voice. A voice is a slot
 * reached by a handle; while active it holds its clip and, when one could be had, an OpenAL
 * source. Without a source the voice still runs and ends on time, unheard, which is also how a
 * silent device works. The owner calls advance regularly: it renders in loopback mode, moves the
 * clocks, ends finished voices and frees the buffers of clips nobody holds. OpenAL calls go to the
 * current context, so methods call use() first.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {

const char* toString(AudioDeviceKind kind) {
  switch (kind) {
    case AudioDeviceKind::Silent: return "silent";
    case AudioDeviceKind::Loopback: return "loopback";
    case AudioDeviceKind::Output: return "output";
  }
  return "?";
}

// One slot of voices_. live means a handle owns it, active that a clip is running or paused in it.
// source may be 0 while active, when there is no backend, buffer or source to play with.
struct AudioDevice::Voice {
  std::uint32_t generation = 1;
  bool live = false;
  bool active = false;
  bool paused = false;
  bool loop = false;
  float gain = 1.0f;
  float pitch = 1.0f;
  Vector3 direction;
  double time = 0.0;  // s of clip time
  AudioClipPtr clip;
  ALuint source = 0;  // held only while active
};

// Owns the OpenAL device, its context, the idle sources and the buffer cache. Sources in use
// belong to their voices until releaseSource hands them back.
struct AudioDevice::Backend {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  bool float32 = false;
  bool warnedNoSource = false;
  std::vector<ALuint> freeSources;
  // Caches one uploaded clip. The pointer is weak so that the cache does not keep the clip alive;
  // key allows a quick comparison before the lock.
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    const AudioClip* key = nullptr;
    ALuint id = 0;
  };
  std::vector<Buffer> buffers;
  std::vector<float> mix;

  // Contexts are process-wide state in OpenAL; make ours current before use.
  void use() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // The order matters: OpenAL refuses to delete a buffer still attached to a source, and a context
  // must not be current when it is destroyed. Null checks let this clean up a backend that was
  // only partly opened.
  ~Backend() {
    if (context) {
      use();
      if (!freeSources.empty())
        alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
      for (const Buffer& b : buffers) alDeleteBuffers(1, &b.id);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // On failure a context that was created stays in the member for the destructor to release.
  bool makeContext(const ALCint* attrs) {
    context = alcCreateContext(device, attrs);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) return false;
    float32 = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // Distance attenuation is ours (it blends 2D and 3D); OpenAL only pans.
    alDistanceModel(AL_NONE);
    return alGetError() == AL_NO_ERROR;
  }

  static std::unique_ptr<Backend> openOutput() {
    auto b = std::make_unique<Backend>();
    b->device = alcOpenDevice(nullptr);
    if (!b->device || !b->makeContext(nullptr)) return nullptr;
    return b;
  }

  // Puts the reason in why and returns null on failure; whatever was opened by then goes with b.
  // The loopback functions belong to an extension, so they are looked up at run time.
  static std::unique_ptr<Backend> openLoopback(std::string& why) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
      why = "no loopback extension";
      return nullptr;
    }
    auto openFn = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supportedFn = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderFn = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openFn || !supportedFn || !renderFn) {
      why = "loopback functions missing";
      return nullptr;
    }
    auto b = std::make_unique<Backend>();
    b->renderSamples = renderFn;
    b->device = openFn(nullptr);
    if (!b->device) {
      why = "loopback device did not open";
      return nullptr;
    }
    if (supportedFn(b->device, kMixFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
      why = "stereo float mixing not supported";
      return nullptr;
    }
    std::vector<ALCint> attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT, ALC_FREQUENCY, kMixFrequency};
    // Plain panning and no limiter, so the rendered mix is linear in the gains.
    if (alcIsExtensionPresent(b->device, "ALC_SOFT_HRTF") == ALC_TRUE) {
      attrs.insert(attrs.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    }
    if (alcIsExtensionPresent(b->device, "ALC_SOFT_output_limiter") == ALC_TRUE) {
      attrs.insert(attrs.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    // OpenAL reads attributes as key and value pairs up to a 0, so this must follow the optional
    // pairs.
    attrs.push_back(0);
    if (!b->makeContext(attrs.data())) {
      why = "loopback context failed";
      return nullptr;
    }
    return b;
  }

  // Prefers an idle source over a new one. Returns 0 when OpenAL has no more to give, and warns
  // about that once per backend.
  ALuint acquireSource() {
    if (!freeSources.empty()) {
      ALuint s = freeSources.back();
      freeSources.pop_back();
      return s;
    }
    // Clears any earlier error, so the check below sees the result of alGenSources alone.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
      if (!warnedNoSource) {
        log::warning("Out of sound voices: further sounds keep their timing but are not heard");
        warnedNoSource = true;
      }
      return 0;
    }
    // Positions count from the listener, so a voice's direction can be used as its position. Set
    // once, as reuse does not change it.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    return s;
  }

  // The source must be stopped before its buffer can be taken off, and a detached buffer can later
  // be deleted.
  void releaseSource(ALuint s) {
    alSourceStop(s);
    alSourceRewind(s);  // back to initial, so the next voice's start is not taken for an end
    alSourcei(s, AL_BUFFER, 0);
    freeSources.push_back(s);
  }
};

// Tries real output if wanted, then loopback, then stays silent, so the result is not null. The
// device starts as Silent and changes kind after a backend has opened.
std::shared_ptr<AudioDevice> AudioDevice::open(bool wantOutput) {
  std::shared_ptr<AudioDevice> d(new AudioDevice(AudioDeviceKind::Silent));
  if (wantOutput) {
    if (auto b = Backend::openOutput()) {
      d->al_ = std::move(b);
      d->kind_ = AudioDeviceKind::Output;
      log::info("Sound output device opened");
      return d;
    }
    log::warning("No sound output device opened; mixing into memory instead");
  }
  std::string why;
  if (auto b = Backend::openLoopback(why)) {
    d->al_ = std::move(b);
    d->kind_ = AudioDeviceKind::Loopback;
    return d;
  }
  log::error("Sound is off: OpenAL could not be initialised (" + why + ")");
  return d;
}

std::shared_ptr<AudioDevice> AudioDevice::silent() {
  return std::shared_ptr<AudioDevice>(new AudioDevice(AudioDeviceKind::Silent));
}

namespace {
// Weak, so being current does not keep a device alive; whoever opened it must hold it.
std::weak_ptr<AudioDevice>& currentDevice() {
  static std::weak_ptr<AudioDevice> d;
  return d;
}
}  // namespace

// Once the current device is gone, or if none was set, callers get one shared silent device, so
// they need no null check.
std::shared_ptr<AudioDevice> AudioDevice::current() {
  if (auto d = currentDevice().lock()) return d;
  static const std::shared_ptr<AudioDevice> fallback = silent();
  return fallback;
}

void AudioDevice::setCurrent(const std::shared_ptr<AudioDevice>& device) {
  currentDevice() = device;
}

AudioDevice::AudioDevice(AudioDeviceKind kind) : kind_(kind) {}

// Runs before the members are destroyed, while al_ still has its context. Taking the buffers off
// here lets the backend delete them afterwards.
AudioDevice::~AudioDevice() {
  if (!al_) return;
  al_->use();
  for (Voice& v : voices_) {
    if (v.source) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      alDeleteSources(1, &v.source);
      v.source = 0;
    }
  }
}

// Resolves a handle, or gives null if it is stale. If slot 3 was made with generation 1 and then
// destroyed, it now has generation 2, so the old handle {3, 1} no longer matches.
AudioDevice::Voice* AudioDevice::slot(VoiceHandle h) {
  if (h.isNull() || h.index >= voices_.size()) return nullptr;
  Voice& v = voices_[h.index];
  return (v.live && v.generation == h.generation) ? &v : nullptr;
}

const AudioDevice::Voice* AudioDevice::slot(VoiceHandle h) const {
  return const_cast<AudioDevice*>(this)->slot(h);
}

VoiceHandle AudioDevice::createVoice() {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(voices_.size());
    voices_.emplace_back();
  }
  Voice& v = voices_[index];
  // The generation survives the reset; starting again at 1 would make old handles to this slot
  // valid once more.
  const std::uint32_t generation = v.generation;
  v = Voice{};
  v.generation = generation;
  v.live = true;
  ++liveVoices_;
  return {index, generation};
}

// A stale or repeated call stops at the slot check, so an index cannot enter freeSlots_ twice. The
// voice is ended first to give its source back.
void AudioDevice::destroyVoice(VoiceHandle h) {
  Voice* v = slot(h);
  if (!v) return;
  endVoice(*v);
  v->live = false;
  if (++v->generation == 0) v->generation = 1;  // 0 is the null handle
  freeSlots_.push_back(h.index);
  --liveVoices_;
}

// Leaves loop, gain, pitch and direction as they are, so they carry over to the next play. Letting
// go of the clip allows its buffer to be dropped later.
void AudioDevice::endVoice(Voice& v) {
  if (v.source) {
    al_->use();
    al_->releaseSource(v.source);
    v.source = 0;
  }
  v.active = false;
  v.paused = false;
  v.time = 0.0;
  v.clip.reset();
}

// Brings the source in line with the voice's own pause and the device-wide one. Call it after any
// of those flags changes.
void AudioDevice::applyRunState(Voice& v) {
  if (!v.source) return;
  al_->use();
  ALint state = AL_INITIAL;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  const bool run = v.active && !v.paused && !allPaused_;
  // A source that ran out on its own stays stopped: playing it would restart it.
  if (run && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(v.source);
  if (!run && state == AL_PLAYING) alSourcePause(v.source);
}

// Restarts the voice from time 0, whatever it was doing; a null clip just stops it.
void AudioDevice::play(VoiceHandle h, AudioClipPtr clip) {
  Voice* v = slot(h);
  if (!v) return;
  endVoice(*v);
  if (!clip) return;
  v->clip = std::move(clip);
  // Set before anything that can fail, so a voice without a buffer or source still keeps time and
  // ends.
  v->active = true;
  if (!al_) return;
  al_->use();
  const ALuint buffer = bufferFor(v->clip);
  if (!buffer) return;
  v->source = al_->acquireSource();
  if (!v->source) return;
  const ALuint s = v->source;
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  // A reused source still has the settings of its last voice, so loop, gain, pitch and position
  // are all written before it starts.
  alSourcei(s, AL_LOOPING, v->loop ? AL_TRUE : AL_FALSE);
  alSourcef(s, AL_GAIN, v->gain);
  alSourcef(s, AL_PITCH, v->pitch);
  alSource3f(s, AL_POSITION, v->direction.x, v->direction.y, -v->direction.z);
  applyRunState(*v);
}

void AudioDevice::stop(VoiceHandle h) {
  if (Voice* v = slot(h)) endVoice(*v);
}

void AudioDevice::setPaused(VoiceHandle h, bool paused) {
  Voice* v = slot(h);
  // Pausing an idle voice does nothing, so it cannot hold back a later play.
  if (!v || !v->active) return;
  v->paused = paused;
  applyRunState(*v);
}

void AudioDevice::setLoop(VoiceHandle h, bool loop) {
  Voice* v = slot(h);
  if (!v) return;
  v->loop = loop;
  if (v->source) {
    al_->use();
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

void AudioDevice::setGain(VoiceHandle h, float gain) {
  Voice* v = slot(h);
  if (!v) return;
  // Written so that NaN fails the comparison and becomes 0; 1.7 becomes 1.
  v->gain = gain > 0.0f ? std::min(gain, 1.0f) : 0.0f;
  if (v->source) {
    al_->use();
    alSourcef(v->source, AL_GAIN, v->gain);
  }
}

void AudioDevice::setPitch(VoiceHandle h, float pitch) {
  Voice* v = slot(h);
  if (!v) return;
  // NaN and anything up to the minimum give kMinPitch, so the clock in advance keeps moving
  // forward.
  v->pitch = pitch > kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch;
  if (v->source) {
    al_->use();
    alSourcef(v->source, AL_PITCH, v->pitch);
  }
}

void AudioDevice::setDirection(VoiceHandle h, const Vector3& d) {
  Voice* v = slot(h);
  if (!v) return;
  v->direction = d.isFinite() ? d : Vector3{};
  if (v->source) {
    al_->use();
    // OpenAL's ear looks down -z; ours looks down +z.
    alSource3f(v->source, AL_POSITION, v->direction.x, v->direction.y, -v->direction.z);
  }
}

bool AudioDevice::isActive(VoiceHandle h) const {
  const Voice* v = slot(h);
  return v && v->active;
}

bool AudioDevice::isPlaying(VoiceHandle h) const {
  const Voice* v = slot(h);
  return v && v->active && !v->paused;
}

bool AudioDevice::isPaused(VoiceHandle h) const {
  const Voice* v = slot(h);
  return v && v->active && v->paused;
}

double AudioDevice::time(VoiceHandle h) const {
  const Voice* v = slot(h);
  return v && v->active ? v->time : 0.0;
}

void AudioDevice::setMasterGain(float gain) {
  // Stored even without a backend; otherwise the listener's gain scales all sources together.
  masterGain_ = gain > 0.0f ? std::min(gain, 1.0f) : 0.0f;
  if (al_) {
    al_->use();
    alListenerf(AL_GAIN, masterGain_);
  }
}

// Leaves each voice's own paused flag alone, so a voice paused by itself stays paused when the
// device resumes.
void AudioDevice::setAllPaused(bool paused) {
  if (paused == allPaused_) return;
  allPaused_ = paused;
  for (Voice& v : voices_)
    if (v.live && v.active) applyRunState(v);
}

// Counts by the voices' flags, so those running without a source are included.
int AudioDevice::playingVoices() const {
  if (allPaused_) return 0;
  int n = 0;
  for (const Voice& v : voices_) n += (v.live && v.active && !v.paused) ? 1 : 0;
  return n;
}

void AudioDevice::advance(double dt) {
  // Also turns NaN away, which would otherwise spoil the clocks for good.
  if (!(dt > 0.0)) return;
  // Comes before the clocks move, because endVoice takes the source away and a voice ending in
  // this step would lose its last stretch of sound. While all is paused it still renders.
  if (kind_ == AudioDeviceKind::Loopback) render(dt);
  if (!allPaused_) {
    for (Voice& v : voices_) {
      if (!v.live || !v.active || v.paused) continue;
      // The clock runs in clip time: 0.1 s at pitch 2 adds 0.2 s.
      v.time += dt * v.pitch;
      const double length = v.clip->length();
      if (v.time < length) continue;
      if (v.loop) {
        // Keeps the overshoot: in a 2 s clip, 1.9 + 0.3 = 2.2 becomes 0.2. fmod also copes with a
        // step longer than the clip.
        v.time = std::fmod(v.time, length);
      } else {
        endVoice(v);
      }
    }
  }
  // Last, so that clips released by voices ending just now can go in the same call.
  if (al_) dropUnusedBuffers();
}

void AudioDevice::render(double dt) {
  // Render whole sample frames and carry the rest, so long runs stay in step
  // with the clock.
  constexpr std::int64_t kMaxFrames = 10ll * kMixFrequency;
  const double want = dt * kMixFrequency + renderCarry_;
  // If want is 735.4, 735 frames are rendered and 0.4 is carried to the next call. The limit keeps
  // the cast within the integer's range.
  std::int64_t frames = static_cast<std::int64_t>(std::floor(std::min(want, 1e12)));
  renderCarry_ = want - static_cast<double>(frames);
  // The carry was taken before this cap, so a 12 s step renders 10 s and leaves out the other 2.
  frames = std::min(frames, kMaxFrames);
  // A step too short for one frame keeps the last levels and just adds to the carry.
  if (frames <= 0) return;

  al_->use();
  constexpr std::int64_t kChunk = 4096;
  al_->mix.resize(static_cast<std::size_t>(kChunk * 2));
  double sumSquares = 0.0;
  float peak = 0.0f;
  // Works through one reused buffer of 4096 stereo frames: 10000 frames go as 4096, 4096 and 1808.
  for (std::int64_t done = 0; done < frames; done += kChunk) {
    const std::int64_t n = std::min(kChunk, frames - done);
    al_->renderSamples(al_->device, al_->mix.data(), static_cast<ALCsizei>(n));
    for (std::int64_t k = 0; k < n * 2; ++k) {
      const float s = al_->mix[static_cast<std::size_t>(k)];
      sumSquares += static_cast<double>(s) * s;
      peak = std::max(peak, std::fabs(s));
    }
  }
  // Two samples per frame, so the level is taken over both channels and the whole step together.
  lastRms_ = static_cast<float>(std::sqrt(sumSquares / static_cast<double>(frames * 2)));
  lastPeak_ = peak;
  framesRendered_ += frames;
}

// Uploads a clip on first use and returns the cached id after that. Returns 0 on failure, which is
// not cached, so the next play tries again.
unsigned AudioDevice::bufferFor(const AudioClipPtr& clip) {
  for (const Backend::Buffer& b : al_->buffers)
    if (b.key == clip.get() && b.clip.lock() == clip) return b.id;

  const bool asFloat = clip->format() == SampleFormat::Float32 && al_->float32;
  // Declared out here because data may point into it until alBufferData has copied the samples.
  std::vector<std::int16_t> converted;
  const void* data = nullptr;
  std::size_t bytes = 0;
  if (clip->format() == SampleFormat::Int16) {
    data = clip->int16Samples().data();
    bytes = clip->int16Samples().size() * sizeof(std::int16_t);
  } else if (asFloat) {
    data = clip->floatSamples().data();
    bytes = clip->floatSamples().size() * sizeof(float);
  } else {
    // Without float support samples become 16-bit: 0.5 gives 16384, and 1.5 is clamped to 32767 so
    // the cast stays in range.
    converted.reserve(clip->floatSamples().size());
    for (float s : clip->floatSamples())
      converted.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)));
    data = converted.data();
    bytes = converted.size() * sizeof(std::int16_t);
  }
  // alBufferData takes its size as an ALsizei, so a larger count would not survive the cast.
  if (bytes > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max())) {
    log::warning("Audio clip '" + clip->name() + "' is too long to play");
    return 0;
  }
  const bool stereo = clip->channels() == 2;
  const ALenum format = asFloat ? (stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32)
                                : (stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16);
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    log::warning("Audio clip '" + clip->name() + "': no sound buffer available");
    return 0;
  }
  alBufferData(id, format, data, static_cast<ALsizei>(bytes), clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    log::warning("Audio clip '" + clip->name() + "': the sound buffer was refused");
    return 0;
  }
  al_->buffers.push_back({clip, clip.get(), id});
  return id;
}

void AudioDevice::dropUnusedBuffers() {
  // A clip nobody holds any more is attached to no source (voices hold their clip).
  auto& bs = al_->buffers;
  // Moves the expired entries to the back, so they can be deleted in OpenAL and then erased in one
  // go. The order of the cache does not matter, since bufferFor searches all of it.
  auto dead = std::partition(bs.begin(), bs.end(), [](const Backend::Buffer& b) {
    return !b.clip.expired();
  });
  if (dead == bs.end()) return;
  al_->use();
  for (auto it = dead; it != bs.end(); ++it) alDeleteBuffers(1, &it->id);
  bs.erase(dead, bs.end());
}

}  // namespace engine
