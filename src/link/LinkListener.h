#pragma once

#include "model/DeviceProgram.h"

#include <string>

/// What the link tells its owner. Every notification has an empty default, so an owner
/// overrides only what it shows. The GUI turns these into Qt signals; the command-line
/// tool handles them directly. All calls come from within receiveChunk, onLinkTimer or a
/// queue/connect call of the session, on the caller's thread.
class CLinkListener {
public:
    virtual ~CLinkListener() = default;

    /// The last output image of a program read into the editor has been decoded and
    /// copied into the edited program; refresh every control.
    virtual void programReceived() {}
    /// The last output image of stored program `slot` (1..30) has been decoded.
    virtual void libraryProgramReceived(int /*slot*/, const CDeviceProgram & /*program*/) {}
    /// The temperature reply (the last setting read when connecting) arrived; texts,
    /// backlight, temperature, program count and name are in the edited program and the
    /// 31 program names in the session.
    virtual void settingsReceived() {}
    /// The unit reports a layout (0x24, 0x26, 0x48) other than the one shown.
    virtual void layoutReported(int /*layoutCode*/) {}
    /// The unit reports a layout code that is none of 0x24, 0x26, 0x48 (a 3x6 unit says
    /// 0x36); the link takes it for 0x48, and the owner may tell the operator what the unit is.
    virtual void otherLayoutReported(int /*rawCode*/) {}
    /// The unit sent its notice reply (code 0x59); nothing needs to be done with it.
    virtual void unitNotice() {}
    /// A level reply is in the level table (inputs A..D then outputs 1..8).
    virtual void levelsReceived() {}
    /// The id scan reached unit 250.
    virtual void idScanDone() {}

    /// A bulk transfer was queued: the progress bar runs 0..lastStep.
    virtual void progressRange(int /*lastStep*/) {}
    /// A progress item of the running transfer has been written.
    virtual void progress(int /*step*/) {}
    /// A bulk transfer started (show the transfer window, disable the view) or its last
    /// frame has been written (hide it).
    virtual void busyChanged(bool /*busy*/) {}
    /// A frame went unanswered during a fast transfer: the rest of this link is paced one
    /// frame per timer tick. `message` says so.
    virtual void pacingFellBack(const std::string & /*message*/) {}
    /// The unit stopped answering and the link has been closed; show `message`.
    virtual void linkLost(const std::string & /*message*/) {}
};
