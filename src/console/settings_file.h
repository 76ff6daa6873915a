// The port and speed survive restarts in a six-byte file: port as signed
// 16-bit, speed as signed 32-bit, little-endian, no header.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace ptc::console {

inline constexpr float kProgramVersion = 1.0f;
inline const char* const kSettingsFileName = "TAVIR.BIN";

struct PortSettings {
    std::int16_t PortNumber = 1;
    std::int32_t BaudRate = 9600;
};

// Menu items: COM1..COM8 at indices 1..8; speeds at indices 0..5.
inline constexpr std::int32_t kMenuSpeeds[6] = {9600, 14400, 19200, 28800, 38400, 57600};

// The index of the speed item to check, or -1 when no item offers it.
int SpeedMenuIndex(std::int32_t baud);

// "Dual Camera Remote Control Emulator Ver 1.00 Using COM1 At 9600" + suffix.
QString WindowCaption(const PortSettings& s, const QString& suffix);

class SettingsFile {
  public:
    // The file lives in the user's configuration folder unless a path is given.
    explicit SettingsFile(QString path = DefaultPath());
    static QString DefaultPath();

    struct Loaded {
        PortSettings settings;  // after the fallbacks: port 1..8, speed 0 -> 9600
        std::optional<QString> problem;
    };
    // Creates the file with COM1/9600 when missing. Missing bytes of a short
    // file read as 0, so it falls back like a garbled one.
    Loaded Load() const;

    // Overwrites the first six bytes; later bytes stay. Returns the problem, if any.
    std::optional<QString> Write(const PortSettings& s) const;

    const QString& path() const { return path_; }

  private:
    QString path_;
};

}  // namespace ptc::console
