#pragma once

#include "views/ChannelStrip.h"

#include <QList>

#include <memory>
#include <vector>

class CFStatic;
class CGradientProgressCtrl;
class CLinkStatus;
class COutSelLine;
class CSxGroupBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

/// The controls of a processor screen's form, made and placed from the screen's row by
/// CProcessorFormBuilder. The form owns the widgets; the strips only point at theirs. What
/// the row does not give the screen stays null.
struct CProcessorWidgets {
    // button bar
    QList<QPushButton *> commandButtons; // every bar button except "Connection", in bar order
    QList<int> commandDialogs;           // the dialog each of them opens; -1: none
    QPushButton *deviceButton = nullptr; // the model menu's button
    QMenu *deviceMenu = nullptr;         // each action's data is the layout code it selects
    CGradientProgressCtrl *progress = nullptr;
    QPushButton *connectButton = nullptr;

    CFStatic *graph = nullptr;
    COutSelLine *routing = nullptr;
    CSxGroupBox *linkBox = nullptr;
    CLinkStatus *status = nullptr;       // the link's status line

    // input type of the pairs A/B and C/D
    QLabel *modeAbLabel = nullptr;
    QLabel *modeCdLabel = nullptr;
    QComboBox *modeAb = nullptr;
    QComboBox *modeCd = nullptr;

    std::vector<std::unique_ptr<CChannelStrip>> inputs;
    std::vector<std::unique_ptr<CChannelStrip>> outputs;
};
