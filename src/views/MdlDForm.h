#pragma once

#include <QColor>
#include <QRect>

#include <cmath>

/// The 4x8 screen's form: its controls are placed in dialog units of an Arial 9 form of
/// 581 x 352 units, turned into pixels by one fixed factor so that the form fills the
/// 1017 x 640 client area of its window. Every colour and size the screen fixes is here.
namespace MdlDForm {

constexpr double kScaleX = 1.75;
constexpr double kScaleY = 1.818;
constexpr int kFormWidthDlu = 581;
constexpr int kFormHeightDlu = 352;

inline int px(double dluX) { return static_cast<int>(std::lround(dluX * kScaleX)); }
inline int py(double dluY) { return static_cast<int>(std::lround(dluY * kScaleY)); }
/// A control's rectangle from its dialog-unit position and size.
inline QRect dlu(int x, int y, int w, int h) { return QRect(QPoint(px(x), py(y)), QPoint(px(x + w) - 1, py(y + h) - 1)); }
inline QSize formSize() { return QSize(px(kFormWidthDlu), py(kFormHeightDlu)); }

// ---- font ---------------------------------------------------------------------------
constexpr const char *kFontFace = "Arial";
constexpr int kFontPt = 9;
constexpr int kButtonFontPx = 11; // captions of the small 24 x 10 strip buttons

// ---- colours ------------------------------------------------------------------------
inline QColor formBackground() { return QColor(212, 208, 200); }
inline QColor nameButtonFace() { return QColor(236, 233, 216); }
inline QColor nameButtonText() { return QColor(0, 0, 0); }
inline QColor labelText() { return QColor(0, 0, 0); }

// ---- command bar (y 3) ----------------------------------------------------------------
constexpr int kBarY = 3;
constexpr int kBarHeight = 12;
constexpr int kDataViewX = 4, kDataViewWidth = 48;
constexpr int kBarFirstX = 63, kBarStep = 59, kBarWidth = 41; // "Program" .. "Device"
constexpr int kProgressX = 380, kProgressY = 3, kProgressWidth = 130, kProgressHeight = 14;
constexpr int kConnectX = 513, kConnectWidth = 55;

// ---- response graph -------------------------------------------------------------------
constexpr int kGraphX = 4, kGraphY = 18, kGraphWidth = 574, kGraphHeight = 124;

// ---- channel selectors (y 144) ----------------------------------------------------------
constexpr int kSelectorY = 144, kSelectorWidth = 27, kSelectorHeight = 11;
constexpr int kInputSelectorX[4] = {4, 43, 82, 121};
constexpr int kOutputSelectorX = 266, kOutputSelectorStep = 40;

// ---- strips ---------------------------------------------------------------------------
constexpr int kInputRowY = 160, kInputRowStep = 32;
constexpr int kInputFirstButtonY = 159; // input A's buttons sit one unit higher
constexpr int kNoisegateX = 102, kNoisegateWidth = 50, kNoisegateDy = 14;
constexpr int kOutputRowY = 159, kOutputRowStep = 20;
constexpr int kButtonWidth = 24, kButtonHeight = 10;
constexpr int kStripLabelWidth = 18, kStripLabelHeight = 9;
constexpr int kInputLabelX = 3, kInputNameX = 22, kInputMeterX = 72;
constexpr int kOutputMeterX = 468, kOutputNameX = 512, kOutputLabelX = 562;
constexpr int kNameWidth = 48, kNameHeight = 9;
constexpr int kMeterWidth = 43, kMeterHeight = 9;

// ---- routing lines --------------------------------------------------------------------
constexpr int kRoutingX = 241, kRoutingY = 157, kRoutingWidth = 24, kRoutingHeight = 154;

// ---- input type (y 284) ---------------------------------------------------------------
constexpr int kModeY = 284, kModeLabelWidth = 62, kModeListWidth = 40, kModeHeight = 12;
constexpr int kModeAbLabelX = 3, kModeAbListX = 66, kModeCdLabelX = 113, kModeCdListX = 179;

// ---- link box -------------------------------------------------------------------------
constexpr int kLinkBoxX = 3, kLinkBoxY = 312, kLinkBoxWidth = 574, kLinkBoxHeight = 40;
constexpr int kLinkLabelY = 324, kLinkListY = 335, kLinkListWidth = 35, kLinkListHeight = 12;
constexpr int kLinkInputX = 10, kLinkOutputX = 205, kLinkStep = 47;

} // namespace MdlDForm
