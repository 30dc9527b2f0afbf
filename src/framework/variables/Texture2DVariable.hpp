#pragma once

#include "framework/variables/ReactiveVariable.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A picture as its PNG file bytes. Pixels are decoded by whoever draws it; the size comes
// from the PNG header.
class Texture2D {
public:
    // Null when the bytes are not a PNG image.
    static std::shared_ptr<const Texture2D> FromPng(std::vector<std::uint8_t> png);

    const std::vector<std::uint8_t>& EncodeToPNG() const { return _png; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    Texture2D(std::vector<std::uint8_t> png, int width, int height)
        : _png(std::move(png)), _width(width), _height(height) {}

    std::vector<std::uint8_t> _png;
    int _width;
    int _height;
};

// A picture kept as a PNG file under the data folder (the player's profile picture).
// Reading it the first time loads the file; writing it saves the file. The file is the
// picture's only copy: it is replaced through a temporary file, so a failed save leaves the
// old picture, and loading never writes it.
class Texture2DVariable : public ReactiveVariable<std::shared_ptr<const Texture2D>> {
public:
    Texture2DVariable(std::filesystem::path dataFolder, std::string fileName,
                      std::shared_ptr<const Texture2D> defaultTexture = nullptr);

    std::filesystem::path FilePath() const { return _dataFolder / _fileName; }

    // The stored picture, or the default one while none is stored.
    const std::shared_ptr<const Texture2D>& Value() override;
    // Stores the picture, tells the listeners, then saves it.
    void SetValue(std::shared_ptr<const Texture2D> texture) override;

    // Writes the picture unless there is none or it is the default one.
    void Save() const;
    // Reads the file when there is one; a file that is not a PNG image is left alone.
    void Load();

private:
    std::filesystem::path _dataFolder;
    std::string _fileName;
    std::shared_ptr<const Texture2D> _defaultTexture;
    bool _loaded = false;
};
