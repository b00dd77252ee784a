#pragma once

#include <ostream>
#include <string>

/// The progress bar of a bulk transfer on standard error: one line, redrawn in place as
/// the link writes each frame of the transfer, ended when the transfer is done. It draws
/// only when enabled (standard error is a terminal), so logs and pipes stay clean.
class CCliProgress {
public:
    static constexpr int kBarWidth = 30;

    CCliProgress(std::ostream &out, bool enabled) : m_out(out), m_enabled(enabled) {}

    /// Starts a new bar named `label`; nothing is drawn before its range is known.
    void begin(const std::string &label);
    /// The transfer runs over steps 0..lastStep (the range may grow while it is queued).
    void setRange(int lastStep);
    /// The frame of `step` has been written.
    void setStep(int step);
    /// Draws the bar full when `complete`, and ends its line if anything was drawn.
    void finish(bool complete);

    /// One line of the bar: the label, the bar of `width` cells and "done/total", where
    /// step is the last step written (-1 = none yet).
    static std::string render(const std::string &label, int step, int lastStep, int width = kBarWidth);

private:
    void draw();

    std::ostream &m_out;
    bool m_enabled;
    std::string m_label;
    int m_lastStep = -1;
    int m_step = -1;
    bool m_drawn = false;
};
