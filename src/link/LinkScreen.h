#pragma once

#include <array>

/// How one variant of the link paces the unit: when an unanswered frame is written again
/// and when the link gives up on it.
struct CLinkPacing {
    int resendAt;          // waiting ticks at which the frame goes out again; 0 = never
    int giveUpAbove;       // the link is closed when the wait exceeds this
    bool resendDirect;     // network: written again at once; serial: on the next step
    const char *giveUpMessage;
};

/// What differs between the processor screens' links: timer, pacing limits, whether
/// linked-channel frames pause the link and whether sending moves the progress bar, and
/// what the connect reads cover. One table, read by one pacing mechanism.
struct CLinkScreen {
    enum Kind { Mdl2x4, Mdl2x6, Mdl3x6, Mdl4x8 };

    Kind kind;
    const char *label;        // "2x4" ...
    int timerId;
    int periodMs;             // link timer period
    int modelCode;            // model code of the received program
    int layoutCode;           // layout the screen starts with
    int inputs, outputs;      // channels read and stored by the bulk transfers
    CLinkPacing serial;
    bool hasNetwork;
    CLinkPacing network;
    bool pauses;              // two idle ticks after linked-channel EQ and crossover frames
    bool movesProgress;       // writing a progress item moves the progress bar
    /// On writing the last item of a transfer the smaller screens also put "UnConnect"
    /// back on their connect button; the 4x8 screen only ends its transfer window.
    const char *captionAfterTransfer;
    bool namesWithProgress;   // the 31 program-name reads are progress items
    std::array<int, 5> settingsReads; // read after the program names, in this order
    int settingsReadCount;
    int currentReadParam;     // param of the current-program reads: 0x77 or 0

    /// The setting whose reply completes the settings of the connect reads: the temperature
    /// where the screen reads it, else the last setting it reads.
    int settingsEndCode() const;

    static const CLinkScreen &of(Kind kind);
};
