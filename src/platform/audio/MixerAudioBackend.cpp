/*
 * Plays clips through SDL_mixer. open() starts SDL audio, opens the device and reads back its
 * format; start() has chunkFor() convert the clip, takes an idle channel from freeChannel() and
 * records the new voice both in m_voices and against its channel in m_channelVoice. Later calls
 * look the id up and check with owns() that the channel is still that voice's before acting on it.
 * Nothing reports the end of a sound, so a finished voice's entry lingers until a later call drops
 * it or its channel is reused.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Scales 0..1 to the mixer's 0..128, rounding to the nearest step: 0.3 gives 38.4, so 38.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Sound libraries below SDL (ALSA) print their own complaints on standard error while a device
// is sought; they are caught here and passed on as part of our one log line instead.
class StderrCapture {
public:
    StderrCapture() {
        // Flushed first so that text buffered before the capture still reaches the real standard
        // error.
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = m_file ? ::dup(STDERR_FILENO) : -1;
        // If either step fails nothing is captured, and finish() then returns an empty string.
        if (m_saved < 0 || ::dup2(::fileno(m_file), STDERR_FILENO) < 0) release();
    }
    ~StderrCapture() { release(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture and gives what was written, as one line.
    std::string finish() {
        std::string text;
        if (m_saved >= 0) {
            // Pushes buffered text into the temporary file before the descriptor is switched back.
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            // Marks the descriptor as restored, so release() does not restore and close it a
            // second time.
            m_saved = -1;
            // The duplicated descriptor shares the file's offset, which the captured writes left
            // at the end.
            std::rewind(m_file);
            char buf[512];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, m_file)) > 0 && text.size() < 4096) text.append(buf, n);
        }
        release();
        std::replace(text.begin(), text.end(), '\n', ' ');
        while (!text.empty() && text.back() == ' ') text.pop_back();
        // Keeps the log line short: longer text is cut to 200 characters plus the dots.
        if (text.size() > 200) text = text.substr(0, 200) + "...";
        return text;
    }

private:
    void release() {
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
        if (m_file) std::fclose(m_file);
        m_file = nullptr;
    }
    std::FILE* m_file = nullptr;
    int m_saved = -1;
};

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string* error) {
    StderrCapture capture;
    // Despite its name, opened is 0 on success, 1 when SDL audio did not start and 2 when the
    // device did not open.
    int opened = SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ? 1 : 0;
    if (!opened && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        opened = 2;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const std::string reason = opened ? SDL_GetError() : "";
    // Standard error is restored here, before anything below logs.
    const std::string said = capture.finish();
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + reason + (said.empty() ? "" : " [" + said + "]");
        return nullptr;
    };
    if (opened == 1) return fail("SDL audio did not start");
    if (opened == 2) return fail("no sound device opened");
    if (!said.empty()) log::infof("Sound device: {}", said);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have opened with another format than the one requested, and chunkFor() must
    // convert to the real one.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        if (error) *error = std::string("the sound device gave no format: ") + SDL_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels, driver ? driver : "?"));
}

MixerAudioBackend::MixerAudioBackend(int frequency, unsigned short format, int channels, std::string driver)
    : m_frequency(frequency), m_format(format), m_channels(channels), m_driver(std::move(driver)) {
    // Sized by the number of channels the mixer really allocated, since channelCount() is this
    // vector's size.
    m_channelVoice.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), kNoVoice);
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels are halted first because a playing one still reads from the buffers freed next.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : m_chunks) freeChunk(c);
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::freeChunk(Chunk& c) {
    if (c.chunk) Mix_FreeChunk(c.chunk);
    // Mix_QuickLoad_RAW leaves the sample buffer to its caller, so Mix_FreeChunk does not release
    // it.
    SDL_free(c.buffer);
    c.chunk = nullptr;
    c.buffer = nullptr;
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // Only successful conversions are kept, so a clip that failed is tried again at its next
    // start.
    if (auto it = m_chunks.find(clip.get()); it != m_chunks.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), m_format,
                          static_cast<Uint8>(m_channels), m_frequency) < 0) {
        log::errorf("Sound clip {} cannot be converted for the device: {}", clip->assetPath(), SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = clip->samples().size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer must have room for the largest stage. Turning 1000
    // bytes of mono into stereo, for instance, needs at least 2000.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1))));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, clip->samples().data(), bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log::errorf("Sound clip {} cannot be converted for the device: {}", clip->assetPath(), SDL_GetError());
        SDL_free(cvt.buf);
        return nullptr;
    }
    // len_cvt is set by the conversion; without one, the copied bytes are used at their own
    // length.
    const Uint32 length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, length);  // borrows the buffer; freed by freeChunk
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    m_chunks[clip.get()] = Chunk{clip, chunk, cvt.buf};
    return chunk;
}

int MixerAudioBackend::freeChannel() {
    // Each pass looks for an idle channel and, if there is none, doubles the count and looks
    // again. From 64 channels that gives 128, 256 and 512, after which the result is -1.
    for (;;) {
        for (int ch = 0; ch < channelCount(); ++ch)
            if (Mix_Playing(ch) == 0) return ch;
        const int have = channelCount();
        if (have >= kMaxChannels) return -1;
        const int now = Mix_AllocateChannels(std::min(have * 2, kMaxChannels));
        // Without growth another pass could spin for as long as all channels stay busy.
        if (now <= have) return -1;
        // Kept in step with the mixer's count, because channelCount() and the indexing by channel
        // rely on it.
        m_channelVoice.resize(static_cast<std::size_t>(now), kNoVoice);
    }
}

AudioBackend::VoiceId MixerAudioBackend::start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                                               double gameTime) {
    (void)gameTime;
    // An empty clip is turned away here, so chunkFor() never converts zero bytes.
    if (!clip || clip->sampleFrames() == 0) return kNoVoice;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return kNoVoice;
    const int channel = freeChannel();
    if (channel < 0) {
        log::warnf("No free sound channel for {} (all {} busy): it does not play", clip->assetPath(), channelCount());
        return kNoVoice;
    }
    // The volume is set before the channel starts, so no sample plays louder than asked.
    Mix_Volume(channel, mixerVolume(volume));
    // The last argument counts repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log::warnf("Sound {} did not start: {}", clip->assetPath(), SDL_GetError());
        return kNoVoice;
    }
    const VoiceId id = nextVoiceId();
    // The channel was idle, so the voice it was last given to has ended and its entry can go.
    const VoiceId previous = m_channelVoice[static_cast<std::size_t>(channel)];
    if (previous != kNoVoice) m_voices.erase(previous);
    m_channelVoice[static_cast<std::size_t>(channel)] = id;
    m_voices[id] = Voice{channel, volume};
    return id;
}

// A channel number alone proves nothing, as channels are reused; the channel must also name this
// voice as its latest.
bool MixerAudioBackend::owns(VoiceId voice, const Voice& v) const {
    return v.channel >= 0 && v.channel < channelCount() && m_channelVoice[static_cast<std::size_t>(v.channel)] == voice;
}

void MixerAudioBackend::stop(VoiceId voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    // Halting without this check could cut off another voice's sound on a reused channel.
    if (owns(voice, it->second)) {
        Mix_HaltChannel(it->second.channel);
        m_channelVoice[static_cast<std::size_t>(it->second.channel)] = kNoVoice;
    }
    m_voices.erase(it);
}

bool MixerAudioBackend::isPlaying(VoiceId voice, double gameTime) {
    (void)gameTime;
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return false;
    if (owns(voice, it->second) && Mix_Playing(it->second.channel) != 0) return true;
    // The voice has ended, so its entry is dropped; asking again finds nothing and also gives
    // false.
    m_voices.erase(it);
    return false;
}

void MixerAudioBackend::setVolume(VoiceId voice, float volume) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || !owns(voice, it->second)) return;
    it->second.volume = volume;
    Mix_Volume(it->second.channel, mixerVolume(volume));
}

float MixerAudioBackend::volumeOf(VoiceId voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || !owns(voice, it->second) || Mix_Playing(it->second.channel) == 0) return -1.0f;
    // Passing -1 reads the channel's volume without changing it. The result is in mixer steps, so
    // a voice set to 0.3 reads 38/128, about 0.297.
    return static_cast<float>(Mix_Volume(it->second.channel, -1)) / MIX_MAX_VOLUME;
}

std::size_t MixerAudioBackend::voiceCount(double gameTime) {
    // The ids are copied first because isPlaying() erases finished voices, which would invalidate
    // an iterator walking m_voices.
    std::vector<VoiceId> ids;
    ids.reserve(m_voices.size());
    for (const auto& [id, v] : m_voices) ids.push_back(id);
    std::size_t n = 0;
    for (VoiceId id : ids)
        if (isPlaying(id, gameTime)) ++n;
    return n;
}

}  // namespace platform
