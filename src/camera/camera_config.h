// The cameras' line, answer time-out, auxiliary outputs and lens drive as the
// console holds them: edited on the page, read and written by 96, 97, 101, 102.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

#include "camera/requests.h"
#include "protocol/frame.h"

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::camera {

inline constexpr std::uint8_t kCameraLineCode = 96;
inline constexpr std::uint8_t kLensCode = 97;
inline constexpr std::uint8_t kCameraTimeoutCode = 101;
inline constexpr std::uint8_t kAuxCode = 102;

inline constexpr std::uint8_t kLevelBit = 5;  // CamComm: 1 = RS-422
inline constexpr int kTimeoutMin = 1, kTimeoutMax = 100;
// The unit's time-out step in ms.
inline constexpr int kTimeoutStepMs = 8;

QString BaudCaption(std::uint8_t camComm);   // "Dis", "9.6" ... "115.2"
QString LevelCaption(std::uint8_t camComm);  // "232" or "422"
QString TimeoutCaption(std::uint8_t steps);  // "80ms"; "*U*" outside 1..100

enum class MinSpeed { Zoom, Focus };

class CameraConfig : public QObject {
    Q_OBJECT
  public:
    explicit CameraConfig(console::ConsoleCore& core, QObject* parent = nullptr);

    std::array<std::uint8_t, 2> CamComm{};
    std::array<std::uint8_t, 2> CamBaudIndex{};
    std::array<std::uint8_t, 2> CamTimeout{};
    LensConfig lens;
    std::uint8_t aux() const { return aux_; }
    QString timeoutCaption(int cam) const { return timeoutCaption_[Cam(cam)]; }  // CamTOLabel

    // Edits: only the console's copy changes, a Set button sends it.
    void BaudLabel_Click(int cam);
    void LevelLabel_Click(int cam);
    void CamTOSpin(int cam, bool up);
    void MinSpin(int cam, MinSpeed which, bool up);
    std::uint8_t minSpeed(int cam, MinSpeed which) const;
    // Lens1Check/Lens2Check: ignored while the gate is closed.
    void LensCheck_Click(int cam, int bit, bool ticked);
    // AuxCheck_Click with the four boxes' bits: sent at once when the gate is open.
    bool AuxCheck_Click(std::uint8_t bits);

    bool SetLine();     // SetCamBut
    bool GetLine();     // GetCamBut
    bool SetTimeout();  // SetCamTOBut
    bool GetTimeout();  // GetCamTOBut
    bool SetLens();     // SetLensBut
    bool GetLens();     // GetLensBut

    // Decoders; a reply too short for its layout changes nothing.
    void DecodeLine(const proto::FrameBuffer& rx, int length);
    void DecodeTimeout(const proto::FrameBuffer& rx, int length);
    void DecodeLens(const proto::FrameBuffer& rx, int length);
    void DecodeAux(const proto::FrameBuffer& rx, int length);

  signals:
    void lineChanged();
    void timeoutChanged();
    // Emitted with the gate closed when a reply sets the lens boxes.
    void lensChanged();
    void auxChanged(std::uint8_t bits);

  private:
    static std::size_t Cam(int cam) { return cam == 1 ? 1 : 0; }
    void echoAux();

    console::ConsoleCore& core_;
    std::uint8_t aux_ = 0;
    bool echoOutstanding_ = false;
    std::array<QString, 2> timeoutCaption_{QStringLiteral("0"), QStringLiteral("0")};
};

}  // namespace ptc::camera
