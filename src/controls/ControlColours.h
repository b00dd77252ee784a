#pragma once

#include <QColor>

#include <cstdint>

/// The colours and sizes the unit's screens fix for the custom controls, in one place.
namespace ControlColours {

/// A colour held the unit's way, 0x00BBGGRR (the channels' graph colours).
inline QColor fromBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// ---- level meter --------------------------------------------------------------------
inline QColor meterBackground() { return QColor(76, 85, 118); }
inline QColor meterGreen() { return QColor(0, 255, 0); }
inline QColor meterYellow() { return QColor(255, 255, 0); }
inline QColor meterRed() { return QColor(255, 0, 0); }
constexpr int kMeterLamps = 9;       // 7 green, 1 yellow, the red mute lamp
constexpr int kMeterLevelLamps = 8;  // the lamps a level code drives
constexpr int kMeterGreenLamps = 7;
constexpr int kMeterCellsAcross = 10; // a lamp is a tenth of the meter wide

// ---- transfer progress bar ----------------------------------------------------------
inline QColor progressStart() { return QColor(255, 0, 0); }
inline QColor progressEnd() { return QColor(0, 0, 255); }
inline QColor progressText() { return QColor(255, 255, 255); }

// ---- channel selector button --------------------------------------------------------
inline QColor selectorFill() { return QColor(0, 0, 255); }
inline QColor selectorGrey() { return QColor(128, 128, 128); }
inline QColor selectorText() { return QColor(255, 255, 255); }
inline QColor selectorDisabledText() { return QColor(192, 192, 192); }
inline QColor selectorOutline() { return QColor(0, 0, 0); }
inline QColor plainBrushNormal() { return QColor(255, 255, 255); }
inline QColor plainBrushPressed() { return QColor(222, 223, 236); }
constexpr int kSelectorFontPx = 14;
constexpr int kSelectorFontWeight = 900;
constexpr const char *kSelectorFontFace = "Microsoft Verdana";
constexpr const char *kSelectorFontFallback = "Verdana";
constexpr int kSelectorCornerRadius = 4;

/// One pen of the plain look's frame: colour and width, drawn inside the previous one.
struct FramePen {
    int r, g, b;
    int width;
};
constexpr FramePen kHoverPens[] = {{250, 196, 88, 3}, {251, 202, 106, 3}, {252, 210, 121, 2}, {229, 151, 0, 2}};
constexpr FramePen kPressPens[] = {{153, 198, 252, 3}, {162, 201, 255, 2}, {162, 189, 252, 3}, {162, 201, 255, 2}};

// ---- group box ----------------------------------------------------------------------
inline QColor groupTitle() { return QColor(255, 0, 0); }
constexpr const char *kGroupFontFace = "Arial";
constexpr int kGroupFontPt = 10;
constexpr int kGroupTitleGap = 8;    // from the box's corner to the title's gap
constexpr int kGroupTitlePad = 2;    // blank either side of the title inside the gap
constexpr int kGroupInnerMargin = 6; // between the frame and the box's children

// ---- font static --------------------------------------------------------------------
constexpr const char *kStaticFontFace = "MS Sans Serif";
constexpr int kStaticFontPt = 8;
constexpr int kBoldWeight = 900;
constexpr int kNormalWeight = 400;

// ---- radio push button --------------------------------------------------------------
inline QColor radioLit() { return QColor(255, 200, 0); }

// ---- numeric entry ------------------------------------------------------------------
constexpr int kNumEditMaxChars = 9;
constexpr int kSpinNotifyPeriodMs = 400; // a held spin tells its parent at most this often
constexpr int kSpinRepeatDelayMs = 300;  // first repeat of a held spin arrow
constexpr int kSpinRepeatMs = 60;        // further repeats
constexpr int kSpinWidth = 16;

} // namespace ControlColours
