// The selected tour as the unit reports it: count, entries and their list lines.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/read_tracker.h"
#include "protocol/frame.h"

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::tours {

inline constexpr int kTourCount = 3;
inline constexpr std::uint8_t kNoEntry = 255;

// " 3   Pre 12    5 Secs   1     Y "
std::string TourEntryLine(std::uint8_t position, std::uint8_t presetCamera,
                          std::uint8_t dwellBlank);

// CamSel: 0 keeps the camera online, 1 and 2 switch to that camera.
inline constexpr int kDwellMax = 99;
// The two entry bytes; nothing for a preset, camera or dwell the fields cannot hold.
std::optional<std::uint8_t> PresetCameraByte(int preset, int camSel);
std::optional<std::uint8_t> DwellBlankByte(int dwell, std::uint8_t tourBlank);
// Label2(22): only 1 takes the singular.
QString DwellCaption(int dwell);

class TourList : public QObject {
    Q_OBJECT
  public:
    std::uint8_t CurTour = 0;
    std::uint8_t TourCount = 0;
    std::uint8_t TourBlank = 0;
    bool TourRunning = false;

    const std::vector<std::string>& lines() const { return lines_; }
    int selected() const { return selected_; }
    QString countCaption() const { return countCaption_; }  // Label23
    // False while the tour has not been read whole from the unit.
    bool isCurrent() const { return current_; }
    void SetCurrent(bool current);
    QString execCaption() const;   // ExecScriptBut, "Executing Tour N" while running
    QString clearCaption() const;  // ClearScriptBut

    void Select(int line);
    void Clear();
    // The tour selection before its load: list emptied, captions follow.
    void BeginLoad(std::uint8_t tour);

    // Decoders of 'Q'/'R'/'U', 'V' and 'P'.
    void TourEntryReply(const proto::FrameBuffer& rx, std::uint8_t lastResponse);
    void TourCountReply(const proto::FrameBuffer& rx);
    void TourClearReply(const proto::FrameBuffer& rx);
    // '7': the tour now running, or 255 (emits tourEmpty, nothing else changes).
    void TourExecReply(const proto::FrameBuffer& rx);
    // StopBut_Click, after the stop bit is set: unlock, then line 0.
    void StopPressed();
    // The last step of the lamp update: a lit limit or fault ends the running state.
    void FaultCheck(bool faultLit);

  signals:
    void changed();  // lines, selection, captions or running state
    void tourEmpty();

  private:
    std::vector<std::string> lines_;
    int selected_ = -1;
    bool current_ = true;
    QString countCaption_ = QStringLiteral("0");
};

console::ReplyKey TourCountKey(std::uint8_t tour);
console::ReplyKey TourEntryKey(std::uint8_t tour);

// TourSel_Click: count, then each entry, every reply awaited. A tour that
// could not be read whole stays marked and is read again once the unit
// answers. Returns whether it was read whole.
bool LoadTour(console::ConsoleCore& core, TourList& list, std::uint8_t tour);

}  // namespace ptc::tours
