/*
 * Stores the serial port number and speed in a six-byte little-endian file, with helpers that find
 * a speed's menu index and build the window caption. Load first creates the file with defaults if
 * it is missing. It then reads the file and replaces an out-of-range port with COM1 and a zero
 * speed with 9600. Write overwrites only the first six bytes. Both report trouble as a message
 * instead of failing, so the caller keeps working with the settings in memory.
 */
#include "console/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>

namespace ptc::console {

int SpeedMenuIndex(std::int32_t baud) {
    // Only the six listed speeds match; any other stored speed, such as 115200, gives -1, so no
    // speed item is checked.
    for (int i = 0; i < 6; ++i) {
        if (kMenuSpeeds[i] == baud) return i;
    }
    return -1;
}

QString WindowCaption(const PortSettings& s, const QString& suffix) {
    // The version is printed with two decimals, so 1.0f shows as 1.00.
    return QStringLiteral("Dual Camera Remote Control Emulator Ver %1 Using COM%2 At %3%4")
        .arg(static_cast<double>(kProgramVersion), 0, 'f', 2)
        .arg(s.PortNumber)
        .arg(s.BaudRate)
        .arg(suffix);
}

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

// ~/.config/ptconsole/TAVIR.BIN (following XDG_CONFIG_HOME), whatever
// organisation name the application carries.
QString SettingsFile::DefaultPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(dir).filePath(QStringLiteral("ptconsole/") +
                              QString::fromLatin1(kSettingsFileName));
}

SettingsFile::Loaded SettingsFile::Load() const {
    Loaded out;
    // If this write fails, the open below fails too; the first message is the one kept.
    if (!QFileInfo::exists(path_)) out.problem = Write(out.settings);

    std::array<unsigned char, 6> raw{};
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        // Keep COM1/9600 in memory; the caller warns once.
        if (!out.problem)
            out.problem = QStringLiteral("Cannot read %1: %2").arg(path_, file.errorString());
        return out;
    }
    file.read(reinterpret_cast<char*>(raw.data()), raw.size());

    // The bytes are little-endian: 02 00 gives port 2, and 80 25 00 00 gives 0x2580, which is
    // 9600.
    const auto port = static_cast<std::int16_t>(raw[0] | (raw[1] << 8));
    const auto baud = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(raw[2]) | (static_cast<std::uint32_t>(raw[3]) << 8) |
        (static_cast<std::uint32_t>(raw[4]) << 16) | (static_cast<std::uint32_t>(raw[5]) << 24));
    // Port bytes FF FF read as -1 through the signed cast, and that also falls back to 1.
    out.settings.PortNumber = (port < 1 || port > 8) ? std::int16_t{1} : port;
    // Only zero falls back; a negative or unlisted speed is kept as stored.
    out.settings.BaudRate = baud == 0 ? 9600 : baud;
    return out;
}

std::optional<QString> SettingsFile::Write(const PortSettings& s) const {
    // The parent folder is created first so that the file can be written on a first run.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QFile file(path_);
    // ReadWrite without Truncate: only the first six bytes change.
    if (!file.open(QIODevice::ReadWrite)) {
        return QStringLiteral("Cannot save the port settings to %1: %2")
            .arg(path_, file.errorString());
    }
    const auto baud = static_cast<std::uint32_t>(s.BaudRate);
    const auto port = static_cast<std::uint16_t>(s.PortNumber);
    // This reverses Load, low byte first, so 9600 is written as 80 25 00 00.
    const std::array<char, 6> raw = {
        static_cast<char>(port & 0xFF),         static_cast<char>(port >> 8),
        static_cast<char>(baud & 0xFF),         static_cast<char>((baud >> 8) & 0xFF),
        static_cast<char>((baud >> 16) & 0xFF), static_cast<char>((baud >> 24) & 0xFF)};
    // A short write or a failed flush both count as failure, so a partly saved file is reported.
    if (file.write(raw.data(), raw.size()) != static_cast<qint64>(raw.size()) || !file.flush()) {
        return QStringLiteral("Cannot save the port settings to %1: %2")
            .arg(path_, file.errorString());
    }
    return std::nullopt;
}

}  // namespace ptc::console
