#pragma once

#include "views/ChannelStrip.h"

#include <QList>

#include <array>
#include <memory>

class CFStatic;
class CGradientProgressCtrl;
class COutSelLine;
class CSxGroupBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

/// The controls of the 4x8 screen's form, made and placed by CMdlDFormBuilder. The form
/// owns the widgets; the strips only point at theirs.
struct CMdlDWidgets {
    static constexpr int kInputs = 4;
    static constexpr int kOutputs = 8;

    // command bar
    QList<QPushButton *> commandButtons; // "Data View" .. "Device"
    QPushButton *deviceButton = nullptr;
    QMenu *deviceMenu = nullptr; // each action's data is the layout code it selects
    CGradientProgressCtrl *progress = nullptr;
    QPushButton *connectButton = nullptr;

    CFStatic *graph = nullptr;
    COutSelLine *routing = nullptr;
    CSxGroupBox *linkBox = nullptr;

    // input type of the pairs A/B and C/D
    QLabel *modeAbLabel = nullptr;
    QLabel *modeCdLabel = nullptr;
    QComboBox *modeAb = nullptr;
    QComboBox *modeCd = nullptr;

    std::array<std::unique_ptr<CChannelStrip>, kInputs> inputs;
    std::array<std::unique_ptr<CChannelStrip>, kOutputs> outputs;
};
