#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine::audio {

// A sound file known by its resource name ("audio/click.wav"). Only the header is read
// here (format and length); each backend decodes the samples its own way when it first
// plays the clip, so the silent backend never needs an audio library.
class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path path, int frequency, int channels, double length)
        : _name(std::move(name)), _path(std::move(path)), _frequency(frequency), _channels(channels),
          _length(length) {}

    // Reads a WAV (PCM) or Ogg Vorbis file's header; null, with a warning, when the file
    // is missing or neither.
    static std::shared_ptr<const AudioClip> FromFile(std::string name, const std::filesystem::path& path);

    const std::string& Name() const { return _name; }
    const std::filesystem::path& Path() const { return _path; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Seconds of one pass.
    double Length() const { return _length; }

private:
    std::string _name;
    std::filesystem::path _path;
    int _frequency;
    int _channels;
    double _length;
};

} // namespace engine::audio
