#pragma once

#include "link/ScreenRow.h"

#include <QColor>
#include <QRect>

#include <cmath>

/// The processor screens' forms: controls are placed in dialog units of an Arial 9 form
/// (where each sits is its screen's row), turned into pixels by one fixed factor so that
/// the 581 x 352 unit form of the 4x8 screen fills the 1017 x 640 client area of its
/// window. The sizes and colours every screen shares are here.
namespace ProcessorForm {

constexpr double kScaleX = 1.75;
constexpr double kScaleY = 1.818;

inline int px(double dluX) { return static_cast<int>(std::lround(dluX * kScaleX)); }
inline int py(double dluY) { return static_cast<int>(std::lround(dluY * kScaleY)); }
/// A control's rectangle from its dialog-unit position and size.
inline QRect dlu(int x, int y, int w, int h) { return QRect(QPoint(px(x), py(y)), QPoint(px(x + w) - 1, py(y + h) - 1)); }
inline QRect dlu(const CDluRect &r) { return dlu(r.x, r.y, r.w, r.h); }
inline QSize formSize(const CScreenRow &row) { return QSize(px(row.formWidth), py(row.formHeight)); }

// ---- font ---------------------------------------------------------------------------
constexpr const char *kFontFace = "Arial";
constexpr int kFontPt = 9;
constexpr int kButtonFontPx = 11; // captions of the small 24 x 10 strip buttons
constexpr int kStatusFontPx = 10; // the link's two-line status

// ---- colours ------------------------------------------------------------------------
inline QColor formBackground() { return QColor(212, 208, 200); }
inline QColor nameButtonFace() { return QColor(236, 233, 216); }
inline QColor nameButtonText() { return QColor(0, 0, 0); }
inline QColor labelText() { return QColor(0, 0, 0); }

// ---- strips: sizes every screen shares ------------------------------------------------
constexpr int kButtonWidth = 24, kButtonHeight = 10;
constexpr int kStripLabelWidth = 18, kStripLabelHeight = 9;
constexpr int kNameWidth = 48, kNameHeight = 9;
constexpr int kMeterWidth = 43, kMeterHeight = 9;

// ---- input type drop-downs (the row gives their y) -------------------------------------
constexpr int kModeLabelWidth = 62, kModeListWidth = 40, kModeHeight = 12;
constexpr int kModeAbLabelX = 3, kModeAbListX = 66, kModeCdLabelX = 113, kModeCdListX = 179;

// ---- inside the link box (the row places the box) --------------------------------------
constexpr int kLinkLabelDy = 12, kLinkListDy = 23, kLinkListWidth = 35, kLinkListHeight = 12;
constexpr int kLinkInputDx = 7, kLinkOutputDx = 202, kLinkStep = 47;

} // namespace ProcessorForm
