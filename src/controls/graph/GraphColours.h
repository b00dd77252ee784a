#pragma once

#include <QColor>
#include <QSize>

#include <cstdint>

/// The colours and sizes the response graph's screens fix, in one place; the plot's
/// margins belong to CGraphMap.
namespace GraphColours {

// ---- colours --------------------------------------------------------------------------
inline QColor background() { return QColor(0, 0, 0); }
inline QColor scale() { return QColor(100, 100, 100); }      // scale frame and its labels
inline QColor plotFill() { return QColor(0, 0, 0); }
inline QColor plotBorder() { return QColor(255, 255, 255); }
inline QColor selectedFill() { return QColor(68, 86, 98); }  // shaded outline of one filter
inline QColor grid() { return QColor(149, 149, 149); }
inline QColor handleText() { return QColor(255, 255, 255); } // band numbers, "H", "L"
inline QColor labelText() { return QColor(255, 255, 255); }

/// A channel's curve colour word, 0x00BBGGRR, as a QColor.
inline QColor fromColourRef(uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// ---- sizes ----------------------------------------------------------------------------
constexpr double kCurvePenWidth = 2.0;
constexpr int kLevelLabelX = 6;           // left edge of "+20" .. "-40"
constexpr int kFreqLabelInset = 2;        // between the frame's line and a frequency label at its edge
constexpr int kFreqLabelGap = 2;          // between the plot's bottom line and the frequency labels
constexpr int kScaleFontPx = 11;
constexpr int kHandleFontPx = 12;
constexpr int kLabelFontPx = 12;

/// The graph on the 4x8 screen: 574 x 124 dialog units of the Arial 9 form. Its fixed
/// frequency label offsets line up with the decades at this width (a plot of 945 pixels).
constexpr int kFormWidth = 990;
constexpr int kFormHeight = 234; // a plot 204 high: 5 dB is exactly 17 pixels
inline QSize formSize() { return QSize(kFormWidth, kFormHeight); }

/// The grid frequencies 20, 30 .. 100, 200 .. 1000, 2000 .. 10000 Hz; lines are drawn at
/// 1..26 (the first sits on the plot's left edge).
constexpr int kGridLines = 27;
constexpr int gridFrequency(int i)
{
    return i <= 8 ? 20 + 10 * i : (i <= 17 ? 100 * i - 700 : 1000 * i - 16000);
}

} // namespace GraphColours
