/*
 * Ties the console core to the models the window shows. It registers a decoder for each reply
 * code, supplies the reads for each connect phase, tracks which reads the unit answered, and after
 * each frame recomputes the gauge, the limit marks and the status indicators. Decoders write into
 * members that the gauge and marks read, and each emits a signal with its result. The constructor
 * builds the connection with the phases, then sets the decoders and read tracking, then adds the
 * post-frame steps: gauge first, then indicators.
 */
#include "session/session.h"

#include "motion/offsets.h"
#include "motion/preset_actions.h"
#include "motion/requests.h"
#include "protocol/bits.h"
#include "setup/decoders.h"
#include "setup/requests.h"
#include "video/requests.h"

namespace ptc::session {

using console::ConsoleCore;

Session::Session(link::SerialPort& port, console::ConnectionView& view, QObject* parent)
    : QObject(parent), core_(port) {
    // Built in the body, after core_ exists, because its phases capture this and call into core_.
    connection_ = std::make_unique<console::Connection>(core_, view, phases());
    registerDecoders();
    trackReads();
    core_.AddPostFrameStep([this] { updateGauge(); });
    core_.AddPostFrameStep([this] { updateIndicators(); });
    reconnect_.setReread([this] { RereadTables(); });
}

Session::~Session() = default;

void Session::registerDecoders() {
    // The status reply codes '1' to '6' and ':' share one decoder, which reads the frame from the
    // core state rather than taking the code.
    for (std::uint8_t code : {'1', '2', '3', '4', '5', '6', ':'}) {
        core_.SetDecoder(code, [this] { decodeStatus(); });
    }
    // The four codes 64 to 67 all go to the preset decoder.
    for (std::uint8_t code = 64; code <= 67; ++code) {
        core_.SetDecoder(code, [this] { presets_.DecodePreset(core_.state().RxBuf); });
    }
    for (std::uint8_t code : {'Q', 'R', 'U'}) {
        core_.SetDecoder(code, [this] {
            tours_.TourEntryReply(core_.state().RxBuf, core_.state().LastResponse);
        });
    }
    core_.SetDecoder(motion::kSoftLimitCode, [this] { decodeSoftLimit(); });
    // The offset replies 128 and 130 to 133 share one decoder; 129, between them, is the soft
    // limit reply registered above.
    for (std::uint8_t code : {128, 130, 131, 132, 133}) {
        core_.SetDecoder(code, [this] { decodeOffsets(); });
    }
    core_.SetDecoder('V', [this] { tours_.TourCountReply(core_.state().RxBuf); });
    core_.SetDecoder('P', [this] { tours_.TourClearReply(core_.state().RxBuf); });
    core_.SetDecoder('7', [this] { tours_.TourExecReply(core_.state().RxBuf); });
    setup::RegisterDecoders(core_, setup_);
    registerCameraDecoders();
    core_.SetDecoder(video::kVideoCode, [this] { video_.DecodeVideoReply(core_.state().RxBuf); });
    core_.SetDecoder(video::kLegacyVideoCode,
                     [this] { video_.DecodeLegacyReply(core_.state().RxBuf); });
    core_.SetDecoder(video::kAngleDisplayCode,
                     [this] { osd_.DecodeAngleReply(core_.state().RxBuf); });
    core_.SetDecoder(video::kIdDisplayCode, [this] { osd_.DecodeIdReply(core_.state().RxBuf); });
}

void Session::registerCameraDecoders() {
    // These lambdas hold references to cameraConfig_ and the core state, and pass RxLength along
    // with RxBuf.
    auto& c = cameraConfig_;
    const auto& s = core_.state();
    core_.SetDecoder(camera::kCameraLineCode, [&c, &s] { c.DecodeLine(s.RxBuf, s.RxLength); });
    core_.SetDecoder(camera::kLensCode, [&c, &s] { c.DecodeLens(s.RxBuf, s.RxLength); });
    core_.SetDecoder(camera::kCameraTimeoutCode,
                     [&c, &s] { c.DecodeTimeout(s.RxBuf, s.RxLength); });
    core_.SetDecoder(camera::kAuxCode, [&c, &s] { c.DecodeAux(s.RxBuf, s.RxLength); });
}

// What the window shows follows whether each read was answered.
void Session::trackReads() {
    connect(&core_, &ConsoleCore::readStale, this,
            [this](const console::ReplyKey& key) { readCurrency(key, false); });
    connect(&core_, &ConsoleCore::readCurrent, this,
            [this](const console::ReplyKey& key) { readCurrency(key, true); });
    // Rereads after a silence leave the operator's preset selection and editor alone.
    connect(&core_, &ConsoleCore::refreshStarted, this, [this] { presets_.HoldSelection(true); });
    connect(&core_, &ConsoleCore::refreshFinished, this, [this] { presets_.HoldSelection(false); });
}

void Session::readCurrency(const console::ReplyKey& key, bool current) {
    // Only stale preset reads are acted on here, marking the preset named by byte 1.
    if (key.code == motion::kReadPreset && !current) presets_.MarkStale(key.byte1);
    // byte1 < 4 keeps the index inside softLimitCurrent_; a change in currency redraws the marks
    // at once instead of waiting for the next frame.
    if (key.code == motion::kSoftLimitCode && key.byte1 < 4) {
        softLimitCurrent_[key.byte1] = current;
        emit softLimitCurrencyChanged(key.byte1, current);
        showLimitMarks(gauge());
    }
    setup_.NoteRead(key, current);
    emit staleReadsChanged(core_.reads().staleCount());
}

bool Session::softLimitCurrent(int index) const {
    // Out-of-range indexes read as not current instead of indexing the array.
    return index >= 0 && index < 4 && softLimitCurrent_[static_cast<std::size_t>(index)];
}

console::ConnectionPhases Session::phases() {
    console::ConnectionPhases p;
    p.readOffsets = [this] { motion::RequestOffsets(core_); };
    // Four reads, one for each limit 0..3, each with its own reply key so each one is tracked
    // separately.
    p.readSoftLimits = [this] {
        for (std::uint8_t n = 0; n < 4; ++n) motion::RequestSoftLimit(core_, n);
    };
    p.readPresets = [this] { motion::ReadPresetTable(core_, presets_); };
    p.loadTour1 = [this] { tours::LoadTour(core_, tours_, 0); };
    p.readSetup = [this] { setup::ReadSetup(core_); };
    p.readCameraSettings = [this] {
        video::GetVideoConfig(core_);
        camera::GetAuxOutputs(core_);
        video::GetAngleDisplay(core_);
        video::GetNameDisplay(core_);
        video::GetNameText(core_);
    };
    p.readCameraLines = [this] {
        camera::GetCameraLine(core_);
        camera::GetCameraTimeout(core_);
        camera::GetLens(core_, cameraConfig_.lens);
    };
    return p;
}

console::ConnectResult Session::StartConnection(const console::PortSettings& settings) {
    // Refused while running, before reconnect_ is touched; reconnect_ is armed only on an Online
    // result.
    if (connection_->running()) return console::ConnectResult::Busy;
    reconnect_.Stop();
    const auto result = connection_->StartConnection(settings);
    if (result == console::ConnectResult::Online) reconnect_.Arm();
    return result;
}

void Session::FaultReset() {
    auto& cb = core_.state().ControlByte;
    // Only sets the bit in the core's control byte; no request is queued here.
    cb = proto::SetBit(cb, console::kFaultResetBit);
}

void Session::Stop() {
    auto& cb = core_.state().ControlByte;
    cb = proto::SetBit(cb, console::kStopBit);
    // Stop also informs the tour model, after the bit is set.
    tours_.StopPressed();
}

void Session::ToggleOverride() {
    motion::ToggleOverride(SlOverride, core_.state().ControlByte);
}

void Session::decodeStatus() {
    const auto& s = core_.state();
    // The callback records position_ in the monitor only while monitoring is on.
    const auto display = console::DecodeStatus(s.RxBuf, s.RxLength, s.LastResponse, cameraHex,
                                               position_, [this](const console::PositionState&) {
                                                   if (monitor_.MonitorOn)
                                                       monitor_.RecordMove(position_);
                                               });
    emit statusDecoded(display);
}

void Session::decodeSoftLimit() {
    // gauge() is recomputed here to get the pan scale whose ends replace the pan limits while they
    // are locked.
    const auto reply = motion::DecodeSoftLimit(core_.state().RxBuf, softLimits,
                                               position_.PanSoftLimitsLocked, gauge().pan.scale);
    if (reply) emit softLimitDecoded(*reply);
}

void Session::decodeOffsets() {
    const motion::Offsets o = motion::DecodeOffsets(core_.state().RxBuf);
    // Stored before the signal, so handlers and the next gauge() see the new offsets.
    PanOffset = o.pan;
    TiltOffset = o.tilt;
    emit offsetsDecoded(o.pan, o.tilt);
}

console::GaugeModel Session::gauge() const {
    // Built on demand from the position state and offsets, with nothing cached, so each call
    // reflects the latest decode.
    return console::UpdateGauge(position_.CurrentPan, position_.CurrentTilt, position_.DestPan,
                                position_.DestTilt, PanOffset, TiltOffset);
}

void Session::updateGauge() {
    const console::GaugeModel g = gauge();
    emit gaugeChanged(g);
    // The marks use the same gauge model as the emitted one, so both use the same scales.
    showLimitMarks(g);
}

// The marks follow the stored limits, the lock and the scales; redrawn only on a change.
void Session::showLimitMarks(const console::GaugeModel& g) {
    auto marks = motion::ComputeLimitMarks(softLimits, position_.PanSoftLimitsLocked, g.pan.scale,
                                           g.tilt.scale);
    // A limit the unit has not confirmed is not drawn as one.
    constexpr std::array<int, 4> kMarkerOfLimit{1, 0, 3, 2};  // CW, CCW, Up, Down
    for (std::size_t i = 0; i < 4; ++i) {
        if (!softLimitCurrent_[i]) marks.markers[kMarkerOfLimit[i]].visible = false;
    }
    // Whole-struct equality, so a change to any marker or zone, visibility included, triggers an
    // emit.
    if (shownMarks_ == marks) return;
    shownMarks_ = marks;
    emit limitMarksChanged(marks);
}

void Session::updateIndicators() {
    // Recomputed from the three status bytes on every frame and kept in indicators_.
    indicators_ = console::UpdateStatusIndicators(position_.StatusByte1, position_.StatusByte2,
                                                  position_.StatusByte3);
    // The unit ends a tour by itself on a limit or fault; nothing is sent.
    tours_.FaultCheck(indicators_.FaultLit);
    emit indicatorsChanged(indicators_);
}

}  // namespace ptc::session
