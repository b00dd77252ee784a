#pragma once

#include "link/FrameSync.h"
#include "model/Audio_Data.h"
#include "model/DeviceProgram.h"
#include "model/WireFormat.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CLinkListener;

/// The receive side of the link: synchronises on the unit's frames, checks them and
/// decodes every reply into what the link keeps of the unit - the received program, the
/// staging record of a stored program being fetched, the 31 program names, the 12 level
/// codes and the unit-id table - then tells the listener. It never sends anything itself:
/// receiveChunk reports whether the frame answered the outstanding one, and the owner
/// completes it.
///
/// A reply is taken only when it answers the frame the owner is waiting for (the owner's
/// AnswerTest looks at the fields the unit echoes); any other well-formed frame from the
/// unit is a stray - a late second answer to a frame that was sent twice, say - and is
/// counted and ignored, so it can neither complete nor change anything.
class CCommand {
public:
    static constexpr int kNameSlots = 31;  // slot 0 (the running program) and 1..30
    static constexpr int kLevelSlots = 12; // inputs A..D, outputs 1..8
    static constexpr int kUnitIds = 250;

    /// Reply kinds.
    static constexpr uint8_t kAck1 = Wire::kAck1;
    static constexpr uint8_t kAck2 = Wire::kAck2;
    static constexpr uint8_t kReply = Wire::kReply;
    /// `param` of a channel read whose reply goes to the stored-program staging record.
    static constexpr int kLibraryParam = Wire::kLibraryParam;

    /// Header fields of the last frame processed.
    struct Header {
        int kind = 0, program = 0, block = 0, code = 0, param = 0, length = 0;
    };

    /// Does this reply answer the outstanding frame? An empty test takes every reply as
    /// the answer (decoding a frame on its own).
    using AnswerTest = std::function<bool(const Header &)>;

    explicit CCommand(CLinkListener *listener = nullptr);
    CCommand(const CCommand &) = delete;
    CCommand &operator=(const CCommand &) = delete;

    void setListener(CLinkListener *listener) { m_listener = listener; }

    /// Feeds received bytes (any split) to the synchroniser; returns true when a complete,
    /// valid frame arrived that answers the outstanding frame.
    bool receiveChunk(const uint8_t *data, int count, const AnswerTest &answers = {});
    /// Validates (end byte, XOR checksum) and decodes one whole frame; same result.
    bool processFrame(const uint8_t *frame, int size, const AnswerTest &answers = {});
    /// Drops any partial frame: on opening, on a re-send and after an answer.
    void resetReceiver() { m_sync.reset(); }

    // ---- what the unit reported ----
    CAudio_Data &receivedProgram() { return m_received; }
    const CAudio_Data &receivedProgram() const { return m_received; }
    const CDeviceProgram &staging() const { return m_staging; }
    const std::array<std::string, kNameSlots> &programNames() const { return m_names; }
    void setProgramName(int slot, const std::string &name);
    const std::array<int, kLevelSlots> &levels() const { return m_levels; }
    void clearLevels() { m_levels.fill(0); }
    /// An id reply (code 0x15) named this unit (1..250).
    bool unitSeen(int id) const;
    void clearUnitScan() { m_idSeen.fill(false); }
    const Header &lastHeader() const { return m_header; }

    /// Well-formed frames from the unit that answered nothing outstanding.
    long long strayAnswers() const { return m_strays; }
    /// Starts of frames in the stream that turned out to be line noise or a garbled reply.
    long long garbledFrames() const { return m_sync.falseStarts(); }

    // ---- what the owner's screen is ----
    /// The layout the view shows; a layout reply that differs is reported.
    int layoutCode() const { return m_layoutCode; }
    void setLayoutCode(int code) { m_layoutCode = code; }
    /// Outputs of the view's model: the image of output (count - 1) ends a program.
    int outputCount() const { return m_outputCount; }
    void setOutputCount(int count) { m_outputCount = count; }
    /// The setting whose reply ends the connect reads' settings (the temperature, unless the
    /// screen does not read it): its reply tells the listener settingsReceived.
    void setSettingsEndCode(int code) { m_settingsEndCode = code; }
    /// The model code that selects the clamps and scales (also the received program's).
    void setModelCode(int code);

private:
    void decodeChannel(const uint8_t *data);
    void decodeSystem(const uint8_t *data);
    void notifyLastOutput(bool toStaging);

    CLinkListener *m_listener = nullptr;
    CFrameSync m_sync;
    long long m_strays = 0;
    Header m_header;
    CAudio_Data m_received;
    CDeviceProgram m_staging;
    std::array<std::string, kNameSlots> m_names{};
    std::array<int, kLevelSlots> m_levels{};
    std::array<bool, kUnitIds + 1> m_idSeen{};
    int m_layoutCode = DataDefine::kLayout48;
    int m_outputCount = DataDefine::kOutputCount;
    int m_settingsEndCode = Wire::kSysTemperature;
};
